#!/usr/bin/env bash
# Builds Vardel when needed and starts it, with an optional design file as argument.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/setup.sh" vardel
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Vardel needs a graphical display: no X11 or Wayland display is set (DISPLAY is empty)." >&2
  echo "Start it from a desktop session, or set DISPLAY to a running X server." >&2
  exit 1
fi
exec "$here/build/main/vardel" "$@"
