/* The folder records behind newlib's <dirent.h> (which declares opendir and
   the rest); newlib's own sys/dirent.h is only an #error. The layer lists
   folders over the kernel's getdents. */
#ifndef GP2X_SYS_DIRENT_H
#define GP2X_SYS_DIRENT_H

#include <sys/types.h>

struct dirent {
  ino_t d_ino;
  char d_name[256];
};

typedef struct gp2x_folder DIR;

#endif
