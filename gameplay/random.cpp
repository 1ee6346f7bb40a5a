#include "gameplay/random.h"

#include <cstdlib>
#include <ctime>

namespace {

bool seeded = false;

// rand() never exceeds 2^31 - 1 here, so the quotient stays below 1 and, in double
// precision, the product below n.
constexpr double randSpan = 2147483648.0;
static_assert(RAND_MAX <= 2147483647);

}  // namespace

int32_t random(int32_t n) {
  if (!seeded) seedRandom(static_cast<unsigned int>(std::time(nullptr)));
  const double fraction = static_cast<double>(std::rand()) / randSpan;
  return static_cast<int32_t>(fraction * static_cast<double>(n));
}

void seedRandom(unsigned int seed) {
  std::srand(seed);
  seeded = true;
}
