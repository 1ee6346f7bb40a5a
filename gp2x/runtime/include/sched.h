/* newlib declares sched_yield only where it knows POSIX scheduling; the layer
   has it. */
#ifndef GP2X_SCHED_H
#define GP2X_SCHED_H

#include_next <sched.h>

#ifdef __cplusplus
extern "C" {
#endif

int sched_yield(void);

#ifdef __cplusplus
}
#endif

#endif
