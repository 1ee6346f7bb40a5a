#include "persist/replace_file.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

bool writeAndSync(std::FILE* file, const unsigned char* bytes, std::size_t count) {
  const bool written = std::fwrite(bytes, 1, count, file) == count;
  const bool flushed = std::fflush(file) == 0;
  return written && flushed && fsync(fileno(file)) == 0;
}

}  // namespace

int replaceFile(const char* path, const unsigned char* bytes, std::size_t count) {
  const std::string temporary = std::string(path) + ".new";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) return 0;
  const bool complete = writeAndSync(file, bytes, count);
  const bool closed = std::fclose(file) == 0;
  if (complete && closed && std::rename(temporary.c_str(), path) == 0) return 1;
  std::remove(temporary.c_str());
  return 0;
}
