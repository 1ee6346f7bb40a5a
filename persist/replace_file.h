#pragma once
#include <cstddef>

// Writes the bytes to a fresh temporary file beside `path`, flushes them to the
// disk, renames it over `path` and flushes the directory, so that neither a crash
// nor a power loss nor a full card leaves anything but the old or the new bytes.
// Refuses a file that exists but cannot be both read and written, as opening it
// for writing would have, and keeps the old file's mode. A symlink at `path` is
// replaced by a regular file; the file it pointed to is left alone. Returns 1 on
// success, 0 on failure.
int replaceFile(const char* path, const unsigned char* bytes, std::size_t count);

// Removes the temporary files that saves cut short by a crash left in "profiles"
// and "records" (relative to the working directory), and nothing else.
void removeStaleSaveFiles();

// Asked before each system call of a save; a false answer fails that call as an
// I/O error would. Null in the game; tests set it to fail or stop a save at any
// one of its calls.
extern bool (*saveCallAllowed)();
