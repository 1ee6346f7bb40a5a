#include "tools/music_render.h"

#include <algorithm>
#include <array>

#include "tools/instruments.h"
#include "tools/loudness.h"
#include "tools/synth.h"

namespace {

struct Channel {
  float level;
  float hall;  // share sent to the reverb
  float echo;  // share sent to the echo
};

// The mixing desk: how loud each instrument sits and how much space it gets.
Channel channelOf(Instrument instrument) {
  switch (instrument) {
    case Instrument::Kick: return {0.9f, 0.05f, 0.0f};
    case Instrument::Snare: return {0.55f, 0.3f, 0.0f};
    case Instrument::ClosedHat: return {0.6f, 0.1f, 0.0f};
    case Instrument::OpenHat: return {0.4f, 0.2f, 0.0f};
    case Instrument::Clap: return {0.55f, 0.35f, 0.1f};
    case Instrument::Crash: return {0.35f, 0.25f, 0.0f};
    case Instrument::Bass: return {0.65f, 0.05f, 0.0f};
    case Instrument::Lead: return {0.55f, 0.35f, 0.5f};
    case Instrument::Pad: return {0.32f, 0.6f, 0.0f};
    case Instrument::Pluck: return {0.45f, 0.4f, 0.7f};
    case Instrument::Bell: return {0.5f, 0.5f, 0.6f};
    case Instrument::Brass: return {0.6f, 0.35f, 0.15f};
    default: return {0.4f, 0.3f, 0.5f};
  }
}

// A small hall: four damped combs in parallel, then two all-passes (after Schroeder).
void addHall(std::vector<float>& out, const std::vector<float>& send) {
  constexpr std::array<size_t, 4> combLengths{607, 647, 695, 738};
  constexpr std::array<size_t, 2> passLengths{302, 240};
  std::array<std::vector<float>, 4> combs;
  std::array<float, 4> damped{};
  for (size_t i = 0; i < 4; ++i) combs[i].assign(combLengths[i], 0.0f);
  std::array<std::vector<float>, 2> passes;
  for (size_t i = 0; i < 2; ++i) passes[i].assign(passLengths[i], 0.0f);
  for (size_t n = 0; n < out.size(); ++n) {
    float wet = 0.0f;
    for (size_t i = 0; i < 4; ++i) {
      float& slot = combs[i][n % combLengths[i]];
      damped[i] = slot * 0.7f + damped[i] * 0.3f;
      wet += slot;
      slot = send[n] + damped[i] * 0.82f;
    }
    wet *= 0.25f;
    for (size_t i = 0; i < 2; ++i) {
      float& slot = passes[i][n % passLengths[i]];
      const float delayed = slot;
      slot = wet + delayed * 0.5f;
      wet = delayed - wet * 0.5f;
    }
    out[n] += wet;
  }
}

// A feedback echo whose repeats grow darker, as in a real hall.
void addEcho(std::vector<float>& out, std::vector<float>& hallSend, const std::vector<float>& send, size_t delay) {
  std::vector<float> line(delay, 0.0f);
  float tone = 0.0f;
  for (size_t n = 0; n < out.size(); ++n) {
    float& slot = line[n % delay];
    const float repeat = slot;
    tone += (repeat - tone) * 0.35f;
    slot = send[n] + tone * 0.42f;
    out[n] += repeat * 0.6f;
    hallSend[n] += repeat * 0.3f;
  }
}

// The master's tone: no rumble under 35 Hz, a little less weight around the bass,
// and some air above 3 kHz.
void equalise(std::vector<float>& samples) {
  Filter rumble, weight, air;
  for (float& sample : samples) {
    const float clean = filter(rumble, sample, 35.0f, 0.0f).high;
    const float lows = filter(weight, clean, 120.0f, 0.0f).low;
    const float highs = filter(air, clean, 3000.0f, 0.0f).high;
    sample = clean - lows * 0.2f + highs * 0.45f;
  }
}

void mixNote(const Note& note, const Score& score, float secondsPerBeat, std::vector<float>& dry,
             std::vector<float>& hall, std::vector<float>& echo) {
  const Channel channel = channelOf(note.instrument);
  const std::vector<float> samples = playNote(note, note.length * secondsPerBeat, score.sound);
  const auto start = static_cast<size_t>(note.beat * secondsPerBeat * sampleRate);
  const float gain = channel.level * note.velocity;
  for (size_t i = 0; i < samples.size() && start + i < dry.size(); ++i) {
    const float value = samples[i] * gain;
    dry[start + i] += value;
    hall[start + i] += value * channel.hall * score.sound.reverb;
    echo[start + i] += value * channel.echo * score.sound.echo;
  }
}

}  // namespace

std::vector<float> renderScore(const Score& score) {
  const float secondsPerBeat = 60.0f / score.tempo;
  const auto length = static_cast<size_t>((score.beats * secondsPerBeat + 3.0f) * sampleRate);
  std::vector<float> dry(length, 0.0f);
  std::vector<float> hall(length, 0.0f);
  std::vector<float> echo(length, 0.0f);
  for (const Note& note : score.notes) mixNote(note, score, secondsPerBeat, dry, hall, echo);
  addEcho(dry, hall, echo, static_cast<size_t>(score.sound.echoBeats * secondsPerBeat * sampleRate));
  addHall(dry, hall);
  equalise(dry);
  // The music sits under the sound effects (which share its volume): every tune
  // at an RMS of -17.5 dB, its peaks limited under -3 dBTP, which leaves room for
  // the encoder's own swing. It begins and ends softly.
  master(dry, -17.5f, -3.0f);
  fadeEnds(dry, 0.01f, 2.5f);
  return dry;
}
