/*
 * Adds one to the shared total per round, yielding inside the lock every sixteenth round so that
 * failed exclusion loses counts.
 */
#include "c_counter.h"

#include <sched.h>

int c_count_under_mutex(void *argument) {
  struct c_counter *counter = argument;
  for (int round = 0; round < counter->rounds; ++round) {
    gp2x_mutex_lock(&counter->mutex);
    const long seen = counter->total;
    if (round % 16 == 0) {
      sched_yield();
    }
    counter->total = seen + 1;
    gp2x_mutex_unlock(&counter->mutex);
  }
  return 0;
}
