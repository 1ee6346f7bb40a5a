// A file's times set by utime, as stat then reads them.
#include <errno.h>
#include <sys/stat.h>
#include <time.h>
#include <utime.h>

#include <gtest/gtest.h>

#include "scratch.hpp"

namespace {

TEST(FileTimes, AreTheOnesSet) {
  Scratch scratch;
  write_file(scratch.path("file"), "timed");
  // The first case is accessed before it is modified and the second the other way round, so
  // swapped fields would show.
  const struct {
    time_t accessed;
    time_t modified;
  } cases[] = {{1000000000, 1234567890}, {2000000000, 86400}, {time(nullptr) - 3600, time(nullptr) - 7200}};
  for (const auto& c : cases) {
    // utimbuf holds the access time first, then the modification time.
    const utimbuf times{c.accessed, c.modified};
    ASSERT_EQ(utime(scratch.path("file").c_str(), &times), 0);
    struct stat status;
    ASSERT_EQ(stat(scratch.path("file").c_str(), &status), 0);
    EXPECT_EQ(status.st_atim.tv_sec, c.accessed);
    EXPECT_EQ(status.st_mtim.tv_sec, c.modified);
  }
}

TEST(FileTimes, WithoutTimesBecomeNow) {
  Scratch scratch;
  write_file(scratch.path("file"), "timed");
  const utimbuf old{1000000000, 1000000000};
  // The file was only just written, so its times are first moved far back; otherwise a utime that
  // did nothing would pass.
  ASSERT_EQ(utime(scratch.path("file").c_str(), &old), 0);
  ASSERT_EQ(utime(scratch.path("file").c_str(), nullptr), 0);
  struct stat status;
  ASSERT_EQ(stat(scratch.path("file").c_str(), &status), 0);
  // Two seconds allow for the clock moving on between the calls.
  EXPECT_LE(time(nullptr) - status.st_mtim.tv_sec, 2);
  EXPECT_LE(time(nullptr) - status.st_atim.tv_sec, 2);
}

TEST(FileTimes, OfAMissingFileFailWithEnoent) {
  const utimbuf times{1, 1};
  // Cleared so that ENOENT must come from this call.
  errno = 0;
  EXPECT_EQ(utime("no-such-file", &times), -1);
  EXPECT_EQ(errno, ENOENT);
}

}  // namespace
