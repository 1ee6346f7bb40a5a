/* newlib declares lstat only for other systems; the layer has it. */
#ifndef GP2X_SYS_STAT_H
#define GP2X_SYS_STAT_H

#include_next <sys/stat.h>

#ifdef __cplusplus
extern "C" {
#endif

int lstat(const char *__restrict path, struct stat *__restrict result);

#ifdef __cplusplus
}
#endif

#endif
