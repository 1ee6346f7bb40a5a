#include "platform/runtime_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr const char* lockName = ".vorteel.lock";
int lockFile = -1;

}  // namespace

bool holdRuntimeFolder() {
  // Reading is enough to lock, so any player who may read the folder can take it.
  const int file = open(lockName, O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (file < 0) return true;
  if (flock(file, LOCK_EX | LOCK_NB) != 0) {
    const bool heldByAnother = errno == EWOULDBLOCK;
    close(file);
    return !heldByAnother;
  }
  lockFile = file;
  return true;
}

void releaseRuntimeFolder() {
  if (lockFile >= 0) close(lockFile);
  lockFile = -1;
}
