// A file's times, set in the kernel's 32-bit seconds.
#include <utime.h>

#include "errors.hpp"
#include "kernel.hpp"

using namespace gp2x;
using kernel::call_with;

namespace {

struct linux_utimbuf {
  long actime;
  long modtime;
};

}  // namespace

extern "C" {

// No times: both become now.
int utime(const char* path, const struct utimbuf* times) {
  if (times == nullptr) return static_cast<int>(checked(call_with<kernel::utime>(path, nullptr)));
  const linux_utimbuf raw{static_cast<long>(times->actime), static_cast<long>(times->modtime)};
  return static_cast<int>(checked(call_with<kernel::utime>(path, &raw)));
}

}  // extern "C"
