/* newlib declares the calls that set the real, effective and saved ids
   together only for other systems; the layer has them. */
#ifndef GP2X_UNISTD_H
#define GP2X_UNISTD_H

#include_next <unistd.h>

#ifdef __cplusplus
extern "C" {
#endif

int setresuid(uid_t real, uid_t effective, uid_t saved);
int setresgid(gid_t real, gid_t effective, gid_t saved);

#ifdef __cplusplus
}
#endif

#endif
