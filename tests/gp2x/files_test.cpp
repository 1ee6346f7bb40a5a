// Status, renaming, locks and descriptor flags of files.
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gp2x/threads.h>

#include <gtest/gtest.h>

#include "scratch.hpp"

namespace {

// The host made "known" with these (scripts/gp2x-runtime-test.sh).
constexpr off_t known_size = 12345;
// Together with the half second below this is 1234567890.5, so a lost fraction shows.
constexpr time_t known_mtime = 1234567890;
constexpr long known_mtime_nsec = 500000000;
// Reading the file's contents can move its access time, so a test that uses this file should not
// read from it.
constexpr time_t known_atime = 1000000000;

TEST(FileStatus, MatchesWhatTheHostSet) {
  struct stat status;
  ASSERT_EQ(stat(fixture("known").c_str(), &status), 0) << strerror(errno);
  EXPECT_TRUE(S_ISREG(status.st_mode));
  // The mask drops the file type and keeps the permission, set-id and sticky bits.
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(status.st_size, known_size);
  EXPECT_EQ(status.st_mtim.tv_sec, known_mtime);
  EXPECT_EQ(status.st_mtim.tv_nsec, known_mtime_nsec);
  EXPECT_EQ(status.st_atim.tv_sec, known_atime);
  EXPECT_EQ(status.st_nlink, 1u);
  // st_blocks counts units of 512 bytes whatever the file system's block size: 12345 bytes need at
  // least 25 of them, since 24 hold only 12288.
  EXPECT_EQ(status.st_blocks * 512 >= known_size, true);
}

TEST(FileStatus, FromADescriptorIsTheSame) {
  struct stat by_name;
  struct stat by_descriptor;
  ASSERT_EQ(stat(fixture("known").c_str(), &by_name), 0);
  const int fd = open(fixture("known").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(fstat(fd, &by_descriptor), 0);
  close(fd);
  EXPECT_EQ(by_descriptor.st_size, by_name.st_size);
  EXPECT_EQ(by_descriptor.st_mtim.tv_sec, by_name.st_mtim.tv_sec);
  // The inode number is unique only within one device, so both must match for it to be the same
  // file.
  EXPECT_EQ(by_descriptor.st_ino, by_name.st_ino);
  EXPECT_EQ(by_descriptor.st_dev, by_name.st_dev);
}

TEST(FileStatus, OfALinkIsTheLinksOwn) {
  struct stat status;
  ASSERT_EQ(lstat(fixture("link-to-known").c_str(), &status), 0) << strerror(errno);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
  // A link's size is the length of the path it holds, 5 for "known"; stat below follows the link
  // and gives the file's 12345.
  EXPECT_EQ(status.st_size, static_cast<off_t>(strlen("known")));
  ASSERT_EQ(stat(fixture("link-to-known").c_str(), &status), 0);
  EXPECT_EQ(status.st_size, known_size);
}

TEST(FileStatus, OfAFolder) {
  Scratch scratch;
  struct stat status;
  ASSERT_EQ(stat(scratch.folder().c_str(), &status), 0);
  EXPECT_TRUE(S_ISDIR(status.st_mode));
}

TEST(FileStatus, TerminalsAreToldFromFiles) {
  const int fd = open(fixture("known").c_str(), O_RDONLY);
  errno = 0;
  EXPECT_EQ(isatty(fd), 0);
  // isatty answers 0 for a bad descriptor too; ENOTTY tells that this one is open but no terminal.
  EXPECT_EQ(errno, ENOTTY);
  close(fd);
}

TEST(Rename, ReplacesAnExistingFile) {
  Scratch scratch;
  write_file(scratch.path("save"), "old");
  write_file(scratch.path("save.new"), "new");
  ASSERT_EQ(rename(scratch.path("save.new").c_str(), scratch.path("save").c_str()), 0)
      << strerror(errno);
  EXPECT_EQ(read_file(scratch.path("save")), "new");
  // The old name must be gone as well, or the file was copied rather than moved.
  EXPECT_EQ(access(scratch.path("save.new").c_str(), F_OK), -1);
}

TEST(Rename, MovesAFolder) {
  Scratch scratch;
  ASSERT_EQ(mkdir(scratch.path("before").c_str(), 0755), 0);
  ASSERT_EQ(rename(scratch.path("before").c_str(), scratch.path("after").c_str()), 0)
      << strerror(errno);
  struct stat status;
  EXPECT_EQ(stat(scratch.path("after").c_str(), &status), 0);
}

// Shared by the renaming test and its watcher thread. Each counter has one writer, the watcher,
// and stop is written by the test alone, so no update is lost without a lock. The path must not
// change while the thread runs.
struct Watch {
  std::string path;
  volatile int stop;
  volatile int looks;
  volatile int misses;
};

// Opens the path again and again until told to stop; an open that fails is a moment when the name
// was missing. Each success is closed at once, or the process would run out of descriptors.
int watch_for_gaps(void* argument) {
  auto* watch = static_cast<Watch*>(argument);
  while (!watch->stop) {
    const int fd = open(watch->path.c_str(), O_RDONLY);
    if (fd < 0) {
      watch->misses = watch->misses + 1;
    } else {
      close(fd);
    }
    watch->looks = watch->looks + 1;
  }
  return 0;
}

TEST(Rename, NeverLeavesTheTargetMissing) {
  Scratch scratch;
  write_file(scratch.path("save"), "0");
  Watch watch{scratch.path("save"), 0, 0, 0};
  gp2x_thread* watcher = gp2x_thread_create(watch_for_gaps, &watch, 0);
  ASSERT_NE(watcher, nullptr);
  // Failures are counted, not asserted, inside the loop: leaving the test early would destroy
  // watch while the thread still uses it.
  int failed_renames = 0;
  // Goes on past 300 rounds until the watcher has looked 300 times, so a thread that is slow to
  // start still sees renames happen.
  for (int round = 0; round < 300 || watch.looks < 300; ++round) {
    write_file(scratch.path("save.new"), std::to_string(round));
    failed_renames += rename(scratch.path("save.new").c_str(), scratch.path("save").c_str()) != 0;
  }
  watch.stop = 1;
  // The wait comes before the counters are read, so they are final, and before watch and the
  // scratch folder go out of scope.
  gp2x_thread_wait(watcher);
  EXPECT_EQ(failed_renames, 0);
  EXPECT_EQ(watch.misses, 0) << "of " << watch.looks << " looks";
}

TEST(Flock, OnAFolderExcludesASecondDescriptor) {
  Scratch scratch;
  const int first = open(scratch.folder().c_str(), O_RDONLY | O_DIRECTORY);
  // A second open rather than a dup: flock's lock belongs to the open file, so duplicates would
  // share it and not exclude each other.
  const int second = open(scratch.folder().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  EXPECT_EQ(flock(first, LOCK_EX | LOCK_NB), 0) << strerror(errno);
  errno = 0;
  // Without LOCK_NB this would wait for good, as the same thread holds the first lock.
  EXPECT_EQ(flock(second, LOCK_EX | LOCK_NB), -1);
  EXPECT_EQ(errno, EWOULDBLOCK);
  EXPECT_EQ(flock(first, LOCK_UN), 0);
  EXPECT_EQ(flock(second, LOCK_EX | LOCK_NB), 0) << strerror(errno);
  close(first);
  close(second);
}

TEST(Fcntl, StatusFlagsRoundTrip) {
  Scratch scratch;
  write_file(scratch.path("file"), "x");
  const int fd = open(scratch.path("file").c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  int flags = fcntl(fd, F_GETFL);
  // The access mode is a small field, not separate bits, so it is masked out and compared whole.
  EXPECT_EQ(flags & O_ACCMODE, O_RDWR);
  EXPECT_TRUE(flags & O_NONBLOCK);
  EXPECT_FALSE(flags & O_APPEND);
  // F_SETFL replaces all the flags it can change, so the new set is built from the one just read.
  // It leaves the access mode alone.
  ASSERT_EQ(fcntl(fd, F_SETFL, (flags & ~O_NONBLOCK) | O_APPEND), 0) << strerror(errno);
  flags = fcntl(fd, F_GETFL);
  EXPECT_FALSE(flags & O_NONBLOCK);
  EXPECT_TRUE(flags & O_APPEND);
  EXPECT_EQ(flags & O_ACCMODE, O_RDWR);
  close(fd);
}

TEST(Fcntl, CloseOnExecRoundTrip) {
  const int fd = open(fixture("known").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(fcntl(fd, F_SETFD, FD_CLOEXEC), 0);
  // FD_CLOEXEC belongs to the descriptor, apart from the status flags that F_GETFL reads.
  EXPECT_EQ(fcntl(fd, F_GETFD), FD_CLOEXEC);
  EXPECT_EQ(fcntl(fd, F_SETFD, 0), 0);
  EXPECT_EQ(fcntl(fd, F_GETFD), 0);
  close(fd);
}

TEST(Fcntl, NonblockingPipeReadsEmptyAsWouldBlock) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(fcntl(ends[0], F_SETFL, fcntl(ends[0], F_GETFL) | O_NONBLOCK), 0);
  char c;
  errno = 0;
  // The write end is still open, so an empty pipe means "not yet" (EAGAIN); with it closed, the
  // read would return 0.
  EXPECT_EQ(read(ends[0], &c, 1), -1);
  EXPECT_EQ(errno, EAGAIN);
  ASSERT_EQ(write(ends[1], "y", 1), 1);
  EXPECT_EQ(read(ends[0], &c, 1), 1);
  EXPECT_EQ(c, 'y');
  close(ends[0]);
  close(ends[1]);
}

TEST(Descriptors, DuplicatesShareTheOffset) {
  const int fd = open(fixture("known").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  const int copy = dup(fd);
  ASSERT_GE(copy, 0);
  EXPECT_EQ(lseek(fd, 100, SEEK_SET), 100);
  // Moving by 0 only reports the position, here the 100 set through the other descriptor.
  EXPECT_EQ(lseek(copy, 0, SEEK_CUR), 100);
  // dup2 gives the copy the number asked for and would first close whatever was open there.
  ASSERT_EQ(dup2(fd, 20), 20);
  EXPECT_EQ(lseek(20, 0, SEEK_END), known_size);
  close(20);
  close(copy);
  close(fd);
}

TEST(Folders, WorkingFolderFollowsChdir) {
  Scratch scratch;
  char before[512];
  ASSERT_NE(getcwd(before, sizeof before), nullptr);
  ASSERT_EQ(chdir(scratch.folder().c_str()), 0);
  char inside[512];
  ASSERT_NE(getcwd(inside, sizeof inside), nullptr);
  // The scratch folder's name is relative to the working folder, hence the joining.
  EXPECT_EQ(std::string(inside), std::string(before) + "/" + scratch.folder());
  // The working folder belongs to the whole process, and the scratch folder's relative name needs
  // the old one again.
  ASSERT_EQ(chdir(before), 0);
  // Room for one character and the terminator, too small for this path.
  char small[2];
  errno = 0;
  EXPECT_EQ(getcwd(small, sizeof small), nullptr);
  EXPECT_EQ(errno, ERANGE);
}

TEST(Permissions, ChmodUmaskAndAccess) {
  Scratch scratch;
  // Strips every group and other permission from new files, whatever the creating call asks for.
  // It holds for the whole process, so it is put back right after the write.
  const mode_t kept = umask(077);
  write_file(scratch.path("private"), "x");
  umask(kept);
  struct stat status;
  ASSERT_EQ(stat(scratch.path("private").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  ASSERT_EQ(chmod(scratch.path("private").c_str(), 0444), 0);
  ASSERT_EQ(stat(scratch.path("private").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0444u);
  const int fd = open(scratch.path("private").c_str(), O_RDONLY);
  // Changing the mode needs ownership, not write access, so a descriptor opened for reading will
  // do.
  ASSERT_EQ(fchmod(fd, 0640), 0);
  // Giving the file the ids of its own user and group needs no special rights.
  EXPECT_EQ(fchown(fd, getuid(), getgid()), 0) << strerror(errno);
  EXPECT_EQ(fsync(fd), 0);
  close(fd);
  ASSERT_EQ(stat(scratch.path("private").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u);
  EXPECT_EQ(access(scratch.path("private").c_str(), R_OK), 0);
  EXPECT_EQ(access(scratch.path("absent").c_str(), F_OK), -1);
  EXPECT_EQ(errno, ENOENT);
}

TEST(Links, HardLinkAndUnlink) {
  Scratch scratch;
  write_file(scratch.path("one"), "shared");
  ASSERT_EQ(link(scratch.path("one").c_str(), scratch.path("two").c_str()), 0);
  struct stat status;
  ASSERT_EQ(stat(scratch.path("one").c_str(), &status), 0);
  // Both names lead to one inode, so the count seen through either is 2.
  EXPECT_EQ(status.st_nlink, 2u);
  ASSERT_EQ(unlink(scratch.path("one").c_str()), 0);
  // Unlinking removes one name; the contents stay as long as another is left.
  EXPECT_EQ(read_file(scratch.path("two")), "shared");
}

}  // namespace
