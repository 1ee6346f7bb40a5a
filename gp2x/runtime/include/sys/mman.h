/* Memory mapping (the framebuffer's /dev/fb0), with the kernel's values. */
#ifndef GP2X_SYS_MMAN_H
#define GP2X_SYS_MMAN_H

#include <sys/types.h>

#define PROT_NONE 0x0
#define PROT_READ 0x1
#define PROT_WRITE 0x2
#define PROT_EXEC 0x4

#define MAP_SHARED 0x01
#define MAP_PRIVATE 0x02
#define MAP_FIXED 0x10
#define MAP_ANONYMOUS 0x20
#define MAP_ANON MAP_ANONYMOUS

/* Failure is all ones, since address 0 can be a real mapping with MAP_FIXED; a caller must compare
   the result with this, as a test for null misses the error. */
#define MAP_FAILED ((void *)-1)

#ifdef __cplusplus
extern "C" {
#endif

void *mmap(void *address, size_t length, int protection, int flags, int fd, off_t offset);
int munmap(void *address, size_t length);

#ifdef __cplusplus
}
#endif

#endif
