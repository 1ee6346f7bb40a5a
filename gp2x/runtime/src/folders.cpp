// Folder listing over getdents.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "errors.hpp"
#include "kernel.hpp"

// The kernel's record, as 2.4's getdents writes it.
struct kernel_dirent {
  unsigned long d_ino;
  unsigned long d_off;
  // Length of the whole record, so also the step to the next one.
  unsigned short d_reclen;
  char d_name[1];
};

struct gp2x_folder {
  int fd;
  long filled;
  long next;
  struct dirent entry;
  // Aligned because the records are read in place through kernel_dirent, which starts with longs.
  alignas(long) char records[4096];
};

namespace gp2x {
namespace {

// Overwrites the whole buffer, so it runs only once next has reached filled. The folder's end and
// a failure both return false and leave the buffer empty.
bool refill(DIR* folder) {
  const long got = checked(kernel::call_with<kernel::getdents>(folder->fd, folder->records,
                                                               sizeof folder->records));
  folder->filled = got < 0 ? 0 : got;
  folder->next = 0;
  return got > 0;
}

}  // namespace
}  // namespace gp2x

using namespace gp2x;

extern "C" {

// The folder owns fd only on success; after a failure the caller still has to close it, as opendir
// does.
DIR* fdopendir(int fd) {
  struct stat status;
  if (fstat(fd, &status) < 0) {
    return nullptr;
  }
  if (!S_ISDIR(status.st_mode)) {
    set_errno(ENOTDIR);
    return nullptr;
  }
  auto* folder = static_cast<DIR*>(malloc(sizeof(DIR)));
  if (folder == nullptr) {
    set_errno(ENOMEM);
    return nullptr;
  }
  folder->fd = fd;
  folder->filled = 0;
  folder->next = 0;
  return folder;
}

DIR* opendir(const char* path) {
  const int fd = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return nullptr;
  }
  DIR* folder = fdopendir(fd);
  if (folder == nullptr) {
    // close() may change errno, so fdopendir's reason is kept across it.
    const int error = errno;
    close(fd);
    set_errno(error);
  }
  return folder;
}

// The entry returned lives inside the folder: the next readdir overwrites it and closedir frees
// it.
struct dirent* readdir(DIR* folder) {
  if (folder->next >= folder->filled && !refill(folder)) {
    return nullptr;
  }
  const auto* record = reinterpret_cast<const kernel_dirent*>(folder->records + folder->next);
  folder->next += record->d_reclen;
  folder->entry.d_ino = static_cast<ino_t>(record->d_ino);
  strncpy(folder->entry.d_name, record->d_name, sizeof folder->entry.d_name - 1);
  folder->entry.d_name[sizeof folder->entry.d_name - 1] = '\0';
  return &folder->entry;
}

void rewinddir(DIR* folder) {
  lseek(folder->fd, 0, SEEK_SET);
  // Without emptying the buffer, readdir would go on with records read before the seek.
  folder->filled = 0;
  folder->next = 0;
}

int closedir(DIR* folder) {
  const int result = close(folder->fd);
  free(folder);
  return result;
}

}  // extern "C"
