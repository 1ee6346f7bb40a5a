// Named pipes: the kernel makes them as special files of their own type.
#include <sys/stat.h>

#include "errors.hpp"
#include "kernel.hpp"

using namespace gp2x;
using kernel::call_with;

// Linux's file type bits, which newlib's S_IFIFO shares.
static_assert(S_IFIFO == 0010000);

extern "C" {

int mkfifo(const char* path, mode_t mode) {
  return static_cast<int>(checked(call_with<kernel::mknod>(path, S_IFIFO | (mode & 07777), 0)));
}

}  // extern "C"
