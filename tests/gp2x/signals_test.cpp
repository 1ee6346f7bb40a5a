// Signals come from the kernel to the handlers under newlib's numbers.
#include <errno.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// Written in a handler and read outside it, hence volatile sig_atomic_t: the compiler must read
// them again after a signal may have come.
volatile sig_atomic_t received;
volatile sig_atomic_t deliveries;

// Keeps the number as the handler was given it, so a signal that arrives under the kernel's number
// instead of newlib's shows as a mismatch.
void note(int number) {
  received = number;
  deliveries = deliveries + 1;
}

struct SignalCase {
  const char* name;
  int number;
};

// Names the case in gtest's messages.
void PrintTo(const SignalCase& test, std::ostream* out) { *out << test.name; }

// Some keep their number across newlib and Linux, some do not.
const SignalCase signal_cases[] = {
    {"SIGTERM", SIGTERM}, {"SIGINT", SIGINT},   {"SIGHUP", SIGHUP},     {"SIGUSR1", SIGUSR1},
    {"SIGUSR2", SIGUSR2}, {"SIGALRM", SIGALRM}, {"SIGCHLD", SIGCHLD},   {"SIGWINCH", SIGWINCH},
    {"SIGURG", SIGURG},   {"SIGIO", SIGIO},     {"SIGPIPE", SIGPIPE},
};

class Delivery : public testing::TestWithParam<SignalCase> {
 protected:
  // Handlers belong to the whole process and would still be in place for the next test.
  void TearDown() override { signal(GetParam().number, SIG_DFL); }
};

TEST_P(Delivery, KillReachesTheSigactionHandler) {
  struct sigaction action {};
  action.sa_handler = note;
  ASSERT_EQ(sigaction(GetParam().number, &action, nullptr), 0) << strerror(errno);
  received = 0;
  // A process with one thread that sends itself an unblocked signal has it delivered before kill
  // returns, so the result can be checked without waiting.
  ASSERT_EQ(kill(getpid(), GetParam().number), 0) << strerror(errno);
  EXPECT_EQ(received, GetParam().number);
}

TEST_P(Delivery, RaiseReachesTheSignalHandler) {
  ASSERT_NE(signal(GetParam().number, note), SIG_ERR);
  received = 0;
  ASSERT_EQ(raise(GetParam().number), 0);
  EXPECT_EQ(received, GetParam().number);
}

// The last argument puts the signal's name at the end of the test's name, as in
// Table/Delivery.RaiseReachesTheSignalHandler/SIGTERM.
INSTANTIATE_TEST_SUITE_P(Table, Delivery, testing::ValuesIn(signal_cases),
                         [](const testing::TestParamInfo<SignalCase>& info) { return info.param.name; });

TEST(Sigaction, ReportsThePreviousHandler) {
  struct sigaction action {};
  action.sa_handler = note;
  // This flag only matters for SIGCHLD, so on SIGUSR1 it changes nothing and serves as a value to
  // be read back.
  action.sa_flags = SA_NOCLDSTOP;
  sigaddset(&action.sa_mask, SIGUSR2);
  ASSERT_EQ(sigaction(SIGUSR1, &action, nullptr), 0);
  struct sigaction previous {};
  struct sigaction by_default {};
  by_default.sa_handler = SIG_DFL;
  ASSERT_EQ(sigaction(SIGUSR1, &by_default, &previous), 0);
  EXPECT_EQ(previous.sa_handler, note);
  EXPECT_TRUE(sigismember(&previous.sa_mask, SIGUSR2));
  // Compared whole: a flag added on the way to the kernel must not show up here.
  EXPECT_EQ(previous.sa_flags, SA_NOCLDSTOP);
  // A null new action only asks, and leaves the handler as it is.
  ASSERT_EQ(sigaction(SIGUSR1, nullptr, &previous), 0);
  EXPECT_EQ(previous.sa_handler, SIG_DFL);
}

TEST(Sigaction, RefusesWhatCannotBeCaught) {
  struct sigaction action {};
  action.sa_handler = note;
  // The first two cannot be caught, 0 is no signal, NSIG is one past the last, and SIGEMT has a
  // newlib number but no signal in Linux on ARM.
  const int numbers[] = {SIGKILL, SIGSTOP, 0, NSIG, SIGEMT};
  for (const int number : numbers) {
    errno = 0;
    EXPECT_EQ(sigaction(number, &action, nullptr), -1) << number;
    EXPECT_EQ(errno, EINVAL) << number;
  }
}

TEST(Signal, IgnoredPipeTurnsIntoEpipe) {
  // By default SIGPIPE would end the process at the write below, before errno could be looked at.
  ASSERT_NE(signal(SIGPIPE, SIG_IGN), SIG_ERR);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  close(ends[0]);
  errno = 0;
  EXPECT_EQ(write(ends[1], "x", 1), -1);
  EXPECT_EQ(errno, EPIPE);
  close(ends[1]);
  EXPECT_EQ(signal(SIGPIPE, SIG_DFL), SIG_IGN);
}

TEST(Sigprocmask, HoldsASignalUntilUnblocked) {
  ASSERT_NE(signal(SIGUSR2, note), SIG_ERR);
  sigset_t blocked;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGUSR2);
  sigset_t before;
  ASSERT_EQ(sigprocmask(SIG_BLOCK, &blocked, &before), 0);
  EXPECT_FALSE(sigismember(&before, SIGUSR2));
  deliveries = 0;
  kill(getpid(), SIGUSR2);
  EXPECT_EQ(deliveries, 0);
  sigset_t now;
  // With a null set the first argument has no effect and the current mask is only read.
  ASSERT_EQ(sigprocmask(SIG_SETMASK, nullptr, &now), 0);
  EXPECT_TRUE(sigismember(&now, SIGUSR2));
  // A pending signal that gets unblocked is delivered before sigprocmask returns, so the count is
  // already 1 on the next line.
  ASSERT_EQ(sigprocmask(SIG_UNBLOCK, &blocked, nullptr), 0);
  EXPECT_EQ(deliveries, 1);
  EXPECT_EQ(received, SIGUSR2);
  signal(SIGUSR2, SIG_DFL);
  errno = 0;
  EXPECT_EQ(sigprocmask(7, &blocked, nullptr), -1);
  EXPECT_EQ(errno, EINVAL);
}

volatile sig_atomic_t interrupted;

void interrupt(int) { interrupted = 1; }

TEST(Signal, HandlerReturnsIntoTheInterruptedCode) {
  // A handler that returns must come back through the restorer, with the
  // registers and stack of the code it interrupted.
  ASSERT_NE(signal(SIGALRM, interrupt), SIG_ERR);
  // Volatile makes each addition a real load and store. The total of 0 to 199, 19900, only comes
  // out if both the loop counter and the sum survive the handler at round 100.
  volatile long long sum = 0;
  for (int i = 0; i < 200; ++i) {
    sum = sum + i;
    if (i == 100) {
      raise(SIGALRM);
    }
  }
  EXPECT_EQ(sum, 199 * 200 / 2);
  EXPECT_EQ(interrupted, 1);
  signal(SIGALRM, SIG_DFL);
}

}  // namespace
