// The calls that name a file by its folder's descriptor, made from the plain
// ones, and the other calls the C++ library and SDL reach.
#include <errno.h>
#include <stdio.h>
#include <fcntl.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "scratch.hpp"

namespace {

// Checks the calls that take a folder's descriptor and a name, then remove, truncate, readlink,
// select and the clocks, by what they return and leave in errno. The folder tests move the
// process's one working folder through InFolder, whose destructor moves it back. Scratch paths are
// joined to the working folder to make them absolute, so a path needed after a move has to be
// built before it. OpenFolder moves only while it opens, and leaves a descriptor that has to work
// from anywhere.
std::string workingFolder() {
  char path[PATH_MAX];
  return getcwd(path, sizeof path) ? path : "";
}

// Works in `folder` for its life, then goes back.
struct InFolder {
  // The initialiser reads the current folder before the body leaves it, so `previous` is the way
  // back. Relative names change their meaning for the whole process while one of these lives.
  explicit InFolder(const std::string& folder) : previous(workingFolder()) { EXPECT_EQ(chdir(folder.c_str()), 0); }
  ~InFolder() { EXPECT_EQ(chdir(previous.c_str()), 0); }
  std::string previous;
};

// A scratch folder named from anywhere.
std::string absolute(const Scratch& scratch, const std::string& name) {
  // Call this before an InFolder moves away: it joins the working folder of the moment to the
  // scratch path, so afterwards the result would name another place.
  return workingFolder() + "/" + scratch.path(name);
}

// A folder opened by descriptor from a relative name, as the saves' clean-up does.
struct OpenFolder {
  explicit OpenFolder(const Scratch& scratch) {
    EXPECT_EQ(mkdir(scratch.path("saves").c_str(), 0755), 0);
    // Lives only to the end of the constructor, so the folder is opened by its bare name and the
    // working folder has already moved back when the test goes on.
    InFolder inside(scratch.folder());
    fd = open("saves", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }
  ~OpenFolder() { close(fd); }
  int fd;
};

TEST(FolderRelative, NamesAFileByItsFolderEvenAfterTheWorkingFolderMoves) {
  Scratch scratch;
  OpenFolder folder(scratch);
  ASSERT_GE(folder.fd, 0) << strerror(errno);
  write_file(scratch.path("saves/kept"), "12345");
  ASSERT_EQ(symlink("kept", scratch.path("saves/link").c_str()), 0);
  const std::string kept = absolute(scratch, "saves/kept");
  const std::string link = absolute(scratch, "saves/link");
  // From here on relative scratch paths lead nowhere, so the checks use the descriptor or the two
  // absolute paths.
  InFolder elsewhere("/");

  struct stat status {};
  ASSERT_EQ(fstatat(folder.fd, "kept", &status, AT_SYMLINK_NOFOLLOW), 0) << strerror(errno);
  EXPECT_EQ(status.st_size, 5);
  // AT_SYMLINK_NOFOLLOW describes the link itself; with flags 0 the same name gives the regular
  // file behind it.
  ASSERT_EQ(fstatat(folder.fd, "link", &status, AT_SYMLINK_NOFOLLOW), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
  ASSERT_EQ(fstatat(folder.fd, "link", &status, 0), 0);
  EXPECT_TRUE(S_ISREG(status.st_mode));

  EXPECT_EQ(unlinkat(folder.fd, "link", 0), 0);
  EXPECT_EQ(read_file(kept), "12345");
  EXPECT_EQ(read_file(link), "<missing>");
  EXPECT_EQ(unlinkat(folder.fd, "missing", 0), -1);
  EXPECT_EQ(errno, ENOENT);
}

TEST(FolderRelative, AnswersForTheWorkingFolderAndRefusesAnUnknownDescriptor) {
  Scratch scratch;
  write_file(scratch.path("here"), "");
  const std::string here = absolute(scratch, "here");
  InFolder inside(scratch.folder());
  EXPECT_EQ(faccessat(AT_FDCWD, "here", W_OK, AT_EACCESS), 0);
  EXPECT_EQ(faccessat(AT_FDCWD, "absent", F_OK, AT_EACCESS), -1);
  EXPECT_EQ(errno, ENOENT);
  struct stat status {};
  // An absolute path is used as it stands, whatever the folder argument says.
  EXPECT_EQ(fstatat(AT_FDCWD, here.c_str(), &status, 0), 0);

  const int file = open("here", O_RDONLY);
  ASSERT_GE(file, 0);
  // This descriptor is open and valid, but on a plain file, and the expected answer is still
  // EBADF.
  EXPECT_EQ(fstatat(file, "here", &status, 0), -1);
  EXPECT_EQ(errno, EBADF);
  close(file);
}

// A descriptor number used again for a plain file no longer names the folder.
TEST(FolderRelative, ForgetsAFolderOnceItsDescriptorIsClosed) {
  Scratch scratch;
  int number = -1;
  {
    OpenFolder folder(scratch);
    number = folder.fd;
  }
  write_file(scratch.path("plain"), "");
  const int file = open(scratch.path("plain").c_str(), O_RDONLY);
  // open gives the lowest free number, so the file takes over the one the folder gave back: if the
  // folder had 3, the file has 3. Without this match the test would not meet a reused number at
  // all.
  ASSERT_EQ(file, number);
  struct stat status {};
  EXPECT_EQ(fstatat(file, "anything", &status, 0), -1);
  EXPECT_EQ(errno, EBADF);
  close(file);
}

TEST(PlainCalls, LinksTruncationRemovalAndWaiting) {
  Scratch scratch;
  write_file(scratch.path("gone"), "");
  EXPECT_EQ(remove(scratch.path("gone").c_str()), 0);
  ASSERT_EQ(mkdir(scratch.path("folder").c_str(), 0755), 0);
  write_file(scratch.path("folder/inside"), "");
  // remove takes a folder only once it is empty, so the file inside has to go first.
  EXPECT_EQ(remove(scratch.path("folder").c_str()), -1);
  EXPECT_EQ(errno, ENOTEMPTY);
  EXPECT_EQ(remove(scratch.path("folder/inside").c_str()), 0);
  EXPECT_EQ(remove(scratch.path("folder").c_str()), 0);
  EXPECT_EQ(read_file(scratch.path("folder/inside")), "<missing>");
  EXPECT_EQ(remove(scratch.path("never").c_str()), -1);
  EXPECT_EQ(errno, ENOENT);

  write_file(scratch.path("long"), "0123456789");
  ASSERT_EQ(truncate(scratch.path("long").c_str(), 4), 0);
  EXPECT_EQ(read_file(scratch.path("long")), "0123");

  ASSERT_EQ(symlink("long", scratch.path("pointer").c_str()), 0);
  char target[16] = {};
  // readlink returns the length, 4 for "long", and adds no terminator; the zero-filled buffer
  // supplies it for the comparison below.
  EXPECT_EQ(readlink(scratch.path("pointer").c_str(), target, sizeof target), 4);
  EXPECT_STREQ(target, "long");

  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(ends[0], &readable);
  timeval none{0, 0};
  EXPECT_EQ(select(ends[0] + 1, &readable, nullptr, nullptr, &none), 0);
  ASSERT_EQ(write(ends[1], "x", 1), 1);
  // The select that found nothing cleared the set, so the read end must be put in again.
  FD_SET(ends[0], &readable);
  timeval second{1, 0};
  EXPECT_EQ(select(ends[0] + 1, &readable, nullptr, nullptr, &second), 1);
  EXPECT_TRUE(FD_ISSET(ends[0], &readable));
  close(ends[0]);
  close(ends[1]);
}

TEST(Clocks, MonotonicNeverGoesBackAndProcessTimeCounts) {
  timespec earlier{}, later{};
  ASSERT_EQ(clock_gettime(CLOCK_MONOTONIC, &earlier), 0);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(clock_gettime(CLOCK_MONOTONIC, &later), 0);
    // Seconds decide first and nanoseconds only on a tie: 5 s 999999999 ns to 6 s 0 ns is forward.
    // Equal readings pass too.
    ASSERT_TRUE(later.tv_sec > earlier.tv_sec || (later.tv_sec == earlier.tv_sec && later.tv_nsec >= earlier.tv_nsec));
    earlier = later;
  }
  timespec spent{};
  // volatile keeps the compiler from dropping the sum, so the loop really spends processor time.
  volatile unsigned sum = 0;
  // Busy long enough for the kernel's 10 ms ticks to count some of it.
  do {
    for (unsigned i = 0; i < 100000; ++i) sum = sum + i;
    ASSERT_EQ(clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &spent), 0);
  } while (spent.tv_sec == 0 && spent.tv_nsec == 0);
  EXPECT_LT(spent.tv_nsec, 1000000000L);
  EXPECT_EQ(clock_gettime(static_cast<clockid_t>(99), &spent), -1);
  EXPECT_EQ(errno, EINVAL);
}

}  // namespace
