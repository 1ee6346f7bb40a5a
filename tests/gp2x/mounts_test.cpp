// Mounts: a folder bound onto another shows its files, read-only once
// remounted so, and the other's own again once unmounted.
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/mount.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "scratch.hpp"

namespace {

// Binds one scratch folder over another and checks what can be seen and written through the
// target. Only the source gets a file, so reading target/file tells whether the mount is in place.
// bind sets `bound` once the mount holds and TearDown unmounts while it is set, so a test that
// unmounts by itself must clear it.
class Mounts : public testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "only root can mount";
    ASSERT_EQ(mkdir(scratch.path("source").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(scratch.path("target").c_str(), 0755), 0);
    write_file(scratch.path("source/file"), "bound");
    target = scratch.path("target");
  }
  void TearDown() override {
    if (bound) umount2(target.c_str(), MNT_DETACH);
  }
  void bind() {
    ASSERT_EQ(mount(scratch.path("source").c_str(), target.c_str(), nullptr, MS_BIND, nullptr), 0)
        << strerror(errno);
    bound = true;
  }

  Scratch scratch;
  std::string target;
  bool bound = false;
};

TEST_F(Mounts, ABoundFolderShowsTheSourcesFiles) {
  bind();
  EXPECT_EQ(read_file(target + "/file"), "bound");
}

TEST_F(Mounts, ARemountReadOnlyRefusesWrites) {
  bind();
  // Linux ignores MS_RDONLY on the first bind, so it takes a second call. MS_REMOUNT with MS_BIND
  // changes this mount alone, not the file system under it.
  ASSERT_EQ(mount(nullptr, target.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0)
      << strerror(errno);
  errno = 0;
  EXPECT_EQ(open((target + "/new").c_str(), O_WRONLY | O_CREAT, 0644), -1);
  EXPECT_EQ(errno, EROFS);
  EXPECT_EQ(read_file(target + "/file"), "bound") << "still readable";
}

TEST_F(Mounts, AnUnmountShowsTheFolderBeneath) {
  const struct {
    const char* how;
    int (*unmount)(const char*);
  } unmounts[] = {{"umount", umount}, {"umount2 detached", [](const char* path) { return umount2(path, MNT_DETACH); }}};
  for (const auto& u : unmounts) {
    // Each way of unmounting needs a fresh mount, since the round before took its own away.
    bind();
    ASSERT_EQ(u.unmount(target.c_str()), 0) << u.how << ": " << strerror(errno);
    bound = false;
    EXPECT_EQ(read_file(target + "/file"), "<missing>") << u.how;
  }
}

TEST_F(Mounts, UnmountingAFolderThatIsNoMountFailsWithEinval) {
  errno = 0;
  EXPECT_EQ(umount(target.c_str()), -1);
  EXPECT_EQ(errno, EINVAL);
}

}  // namespace
