/* SDL's mutexes and semaphores on the console's runtime, whose locks spin and
   give the processor away: the kernel has no futex. SDL's own condition
   variables are built on these. */
#include "SDL_config.h"

#include "SDL_mutex.h"
#include "gp2x/threads.h"

/* Each SDL object is one heap block around a single runtime lock or counter, initialised on
   creation and freed on destruction. The operations check for null, call the runtime and turn its
   result into SDL's: 0 for success, -1 with the error set, or SDL_MUTEX_TIMEDOUT for a wait that
   got nothing. */
struct SDL_mutex {
	gp2x_mutex lock;
};

struct SDL_semaphore {
	gp2x_semaphore count;
};

SDL_mutex *SDL_CreateMutex(void)
{
	SDL_mutex *mutex = SDL_malloc(sizeof *mutex);
	if (mutex == NULL) {
		SDL_OutOfMemory();
		return NULL;
	}
	gp2x_mutex_init(&mutex->lock);
	return mutex;
}

void SDL_DestroyMutex(SDL_mutex *mutex)
{
	/* Frees the memory without taking the lock, so no thread may still hold or await it. */
	SDL_free(mutex);
}

int SDL_mutexP(SDL_mutex *mutex)
{
	if (mutex == NULL) {
		SDL_SetError("Passed a NULL mutex");
		return -1;
	}
	gp2x_mutex_lock(&mutex->lock);
	return 0;
}

int SDL_mutexV(SDL_mutex *mutex)
{
	if (mutex == NULL) {
		SDL_SetError("Passed a NULL mutex");
		return -1;
	}
	if (gp2x_mutex_unlock(&mutex->lock) != 0) {
		SDL_SetError("mutex not owned by this thread");
		return -1;
	}
	return 0;
}

SDL_sem *SDL_CreateSemaphore(Uint32 initial_value)
{
	SDL_sem *semaphore = SDL_malloc(sizeof *semaphore);
	if (semaphore == NULL) {
		SDL_OutOfMemory();
		return NULL;
	}
	gp2x_semaphore_init(&semaphore->count, initial_value);
	return semaphore;
}

void SDL_DestroySemaphore(SDL_sem *semaphore)
{
	SDL_free(semaphore);
}

static int answer(int waited)
{
	/* Anything but done counts as a timeout, so a try on an empty semaphore gives
	   SDL_MUTEX_TIMEDOUT, not -1. */
	return waited == GP2X_WAIT_DONE ? 0 : SDL_MUTEX_TIMEDOUT;
}

int SDL_SemTryWait(SDL_sem *semaphore)
{
	if (semaphore == NULL) {
		SDL_SetError("Passed a NULL semaphore");
		return -1;
	}
	return answer(gp2x_semaphore_try_wait(&semaphore->count));
}

int SDL_SemWaitTimeout(SDL_sem *semaphore, Uint32 timeout)
{
	if (semaphore == NULL) {
		SDL_SetError("Passed a NULL semaphore");
		return -1;
	}
	/* The largest Uint32 means no limit; taken as milliseconds it would run out after about 49.7
	   days. */
	if (timeout == SDL_MUTEX_MAXWAIT) {
		gp2x_semaphore_wait(&semaphore->count);
		return 0;
	}
	return answer(gp2x_semaphore_wait_timeout(&semaphore->count, timeout));
}

int SDL_SemWait(SDL_sem *semaphore)
{
	return SDL_SemWaitTimeout(semaphore, SDL_MUTEX_MAXWAIT);
}

Uint32 SDL_SemValue(SDL_sem *semaphore)
{
	/* Null gives 0 and sets no error, unlike the other calls. */
	return semaphore ? gp2x_semaphore_value(&semaphore->count) : 0;
}

int SDL_SemPost(SDL_sem *semaphore)
{
	if (semaphore == NULL) {
		SDL_SetError("Passed a NULL semaphore");
		return -1;
	}
	gp2x_semaphore_post(&semaphore->count);
	return 0;
}
