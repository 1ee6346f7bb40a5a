// The alarm: it ends a pause with SIGALRM, and a new alarm replaces the old.
#include <errno.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// Set by the handler and kept between tests, so each test clears it before arming an alarm.
volatile sig_atomic_t rang;

void ring(int) { rang = 1; }

long long wall_milliseconds() {
  timeval now{};
  gettimeofday(&now, nullptr);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_usec / 1000;
}

TEST(Alarm, EndsAPauseWithSigalrm) {
  ASSERT_NE(signal(SIGALRM, ring), SIG_ERR);
  rang = 0;
  const long long before = wall_milliseconds();
  EXPECT_EQ(alarm(1), 0u) << "no alarm was set";
  // Cleared so that the EINTR below can only come from the pause.
  errno = 0;
  EXPECT_EQ(pause(), -1);
  EXPECT_EQ(errno, EINTR);
  EXPECT_EQ(rang, 1);
  // Up to 100 ms short of the second still passes.
  EXPECT_GE(wall_milliseconds() - before, 900);
  signal(SIGALRM, SIG_DFL);
}

TEST(Alarm, ANewAlarmAnswersTheSecondsLeftOfTheOld) {
  ASSERT_NE(signal(SIGALRM, ring), SIG_ERR);
  rang = 0;
  EXPECT_EQ(alarm(30), 0u);
  // Zero seconds cancels the pending alarm and arms none; the answer is what was left of the 30.
  const unsigned left = alarm(0);
  EXPECT_GE(left, 29u);
  EXPECT_LE(left, 30u);
  usleep(100000);
  EXPECT_EQ(rang, 0) << "the alarm was cancelled";
  signal(SIGALRM, SIG_DFL);
}

}  // namespace
