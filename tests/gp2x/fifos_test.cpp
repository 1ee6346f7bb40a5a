// Named pipes: made with the mode asked for, less the mask, and carrying what
// one end writes to the other.
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "scratch.hpp"

namespace {

TEST(Fifo, IsMadeAsANamedPipeWithTheModeLessTheMask) {
  Scratch scratch;
  const mode_t mask = umask(022);
  ASSERT_EQ(mkfifo(scratch.path("pipe").c_str(), 0666), 0) << strerror(errno);
  umask(mask);
  struct stat status;
  ASSERT_EQ(lstat(scratch.path("pipe").c_str(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
  EXPECT_EQ(status.st_mode & 07777, 0644u);
}

TEST(Fifo, CarriesWhatIsWrittenToItsReader) {
  Scratch scratch;
  ASSERT_EQ(mkfifo(scratch.path("pipe").c_str(), 0600), 0);
  // Opened without waiting for a writer, then written to from this side too.
  const int reader = open(scratch.path("pipe").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0) << strerror(errno);
  const int writer = open(scratch.path("pipe").c_str(), O_WRONLY);
  ASSERT_GE(writer, 0) << strerror(errno);
  EXPECT_EQ(write(writer, "through", 7), 7);
  char got[16] = {};
  EXPECT_EQ(read(reader, got, sizeof got), 7);
  EXPECT_STREQ(got, "through");
  close(writer);
  close(reader);
}

TEST(Fifo, AtANameThatIsTakenFailsWithEexist) {
  Scratch scratch;
  write_file(scratch.path("taken"), "");
  errno = 0;
  EXPECT_EQ(mkfifo(scratch.path("taken").c_str(), 0600), -1);
  EXPECT_EQ(errno, EEXIST);
}

}  // namespace
