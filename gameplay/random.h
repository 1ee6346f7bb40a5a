#pragma once
#include <cstdint>

// An integer 0 to n - 1 from the C library's generator, seeded from the clock on
// first use.
int32_t random(int32_t n);

// Seeds the generator for a repeatable run (tests, benchmarks); the clock seed is
// then skipped.
void seedRandom(unsigned int seed);
