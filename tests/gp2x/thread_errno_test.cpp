// Each thread's errno is its own: a thread clearing errno, as SDL's timer
// thread does every millisecond, never undoes another's failure.
#include <errno.h>
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "gp2x/threads.h"

namespace {

volatile int keep_clearing;
volatile int cleared_rounds;

int clear_errno_meanwhile(void*) {
  while (keep_clearing) {
    errno = 0;
    cleared_rounds = cleared_rounds + 1;
    sched_yield();
  }
  return errno == 0 ? 0 : 1;
}

TEST(ThreadErrno, AFailureStaysForTheThreadThatMetIt) {
  keep_clearing = 1;
  cleared_rounds = 0;
  gp2x_thread* clearer = gp2x_thread_create(clear_errno_meanwhile, nullptr, 0);
  ASSERT_NE(clearer, nullptr);
  while (cleared_rounds < 10) sched_yield();
  int kept = 0;
  for (int attempt = 0; attempt < 2000; ++attempt) {
    ASSERT_EQ(open("no-such-file-here", O_RDONLY), -1);
    // Time for the other thread to run between the failure and the look.
    sched_yield();
    if (errno == ENOENT) ++kept;
  }
  keep_clearing = 0;
  EXPECT_EQ(gp2x_thread_wait(clearer), 0);
  EXPECT_EQ(kept, 2000);
}

}  // namespace
