/*
 * Waits for a swp lock by retrying, giving the processor away after each failed try.
 */
#include "spin.hpp"

#include "kernel.hpp"

namespace gp2x {
namespace {

constexpr unsigned yields_before_sleeping = 100;

}  // namespace

void give_way(unsigned round) {
  if (round < yields_before_sleeping) {
    kernel::call<kernel::sched_yield>();
    return;
  }
  const kernel::timespec pause{0, 1000000};
  kernel::call_with<kernel::nanosleep>(&pause, nullptr);
}

void take(volatile int* word) {
  for (unsigned round = 0; swap(word, 1) != 0; ++round) {
    give_way(round);
  }
}

bool take_briefly(volatile int* word) {
  // Rounds stop at 99, so this only yields and never sleeps. After false the caller does not hold
  // the lock.
  for (unsigned round = 0; round < yields_before_sleeping; ++round) {
    if (swap(word, 1) == 0) {
      return true;
    }
    give_way(round);
  }
  return false;
}

}  // namespace gp2x
