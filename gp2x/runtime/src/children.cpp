// Child processes: fork, and the wait for them with the kernel's signal
// numbers in their status turned into newlib's.
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "errors.hpp"
#include "kernel.hpp"
#include "signals.hpp"
#include "threads.hpp"

namespace gp2x {
namespace {

using kernel::call_with;

// The status word: the low seven bits the signal that ended the child (0 when
// it exited, 0x7f when it stopped, the stopping signal then in the next byte).
constexpr int stopped_mark = 0x7f;

int newlib_status(int status) {
  const int low = status & 0x7f;
  if (low == stopped_mark) {
    return (newlib_signal((status >> 8) & 0xff) << 8) | stopped_mark;
  }
  if (low != 0) {
    return (status & ~0x7f) | newlib_signal(low);
  }
  return status;
}

}  // namespace
}  // namespace gp2x

using namespace gp2x;

extern "C" {

pid_t _fork() {
  before_fork();
  const long child = call_with<kernel::fork>();
  after_fork(child == 0);
  return static_cast<pid_t>(checked(child));
}

// WNOHANG and WUNTRACED have the kernel's values.
pid_t waitpid(pid_t child, int* status, int options) {
  int raw = 0;
  const long ended = checked(call_with<kernel::wait4>(child, &raw, options, nullptr));
  if (ended > 0 && status != nullptr) *status = newlib_status(raw);
  return static_cast<pid_t>(ended);
}

pid_t _wait(int* status) { return waitpid(-1, status, 0); }

}  // extern "C"
