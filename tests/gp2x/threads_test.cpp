// Threads sharing the process, and the locks between them.
#include <gp2x/threads.h>

#include <atomic>

#include <sched.h>
#include <stdlib.h>
#include <string.h>
#include <sys/time.h>

#include <gtest/gtest.h>

#include "c_counter.h"

namespace {

// Lives on the test's stack while the threads reach it through a pointer, so a test must wait for
// its threads before it returns. The counter is volatile but not atomic: the exact totals have to
// come from the locks.
struct Shared {
  gp2x_mutex mutex = GP2X_MUTEX_INITIALIZER;
  // Unlike the mutex it has no ready-made initial value here; gp2x_semaphore_init must run before
  // the threads that use it start.
  gp2x_semaphore semaphore{};
  volatile long counter = 0;
  volatile unsigned long id = 0;
  int rounds = 0;
};

// The result travels back as the thread's return value, which gp2x_thread_wait hands to the
// waiter.
int give_back(void* argument) { return *static_cast<int*>(argument) * 2; }

TEST(Thread, RunsAndIsWaitedFor) {
  int value = 21;
  gp2x_thread* thread = gp2x_thread_create(give_back, &value, 0);
  ASSERT_NE(thread, nullptr);
  EXPECT_EQ(gp2x_thread_wait(thread), 42);
}

int note_id(void* argument) {
  auto* shared = static_cast<Shared*>(argument);
  shared->id = gp2x_thread_self();
  shared->counter = shared->counter + 1;
  return 0;
}

TEST(Thread, SharesMemoryAndHasItsOwnId) {
  Shared shared;
  gp2x_thread* thread = gp2x_thread_create(note_id, &shared, 64 * 1024);
  ASSERT_NE(thread, nullptr);
  // The wait comes first, so the fields below are read after the thread has written them.
  gp2x_thread_wait(thread);
  EXPECT_EQ(shared.counter, 1);
  EXPECT_NE(shared.id, 0u);
  EXPECT_NE(shared.id, gp2x_thread_self());
  EXPECT_EQ(gp2x_thread_self(), gp2x_thread_self());
}

TEST(Thread, ManyOneAfterAnother) {
  int total = 0;
  for (int i = 0; i < 100; ++i) {
    gp2x_thread* thread = gp2x_thread_create(give_back, &i, 16 * 1024);
    ASSERT_NE(thread, nullptr) << i;
    // The thread reads i through a pointer, so it must be finished before the loop moves on. Twice
    // the sum of 0 to 99 is 9900.
    total += gp2x_thread_wait(thread);
  }
  EXPECT_EQ(total, 99 * 100);
}

// Read, yield, write back: without the lock the two threads lose counts.
void add_slowly(volatile long& counter, int round) {
  const long seen = counter;
  // In one round of 16 the thread gives up the processor with the old value in hand. Without a
  // lock the other thread could count on in between, and its additions would be overwritten.
  if (round % 16 == 0) {
    sched_yield();
  }
  counter = seen + 1;
}

int count_under_mutex(void* argument) {
  auto* shared = static_cast<Shared*>(argument);
  for (int round = 0; round < shared->rounds; ++round) {
    gp2x_mutex_lock(&shared->mutex);
    // The holder's second lock must not block, and the first unlock must leave the mutex held;
    // only the second one lets the other thread in.
    gp2x_mutex_lock(&shared->mutex);  // recursive
    add_slowly(shared->counter, round);
    gp2x_mutex_unlock(&shared->mutex);
    gp2x_mutex_unlock(&shared->mutex);
  }
  return 0;
}

// Works as a lock only if the semaphore starts at 1: the wait takes the one count and the post
// gives it back.
int count_under_semaphore(void* argument) {
  auto* shared = static_cast<Shared*>(argument);
  for (int round = 0; round < shared->rounds; ++round) {
    gp2x_semaphore_wait(&shared->semaphore);
    add_slowly(shared->counter, round);
    gp2x_semaphore_post(&shared->semaphore);
  }
  return 0;
}

struct ContentionCase {
  const char* name;
  int (*count)(void*);
};

// Names the case in gtest's messages.
void PrintTo(const ContentionCase& test, std::ostream* out) { *out << test.name; }

class Contention : public testing::TestWithParam<ContentionCase> {};

TEST_P(Contention, TwoThreadsReachTheExactTotal) {
  Shared shared;
  shared.rounds = 3000;
  // A count of 1 admits one thread at a time. With 0 both would wait for good, with 2 both would
  // get in at once. The mutex case leaves it unused.
  gp2x_semaphore_init(&shared.semaphore, 1);
  gp2x_thread* first = gp2x_thread_create(GetParam().count, &shared, 0);
  gp2x_thread* second = gp2x_thread_create(GetParam().count, &shared, 0);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  gp2x_thread_wait(first);
  gp2x_thread_wait(second);
  // Two threads of 3000 rounds make 6000; a lost update would leave less.
  EXPECT_EQ(shared.counter, 2 * shared.rounds);
}

INSTANTIATE_TEST_SUITE_P(Locks, Contention,
                         testing::Values(ContentionCase{"mutex", count_under_mutex},
                                         ContentionCase{"semaphore", count_under_semaphore}),
                         [](const testing::TestParamInfo<ContentionCase>& info) { return info.param.name; });

// The same contest with the counting loop taken from the C side, so the mutex has to work for
// callers in both languages.
TEST(Contention, CountedFromCReachesTheExactTotal) {
  c_counter counter{GP2X_MUTEX_INITIALIZER, 0, 3000};
  gp2x_thread* first = gp2x_thread_create(c_count_under_mutex, &counter, 0);
  gp2x_thread* second = gp2x_thread_create(c_count_under_mutex, &counter, 0);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  gp2x_thread_wait(first);
  gp2x_thread_wait(second);
  EXPECT_EQ(counter.total, 2 * counter.rounds);
}

// The compiler turns each read-modify-write into a call to the layer.
struct AtomicCounters {
  std::atomic<int> added{0};
  std::atomic<int> swapped_in{0};
  std::atomic<unsigned char> small{0};
  std::atomic<bool> flag{false};
  std::atomic<int> flag_taken{0};
};

// Runs in two threads at once without a lock, so a read-modify-write that is not whole loses
// counts. The two steps on added leave one more per round.
int count_atomically(void* argument) {
  auto* counters = static_cast<AtomicCounters*>(argument);
  for (int round = 0; round < 3000; ++round) {
    counters->added.fetch_add(2);
    counters->added.fetch_sub(1);
    int seen = counters->swapped_in.load();
    // When the exchange fails it puts the current value into seen, so the next try starts from
    // what the other thread wrote and needs no new load.
    while (!counters->swapped_in.compare_exchange_weak(seen, seen + 1)) {
    }
    counters->small.fetch_add(1);
    // exchange returns the old value and the flag is never cleared, so of the 6000 calls only the
    // first sees false.
    if (!counters->flag.exchange(true)) {
      counters->flag_taken.fetch_add(1);
    }
  }
  return 0;
}

TEST(Atomics, TwoThreadsReachTheExactTotals) {
  AtomicCounters counters;
  gp2x_thread* other = gp2x_thread_create(count_atomically, &counters, 0);
  ASSERT_NE(other, nullptr);
  // The test's own thread is the second counter.
  count_atomically(&counters);
  gp2x_thread_wait(other);
  EXPECT_EQ(counters.added.load(), 6000);
  EXPECT_EQ(counters.swapped_in.load(), 6000);
  // One byte wraps at 256: 6000 rounds leave 112.
  EXPECT_EQ(counters.small.load(), static_cast<unsigned char>(6000 % 256));
  EXPECT_EQ(counters.flag_taken.load(), 1);
}

int unlock_foreign(void* argument) { return gp2x_mutex_unlock(static_cast<gp2x_mutex*>(argument)); }

TEST(Mutex, OnlyItsHolderUnlocksIt) {
  gp2x_mutex mutex;
  gp2x_mutex_init(&mutex);
  // Nobody holds the mutex yet, so even its later owner cannot unlock it.
  EXPECT_EQ(gp2x_mutex_unlock(&mutex), -1);
  gp2x_mutex_lock(&mutex);
  gp2x_thread* thread = gp2x_thread_create(unlock_foreign, &mutex, 0);
  ASSERT_NE(thread, nullptr);
  EXPECT_EQ(gp2x_thread_wait(thread), -1);
  // Succeeds only if the refused unlock from the other thread left the mutex held. The unlock
  // after it fails again, since the mutex was locked just once.
  EXPECT_EQ(gp2x_mutex_unlock(&mutex), 0);
  EXPECT_EQ(gp2x_mutex_unlock(&mutex), -1);
}

int post_three(void* argument) {
  auto* semaphore = static_cast<gp2x_semaphore*>(argument);
  for (int i = 0; i < 3; ++i) {
    gp2x_semaphore_post(semaphore);
  }
  return 0;
}

TEST(Semaphore, CountsPostsFromAnotherThread) {
  gp2x_semaphore semaphore;
  gp2x_semaphore_init(&semaphore, 0);
  EXPECT_EQ(gp2x_semaphore_try_wait(&semaphore), GP2X_WAIT_TIMED_OUT);
  gp2x_thread* thread = gp2x_thread_create(post_three, &semaphore, 0);
  ASSERT_NE(thread, nullptr);
  for (int i = 0; i < 3; ++i) {
    // The limit of five seconds turns a lost post into a failure instead of a test that hangs.
    EXPECT_EQ(gp2x_semaphore_wait_timeout(&semaphore, 5000), GP2X_WAIT_DONE) << i;
  }
  gp2x_thread_wait(thread);
  EXPECT_EQ(gp2x_semaphore_value(&semaphore), 0u);
  EXPECT_EQ(gp2x_semaphore_try_wait(&semaphore), GP2X_WAIT_TIMED_OUT);
  gp2x_semaphore_post(&semaphore);
  EXPECT_EQ(gp2x_semaphore_value(&semaphore), 1u);
  EXPECT_EQ(gp2x_semaphore_try_wait(&semaphore), GP2X_WAIT_DONE);
}

long long milliseconds_now() {
  timeval now;
  gettimeofday(&now, nullptr);
  // Widened before multiplying, since the seconds since 1970 times 1000 do not fit in 32 bits.
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_usec / 1000;
}

TEST(Semaphore, TimedWaitGivesUpAfterItsTime) {
  gp2x_semaphore semaphore;
  gp2x_semaphore_init(&semaphore, 0);
  const long long before = milliseconds_now();
  EXPECT_EQ(gp2x_semaphore_wait_timeout(&semaphore, 120), GP2X_WAIT_TIMED_OUT);
  const long long waited = milliseconds_now() - before;
  EXPECT_GE(waited, 120);
  // The upper bound is wide to leave room for a busy machine; it only catches a wait far beyond
  // its 120 milliseconds.
  EXPECT_LT(waited, 2000);
}

struct HeapWork {
  unsigned seed;
  volatile int corrupted;
};

// Allocates and frees blocks of changing size in 64 slots, each filled with slot plus seed. With
// seeds 1 and 101 the threads write 1 to 64 and 101 to 164, ranges that do not overlap, so a block
// handed to both at once is noticed when its bytes are checked before being freed.
int churn_heap(void* argument) {
  auto* work = static_cast<HeapWork*>(argument);
  constexpr int slots = 64;
  unsigned char* blocks[slots] = {};
  size_t sizes[slots] = {};
  unsigned state = work->seed;
  for (int round = 0; round < 20000; ++round) {
    state = state * 1103515245 + 12345;
    // The slot comes from higher bits, because the lowest bits of such a generator repeat after a
    // few steps.
    const int slot = static_cast<int>((state >> 8) % slots);
    if (blocks[slot] != nullptr) {
      for (size_t i = 0; i < sizes[slot]; ++i) {
        if (blocks[slot][i] != static_cast<unsigned char>(slot + work->seed)) {
          work->corrupted = 1;
        }
      }
      free(blocks[slot]);
    }
    sizes[slot] = 1 + (state >> 16) % 3000;
    blocks[slot] = static_cast<unsigned char*>(malloc(sizes[slot]));
    if (blocks[slot] == nullptr) {
      work->corrupted = 1;
      return 1;
    }
    memset(blocks[slot], static_cast<unsigned char>(slot + work->seed), sizes[slot]);
  }
  // Slots that were never filled are still null, which free accepts.
  for (unsigned char* block : blocks) {
    free(block);
  }
  return 0;
}

TEST(Heap, TwoThreadsAllocateAtOnce) {
  HeapWork first{1, 0};
  HeapWork second{101, 0};
  gp2x_thread* other = gp2x_thread_create(churn_heap, &second, 0);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(churn_heap(&first), 0);
  EXPECT_EQ(gp2x_thread_wait(other), 0);
  EXPECT_EQ(first.corrupted, 0);
  EXPECT_EQ(second.corrupted, 0);
}

}  // namespace
