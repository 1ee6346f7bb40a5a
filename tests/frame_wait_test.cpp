#include <gtest/gtest.h>
#include <time.h>

#include <initializer_list>
#include <vector>

#include "platform/ticks.h"

namespace {

// A clock kept in microseconds, like the real one under the tick count. Each
// sleep wakes a little after the tick asked for, as timer slack makes it, unless
// it is to be cut short (a signal arriving), and every tick asked for is noted.
struct SleepyClock {
  Uint64 microseconds = 0;
  int cutShort = 0;
  std::vector<Uint32> asked;
};

SleepyClock sleepyClock;

Uint32 sleepyNow() { return static_cast<Uint32>(sleepyClock.microseconds / 1000); }

void sleepyUntil(Uint32 tick) {
  sleepyClock.asked.push_back(tick);
  if (sleepyClock.cutShort > 0) {
    --sleepyClock.cutShort;
    sleepyClock.microseconds += 300;
    return;
  }
  sleepyClock.microseconds = std::max<Uint64>(sleepyClock.microseconds, Uint64{tick} * 1000 + 60);
}

class FrameWait : public ::testing::Test {
 protected:
  void SetUp() override { setTickSource(TickSource{sleepyNow, sleepyUntil}); }
  void TearDown() override { useSteadyTicks(); }

  // Waits for the unit after a pass that read the tick count `into` microseconds
  // after tick 5000 and then worked for `work` microseconds; returns the ticks
  // that passed.
  static Uint32 waitAfterPass(Uint32 into, Uint32 work, int cutShort = 0) {
    sleepyClock = SleepyClock{5000 * 1000 + into, cutShort, {}};
    const Uint32 since = currentTicks();
    sleepyClock.microseconds += work;
    waitForFrameUnit(since);
    return currentTicks() - since;
  }
};

struct Pass {
  Uint32 into, work;
};

}  // namespace

TEST_F(FrameWait, SleepsOnceToTheTickThatEndsTheUnit) {
  // Wherever inside its millisecond the pass read the count, and however long it
  // worked, the one sleep is to tick 5012, so the next pass comes on it.
  for (const Pass pass : {Pass{0, 0}, Pass{999, 0}, Pass{999, 3900}, Pass{500, 9000}, Pass{100, 11850}}) {
    SCOPED_TRACE(testing::Message() << "read " << pass.into << " us into the tick, work " << pass.work << " us");
    EXPECT_EQ(waitAfterPass(pass.into, pass.work), frameUnitMs);
    EXPECT_EQ(sleepyClock.asked, std::vector<Uint32>{5000 + frameUnitMs});
  }
}

TEST_F(FrameWait, ASleepCutShortSleepsAgainToTheSameTick) {
  EXPECT_EQ(waitAfterPass(0, 0, 2), frameUnitMs);
  EXPECT_EQ(sleepyClock.asked, std::vector<Uint32>(3, 5000 + frameUnitMs));
}

TEST_F(FrameWait, AUnitAlreadyPastReturnsAtOnce) {
  for (Uint32 work : {12000u, 12500u, 200000u}) {
    EXPECT_EQ(waitAfterPass(0, work), work / 1000);
    EXPECT_TRUE(sleepyClock.asked.empty());
  }
}

TEST(SteadyTicks, ASleepToATickAlreadyPastReturnsAtOnceAcrossTheWrap) {
  // Taken as 49 days ahead, any of these would hang the test.
  const TickSource steady = steadyTickSource();
  const Uint32 now = steady.now();
  for (Uint32 behind : {0u, 1u, 1000u, 0x7fffffffu}) steady.sleepUntil(now - behind);
  EXPECT_LT(steady.now() - now, 1000u);
}

namespace {

// Processor time of this thread alone: other threads of the process (the media
// library's, left by earlier cases) do not count.
double threadProcessorMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

TEST(SteadyTicks, ARealSleepNeverEndsBeforeItsTickAndGivesTheProcessorBack) {
  // Ticks ahead below, at and above the early wake-up, and whole frame units.
  const TickSource steady = steadyTickSource();
  const Uint32 firstTick = steady.now();
  const double processorBefore = threadProcessorMs();
  for (int round = 0; round < 3; ++round) {
    for (Uint32 ahead : std::initializer_list<Uint32>{1, 2, 4, 5, 9, frameUnitMs, 30}) {
      const Uint32 tick = steady.now() + ahead;
      steady.sleepUntil(tick);
      EXPECT_GE(static_cast<Sint32>(steady.now() - tick), 0) << ahead << " ms ahead";
    }
    useSteadyTicks();
    const Uint32 since = currentTicks();
    waitForFrameUnit(since);
    EXPECT_GE(currentTicks() - since, frameUnitMs) << "the frame wait";
  }
  const double processorMs = threadProcessorMs() - processorBefore;
  const Uint32 wallMs = steady.now() - firstTick;
  // A sleeping wait costs microseconds of processor; one spinning on the clock
  // costs most of the wall time, even on a machine busy with other work.
  EXPECT_LT(processorMs, wallMs / 10.0) << "over " << wallMs << " ms of waiting";
}
