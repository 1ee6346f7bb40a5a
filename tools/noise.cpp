/*
 * Gives two kinds of chance. Random is a running state that each draw advances, so the order of
 * draws decides the results. The noise functions keep no state: they hash the integer corners
 * around a point and blend them, so points can be sampled in any order.
 */
#include "tools/noise.h"

#include <cmath>

namespace {

uint32_t hash(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

float lattice(int32_t x, int32_t y, uint32_t seed, int periodX) {
  // The remainder of a negative number is negative, hence the second step: with period 8, x = -1
  // gives -1, then 7.
  if (periodX > 0) x = ((x % periodX) + periodX) % periodX;
  return static_cast<float>(hash(x, y, seed) & 0xffffffu) / 16777215.0f;
}

float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

Random seeded(uint64_t seed) { return {seed * 0x9e3779b97f4a7c15ull + 0x632be59bd9b4e019ull}; }

uint32_t nextBits(Random& random) {
  // splitmix64: tiny, fast and identical everywhere.
  uint64_t z = (random.state += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

// 24 bits fit a float exactly, so the largest result is 16777215/16777216 and never rounds up to
// 1.
float uniform(Random& random) { return static_cast<float>(nextBits(random) >> 8) / 16777216.0f; }

float between(Random& random, float low, float high) { return low + (high - low) * uniform(random); }

float valueNoise(float x, float y, uint32_t seed, int periodX) {
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  const auto ix = static_cast<int32_t>(fx);
  const auto iy = static_cast<int32_t>(fy);
  const float tx = smooth(x - fx);
  const float ty = smooth(y - fy);
  const float top = lattice(ix, iy, seed, periodX) +
                    (lattice(ix + 1, iy, seed, periodX) - lattice(ix, iy, seed, periodX)) * tx;
  const float bottom = lattice(ix, iy + 1, seed, periodX) +
                       (lattice(ix + 1, iy + 1, seed, periodX) - lattice(ix, iy + 1, seed, periodX)) * tx;
  return top + (bottom - top) * ty;
}

float fractalNoise(float x, float y, uint32_t seed, int octaves, int periodX) {
  float sum = 0.0f;
  float weight = 0.5f;
  float total = 0.0f;
  for (int octave = 0; octave < octaves; ++octave) {
    sum += valueNoise(x, y, seed + static_cast<uint32_t>(octave) * 101u, periodX) * weight;
    total += weight;
    x *= 2.0f;
    y *= 2.0f;
    // Doubles with x, so the finer octave repeats over the same span of the caller's x; 0 stays 0.
    periodX *= 2;
    weight *= 0.5f;
  }
  // Three octaves weigh 0.5 + 0.25 + 0.125 = 0.875; dividing brings the sum back to [0, 1]. Needs
  // at least one octave, or total is 0.
  return sum / total;
}

float noise1(float x, uint32_t seed, int period) { return valueNoise(x, 0.5f, seed, period); }
