// Resource limits as the kernel keeps them: a file stops at its size limit, a
// process at its count of descriptors.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "scratch.hpp"

namespace {

// Lowers one limit for the life of the scope.
class Lowered {
 public:
  // Only the soft limit changes. The hard limit goes back as it was read: an unprivileged process
  // cannot raise a hard limit it has lowered, and the restore in the destructor would then fail.
  Lowered(int resource, rlim_t current) : resource_(resource) {
    EXPECT_EQ(getrlimit(resource, &saved_), 0) << strerror(errno);
    rlimit lowered = saved_;
    lowered.rlim_cur = current;
    EXPECT_EQ(setrlimit(resource, &lowered), 0) << strerror(errno);
  }
  ~Lowered() { EXPECT_EQ(setrlimit(resource_, &saved_), 0) << strerror(errno); }
  Lowered(const Lowered&) = delete;
  Lowered& operator=(const Lowered&) = delete;

 private:
  int resource_;
  rlimit saved_{};
};

TEST(ResourceLimits, AWriteStopsAtTheFileSizeLimit) {
  Scratch scratch;
  // Going beyond the file size limit raises SIGXFSZ, which by default ends the process. Ignored,
  // it leaves write to fail with EFBIG.
  signal(SIGXFSZ, SIG_IGN);
  const std::string data(300, 'x');
  const int fd = open(scratch.path("limited").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  {
    Lowered limit(RLIMIT_FSIZE, 100);
    // Of the 300 bytes 100 fit, so the call succeeds short. The file then stands at its limit and
    // the next write has no room for a single byte.
    EXPECT_EQ(write(fd, data.data(), data.size()), 100) << "a short write up to the limit";
    errno = 0;
    EXPECT_EQ(write(fd, data.data(), data.size()), -1);
    EXPECT_EQ(errno, EFBIG);
  }
  EXPECT_EQ(write(fd, data.data(), data.size()), 300) << "the limit restored";
  close(fd);
  signal(SIGXFSZ, SIG_DFL);
}

TEST(ResourceLimits, AnOpenFailsBeyondTheDescriptorLimit) {
  const int probe = dup(0);
  ASSERT_GE(probe, 0);
  close(probe);
  // dup gives the lowest free number, and the limit is one more than the highest number allowed.
  // If probe is 5, descriptors 0 to 4 are taken and 5 is refused, so open has none left to give.
  Lowered limit(RLIMIT_NOFILE, static_cast<rlim_t>(probe));
  errno = 0;
  EXPECT_EQ(open("/dev/null", O_RDONLY), -1);
  EXPECT_EQ(errno, EMFILE);
}

// Unlimited stays unlimited, where the kernel's old call would answer 2 GiB.
TEST(ResourceLimits, ALimitIsReadBackWhole) {
  const rlim_t values[] = {12345, RLIM_INFINITY};
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Under a capped hard limit the kernel refuses a soft limit of RLIM_INFINITY, and the second
  // value could not be set.
  if (saved.rlim_max != RLIM_INFINITY) GTEST_SKIP() << "the file size limit is capped here";
  for (rlim_t value : values) {
    Lowered limit(RLIMIT_FSIZE, value);
    rlimit now{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &now), 0);
    EXPECT_EQ(now.rlim_cur, value);
    EXPECT_EQ(now.rlim_max, RLIM_INFINITY);
  }
}

TEST(ResourceLimits, AnUnknownResourceFailsWithEinval) {
  rlimit limit{};
  errno = 0;
  EXPECT_EQ(getrlimit(1000, &limit), -1);
  EXPECT_EQ(errno, EINVAL);
  errno = 0;
  EXPECT_EQ(setrlimit(1000, &limit), -1);
  EXPECT_EQ(errno, EINVAL);
}

}  // namespace
