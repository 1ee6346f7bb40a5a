/* The glibc-style byte-order names the kernel's headers (linux/soundcard.h)
   test, from newlib's own. */
#ifndef GP2X_ENDIAN_H
#define GP2X_ENDIAN_H

#include <machine/endian.h>

#define __LITTLE_ENDIAN _LITTLE_ENDIAN
#define __BIG_ENDIAN _BIG_ENDIAN
#define __BYTE_ORDER _BYTE_ORDER

#endif
