/* OSS as the kernel declares it, where glibc's programs look for it. */
#ifndef GP2X_SYS_SOUNDCARD_H
#define GP2X_SYS_SOUNDCARD_H

#include <linux/soundcard.h>

#endif
