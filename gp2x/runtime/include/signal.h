/* newlib names no SA_RESTART; the game asks its quit handlers to restart the
   calls they interrupt, as Linux does. The value is Linux's own. */
#ifndef GP2X_SIGNAL_H
#define GP2X_SIGNAL_H

#include_next <signal.h>

#define SA_RESTART 0x10000000

#endif
