// Giving up root: the ids the process takes, and what it may then touch.
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "scratch.hpp"

namespace {

// Checks what a process may do after giving up root, and whom chown and lchown make the owner.
// Giving up root can't be undone, so as_nobody does it in a forked child and leaves the test
// process its ids. The child's answer comes back as its exit status, so a check returns a step
// number instead of using gtest's assertions. The Identity tests skip themselves unless run as
// root; the last two tests run for any user.
constexpr uid_t nobody = 65534;

// What `check` answers in a child that entered `folder` and became nobody: 0
// when every step held, else the number of the step that failed.
int as_nobody(int (*check)(), const std::string& folder) {
  const pid_t child = fork();
  if (child == 0) {
    // The folder is entered first, while still root, and the checks' relative names count on it.
    // The user id goes last: without root, setgroups and setresgid would be refused. Codes from
    // 100 up mark these steps, so a check's own numbers should stay below them.
    if (chdir(folder.c_str()) != 0) _exit(100);
    if (setgroups(0, nullptr) != 0) _exit(101);
    if (setresgid(nobody, nobody, nobody) != 0) _exit(102);
    if (setresuid(nobody, nobody, nobody) != 0) _exit(103);
    // _exit skips the atexit handlers and stdio buffers inherited from the parent, which would
    // otherwise run or be written twice.
    _exit(check());
  }
  int status = 0;
  // A child ended by a signal has no exit status; it counts as -1, which fails the callers'
  // comparison with 0 as well.
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

class Identity : public testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "only root can take another user's ids";
  }
  Scratch scratch;
};

TEST_F(Identity, EveryIdIsNobodysAndNoneCanBeTakenBack) {
  const int failed = as_nobody(
      [] {
        if (getuid() != nobody || geteuid() != nobody) return 1;
        if (getgid() != nobody) return 2;
        // Real, effective and saved ids must all have changed: a saved id of 0 left behind would
        // let this call succeed.
        if (setresuid(0, 0, 0) != -1 || errno != EPERM) return 3;
        if (setresgid(0, 0, 0) != -1 || errno != EPERM) return 4;
        if (setgroups(0, nullptr) != -1 || errno != EPERM) return 5;
        return 0;
      },
      scratch.folder());
  EXPECT_EQ(failed, 0);
}

TEST_F(Identity, PermissionsBindNobody) {
  write_file(scratch.path("roots"), "root's own");
  write_file(scratch.path("anyones"), "for all");
  ASSERT_EQ(chmod(scratch.path("roots").c_str(), 0600), 0);
  ASSERT_EQ(chmod(scratch.path("anyones").c_str(), 0644), 0);
  const int failed = as_nobody(
      [] {
        if (open("roots", O_RDONLY) != -1 || errno != EACCES) return 1;
        if (open("anyones", O_RDONLY) < 0) return 2;
        // Nobody is neither owner nor group here, so the last digit of the mode decides: 4 in 0644
        // allows reading but not writing, 0 in 0600 allows nothing.
        if (open("anyones", O_WRONLY) != -1 || errno != EACCES) return 3;
        return 0;
      },
      scratch.folder());
  EXPECT_EQ(failed, 0);
}

TEST_F(Identity, LchownHandsOverTheLinkNotWhatItPointsTo) {
  write_file(scratch.path("target"), "kept");
  ASSERT_EQ(symlink("target", scratch.path("link").c_str()), 0);
  ASSERT_EQ(lchown(scratch.path("link").c_str(), nobody, nobody), 0) << strerror(errno);
  struct stat status;
  ASSERT_EQ(lstat(scratch.path("link").c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, nobody);
  EXPECT_EQ(status.st_gid, nobody);
  ASSERT_EQ(stat(scratch.path("target").c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 0u);
}

TEST_F(Identity, ChownHandsOverWhatTheLinkPointsTo) {
  write_file(scratch.path("target"), "handed over");
  ASSERT_EQ(symlink("target", scratch.path("link").c_str()), 0);
  // The group differs from the user's number, so a mix-up of the two arguments would show.
  ASSERT_EQ(chown(scratch.path("link").c_str(), nobody, 4321), 0) << strerror(errno);
  struct stat status;
  ASSERT_EQ(stat(scratch.path("target").c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, nobody);
  EXPECT_EQ(status.st_gid, 4321u);
  ASSERT_EQ(lstat(scratch.path("link").c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 0u);
}

TEST(Groups, TheEffectiveGroupIsTheOneNewFilesTake) {
  const gid_t effective = getegid();
  Scratch scratch;
  write_file(scratch.path("made"), "");
  struct stat status;
  ASSERT_EQ(stat(scratch.path("made").c_str(), &status), 0);
  EXPECT_EQ(status.st_gid, effective) << "a new file takes the effective group";
}

TEST(Ownership, OfAMissingFileFailsWithEnoent) {
  const struct {
    const char* call;
    int (*change)(const char*, uid_t, gid_t);
  } calls[] = {{"chown", chown}, {"lchown", lchown}};
  for (const auto& c : calls) {
    errno = 0;
    // The lookup fails before ownership matters, so this needs no root.
    EXPECT_EQ(c.change("no-such-file", 0, 0), -1) << c.call;
    EXPECT_EQ(errno, ENOENT) << c.call;
  }
}

}  // namespace
