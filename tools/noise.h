#pragma once
// Deterministic randomness: the same seed gives the same pictures and sounds on
// every machine, which keeps the generated files byte-identical from run to run.
#include <cstdint>

struct Random {
  uint64_t state;
};

Random seeded(uint64_t seed);
uint32_t nextBits(Random& random);
// Uniform in [0, 1).
float uniform(Random& random);
// Uniform in [low, high).
float between(Random& random, float low, float high);

// Smooth value noise in [0, 1], repeating every `periodX` cells in x (0 = never).
float valueNoise(float x, float y, uint32_t seed, int periodX = 0);
// Several octaves of value noise, each twice as fine; the period is that of the
// coarsest octave and doubles along with it.
float fractalNoise(float x, float y, uint32_t seed, int octaves, int periodX = 0);
// One-dimensional noise in [0, 1], repeating every `period` cells (0 = never).
float noise1(float x, uint32_t seed, int period = 0);
