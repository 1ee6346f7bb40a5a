// Files and descriptors: the calls newlib's stdio and the game's saves reach.
#include <errno.h>
#include <limits.h>
#include <fcntl.h>
#include <stdarg.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <unistd.h>

#include "errors.hpp"
#include "flags.hpp"
#include "folder_names.hpp"
#include "kernel.hpp"

namespace gp2x {
namespace {

using kernel::call_with;
using kernel::Call;

constexpr long linux_f_setfd = 2;
constexpr long linux_f_getfl = 3;
constexpr long linux_f_setfl = 4;
constexpr long linux_fd_cloexec = 1;

// Clears the whole record first, so that members of newlib's struct without a kernel counterpart
// read as zero. Seconds are widened to newlib's time_t, the nanoseconds carried over as they are.
void copy_stat(const kernel::file_stat& from, struct stat* to) {
  *to = {};
  to->st_dev = static_cast<dev_t>(from.dev);
  to->st_ino = static_cast<ino_t>(from.ino);
  to->st_mode = from.mode;
  to->st_nlink = from.nlink;
  to->st_uid = from.uid;
  to->st_gid = from.gid;
  to->st_rdev = static_cast<dev_t>(from.rdev);
  to->st_size = static_cast<off_t>(from.size);
  to->st_atim = {static_cast<time_t>(from.atime), static_cast<long>(from.atime_nsec)};
  to->st_mtim = {static_cast<time_t>(from.mtime), static_cast<long>(from.mtime_nsec)};
  to->st_ctim = {static_cast<time_t>(from.ctime), static_cast<long>(from.ctime_nsec)};
  to->st_blksize = static_cast<blksize_t>(from.blksize);
  to->st_blocks = static_cast<blkcnt_t>(from.blocks);
}

// N picks the kernel call at compile time, Target is a descriptor or a path to suit it. On failure
// the caller's record stays untouched, since the kernel fills a local one first.
template <Call N, typename Target>
int stat_call(Target target, struct stat* result) {
  kernel::file_stat raw;
  if (checked(call_with<N>(target, &raw)) < 0) {
    return -1;
  }
  copy_stat(raw, result);
  return 0;
}

int open_file(const char* path, int flags, int mode) {
  const long fd = checked(call_with<kernel::open>(path, linux_open_flags(flags), mode));
  // Linux 2.4's open knows no close-on-exec flag, so a second call sets it on the new descriptor.
  // Descriptor 0 is a valid answer, hence >= 0.
  if (fd >= 0 && (flags & O_CLOEXEC)) {
    call_with<kernel::fcntl>(fd, linux_f_setfd, linux_fd_cloexec);
  }
  // Only descriptors opened with O_DIRECTORY are noted with their path; _close drops the note
  // again.
  if (fd >= 0 && (flags & O_DIRECTORY)) note_folder(static_cast<int>(fd), path);
  return static_cast<int>(fd);
}

// Shared by fcntl and _fcntl. Only the status flags need translating, as newlib's open flags have
// other bits than the kernel's.
int control_file(int fd, int command, long argument) {
  switch (command) {
    // These three pass their command number straight on, which relies on newlib and the kernel
    // numbering them alike.
    case F_DUPFD:
    case F_GETFD:
    case F_SETFD:
      return static_cast<int>(checked(call_with<kernel::fcntl>(fd, command, argument)));
    case F_GETFL: {
      const long flags = checked(call_with<kernel::fcntl>(fd, linux_f_getfl));
      // The -1 of a failure must skip the translation, which would read it as a word with every
      // flag set.
      return flags < 0 ? -1 : newlib_open_flags(static_cast<int>(flags));
    }
    case F_SETFL:
      return static_cast<int>(checked(
          call_with<kernel::fcntl>(fd, linux_f_setfl, linux_open_flags(static_cast<int>(argument)))));
    // Any other command, record locks included, is refused here and never reaches the kernel with
    // newlib's numbering.
    default:
      set_errno(EINVAL);
      return -1;
  }
}

}  // namespace
}  // namespace gp2x

using namespace gp2x;

