/* A thread of the console's runtime (gp2x/runtime), as SDL holds it. */
#include "gp2x/threads.h"

typedef gp2x_thread *SYS_ThreadHandle;
