/* SDL's threads on the console's runtime: SDL's audio thread and its timer
   thread are the only ones. */
#include "SDL_config.h"

#include <signal.h>

#include "SDL_thread.h"
#include "SDL_systhread.h"
#include "SDL_thread_c.h"

static int run_thread(void *data)
{
	SDL_RunThread(data);
	return 0;
}

int SDL_SYS_CreateThread(SDL_Thread *thread, void *args)
{
	thread->handle = gp2x_thread_create(run_thread, args, 0);
	if (thread->handle == NULL) {
		SDL_SetError("Not enough resources to create thread");
		return -1;
	}
	return 0;
}

/* The quit signals are for the game's own thread, which watches for them. */
void SDL_SYS_SetupThread(void)
{
	static const int signals[] = {SIGHUP, SIGINT, SIGTERM, SIGPIPE, SIGALRM};
	sigset_t mask;
	size_t i;
	sigemptyset(&mask);
	for (i = 0; i < sizeof signals / sizeof signals[0]; ++i) sigaddset(&mask, signals[i]);
	sigprocmask(SIG_BLOCK, &mask, NULL);
}

Uint32 SDL_ThreadID(void)
{
	return (Uint32)gp2x_thread_self();
}

void SDL_SYS_WaitThread(SDL_Thread *thread)
{
	gp2x_thread_wait(thread->handle);
}

/* SDL 1.2 asks this only of a thread its caller gave up on; the console's
   threads end when SDL asks them to. */
void SDL_SYS_KillThread(SDL_Thread *thread)
{
	(void)thread;
}
