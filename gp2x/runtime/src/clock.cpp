// Time: the kernel's 32-bit seconds against newlib's 64-bit time_t.
#include <errno.h>
#include <sched.h>
#include <sys/time.h>
#include <sys/times.h>
#include <time.h>
#include <unistd.h>

#include "errors.hpp"
#include "kernel.hpp"

using namespace gp2x;
using kernel::call_with;

extern "C" {

int _gettimeofday(struct timeval* now, void*) {
  kernel::timeval raw;
  if (checked(call_with<kernel::gettimeofday>(&raw, nullptr)) < 0) {
    return -1;
  }
  now->tv_sec = raw.tv_sec;
  now->tv_usec = raw.tv_usec;
  return 0;
}

// The kernel's tms is four clock_t of 32 bits, as newlib's is.
static_assert(sizeof(struct tms) == 4 * sizeof(long));

clock_t _times(struct tms* spent) {
  return static_cast<clock_t>(checked(call_with<kernel::times>(spent)));
}

// The kernel counts a process's times in hundredths of a second on ARM.
constexpr long ticks_per_second = 100;

// Linux 2.4 has no clock_gettime. The monotonic clock is the wall clock kept
// from going back, the process's time the kernel's ticks. A thread of 2.4 is a
// process of its own, so those ticks are the thread's own time too (a newer
// kernel, and the emulator, count the whole group's).
int clock_gettime(clockid_t clock, struct timespec* now) {
  if (clock == CLOCK_PROCESS_CPUTIME_ID || clock == CLOCK_THREAD_CPUTIME_ID) {
    struct tms spent {};
    if (_times(&spent) == static_cast<clock_t>(-1)) return -1;
    const clock_t ticks = spent.tms_utime + spent.tms_stime;
    now->tv_sec = ticks / ticks_per_second;
    now->tv_nsec = (ticks % ticks_per_second) * (1000000000L / ticks_per_second);
    return 0;
  }
  if (clock != CLOCK_REALTIME && clock != CLOCK_MONOTONIC) {
    set_errno(EINVAL);
    return -1;
  }
  struct timeval wall {};
  if (_gettimeofday(&wall, nullptr) < 0) return -1;
  timespec reading{wall.tv_sec, wall.tv_usec * 1000L};
  if (clock == CLOCK_MONOTONIC) {
    static timespec latest{};
    const bool back = reading.tv_sec < latest.tv_sec ||
                      (reading.tv_sec == latest.tv_sec && reading.tv_nsec < latest.tv_nsec);
    if (back) reading = latest;
    latest = reading;
  }
  *now = reading;
  return 0;
}

int nanosleep(const struct timespec* wanted, struct timespec* left) {
  const kernel::timespec raw_wanted{static_cast<long>(wanted->tv_sec), wanted->tv_nsec};
  kernel::timespec raw_left{};
  const long result = checked(call_with<kernel::nanosleep>(&raw_wanted, &raw_left));
  if (result < 0 && left != nullptr) {
    left->tv_sec = raw_left.tv_sec;
    left->tv_nsec = raw_left.tv_nsec;
  }
  return static_cast<int>(result);
}

unsigned sleep(unsigned seconds) {
  timespec wanted{static_cast<time_t>(seconds), 0};
  timespec left{};
  if (nanosleep(&wanted, &left) == 0) return 0;
  return static_cast<unsigned>(left.tv_sec) + (left.tv_nsec > 0 ? 1 : 0);
}

int usleep(useconds_t microseconds) {
  const struct timespec wanted{static_cast<time_t>(microseconds / 1000000),
                               static_cast<long>(microseconds % 1000000) * 1000};
  return nanosleep(&wanted, nullptr);
}

int sched_yield() { return static_cast<int>(checked(call_with<kernel::sched_yield>())); }

}  // extern "C"