extern "C" {

int _open(const char* path, int flags, int mode) { return open_file(path, flags, mode); }

int _close(int fd) {
  // Forget first: once the kernel has closed the descriptor, another thread's open may get the
  // same number, and its fresh note would be the one erased.
  forget_folder(fd);
  return static_cast<int>(checked(call_with<kernel::close>(fd)));
}

_ssize_t _read(int fd, void* buffer, size_t size) {
  return checked(call_with<kernel::read>(fd, buffer, size));
}

_ssize_t _write(int fd, const void* buffer, size_t size) {
  return checked(call_with<kernel::write>(fd, buffer, size));
}

_off_t _lseek(int fd, _off_t offset, int whence) {
  return checked(call_with<kernel::lseek>(fd, offset, whence));
}

int _fstat(int fd, struct stat* result) { return stat_call<kernel::fstat>(fd, result); }

int _stat(const char* path, struct stat* result) { return stat_call<kernel::stat>(path, result); }

int lstat(const char* path, struct stat* result) { return stat_call<kernel::lstat>(path, result); }

int _isatty(int fd) {
  // Room for any version of the kernel's termios.
  unsigned long termios[16];
  // TCGETS succeeds only on a terminal, so any failure means 0, with errno left set by checked.
  return checked(call_with<kernel::ioctl>(fd, TCGETS, termios)) < 0 ? 0 : 1;
}

int _link(const char* existing, const char* created) {
  return static_cast<int>(checked(call_with<kernel::link>(existing, created)));
}

int _unlink(const char* path) { return static_cast<int>(checked(call_with<kernel::unlink>(path))); }

// newlib's remove() only unlinks; C's removes an empty folder too, as glibc's
// does (the C++ library's std::filesystem::remove counts on it).
int remove(const char* path) {
  if (_unlink(path) == 0) return 0;
  // Linux answers EISDIR (21, the same in newlib) when unlink meets a folder. Other errors, such
  // as a missing file, are final and keep their errno; a folder that still has entries then fails
  // in rmdir with ENOTEMPTY.
  if (errno != EISDIR) return -1;
  return rmdir(path);
}

// newlib's own rename links then unlinks; saves need the kernel's atomic one.
int rename(const char* from, const char* to) {
  return static_cast<int>(checked(call_with<kernel::rename>(from, to)));
}

int symlink(const char* target, const char* path) {
  return static_cast<int>(checked(call_with<kernel::symlink>(target, path)));
}

ssize_t readlink(const char* path, char* buffer, size_t size) {
  // The answer is the number of bytes written; the kernel adds no terminating zero, so the caller
  // must.
  return checked(call_with<kernel::readlink>(path, buffer, size));
}

int truncate(const char* path, off_t length) {
  return static_cast<int>(checked(call_with<kernel::truncate>(path, length)));
}

// What the console's file systems allow; nothing else is asked of it.
long pathconf(const char*, int name) {
  if (name == _PC_PATH_MAX) return PATH_MAX;
  if (name == _PC_NAME_MAX) return NAME_MAX;
  set_errno(EINVAL);
  return -1;
}

int mkdir(const char* path, mode_t mode) {
  return static_cast<int>(checked(call_with<kernel::mkdir>(path, mode)));
}

int rmdir(const char* path) { return static_cast<int>(checked(call_with<kernel::rmdir>(path))); }

int chdir(const char* path) { return static_cast<int>(checked(call_with<kernel::chdir>(path))); }

char* getcwd(char* buffer, size_t size) {
  // The kernel answers a length where C callers expect the buffer itself. The buffer must be the
  // caller's: none is allocated for a null one.
  return checked(call_with<kernel::getcwd>(buffer, size)) < 0 ? nullptr : buffer;
}

int fsync(int fd) { return static_cast<int>(checked(call_with<kernel::fsync>(fd))); }

int fchown(int fd, uid_t owner, gid_t group) {
  return static_cast<int>(checked(call_with<kernel::fchown>(fd, owner, group)));
}

int fchmod(int fd, mode_t mode) {
  return static_cast<int>(checked(call_with<kernel::fchmod>(fd, mode)));
}

int chmod(const char* path, mode_t mode) {
  return static_cast<int>(checked(call_with<kernel::chmod>(path, mode)));
}

// newlib's access only looks at stat; the kernel knows the real permissions.
int access(const char* path, int mode) {
  return static_cast<int>(checked(call_with<kernel::access>(path, mode)));
}

// This call cannot fail and answers the previous mask, so it needs no checked.
mode_t umask(mode_t mask) { return static_cast<mode_t>(call_with<kernel::umask>(mask)); }

int flock(int fd, int operation) {
  return static_cast<int>(checked(call_with<kernel::flock>(fd, operation)));
}

// newlib's fcntl never reaches the kernel.
int fcntl(int fd, int command, ...) {
  va_list arguments;
  va_start(arguments, command);
  // On 32-bit ARM a long is as wide as an int or a pointer, so one read serves each kind of
  // argument.
  const long argument = va_arg(arguments, long);
  va_end(arguments);
  return control_file(fd, command, argument);
}

int _fcntl(int fd, int command, int argument) { return control_file(fd, command, argument); }

int ioctl(int fd, unsigned long request, ...) {
  va_list arguments;
  va_start(arguments, request);
  void* argument = va_arg(arguments, void*);
  va_end(arguments);
  return static_cast<int>(checked(call_with<kernel::ioctl>(fd, request, argument)));
}

// The kernel's timeval has a 32-bit second; the sets are the kernel's bit
// arrays as newlib lays them out.
int select(int count, fd_set* reading, fd_set* writing, fd_set* failing, struct timeval* timeout) {
  kernel::timeval raw{};
  // Stays null without a timeout, which makes the kernel wait without limit; a zero timeout
  // instead polls and returns at once.
  kernel::timeval* raw_timeout = nullptr;
  if (timeout != nullptr) {
    raw = {static_cast<long>(timeout->tv_sec), static_cast<long>(timeout->tv_usec)};
    raw_timeout = &raw;
  }
  const long result = checked(call_with<kernel::select>(count, reading, writing, failing, raw_timeout));
  // Linux writes the time left into its record, and this hands it back: a 2 s timeout with data
  // after 0.5 s leaves about 1.5 s. A caller that loops must set its timeout again before each
  // call.
  if (timeout != nullptr) *timeout = {raw.tv_sec, raw.tv_usec};
  return static_cast<int>(result);
}

int dup(int fd) { return static_cast<int>(checked(call_with<kernel::dup>(fd))); }

int dup2(int fd, int target) { return static_cast<int>(checked(call_with<kernel::dup2>(fd, target))); }

// fds[0] becomes the reading end and fds[1] the writing end, the order popen counts on when it
// picks its own end and the child's.
int pipe(int fds[2]) { return static_cast<int>(checked(call_with<kernel::pipe>(fds))); }

}  // extern "C"
