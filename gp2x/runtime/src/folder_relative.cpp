// faccessat, fstatat, unlinkat and fchmodat made from the plain calls, with the
// name each folder descriptor was opened by.
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "errors.hpp"
#include "folder_names.hpp"

namespace gp2x {
namespace {

struct FolderName {
  int fd = -1;
  char path[PATH_MAX];
};

// The game holds a folder or two open at a time.
FolderName folders[16];

FolderName* find(int fd) {
  for (FolderName& folder : folders)
    if (folder.fd == fd) return &folder;
  return nullptr;
}

// `first` then "/" then `second` into `out`; false when it does not fit.
bool join(char (&out)[PATH_MAX], const char* first, const char* second) {
  const size_t first_length = strlen(first);
  const size_t second_length = strlen(second);
  if (first_length + 1 + second_length + 1 > sizeof out) return false;
  memcpy(out, first, first_length);
  out[first_length] = '/';
  memcpy(out + first_length + 1, second, second_length + 1);
  return true;
}

// The name `path` has relative to `fd`, as the plain calls take it.
const char* resolve(int fd, const char* path, char (&out)[PATH_MAX]) {
  if (path[0] == '/' || fd == AT_FDCWD) return path;
  const FolderName* folder = find(fd);
  if (folder == nullptr) {
    set_errno(EBADF);
    return nullptr;
  }
  if (!join(out, folder->path, path)) {
    set_errno(ENAMETOOLONG);
    return nullptr;
  }
  return out;
}

}  // namespace

void note_folder(int fd, const char* path) {
  forget_folder(fd);
  FolderName* free_slot = find(-1);
  if (free_slot == nullptr) return;
  char working[PATH_MAX];
  // Kept absolute: the working folder may change while the folder is open.
  if (path[0] == '/') {
    if (strlen(path) >= sizeof free_slot->path) return;
    strcpy(free_slot->path, path);
  } else if (getcwd(working, sizeof working) == nullptr || !join(free_slot->path, working, path)) {
    return;
  }
  free_slot->fd = fd;
}

void forget_folder(int fd) {
  if (FolderName* folder = find(fd)) folder->fd = -1;
}

}  // namespace gp2x

using namespace gp2x;

extern "C" {

// The console runs its programs as one user: the real and the effective ids
// agree, so AT_EACCESS asks what access() answers.
int faccessat(int fd, const char* path, int mode, int) {
  char joined[PATH_MAX];
  const char* name = resolve(fd, path, joined);
  return name == nullptr ? -1 : access(name, mode);
}

int fstatat(int fd, const char* path, struct stat* result, int flags) {
  char joined[PATH_MAX];
  const char* name = resolve(fd, path, joined);
  if (name == nullptr) return -1;
  return (flags & AT_SYMLINK_NOFOLLOW) ? lstat(name, result) : stat(name, result);
}

int unlinkat(int fd, const char* path, int flags) {
  char joined[PATH_MAX];
  const char* name = resolve(fd, path, joined);
  if (name == nullptr) return -1;
  return (flags & AT_REMOVEDIR) ? rmdir(name) : unlink(name);
}

// A link's own mode cannot be changed on Linux, as glibc answers.
int fchmodat(int fd, const char* path, mode_t mode, int flags) {
  if (flags & AT_SYMLINK_NOFOLLOW) {
    set_errno(EOPNOTSUPP);
    return -1;
  }
  char joined[PATH_MAX];
  const char* name = resolve(fd, path, joined);
  return name == nullptr ? -1 : chmod(name, mode);
}

}  // extern "C"
