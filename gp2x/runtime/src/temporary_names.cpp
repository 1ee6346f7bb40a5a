// Temporary files and folders by a pattern ending in XXXXXX. newlib's mkdtemp
// was built without mkdir and always fails; mkstemp comes along, as newlib
// keeps both in one object.
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include "errors.hpp"

namespace gp2x {
namespace {

constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr size_t letter_count = sizeof letters - 1;
constexpr size_t pattern_length = 6;
constexpr int most_tries = 1000;

// The pattern's XXXXXX, or nullptr when it has none.
char* placeholder(char* pattern) {
  const size_t length = strlen(pattern);
  if (length < pattern_length || strcmp(pattern + length - pattern_length, "XXXXXX") != 0) return nullptr;
  return pattern + length - pattern_length;
}

// Names differ between processes (the pid), calls (the count) and runs (the time).
void fill(char* name) {
  static unsigned long count;
  timeval now{};
  gettimeofday(&now, nullptr);
  unsigned long long seed = (static_cast<unsigned long long>(getpid()) << 32) ^
                            static_cast<unsigned long long>(now.tv_usec) ^ (static_cast<unsigned long long>(now.tv_sec) << 20) ^
                            (++count * 0x9e3779b97f4a7c15ULL);
  for (size_t index = 0; index < pattern_length; ++index) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    name[index] = letters[(seed >> 33) % letter_count];
  }
}

// Tries fresh names until `make` succeeds or fails otherwise than by a name
// that is taken: what make answered, or -1.
template <typename Make>
int make_unique(char* pattern, Make make) {
  char* name = placeholder(pattern);
  if (name == nullptr) {
    set_errno(EINVAL);
    return -1;
  }
  for (int tries = 0; tries < most_tries; ++tries) {
    fill(name);
    const int made = make(pattern);
    if (made >= 0 || errno != EEXIST) return made;
  }
  return -1;
}

}  // namespace
}  // namespace gp2x

using namespace gp2x;

extern "C" {

char* mkdtemp(char* pattern) {
  return make_unique(pattern, [](const char* path) { return mkdir(path, 0700); }) < 0 ? nullptr : pattern;
}

int mkstemp(char* pattern) {
  return make_unique(pattern, [](const char* path) { return open(path, O_RDWR | O_CREAT | O_EXCL, 0600); });
}

}  // extern "C"
