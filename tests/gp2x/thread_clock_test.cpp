// The thread's processor clock: it runs while the thread works, and stands
// while it sleeps.
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

long long thread_milliseconds() {
  timespec now{};
  EXPECT_EQ(clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now), 0);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

long long wall_milliseconds() {
  timeval now{};
  gettimeofday(&now, nullptr);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_usec / 1000;
}

TEST(ThreadClock, RunsWhileTheThreadWorks) {
  // Five seconds of the wall clock are room enough for a tenth of a second of
  // work on a busy machine; a clock that stands never gets there.
  const long long start = thread_milliseconds();
  const long long give_up = wall_milliseconds() + 5000;
  while (thread_milliseconds() - start < 100 && wall_milliseconds() < give_up) {
  }
  EXPECT_GE(thread_milliseconds() - start, 100);
}

TEST(ThreadClock, StandsWhileTheThreadSleeps) {
  const long long start = thread_milliseconds();
  usleep(300000);
  // The kernel counts in hundredths of a second.
  EXPECT_LE(thread_milliseconds() - start, 60);
}

}  // namespace
