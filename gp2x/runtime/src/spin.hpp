// The one atomic instruction of ARMv4T, swp, as a lock that gives the
// processor away while it waits: there is no futex on 2.4.
#pragma once

namespace gp2x {

// Writes value to *word and answers what was there, in one bus cycle.
inline int swap(volatile int* word, int value) {
  int old;
  asm volatile("swp %0, %2, [%1]" : "=&r"(old) : "r"(word), "r"(value) : "memory");
  return old;
}

// The round-th failed try: sched_yield at first, then short sleeps.
void give_way(unsigned round);

void take(volatile int* word);
// For paths that must go on even if the lock is never freed (exit).
bool take_briefly(volatile int* word);

inline void release(volatile int* word) {
  asm volatile("" ::: "memory");
  *word = 0;
}

}  // namespace gp2x
