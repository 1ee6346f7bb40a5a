#include "tools/loudness.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

#include "tools/synth.h"

namespace {

constexpr float pi = 3.14159265358979f;
// The limiter sees this far ahead (2 ms) and glides its gain down over as long, so
// that it never clicks, then lets go over 80 ms, so that it does not flutter.
constexpr size_t lookahead = 48;
constexpr float releaseSeconds = 0.08f;
constexpr size_t taps = 16;
constexpr size_t phases = 4;

void scale(std::vector<float>& samples, float gain) {
  for (float& sample : samples) sample *= gain;
}

// The gain each sample allows, at most 1, held low from `lookahead` samples
// before it: the running minimum over the samples to come.
std::vector<float> allowedGain(const std::vector<float>& samples, float ceiling) {
  const size_t count = samples.size();
  auto need = [&](size_t i) { return i < count ? std::min(1.0f, ceiling / std::max(std::abs(samples[i]), 1e-9f)) : 1.0f; };
  std::vector<float> held(count);
  std::deque<size_t> window;  // indices whose need rises from front to back
  for (size_t i = 0; i < count + lookahead; ++i) {
    while (!window.empty() && need(window.back()) >= need(i)) window.pop_back();
    window.push_back(i);
    if (i < lookahead) continue;
    const size_t at = i - lookahead;
    while (window.front() < at) window.pop_front();
    held[at] = need(window.front());
  }
  return held;
}

// Limits the peaks to `ceiling`: the gain falls as fast as the peaks ask and
// rises back at the release rate, smoothed over the lookahead.
void limit(std::vector<float>& samples, float ceiling) {
  if (samples.empty()) return;
  std::vector<float> gain = allowedGain(samples, ceiling);
  const float release = std::exp(-1.0f / (releaseSeconds * sampleRate));
  float recovering = 1.0f;
  for (float& value : gain) {
    recovering = std::min(value, 1.0f - (1.0f - recovering) * release);
    value = recovering;
  }
  // Before the start the gain is taken as the first one, so that a peak at the
  // very beginning is held down too.
  const float first = gain.front();
  double sum = static_cast<double>(first) * static_cast<double>(lookahead + 1);
  for (size_t i = 0; i < samples.size(); ++i) {
    sum += gain[i] - (i > lookahead ? gain[i - lookahead - 1] : first);
    samples[i] *= static_cast<float>(sum / static_cast<double>(lookahead + 1));
  }
}

// Windowed-sinc interpolators for the points between samples.
std::array<std::array<float, taps>, phases> interpolators() {
  std::array<std::array<float, taps>, phases> table{};
  // Tap 0 is the sample `taps / 2 - 1` before the point's own sample.
  for (size_t phase = 1; phase < phases; ++phase) {
    const float offset = static_cast<float>(phase) / static_cast<float>(phases);
    for (size_t tap = 0; tap < taps; ++tap) {
      const float x = static_cast<float>(tap) - static_cast<float>(taps / 2 - 1) - offset;
      const float window = 0.5f + 0.5f * std::cos(pi * x / static_cast<float>(taps / 2));
      table[phase][tap] = std::sin(pi * x) / (pi * x) * window;
    }
  }
  return table;
}

}  // namespace

float decibels(float level) { return std::pow(10.0f, level / 20.0f); }

float soundingRms(const std::vector<float>& samples) {
  const float floor = decibels(-40.0f);
  auto sounding = [floor](float sample) { return std::abs(sample) > floor; };
  const auto first = std::find_if(samples.begin(), samples.end(), sounding);
  const auto last = std::find_if(samples.rbegin(), samples.rend(), sounding).base();
  if (first >= last) return 0.0f;
  double energy = 0.0;
  for (auto at = first; at != last; ++at) energy += static_cast<double>(*at) * *at;
  return static_cast<float>(std::sqrt(energy / static_cast<double>(last - first)));
}

float truePeak(const std::vector<float>& samples) {
  static const auto table = interpolators();
  static const float reach = [] {
    float most = 0.0f;
    for (const auto& phase : table) {
      float sum = 0.0f;
      for (const float tap : phase) sum += std::abs(tap);
      most = std::max(most, sum);
    }
    return most;
  }();
  float peak = 0.0f;
  for (const float sample : samples) peak = std::max(peak, std::abs(sample));
  // A point between samples is at most `reach` times the loudest sample around
  // it, so only the stretches that could pass the peak are interpolated.
  constexpr size_t stretch = 256;
  const size_t count = samples.size();
  for (size_t start = 0; start < count; start += stretch) {
    const size_t end = std::min(count, start + stretch);
    const auto from = samples.begin() + static_cast<long>(start > taps ? start - taps : 0);
    const auto to = samples.begin() + static_cast<long>(std::min(count, end + taps));
    float loudest = 0.0f;
    for (auto at = from; at != to; ++at) loudest = std::max(loudest, std::abs(*at));
    if (loudest * reach <= peak) continue;
    for (size_t n = start; n < end; ++n) {
      for (size_t phase = 1; phase < phases; ++phase) {
        float between = 0.0f;
        for (size_t tap = 0; tap < taps; ++tap) {
          const size_t shifted = n + tap + 1;
          if (shifted < taps / 2 || shifted - taps / 2 >= count) continue;
          between += samples[shifted - taps / 2] * table[phase][tap];
        }
        peak = std::max(peak, std::abs(between));
      }
    }
  }
  return peak;
}

void master(std::vector<float>& samples, float rmsDb, float ceilingDb) {
  // The samples' own peaks are held a little under the ceiling, leaving room
  // for the waveform's swing between them. The limiter takes some of the level
  // it is given, so the gain is found again from the untouched sound a few times.
  const float ceiling = decibels(ceilingDb);
  const std::vector<float> source = samples;
  const float rms = soundingRms(source);
  if (rms <= 0.0f) return;
  const float target = decibels(rmsDb);
  float gain = target / rms;
  for (int pass = 0; pass < 6; ++pass) {
    samples = source;
    scale(samples, gain);
    limit(samples, ceiling * decibels(-0.4f));
    const float reached = soundingRms(samples);
    if (reached <= 0.0f || std::abs(reached / target - 1.0f) < 0.01f) break;
    gain *= target / reached;
  }
  const float peak = truePeak(samples);
  if (peak > ceiling) scale(samples, ceiling / peak);
}
