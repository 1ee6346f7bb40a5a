// Signals reach the game's handlers through the kernel: newlib's signal() only
// emulates them inside the process, and its numbers are not the kernel's.
#include "signals.hpp"

#include <errno.h>
#include <signal.h>
#include <unistd.h>

#include "errors.hpp"
#include "kernel.hpp"

namespace gp2x {
namespace {

using kernel::call_with;

// Indexed by newlib's number: the kernel's number for it.
constexpr int linux_numbers[NSIG] = {
    0,
    1,   // SIGHUP
    2,   // SIGINT
    3,   // SIGQUIT
    4,   // SIGILL
    5,   // SIGTRAP
    6,   // SIGABRT
    0,   // SIGEMT: no such signal on ARM Linux
    8,   // SIGFPE
    9,   // SIGKILL
    7,   // SIGBUS
    11,  // SIGSEGV
    31,  // SIGSYS
    13,  // SIGPIPE
    14,  // SIGALRM
    15,  // SIGTERM
    23,  // SIGURG
    19,  // SIGSTOP
    20,  // SIGTSTP
    18,  // SIGCONT
    17,  // SIGCHLD
    21,  // SIGTTIN
    22,  // SIGTTOU
    29,  // SIGIO
    24,  // SIGXCPU
    25,  // SIGXFSZ
    26,  // SIGVTALRM
    27,  // SIGPROF
    28,  // SIGWINCH
    30,  // SIGLOST, the kernel's SIGPWR
    10,  // SIGUSR1
    12,  // SIGUSR2
};

constexpr long linux_sigset_size = 8;
constexpr unsigned long linux_sa_nocldstop = 1;

// The game's handlers, by newlib's number: the kernel calls dispatch, which
// hands the signal over under newlib's number.
struct sigaction installed[NSIG];

void dispatch(int linux_number) {
  const int number = newlib_signal(linux_number);
  installed[number].sa_handler(number);
}

bool catches(_sig_func_ptr handler) { return handler != SIG_DFL && handler != SIG_IGN; }

kernel::sigset linux_set(sigset_t set) {
  kernel::sigset result{};
  for (int number = 1; number < NSIG; ++number) {
    const int linux_number = linux_signal(number);
    if ((set & (1UL << number)) && linux_number != 0) {
      result.bits[0] |= 1UL << (linux_number - 1);
    }
  }
  return result;
}

sigset_t newlib_set(const kernel::sigset& set) {
  sigset_t result = 0;
  for (int number = 1; number < NSIG; ++number) {
    const int linux_number = linux_signal(number);
    if (linux_number != 0 && (set.bits[0] & (1UL << (linux_number - 1)))) {
      result |= 1UL << number;
    }
  }
  return result;
}

struct sigaction newlib_action(int number, const kernel::sigaction& action) {
  if (action.handler == dispatch) {
    return installed[number];
  }
  struct sigaction result {};
  result.sa_handler = action.handler;
  result.sa_mask = newlib_set(action.mask);
  result.sa_flags = ((action.flags & linux_sa_nocldstop) ? SA_NOCLDSTOP : 0) | (action.flags & SA_RESTART);
  return result;
}

kernel::sigaction linux_action(const struct sigaction& action, unsigned long extra_flags) {
  kernel::sigaction result{};
  result.handler = catches(action.sa_handler) ? dispatch : action.sa_handler;
  result.flags = kernel::sa_restorer | extra_flags | (action.sa_flags & SA_RESTART) |
                 ((action.sa_flags & SA_NOCLDSTOP) ? linux_sa_nocldstop : 0);
  result.restorer = gp2x_signal_return;
  result.mask = linux_set(action.sa_mask);
  return result;
}

int change_action(int number, const struct sigaction* action, struct sigaction* previous,
                  unsigned long extra_flags) {
  const int linux_number = number > 0 && number < NSIG ? linux_signal(number) : 0;
  if (linux_number == 0) {
    set_errno(EINVAL);
    return -1;
  }
  const struct sigaction kept = installed[number];
  kernel::sigaction wanted{};
  if (action != nullptr) {
    // In place before the kernel can deliver the signal to it.
    installed[number] = *action;
    wanted = linux_action(*action, extra_flags);
  }
  kernel::sigaction old{};
  const long result = checked(call_with<kernel::rt_sigaction>(
      linux_number, action != nullptr ? &wanted : nullptr, &old, linux_sigset_size));
  if (result < 0) {
    installed[number] = kept;
    return -1;
  }
  if (previous != nullptr) {
    *previous = old.handler == dispatch ? kept : newlib_action(number, old);
  }
  return 0;
}

int linux_how(int how) {
  switch (how) {
    case SIG_BLOCK:
      return 0;
    case SIG_UNBLOCK:
      return 1;
    case SIG_SETMASK:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

int linux_signal(int newlib_number) {
  return newlib_number >= 0 && newlib_number < NSIG ? linux_numbers[newlib_number] : 0;
}

int newlib_signal(int linux_number) {
  for (int number = 1; number < NSIG; ++number) {
    if (linux_numbers[number] == linux_number) {
      return number;
    }
  }
  return 0;
}

}  // namespace gp2x

using namespace gp2x;

extern "C" {

int sigaction(int number, const struct sigaction* action, struct sigaction* previous) {
  return change_action(number, action, previous, 0);
}

// As on the desktop, a handler set with signal() stays and restarts the calls
// it interrupted.
_sig_func_ptr signal(int number, _sig_func_ptr handler) {
  struct sigaction action {};
  action.sa_handler = handler;
  struct sigaction previous;
  if (change_action(number, &action, &previous, kernel::sa_restart) < 0) {
    return SIG_ERR;
  }
  return previous.sa_handler;
}

int sigprocmask(int how, const sigset_t* set, sigset_t* previous) {
  const int linux = linux_how(how);
  if (set != nullptr && linux < 0) {
    set_errno(EINVAL);
    return -1;
  }
  kernel::sigset wanted = set != nullptr ? linux_set(*set) : kernel::sigset{};
  kernel::sigset old{};
  if (checked(call_with<kernel::rt_sigprocmask>(linux, set != nullptr ? &wanted : nullptr, &old,
                                                linux_sigset_size)) < 0) {
    return -1;
  }
  if (previous != nullptr) {
    *previous = newlib_set(old);
  }
  return 0;
}

int _kill(int pid, int number) {
  const int linux_number = linux_signal(number);
  if (number != 0 && linux_number == 0) {
    set_errno(EINVAL);
    return -1;
  }
  return static_cast<int>(checked(call_with<kernel::kill>(pid, linux_number)));
}

int raise(int number) { return _kill(getpid(), number); }

}  // extern "C"
