#include "platform/runtime_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace {

int lockedFolder = -1;

}  // namespace

// The folder itself is locked: nothing has to be created in it, so a read-only
// folder is guarded like any other and nothing planted in it can stand in for
// the lock. Reading is enough to lock, so any player who may list the folder can
// take it.
bool holdRuntimeFolder() {
  const int folder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return true;
  if (flock(folder, LOCK_EX | LOCK_NB) != 0) {
    const bool heldByAnother = errno == EWOULDBLOCK;
    close(folder);
    return !heldByAnother;
  }
  lockedFolder = folder;
  return true;
}

void releaseRuntimeFolder() {
  if (lockedFolder >= 0) close(lockedFolder);
  lockedFolder = -1;
}
