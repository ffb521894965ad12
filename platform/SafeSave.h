// Saving a whole file so that a failure never leaves a damaged or half-written file.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

// What a save may find at the file's name: Replace puts the new file in place of whatever is
// there; New makes a file that is not there yet, and leaves a file that has the name by the
// time the new one is whole as it is (EFCreateError with EEXIST).
enum class TSaveMode { Replace, New };

// Writes size bytes as the new contents of fileName. The bytes go to a new file of a unique
// name beside the target, which replaces the target by a rename only when every byte is on
// disk; the directory is synced after the rename. A symbolic link is followed, so that its
// target is replaced and the link stays. An existing file keeps its permission bits, and its
// owner and group where the process may set them; a new one gets those the process creates
// files with. A file with more than one hard link is written in place once the new contents
// are whole beside it (then removed), so that every link sees them.
// Raises EFCreateError "Cannot create file <name>" when the target may not be written or the
// new file cannot be made, and EWriteError "Cannot write file <name>" when writing it fails
// (a full disk); either way the old file stays as it was and no new file is left behind. The
// error carries the system's error number.
void SafeSaveFile(const std::string &fileName, const void *data, size_t size,
                  TSaveMode mode = TSaveMode::Replace);

// Takes the next bytes of a file's new contents.
using TSaveSink = std::function<void(const void *data, size_t size)>;
// As SafeSaveFile, for new contents that `write` hands to the sink it is given, piece by piece
// and in order, so that they need not be held in memory as a whole. When `write` raises, the
// save is given up as on a failed write (the old file stays as it was) and its exception goes
// on; when writing fails, the sink raises EWriteError and SafeSaveFileWith then raises it.
void SafeSaveFileWith(const std::string &fileName, const std::function<void(const TSaveSink &put)> &write,
                      TSaveMode mode = TSaveMode::Replace);
