#pragma once
// Sound building blocks shared by the sound effects and the music, all at the
// mixer's own rate so that nothing is ever resampled.
#include <cstdint>
#include <vector>

#include "tools/noise.h"

inline constexpr int sampleRate = 24000;
inline constexpr float dt = 1.0f / sampleRate;

float midiFrequency(float note);

// Band-limited oscillators (polyBLEP): phase in [0, 1), advanced by `step` = f / rate.
struct Oscillator {
  float phase = 0.0f;
};
float saw(Oscillator& oscillator, float frequency);
float pulse(Oscillator& oscillator, float frequency, float width);
float sine(Oscillator& oscillator, float frequency);
float triangle(Oscillator& oscillator, float frequency);

// A state-variable filter (trapezoidal, stable at any cutoff). The tuning is
// recomputed only when the cutoff moves, since it costs a tangent.
struct Filter {
  float low = 0.0f;
  float band = 0.0f;
  float tunedCutoff = -1.0f;
  float tuning = 0.0f;
};
struct FilterOutput {
  float low, band, high;
};
FilterOutput filter(Filter& state, float input, float cutoff, float resonance);

float whiteNoise(Random& random);

// Attack-decay-sustain-release, `time` seconds into a note held for `held` seconds.
struct Envelope {
  float attack, decay, sustain, release;
};
float envelopeAt(const Envelope& envelope, float time, float held);
float envelopeLength(const Envelope& envelope, float held);

// Short fades at both ends, so that the sound starts and stops without a click.
void fadeEnds(std::vector<float>& samples, float fadeInSeconds, float fadeOutSeconds);
