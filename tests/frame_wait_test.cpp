#include <gtest/gtest.h>

#include "present/ticks.h"

namespace {

// A clock kept in microseconds, like the real one under the tick count. Its
// sleeps of whole milliseconds overrun as a loaded machine's do, its naps last a
// fraction of a millisecond, and even reading it takes a microsecond, so a wait
// that spins without giving the processor back still ends, and is caught by the
// number of readings.
struct LateClock {
  Uint64 microseconds = 0;
  Uint32 oversleep = 0;
  int sleeps = 0;
  int naps = 0;
  int readings = 0;
};

LateClock lateClock;

Uint32 lateNow() {
  ++lateClock.readings;
  return static_cast<Uint32>(lateClock.microseconds++ / 1000);
}

void lateSleep(Uint32 milliseconds) {
  ++lateClock.sleeps;
  lateClock.microseconds += milliseconds * 1000 + lateClock.oversleep;
}

void lateNap() {
  ++lateClock.naps;
  lateClock.microseconds += 300;
}

class FrameWait : public ::testing::Test {
 protected:
  void SetUp() override { setTickSource(TickSource{lateNow, lateSleep, lateNap}); }
  void TearDown() override { useSdlTicks(); }

  // Waits for the unit after a pass that read the tick count `into` microseconds
  // after tick 5000 and then worked for `work` microseconds.
  static Uint32 waitAfterPass(Uint32 into, Uint32 work, Uint32 oversleep) {
    lateClock = LateClock{5000 * 1000 + into, oversleep};
    const Uint32 since = currentTicks();
    lateClock.microseconds += work;
    lateClock.readings = 0;
    waitForFrameUnit(since);
    return currentTicks() - since;
  }
};

struct Pass {
  Uint32 into, work, oversleep;
};

}  // namespace

TEST_F(FrameWait, EndsInTheFirstMillisecondOfTheUnitThoughSleepsOverrun) {
  // Late reads, long passes and sleeps that overrun by up to almost two
  // milliseconds: a sleep of the whole remainder would end a unit late in each.
  for (const Pass pass : {Pass{0, 0, 0}, Pass{999, 0, 900}, Pass{999, 3900, 1900}, Pass{500, 9000, 1500},
                          Pass{100, 10500, 1900}, Pass{999, 1000, 1000}}) {
    SCOPED_TRACE(testing::Message() << "read " << pass.into << " us into the tick, work " << pass.work
                                    << " us, sleeps " << pass.oversleep << " us late");
    EXPECT_EQ(waitAfterPass(pass.into, pass.work, pass.oversleep), frameUnitMs);
    EXPECT_LE(lateClock.sleeps, 1);
    // The naps cover at most the margin left before the unit, and the tick count
    // is read once per nap.
    EXPECT_LE(lateClock.naps, 10);
    EXPECT_LE(lateClock.readings, lateClock.naps + 3);
  }
}

TEST_F(FrameWait, SleepsMostOfTheUnitRatherThanNapping) {
  waitAfterPass(0, 0, 0);
  EXPECT_EQ(lateClock.sleeps, 1);
  EXPECT_GE(lateClock.naps, 3);
  EXPECT_LE(lateClock.naps, 7);
}

TEST_F(FrameWait, AUnitAlreadyPastReturnsAtOnce) {
  for (Uint32 work : {12000u, 12500u, 200000u}) {
    const Uint32 waited = waitAfterPass(0, work, 0);
    EXPECT_EQ(waited, work / 1000);
    EXPECT_EQ(lateClock.sleeps, 0);
    EXPECT_EQ(lateClock.naps, 0);
  }
}
