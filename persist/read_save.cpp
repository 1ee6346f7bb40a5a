/*
 * Reads the start of a save file, telling a missing file from an unreadable one.
 */
#include "persist/read_save.h"

#include <cerrno>
#include <cstdio>

SaveRead readSaveStart(const char* path, unsigned char* bytes, std::size_t capacity, std::size_t& count) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return errno == ENOENT ? SaveRead::Missing : SaveRead::Unreadable;
  count = std::fread(bytes, 1, capacity, file);
  // Asked before fclose, which ends the stream; a short count alone is no failure.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  return failed ? SaveRead::Unreadable : SaveRead::Read;
}
