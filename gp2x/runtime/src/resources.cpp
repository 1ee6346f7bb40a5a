// Resource limits: the layer's record is the kernel's, so it passes as it is.
#include <sys/resource.h>

#include "errors.hpp"
#include "kernel.hpp"

using namespace gp2x;
using kernel::call_with;

static_assert(sizeof(struct rlimit) == 2 * sizeof(unsigned long));

extern "C" {

// 2.4 keeps call 76 for old programs and caps every limit it answers there at
// 2 GiB, so a limit read and set back would no longer be unlimited; 191
// answers the limits whole.
int getrlimit(int resource, struct rlimit* limit) {
  return static_cast<int>(checked(call_with<kernel::ugetrlimit>(resource, limit)));
}

int setrlimit(int resource, const struct rlimit* limit) {
  return static_cast<int>(checked(call_with<kernel::setrlimit>(resource, limit)));
}

}  // extern "C"
