// The alarm, and the wait for any signal.
#include <unistd.h>

#include "errors.hpp"
#include "kernel.hpp"

using namespace gp2x;
using kernel::call_with;

extern "C" {

unsigned alarm(unsigned seconds) { return static_cast<unsigned>(call_with<kernel::alarm>(seconds)); }

// Ends only with a handled signal, failing with EINTR.
int pause() { return static_cast<int>(checked(call_with<kernel::pause>())); }

}  // extern "C"
