/* The compiler's limits.h, which here does not go on to newlib's, and the
   kernel's limits on names that newlib's would have given. */
#ifndef GP2X_LIMITS_H
#define GP2X_LIMITS_H

#include_next <limits.h>

#ifndef PATH_MAX
#define PATH_MAX 4096
#endif
#ifndef NAME_MAX
#define NAME_MAX 255
#endif

#endif
