/* newlib names the record of a file's times (without the time_t it is made
   of) but not the call that sets them; the layer has it. */
#ifndef GP2X_UTIME_H
#define GP2X_UTIME_H

#include <sys/types.h>
#include_next <utime.h>

#ifdef __cplusplus
extern "C" {
#endif

int utime(const char *path, const struct utimbuf *times);

#ifdef __cplusplus
}
#endif

#endif
