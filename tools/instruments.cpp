/*
 * Synthesises one note at a time into a mono buffer. playNote picks a function by instrument; the
 * pitched ones set up oscillators, a filter and an envelope, then mostly hand voice a lambda that
 * it calls once per sample. That oscillator and filter state lives for a single note, so notes do
 * not affect each other. Drums ignore pitch, length and band sound, and are copied from a kit
 * built on first use. Noise comes from fixed or pitch-derived seeds, which makes renders
 * repeatable.
 */
#include "tools/instruments.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/synth.h"

namespace {

using Samples = std::vector<float>;

// Calls sample once for each position, in rising order. The lambdas depend on this, since each
// call moves their oscillators, filters and noise on by one step. The extra sample means that even
// a length of zero gives a buffer that is not empty.
Samples voice(float seconds, const std::function<float(float)>& sample) {
  Samples samples(static_cast<size_t>(seconds * sampleRate) + 1);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = sample(static_cast<float>(i) * dt);
  return samples;
}

// A frequency ratio from hundredths of a semitone: 1200 gives 2, an octave up, and negative
// amounts lower the pitch.
float cents(float amount) { return std::pow(2.0f, amount / 1200.0f); }

// ---- Drums: the same hit every time, so each is made once and kept.

// A punchy kick rather than a booming one: a short body, and the beater's click
// on top so that it is heard on small speakers too.
Samples kick() {
  Oscillator body;
  Random random = seeded(500);
  Filter beater;
  return voice(0.3f, [&](float t) {
    // The pitch drops from 172 to 52 as the exponential dies away; after 0.03 s it is at about 96.
    const float frequency = 52.0f + 120.0f * std::exp(-t / 0.03f);
    const float click = filter(beater, whiteNoise(random), 3500.0f, 0.2f).band * std::exp(-t / 0.006f);
    return sine(body, frequency) * std::exp(-t / 0.1f) + click * 0.9f;
  });
}

Samples snare() {
  Oscillator tone;
  Random random = seeded(501);
  Filter crisp;
  return voice(0.3f, [&](float t) {
    const FilterOutput noise = filter(crisp, whiteNoise(random), 4500.0f, 0.1f);
    const float rattle = (noise.band + noise.high * 0.3f) * 1.5f;
    return rattle * std::exp(-t / 0.08f) + sine(tone, 190.0f) * std::exp(-t / 0.04f) * 0.6f;
  });
}

Samples hat(float length) {
  Random random = seeded(502);
  Filter air;
  return voice(length, [&](float t) {
    // The decay is tied to the length, so short and long hats both fall to about 4% by the end of
    // their buffers instead of being cut off loud.
    return filter(air, whiteNoise(random), 7500.0f, 0.2f).high * std::exp(-t / (length * 0.3f)) * 0.5f;
  });
}

Samples clap() {
  Random random = seeded(503);
  Filter body;
  return voice(0.22f, [&](float t) {
    // Three quick bursts 10 ms apart, then a tail. At 0.012 s the remainder is 0.002, so the
    // second burst is at about 0.51; at 0.03 s the level jumps back to 1 and fades over 60 ms.
    const float bursts = t < 0.03f ? std::exp(-std::fmod(t, 0.01f) / 0.003f) : std::exp(-(t - 0.03f) / 0.06f);
    return filter(body, whiteNoise(random), 1500.0f, 0.4f).band * bursts * 1.5f;
  });
}

// A cymbal: bright noise with the clangour of squares at unrelated pitches, ringing long.
Samples crash() {
  Random random = seeded(504);
  Filter sizzle;
  Oscillator metal[4];
  const float ratios[] = {1.0f, 1.342f, 1.783f, 2.187f};
  return voice(1.6f, [&](float t) {
    float clang = 0.0f;
    for (int i = 0; i < 4; ++i) clang += pulse(metal[i], 540.0f * ratios[i], 0.5f);
    // The squares are mixed in ahead of the filter, so its high output strips their low
    // fundamentals and leaves the metallic upper part.
    const float noise = filter(sizzle, whiteNoise(random) + clang * 0.15f, 6000.0f, 0.1f).high;
    return noise * std::exp(-t / 0.45f) * std::min(1.0f, t / 0.002f) * 0.6f;
  });
}

// The instrument's numeric value is the index, so the kit must stay in the order of the
// enumerators, starting from zero. The static is initialised once even when two threads ask for it
// together.
const Samples& drum(Instrument instrument) {
  static const Samples kit[] = {kick(), snare(), hat(0.09f), hat(0.3f), clap(), crash()};
  return kit[static_cast<int>(instrument)];
}

// ---- Pitched instruments.

Samples bass(const Note& note, float held, const BandSound& sound) {
  const Envelope envelope{0.004f, 0.2f, 0.7f, 0.05f};
  const float frequency = midiFrequency(note.pitch);
  Oscillator edge, sub;
  Filter tone;
  return voice(envelopeLength(envelope, held), [&](float t) {
    // Opens at 1.5 times the band's brightness and settles towards half of it, which gives each
    // note a plucked front.
    const float cutoff = sound.bassBrightness * (0.5f + 1.0f * std::exp(-t / 0.08f));
    const float raw = saw(edge, frequency) * 0.7f + sine(sub, frequency * 0.5f) * 0.35f;
    return filter(tone, raw, cutoff, 0.35f).low * envelopeAt(envelope, t, held);
  });
}

Samples lead(const Note& note, float held, const BandSound& sound) {
  const Envelope envelope{0.012f, 0.3f, 0.65f, 0.15f};
  const float frequency = midiFrequency(note.pitch);
  Oscillator one, two, vibrato;
  Filter tone;
  return voice(envelopeLength(envelope, held), [&](float t) {
    // The vibrato waits: it is zero until 0.2 s and reaches its full 0.5% at 0.45 s, so short
    // notes stay steady.
    const float wobble = 1.0f + 0.005f * std::clamp((t - 0.2f) * 4.0f, 0.0f, 1.0f) * sine(vibrato, 5.5f);
    // The detune is split evenly, so a setting of 14 puts one oscillator 7 cents up and the other
    // 7 down, and the note stays centred on its pitch.
    const float raw = saw(one, frequency * wobble * cents(sound.leadDetune * 0.5f)) +
                      pulse(two, frequency * wobble * cents(-sound.leadDetune * 0.5f), 0.4f) * 0.7f;
    const float cutoff = sound.leadBrightness * (1.6f + 1.2f * std::exp(-t / 0.1f));
    return filter(tone, raw, cutoff, 0.25f).low * envelopeAt(envelope, t, held) * 0.5f;
  });
}

Samples pad(const Note& note, float held, const BandSound& sound) {
  const Envelope envelope{0.5f, 1.0f, 0.8f, 0.9f};
  const float frequency = midiFrequency(note.pitch);
  Oscillator a, b, c, sweep;
  Filter tone;
  return voice(envelopeLength(envelope, held), [&](float t) {
    const float raw = saw(a, frequency * cents(-9.0f)) + saw(b, frequency) + saw(c, frequency * cents(8.0f));
    // A slow sweep moves the cutoff between 0.9 and 1.5 times the band's brightness while the
    // chord is held.
    const float cutoff = sound.padBrightness * (1.2f + 0.3f * sine(sweep, 0.25f));
    return filter(tone, raw, cutoff, 0.1f).low * envelopeAt(envelope, t, held) * 0.22f;
  });
}

Samples pluck(const Note& note, float held) {
  // A plucked string: a burst of noise circulating in a delay line, softening as it goes.
  const float frequency = midiFrequency(note.pitch);
  // One trip round the line is one cycle of the note, cut to a whole number of samples. The
  // minimum of 2 keeps the modulo below valid for very high pitches.
  const auto period = std::max<size_t>(2, static_cast<size_t>(sampleRate / frequency));
  // Seeded from the pitch, so a repeated note sounds identical while other pitches get different
  // noise: 62 gives 6014 + 7 = 6021.
  Random random = seeded(static_cast<uint64_t>(note.pitch * 97.0f) + 7);
  std::vector<float> line(period);
  for (float& value : line) value = whiteNoise(random);
  const float length = std::min(held + 0.4f, 1.6f);
  Samples samples(static_cast<size_t>(length * sampleRate));
  float previous = 0.0f;
  for (size_t i = 0; i < samples.size(); ++i) {
    const size_t at = i % period;
    const float current = line[at];
    // Weighted towards the newer sample, the string keeps more of its brightness.
    line[at] = 0.996f * (0.75f * current + 0.25f * previous);
    // Keeps the value read from the line, not the softened one just written back; the averaging
    // needs the untouched neighbour.
    previous = current;
    // A straight ramp over the last 50 ms, needed because the string may still be ringing when the
    // buffer ends.
    const float release = std::min(1.0f, static_cast<float>(samples.size() - i) / (0.05f * sampleRate));
    samples[i] = current * release * 0.6f;
  }
  return samples;
}

Samples bell(const Note& note, float held) {
  const float frequency = midiFrequency(note.pitch);
  Oscillator carrier, modulator;
  const float length = std::max(held, 0.3f) + 1.2f;
  return voice(length, [&](float t) {
    const float index = 3.5f * std::exp(-t / 0.25f) + 1.0f;
    const float modulation = sine(modulator, frequency * 3.5f) * index;
    // Pushing the phase itself bends the carrier's frequency. The index falls from 4.5 towards 1,
    // so the strike is bright and the ring purer. The next line wraps the phase into 0 to 1, also
    // from below: -0.1 becomes 0.9.
    carrier.phase += modulation * 0.02f;
    carrier.phase -= std::floor(carrier.phase);
    const float release = t > held ? std::exp(-(t - held) / 0.35f) : 1.0f;
    return sine(carrier, frequency) * std::exp(-t / 1.2f) * release * std::min(1.0f, t / 0.002f) * 0.6f;
  });
}

Samples brass(const Note& note, float held, const BandSound& sound) {
  const Envelope envelope{0.035f, 0.25f, 0.85f, 0.12f};
  const float frequency = midiFrequency(note.pitch);
  Oscillator one, two, vibrato;
  Filter tone;
  return voice(envelopeLength(envelope, held), [&](float t) {
    const float bloom = 350.0f + sound.leadBrightness * std::min(1.0f, t / 0.07f);
    const float wobble = 1.0f + 0.006f * std::clamp((t - 0.25f) * 3.0f, 0.0f, 1.0f) * sine(vibrato, 5.0f);
    const float raw = saw(one, frequency * wobble) + saw(two, frequency * wobble * cents(sound.leadDetune));
    return filter(tone, raw, bloom, 0.15f).low * envelopeAt(envelope, t, held) * 0.4f;
  });
}

Samples arp(const Note& note, float held) {
  const Envelope envelope{0.002f, 0.1f, 0.25f, 0.05f};
  const float frequency = midiFrequency(note.pitch);
  Oscillator tone;
  Filter soft;
  return voice(envelopeLength(envelope, held), [&](float t) {
    return filter(soft, pulse(tone, frequency, 0.25f), 7000.0f, 0.2f).low * envelopeAt(envelope, t, held) * 0.4f;
  });
}

}  // namespace

std::vector<float> playNote(const Note& note, float seconds, const BandSound& sound) {
  switch (note.instrument) {
    case Instrument::Bass: return bass(note, seconds, sound);
    case Instrument::Lead: return lead(note, seconds, sound);
    case Instrument::Pad: return pad(note, seconds, sound);
    case Instrument::Pluck: return pluck(note, seconds);
    case Instrument::Bell: return bell(note, seconds);
    case Instrument::Brass: return brass(note, seconds, sound);
    case Instrument::Arp: return arp(note, seconds);
    // What has no case above is taken as a drum. A new pitched instrument needs its own case, or
    // its value would be used as an index into the kit.
    default: return drum(note.instrument);
  }
}
