/* ioctl, which newlib leaves out, with the kernel's terminal and file
   requests (FIONREAD, TCGETS...) as glibc's header gives them; device
   requests come from the kernel's <linux/...> headers. */
#ifndef GP2X_SYS_IOCTL_H
#define GP2X_SYS_IOCTL_H

#include <asm/ioctls.h>

#ifdef __cplusplus
extern "C" {
#endif

int ioctl(int fd, unsigned long request, ...);

#ifdef __cplusplus
}
#endif

#endif
