// Child processes: what fork gives the child, and what the wait tells of how
// it ended.
#include <gp2x/threads.h>

#include <errno.h>
#include <malloc.h>
#include <reent.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// Waits up to ten seconds for the child; a child still running then is killed
// and counts as stuck (-1).
int status_within_ten_seconds(pid_t child) {
  for (int tries = 0; tries < 1000; ++tries) {
    int status = 0;
    const pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child) return status;
    if (ended < 0) return -2;
    usleep(10000);
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return -1;
}

TEST(Fork, TheChildHasACopyOfTheMemoryAndAPidOfItsOwn) {
  static int shared_value = 1;
  const pid_t parent = getpid();
  const pid_t child = fork();
  ASSERT_GE(child, 0) << strerror(errno);
  if (child == 0) {
    shared_value = 2;
    _exit(getpid() != parent && shared_value == 2 ? 0 : 1);
  }
  EXPECT_NE(child, parent);
  const int status = status_within_ten_seconds(child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(shared_value, 1);
}

TEST(Fork, TheChildWritesToTheDescriptorsItInherited) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ends[0]);
    _exit(write(ends[1], "from the child", 14) == 14 ? 0 : 1);
  }
  close(ends[1]);
  char got[32] = {};
  EXPECT_EQ(read(ends[0], got, sizeof got - 1), 14);
  close(ends[0]);
  EXPECT_STREQ(got, "from the child");
  EXPECT_EQ(WEXITSTATUS(status_within_ten_seconds(child)), 0);
}

struct Ending {
  const char* name;
  int status;  // the exit status, or
  int signal;  // the signal that ends the child (0: none)
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

// Signals whose numbers newlib and the kernel share, and ones they do not.
const Ending endings[] = {
    {"exit 0", 0, 0},          {"exit 3", 3, 0},          {"exit 255", 255, 0},
    {"SIGKILL", 0, SIGKILL},   {"SIGTERM", 0, SIGTERM},   {"SIGUSR1", 0, SIGUSR1},
    {"SIGUSR2", 0, SIGUSR2},   {"SIGIO", 0, SIGIO},       {"SIGPIPE", 0, SIGPIPE},
};

class ChildEnding : public testing::TestWithParam<Ending> {};

TEST_P(ChildEnding, IsWhatTheWaitReports) {
  const Ending& ending = GetParam();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (ending.signal != 0) {
      signal(ending.signal, SIG_DFL);
      raise(ending.signal);
    }
    _exit(ending.status);
  }
  const int status = status_within_ten_seconds(child);
  if (ending.signal == 0) {
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), ending.status);
  } else {
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), ending.signal);
  }
}

INSTANTIATE_TEST_SUITE_P(Endings, ChildEnding, testing::ValuesIn(endings));

TEST(Wait, WithoutHangingAnswers0WhileTheChildRuns) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    for (;;) sleep(1);
  }
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, WNOHANG), 0);
  kill(child, SIGTERM);
  EXPECT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status));
}

TEST(Wait, ForAnyChildReapsTheOneThatEnded) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(6);
  int status = 0;
  EXPECT_EQ(wait(&status), child);
  EXPECT_EQ(WEXITSTATUS(status), 6);
}

TEST(Wait, WithoutAChildFailsWithEchild) {
  errno = 0;
  EXPECT_EQ(waitpid(-1, nullptr, 0), -1);
  EXPECT_EQ(errno, ECHILD);
}

struct Running {
  volatile int stop = 0;
  volatile long rounds = 0;
};

int spin_until_stopped(void* argument) {
  auto* running = static_cast<Running*>(argument);
  while (!running->stop) running->rounds = running->rounds + 1;
  return 5;
}

// The parent's other threads stay with the parent: the child's exit must not
// end them, nor the parent.
TEST(ForkWithThreads, TheChildsExitLeavesTheParentsThreadsRunning) {
  Running running;
  gp2x_thread* thread = gp2x_thread_create(spin_until_stopped, &running, 0);
  ASSERT_NE(thread, nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(4);
  EXPECT_EQ(WEXITSTATUS(status_within_ten_seconds(child)), 4);
  const long seen = running.rounds;
  usleep(50000);
  EXPECT_GT(running.rounds, seen) << "the thread stopped with the child";
  running.stop = 1;
  EXPECT_EQ(gp2x_thread_wait(thread), 5);
}

struct HeapHolder {
  volatile int stop = 0;
};

// Holds the heap's lock most of the time, as a thread deep in allocations does.
int hold_the_heap_until_stopped(void* argument) {
  auto* holder = static_cast<HeapHolder*>(argument);
  while (!holder->stop) {
    __malloc_lock(_REENT);
    for (int spin = 0; spin < 20000; ++spin) asm volatile("");
    __malloc_unlock(_REENT);
    sched_yield();
  }
  return 0;
}

// A fork while another thread holds the heap's lock would leave the child a
// heap locked for good.
TEST(ForkWithThreads, TheChildCanAllocateWhileAnotherThreadHoldsTheHeap) {
  HeapHolder holder;
  gp2x_thread* thread = gp2x_thread_create(hold_the_heap_until_stopped, &holder, 0);
  ASSERT_NE(thread, nullptr);
  for (int round = 0; round < 10; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      void* block = malloc(4096);
      free(block);
      _exit(block != nullptr ? 0 : 1);
    }
    const int status = status_within_ten_seconds(child);
    ASSERT_TRUE(WIFEXITED(status)) << "round " << round << ": the child stuck (" << status << ")";
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  holder.stop = 1;
  gp2x_thread_wait(thread);
}

// A wait in the child for a thread that stayed with the parent ends at once.
TEST(ForkWithThreads, TheChildsWaitForAParentsThreadEnds) {
  Running running;
  gp2x_thread* thread = gp2x_thread_create(spin_until_stopped, &running, 0);
  ASSERT_NE(thread, nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    gp2x_thread_wait(thread);
    _exit(0);
  }
  const int status = status_within_ten_seconds(child);
  running.stop = 1;
  EXPECT_EQ(gp2x_thread_wait(thread), 5);
  ASSERT_TRUE(WIFEXITED(status)) << "the child's wait stuck (" << status << ")";
}

}  // namespace
