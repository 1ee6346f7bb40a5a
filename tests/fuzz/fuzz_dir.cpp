#include "tests/fuzz/fuzz_dir.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string directory;
// The rewritten command line; the fuzzer keeps pointers into it to the end.
std::vector<std::string> arguments;
std::vector<char*> argumentPointers;

void removeDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(directory, ignored);
}

// The flags whose value names a file or a directory (or a file name's start).
constexpr std::array<std::string_view, 5> pathFlags{"-artifact_prefix=", "-exact_artifact_path=", "-dict=",
                                                   "-merge_control_file=", "-features_dir="};

std::string absolute(std::string_view path, const std::string& start) {
  if (path.empty() || path.front() == '/') return std::string(path);
  return start + "/" + std::string(path);
}

std::string anchored(std::string_view argument, const std::string& start) {
  if (!argument.starts_with('-')) return absolute(argument, start);
  for (std::string_view flag : pathFlags)
    if (argument.starts_with(flag)) return std::string(flag) + absolute(argument.substr(flag.size()), start);
  return std::string(argument);
}

// The program's name stays as it was; every path after it is made absolute.
void anchorArguments(int& argc, char**& argv, const std::string& start) {
  bool artifactPrefixGiven = false;
  arguments.assign(argv, argv + argc);
  for (std::size_t at = 1; at < arguments.size(); ++at) {
    artifactPrefixGiven = artifactPrefixGiven || arguments[at].starts_with("-artifact_prefix=");
    arguments[at] = anchored(arguments[at], start);
  }
  if (!artifactPrefixGiven) arguments.insert(arguments.begin() + 1, "-artifact_prefix=" + start + "/");
  argumentPointers.clear();
  for (std::string& argument : arguments) argumentPointers.push_back(argument.data());
  argumentPointers.push_back(nullptr);
  argc = static_cast<int>(arguments.size());
  argv = argumentPointers.data();
}

}  // namespace

// In memory where the machine has it: every save is flushed to the disk, and a
// fuzzer saves thousands of times a second.
void enterFuzzDirectory(int& argc, char**& argv) {
  anchorArguments(argc, argv, std::filesystem::current_path().string());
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
