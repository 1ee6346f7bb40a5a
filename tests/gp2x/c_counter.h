/* A counter shared by threads, counted from C: the threads header must serve
   SDL's C code. */
#ifndef GP2X_TEST_C_COUNTER_H
#define GP2X_TEST_C_COUNTER_H

#include <gp2x/threads.h>

#ifdef __cplusplus
extern "C" {
#endif

struct c_counter {
  gp2x_mutex mutex;
  volatile long total;
  int rounds;
};

/* Adds rounds to total, one at a time under the mutex; a thread's function. */
int c_count_under_mutex(void *counter);

#ifdef __cplusplus
}
#endif

#endif
