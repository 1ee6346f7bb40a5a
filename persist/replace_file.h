#pragma once
#include <cstddef>

// Writes the bytes to a temporary file beside `path`, flushes them to the disk and
// only then renames it over `path`, so a crash or a full card never leaves a
// half-written save: on any failure the old file stays as it was. Returns 1 on
// success, 0 on failure.
int replaceFile(const char* path, const unsigned char* bytes, std::size_t count);
