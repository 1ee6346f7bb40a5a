// Mounting: the card's file systems, and the tests' read-only folders.
#include <sys/mount.h>

#include "errors.hpp"
#include "kernel.hpp"

using namespace gp2x;
using kernel::call_with;

extern "C" {

int mount(const char* source, const char* target, const char* type, unsigned long flags, const void* data) {
  return static_cast<int>(checked(call_with<kernel::mount>(source, target, type, flags, data)));
}

int umount2(const char* target, int flags) {
  return static_cast<int>(checked(call_with<kernel::umount2>(target, flags)));
}

int umount(const char* target) { return umount2(target, 0); }

}  // extern "C"
