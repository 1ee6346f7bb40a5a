/* Threads on the console's kernel (Linux 2.4, no futex, no thread-local
   storage): raw clone() sharing memory, files and signal handlers, and locks
   that spin on swp and give the processor away while they wait. */
#ifndef GP2X_THREADS_H
#define GP2X_THREADS_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* What the waits answer: */
#define GP2X_WAIT_DONE 0
#define GP2X_WAIT_TIMED_OUT 1

typedef struct gp2x_thread gp2x_thread;

/* Starts fn(argument) on a stack of its own (stack_size 0: a default of
   256 KiB). NULL with errno set when no thread could be made. */
gp2x_thread *gp2x_thread_create(int (*fn)(void *), void *argument, size_t stack_size);

/* Waits for the thread to end, frees it and answers what fn returned. */
int gp2x_thread_wait(gp2x_thread *thread);

/* The calling thread's id, the same for the whole of its life, never 0. */
unsigned long gp2x_thread_self(void);

/* A recursive mutex. Zeroed memory is an unlocked one. */
typedef struct gp2x_mutex {
  volatile int word;
  volatile unsigned long owner;
  unsigned depth;
} gp2x_mutex;

#define GP2X_MUTEX_INITIALIZER {0, 0, 0}

void gp2x_mutex_init(gp2x_mutex *mutex);
void gp2x_mutex_lock(gp2x_mutex *mutex);
/* 0, or -1 when the calling thread does not hold the mutex. */
int gp2x_mutex_unlock(gp2x_mutex *mutex);

/* A counting semaphore. */
typedef struct gp2x_semaphore {
  volatile int word;
  volatile unsigned value;
} gp2x_semaphore;

void gp2x_semaphore_init(gp2x_semaphore *semaphore, unsigned value);
void gp2x_semaphore_wait(gp2x_semaphore *semaphore);
/* GP2X_WAIT_DONE when the count was taken, GP2X_WAIT_TIMED_OUT when it was 0. */
int gp2x_semaphore_try_wait(gp2x_semaphore *semaphore);
/* GP2X_WAIT_DONE, or GP2X_WAIT_TIMED_OUT after milliseconds without a count. */
int gp2x_semaphore_wait_timeout(gp2x_semaphore *semaphore, unsigned milliseconds);
void gp2x_semaphore_post(gp2x_semaphore *semaphore);
unsigned gp2x_semaphore_value(const gp2x_semaphore *semaphore);

#ifdef __cplusplus
}
#endif

#endif
