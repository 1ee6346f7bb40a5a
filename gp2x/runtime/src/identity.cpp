// Who the process is and who owns its files. newlib's ids are 16 bits wide, as
// the kernel's first calls for them take.
#include <unistd.h>

#include "errors.hpp"
#include "kernel.hpp"

using namespace gp2x;
using kernel::call_with;

static_assert(sizeof(uid_t) == 2 && sizeof(gid_t) == 2);

extern "C" {

int setresuid(uid_t real, uid_t effective, uid_t saved) {
  return static_cast<int>(checked(call_with<kernel::setresuid>(real, effective, saved)));
}

int setresgid(gid_t real, gid_t effective, gid_t saved) {
  return static_cast<int>(checked(call_with<kernel::setresgid>(real, effective, saved)));
}

int setgroups(int count, const gid_t* groups) {
  return static_cast<int>(checked(call_with<kernel::setgroups>(count, groups)));
}

gid_t getegid() { return static_cast<gid_t>(call_with<kernel::getegid>()); }

int chown(const char* path, uid_t owner, gid_t group) {
  return static_cast<int>(checked(call_with<kernel::chown>(path, owner, group)));
}

// The link itself, never what it points to.
int lchown(const char* path, uid_t owner, gid_t group) {
  return static_cast<int>(checked(call_with<kernel::lchown>(path, owner, group)));
}

}  // extern "C"
