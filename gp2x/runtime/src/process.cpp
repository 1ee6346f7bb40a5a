// The process itself: who it is, what replaces it, and its memory.
#include <errno.h>
#include <stddef.h>
#include <sys/mman.h>
#include <unistd.h>

#include "errors.hpp"
#include "kernel.hpp"
#include "threads.hpp"

extern char** environ;

namespace gp2x {
namespace {

using kernel::call_with;

char* program_break;

}  // namespace
}  // namespace gp2x

using namespace gp2x;

extern "C" {

pid_t _getpid() { return static_cast<pid_t>(call_with<kernel::getpid>()); }

uid_t getuid() { return static_cast<uid_t>(call_with<kernel::getuid>()); }

uid_t geteuid() { return static_cast<uid_t>(call_with<kernel::geteuid>()); }

gid_t getgid() { return static_cast<gid_t>(call_with<kernel::getgid>()); }

int _execve(const char* path, char* const arguments[], char* const environment[]) {
  end_threads_before_exec();
  return static_cast<int>(checked(call_with<kernel::execve>(path, arguments, environment)));
}

int execv(const char* path, char* const arguments[]) { return _execve(path, arguments, environ); }

// newlib's malloc grows its heap here, under its lock.
void* _sbrk(ptrdiff_t increment) {
  if (program_break == nullptr) {
    program_break = reinterpret_cast<char*>(call_with<kernel::brk>(0));
  }
  char* const wanted = program_break + increment;
  // The kernel answers with the break it now has: the old one when it refused.
  if (reinterpret_cast<char*>(call_with<kernel::brk>(wanted)) != wanted) {
    set_errno(ENOMEM);
    return reinterpret_cast<void*>(-1);
  }
  char* const previous = program_break;
  program_break = wanted;
  return previous;
}

void* mmap(void* address, size_t length, int protection, int flags, int fd, off_t offset) {
  // 2.4's mmap takes its six arguments as one block.
  const long block[6] = {kernel::arg(address), kernel::arg(length), protection, flags, fd, offset};
  const long result = checked(call_with<kernel::old_mmap>(block));
  return result == -1 ? MAP_FAILED : reinterpret_cast<void*>(result);
}

// newlib's arc4random and libstdc++'s random_device ask for it; 2.4 has no
// getrandom, but it has the device.
int getentropy(void* buffer, size_t size) {
  if (size > 256) {
    set_errno(EIO);
    return -1;
  }
  const long fd = checked(call_with<kernel::open>("/dev/urandom", 0));
  if (fd < 0) {
    return -1;
  }
  auto* bytes = static_cast<char*>(buffer);
  long got = 0;
  while (static_cast<size_t>(got) < size) {
    const long read = call_with<kernel::read>(fd, bytes + got, size - static_cast<size_t>(got));
    if (read <= 0) {
      call_with<kernel::close>(fd);
      set_errno(EIO);
      return -1;
    }
    got += read;
  }
  call_with<kernel::close>(fd);
  return 0;
}

int munmap(void* address, size_t length) {
  return static_cast<int>(checked(call_with<kernel::munmap>(address, length)));
}

}  // extern "C"
