/* newlib's sys/file.h names flock's operations (the kernel's values) but does
   not declare the call. */
#ifndef GP2X_SYS_FILE_H
#define GP2X_SYS_FILE_H

#include_next <sys/file.h>

#ifdef __cplusplus
extern "C" {
#endif

int flock(int fd, int operation);

#ifdef __cplusplus
}
#endif

#endif
