// rand() as glibc makes it (its additive feedback generator of degree 31), in
// place of newlib's: a seed then plays the same game on the console as on a
// desktop, which is how a level's outcome is checked against the desktop's.
#include <stdint.h>
#include <stdlib.h>

namespace {

constexpr int degree = 31;
constexpr int separation = 3;
// glibc throws away this many numbers after seeding.
constexpr int discarded = 10 * degree;

uint32_t state[degree];
int front = separation;
int rear = 0;

int32_t next_number() {
  state[front] += state[rear];
  const int32_t result = static_cast<int32_t>(state[front] >> 1);
  front = (front + 1) % degree;
  rear = (rear + 1) % degree;
  return result;
}

void seed_state(unsigned seed) {
  int32_t word = static_cast<int32_t>(seed == 0 ? 1 : seed);
  state[0] = static_cast<uint32_t>(word);
  for (int i = 1; i < degree; ++i) {
    // 16807 * word modulo 2^31 - 1, without overflow (Schrage's way, as glibc does).
    const int32_t high = word / 127773;
    const int32_t low = word % 127773;
    word = 16807 * low - 2836 * high;
    if (word < 0) word += 2147483647;
    state[i] = static_cast<uint32_t>(word);
  }
  front = separation;
  rear = 0;
  for (int i = 0; i < discarded; ++i) next_number();
}

// Unseeded, rand() behaves as if seeded with 1.
[[maybe_unused]] const bool seeded_once = (seed_state(1), true);

}  // namespace

extern "C" {

void srand(unsigned seed) { seed_state(seed); }

int rand() { return next_number(); }

}  // extern "C"
