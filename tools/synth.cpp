/*
 * Generates and shapes sound one sample at a time. Oscillators and filters keep their state in
 * structs owned by the caller, and each call moves that state on by one sample, so a voice needs
 * its own structs and exactly one call per sample. Envelopes hold no state and can be asked about
 * any time, while fadeEnds works on a finished buffer.
 */
#include "tools/synth.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float pi = 3.14159265358979f;

// Correction for a jump at the phase wrap, nonzero only within one step of it. It nears +1 just
// before the wrap and is -1 just after, which brings both sides of a saw's jump to 0.
float polyBlep(float t, float step) {
  if (t < step) {
    t /= step;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - step) {
    t = (t - 1.0f) / step;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

void advance(Oscillator& oscillator, float step) {
  oscillator.phase += step;
  // Subtracting the floor keeps the phase in [0, 1) even when a step exceeds a whole cycle.
  oscillator.phase -= std::floor(oscillator.phase);
}

}  // namespace

// Note 69 is 440 Hz and each 12 notes double it, so 81 gives 880; fractions give pitches in
// between.
float midiFrequency(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

float saw(Oscillator& oscillator, float frequency) {
  // Capped below one half so that polyBlep's two correction windows cannot overlap.
  const float step = std::min(0.45f, frequency * dt);
  const float value = 2.0f * oscillator.phase - 1.0f - polyBlep(oscillator.phase, step);
  advance(oscillator, step);
  return value;
}

float pulse(Oscillator& oscillator, float frequency, float width) {
  const float step = std::min(0.45f, frequency * dt);
  // The phase measured from the falling edge: it wraps to 0 when the phase reaches `width`,
  // letting polyBlep smooth that edge as well, with the opposite sign.
  const float shifted = oscillator.phase + 1.0f - width - std::floor(oscillator.phase + 1.0f - width);
  float value = oscillator.phase < width ? 1.0f : -1.0f;
  value += polyBlep(oscillator.phase, step) - polyBlep(shifted, step);
  advance(oscillator, step);
  return value;
}

float sine(Oscillator& oscillator, float frequency) {
  const float value = std::sin(2.0f * pi * oscillator.phase);
  advance(oscillator, frequency * dt);
  return value;
}

float triangle(Oscillator& oscillator, float frequency) {
  // Runs from -1 at phase 0 to 1 at 0.5 and back. The value never jumps, so no correction is
  // applied.
  const float value = 1.0f - 4.0f * std::abs(oscillator.phase - 0.5f);
  advance(oscillator, frequency * dt);
  return value;
}

FilterOutput filter(Filter& state, float input, float cutoff, float resonance) {
  // The initial tunedCutoff of -1 makes the threshold negative, so the first call always tunes.
  // Later, changes within 0.2% are ignored.
  if (std::abs(cutoff - state.tunedCutoff) > state.tunedCutoff * 0.002f) {
    state.tunedCutoff = cutoff;
    state.tuning = std::tan(pi * std::clamp(cutoff, 20.0f, sampleRate * 0.45f) * dt);
  }
  const float g = state.tuning;
  // Damping falls from 2 to 0.06 as resonance rises; the 0.97 cap keeps it above zero, so ringing
  // always dies away.
  const float k = 2.0f - 2.0f * std::clamp(resonance, 0.0f, 0.97f);
  const float a1 = 1.0f / (1.0f + g * (g + k));
  const float v3 = input - state.low;
  const float v1 = a1 * state.band + g * a1 * v3;
  const float v2 = state.low + g * v1;
  state.band = 2.0f * v1 - state.band;
  state.low = 2.0f * v2 - state.low;
  return {v2, v1, input - k * v1 - v2};
}

float whiteNoise(Random& random) { return uniform(random) * 2.0f - 1.0f; }

float envelopeAt(const Envelope& envelope, float time, float held) {
  auto sustained = [&envelope](float t) {
    if (t < envelope.attack) return t / envelope.attack;
    // The decay is exponential: after `decay` seconds, 1.8% of the drop to the sustain level
    // remains.
    const float intoDecay = (t - envelope.attack) / std::max(envelope.decay, 1e-4f);
    return envelope.sustain + (1.0f - envelope.sustain) * std::exp(-4.0f * intoDecay);
  };
  if (time < held) return sustained(time);
  const float released = (time - held) / std::max(envelope.release, 1e-4f);
  // Release starts from the level reached at `held`, even in mid-attack, so letting go early
  // causes no jump. Halfway through, a quarter of that level is left.
  return released >= 1.0f ? 0.0f : sustained(held) * (1.0f - released) * (1.0f - released);
}

float envelopeLength(const Envelope& envelope, float held) { return held + envelope.release; }

void fadeEnds(std::vector<float>& samples, float fadeInSeconds, float fadeOutSeconds) {
  const auto count = static_cast<int>(samples.size());
  // Limited to the buffer's length; in a short sound the two fades may overlap and multiply. A
  // zero-length fade skips its loop and so never divides by zero.
  const int fadeIn = std::min(count, static_cast<int>(fadeInSeconds * sampleRate));
  const int fadeOut = std::min(count, static_cast<int>(fadeOutSeconds * sampleRate));
  for (int i = 0; i < fadeIn; ++i) samples[static_cast<size_t>(i)] *= static_cast<float>(i) / static_cast<float>(fadeIn);
  for (int i = 0; i < fadeOut; ++i) {
    samples[static_cast<size_t>(count - 1 - i)] *= static_cast<float>(i) / static_cast<float>(fadeOut);
  }
}
