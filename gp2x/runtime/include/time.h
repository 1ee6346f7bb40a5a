/* newlib declares nanosleep and the clocks only where it knows POSIX timers;
   the layer has them (clock.cpp says how). */
#ifndef GP2X_TIME_H
#define GP2X_TIME_H

#include_next <time.h>

#ifdef __cplusplus
extern "C" {
#endif

int nanosleep(const struct timespec *wanted, struct timespec *left);
int clock_gettime(clockid_t clock, struct timespec *now);

#ifndef CLOCK_PROCESS_CPUTIME_ID
#define CLOCK_PROCESS_CPUTIME_ID ((clockid_t)2)
#endif
#ifndef CLOCK_THREAD_CPUTIME_ID
#define CLOCK_THREAD_CPUTIME_ID ((clockid_t)3)
#endif
#ifndef CLOCK_MONOTONIC
#define CLOCK_MONOTONIC ((clockid_t)4)
#endif

#ifdef __cplusplus
}
#endif

#endif
