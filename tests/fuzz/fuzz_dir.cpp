#include "tests/fuzz/fuzz_dir.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string directory;

void removeDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(directory, ignored);
}

}  // namespace

// In memory where the machine has it: every save is flushed to the disk, and a
// fuzzer saves thousands of times a second.
void enterFuzzDirectory() {
  directory = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/vorteel-fuzz-XXXXXX" : "/tmp/vorteel-fuzz-XXXXXX";
  if (mkdtemp(directory.data()) == nullptr || chdir(directory.c_str()) != 0) std::abort();
  std::atexit(removeDirectory);
  std::filesystem::create_directories("profiles");
  std::filesystem::create_directories("records");
}

void writeBytes(const char* path, const uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) std::abort();
  if (size != 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
}
