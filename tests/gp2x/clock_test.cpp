// Time across the kernel's 32-bit records.
#include <errno.h>
#include <sched.h>
#include <sys/time.h>
#include <sys/times.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// The seconds are widened before the multiplication, so the product is formed in 64 bits however
// wide time_t is.
long long microseconds_now() {
  struct timeval now;
  EXPECT_EQ(gettimeofday(&now, nullptr), 0);
  return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_usec;
}

TEST(Clock, GettimeofdayIsTodaysDate) {
  struct timeval now;
  ASSERT_EQ(gettimeofday(&now, nullptr), 0);
  // After 2020 and before the kernel's 32-bit seconds run out.
  EXPECT_GT(now.tv_sec, 1577836800);
  EXPECT_LT(now.tv_sec, 2147483647);
  EXPECT_GE(now.tv_usec, 0);
  EXPECT_LT(now.tv_usec, 1000000);
  const time_t seconds = time(nullptr);
  // time is asked second, so it may be a little later than gettimeofday but not earlier.
  EXPECT_LE(seconds - now.tv_sec, 2);
  EXPECT_GE(seconds, now.tv_sec);
}

TEST(Clock, SleepsLastAtLeastWhatWasAsked) {
  // Each entry gives its length in microseconds, while nanosleep takes nanoseconds: 30000 here is
  // 30000000 there.
  const struct {
    const char* name;
    long long microseconds;
    void (*sleep)();
  } sleeps[] = {
      {"nanosleep", 30000,
       [] {
         const timespec wanted{0, 30000000};
         EXPECT_EQ(nanosleep(&wanted, nullptr), 0);
       }},
      {"usleep", 20000, [] { EXPECT_EQ(usleep(20000), 0); }},
      {"nanosleep over a second", 1100000,
       [] {
         const timespec wanted{1, 100000000};
         EXPECT_EQ(nanosleep(&wanted, nullptr), 0);
       }},
  };
  for (const auto& sleep : sleeps) {
    const long long before = microseconds_now();
    sleep.sleep();
    const long long slept = microseconds_now() - before;
    EXPECT_GE(slept, sleep.microseconds) << sleep.name;
    // A busy system may overrun a sleep, so up to two seconds more is accepted.
    EXPECT_LT(slept, sleep.microseconds + 2000000) << sleep.name;
  }
}

TEST(Clock, NeverRunsBackwards) {
  long long last = microseconds_now();
  int backwards = 0;
  for (int i = 0; i < 1000; ++i) {
    const long long now = microseconds_now();
    // Equal readings are allowed; only a step back adds one.
    backwards += now < last;
    last = now;
    sched_yield();
  }
  EXPECT_EQ(backwards, 0);
}

TEST(Clock, TimesCountsTicks) {
  struct tms spent;
  const clock_t before = times(&spent);
  EXPECT_NE(before, static_cast<clock_t>(-1));
  const timespec wanted{0, 50000000};
  nanosleep(&wanted, nullptr);
  // times returns elapsed ticks, not processor time, so the count moves on even though the process
  // sleeps.
  EXPECT_GT(times(&spent), before);
}

TEST(Clock, InvalidSleepIsRefused) {
  // The nanoseconds must stay below 1000000000; this value still fits a signed 32-bit field but is
  // out of range.
  const timespec wanted{0, 2000000000};
  errno = 0;
  EXPECT_EQ(nanosleep(&wanted, nullptr), -1);
  EXPECT_EQ(errno, EINVAL);
}

}  // namespace
