#pragma once
#include <cstddef>

// Writes the bytes to a fresh temporary file beside `path`, flushes them to the
// disk, renames it over `path` and flushes the directory, so that neither a crash
// nor a power loss nor a full card leaves anything but the old or the new bytes.
// Refuses a file that exists but cannot be both read and written, as opening it
// for writing would have, and keeps the old file's owner, group and permissions
// (never its set-id or sticky bits); where the owner cannot be kept, the file is
// written in place. A file system without owners and modes (FAT), where a new
// file already has the old one's, needs nothing kept. A symlink at `path` is
// replaced by a new regular file, the writer's; the file it pointed to is left
// alone. Returns 1
// once the new bytes are in place (a folder that then fails to flush is reported
// on standard error), 0 on failure.
int replaceFile(const char* path, const unsigned char* bytes, std::size_t count);

// Removes the temporary files that saves of `path` cut short by a crash left
// beside it: those whose writing process is gone, and those of a process id that
// is in use again but which nothing has written for a minute. Nothing else.
void removeStaleTemporaries(const char* path);

// The system calls of a save, in the order a save makes them.
enum class SaveCall {
  Inspect,
  CheckAccess,
  CreateTemporary,
  KeepOwner,
  KeepMode,
  OpenInPlace,
  Write,
  SyncFile,
  Rename,
  OpenFolder,
  SyncFolder,
};

// Asked before each system call of a save with that call's name; an answer other
// than 0 fails the call with that error number. Null in the game; tests set it to
// fail or stop a save at any one of its calls.
extern int (*saveCallFault)(SaveCall call);
