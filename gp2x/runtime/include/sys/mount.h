/* Mounting, which newlib leaves out, with the kernel's flags. */
#ifndef GP2X_SYS_MOUNT_H
#define GP2X_SYS_MOUNT_H

#define MS_RDONLY 1
#define MS_NOSUID 2
#define MS_NODEV 4
#define MS_NOEXEC 8
#define MS_SYNCHRONOUS 16
#define MS_REMOUNT 32
#define MS_BIND 4096

/* These go to umount2, the MS_ bits above to mount; the numbers overlap (1 is MS_RDONLY there and
   MNT_FORCE here), so the compiler notices no mix-up. */
#define MNT_FORCE 1
#define MNT_DETACH 2

#ifdef __cplusplus
extern "C" {
#endif

int mount(const char *source, const char *target, const char *type, unsigned long flags, const void *data);
int umount(const char *target);
int umount2(const char *target, int flags);

#ifdef __cplusplus
}
#endif

#endif
