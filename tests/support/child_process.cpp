#include "support/child_process.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "support/folder_tree.h"

namespace {

constexpr uid_t nobody = 65534;

// Links are handed over themselves, never what they point to.
void handOverWorkingDirectory() {
  lchown(".", nobody, nobody);
  for (const std::string& path : pathsUnder(".")) lchown(path.c_str(), nobody, nobody);
}

// The groups go first, because after setresuid the process may no longer change them.
bool becomeNobody() { return setgroups(0, nullptr) == 0 && setresgid(nobody, nobody, nobody) == 0 && setresuid(nobody, nobody, nobody) == 0; }

// Whether a file without any permission can still be opened: a capability
// such as CAP_DAC_OVERRIDE left to the process.
bool permissionsBind() {
  const char* probe = ".permission-probe";
  const int created = open(probe, O_WRONLY | O_CREAT | O_EXCL, 0);
  if (created < 0) return false;
  close(created);
  const int opened = open(probe, O_RDONLY);
  if (opened >= 0) close(opened);
  unlink(probe);
  return opened < 0;
}

}  // namespace

int runInChild(const std::function<int()>& action) {
  // Text still buffered here would be copied by fork and written twice.
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    const int result = action();
    std::fflush(stdout);
    // Only the low 8 bits reach the parent, so a result of 256 would read as 0.
    _exit(result);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

int runUnprivileged(const std::function<int()>& action) {
  const bool root = geteuid() == 0;
  if (root) handOverWorkingDirectory();
  return runInChild([&] {
    if (root && !becomeNobody()) return cannotDropPrivileges;
    if (!permissionsBind()) return cannotDropPrivileges;
    return action();
  });
}
