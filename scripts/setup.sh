#!/usr/bin/env bash
# Installs the system packages Vardel needs when any is missing, then configures and
# builds the project in build/: the targets named as arguments, or everything.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake g++ make qt6-base-dev libgtest-dev fonts-dejavu-core poppler-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The build's progress without the lines that make prints for every target, built or not,
# so that a build with nothing to do prints nothing. Errors go to stderr, unfiltered.
progress() {
  grep --line-buffered -v -E '^\[ *[0-9]+%\] (Built target|Automatic MOC for target|Consolidate compiler generated dependencies of target) ' || [ $? -eq 1 ]
}

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if [ $# -gt 0 ]; then
  cmake --build build -j "$(nproc)" --target "$@" | progress
else
  cmake --build build -j "$(nproc)" | progress
fi
