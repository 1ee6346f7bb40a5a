// The sound effects, each built from oscillators, noise and filters so that it is
// recognisable for its event: bright zaps for guns, rumbling noise for
// explosions, rising chimes for prizes.
#include "tools/sound_effects.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/loudness.h"
#include "tools/synth.h"
#include "tools/wav_writer.h"

namespace {

using Samples = std::vector<float>;

// Renders `seconds` of sound, one sample at a time, given the time of each sample.
Samples render(float seconds, const std::function<float(float)>& voice) {
  // The voice is called once per sample in time order. The effects depend on that, because their
  // oscillators, filters, noise and crackle levels carry state from one sample to the next.
  Samples samples(static_cast<size_t>(seconds * sampleRate));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = voice(static_cast<float>(i) * dt);
  return samples;
}

// Effects play through the same volume as the music, so each is made louder than
// any tune (whose RMS is at most -17.5 dB) by its RMS over its sounding length:
// the enemy's gun, the cue a player needs most, at -12 dB, the prizes and bombs at
// -13.5 dB, the long explosions at -14.5 dB, and the Avatar's own gun, heard
// almost all the time, at -15.5 dB. Peaks are limited under -1.5 dBTP. Each
// starts and stops without a click.
constexpr float ceilingDb = -1.5f;

// Works on its own copy of the samples. The ends are faded before mastering, so the level is set
// on the sound in its final outline.
Samples finished(Samples samples, float rmsDb) {
  fadeEnds(samples, 0.002f, 0.012f);
  master(samples, rmsDb, ceilingDb);
  return samples;
}

// At t = length the level is exp(-5), about 0.007 or -43 dB, so a note cut there has all but died
// away. A longer length than the sound leaves it ringing at the cut. Negative t gives more than 1,
// which callers with a delayed start must mute.
float decay(float t, float length) { return std::exp(-5.0f * t / length); }

// Moves by equal ratios, as pitch is heard, and holds at the end value afterwards. Half way from
// 1700 to 420 it stands at about 845, not 1060. Both ends must be above zero.
float glide(float from, float to, float t, float length) { return from * std::pow(to / from, std::min(1.0f, t / length)); }

void mixInto(Samples& target, const Samples& source, float start, float gain) {
  // start must not be negative, as it becomes an unsigned offset. Whatever runs past the end of
  // the target is dropped, so the target has to be made long enough beforehand.
  const auto offset = static_cast<size_t>(start * sampleRate);
  for (size_t i = 0; i < source.size() && offset + i < target.size(); ++i) target[offset + i] += source[i] * gain;
}

// A plain chime: a sine with a touch of its octave, struck and dying away.
Samples chime(float note, float length, float brightness) {
  Oscillator fundamental, octave;
  const float frequency = midiFrequency(note);
  // Capturing the oscillators by reference works because render finishes with the voice before
  // they go out of scope. The last factor of the product is a 3 ms ramp that softens the strike.
  return render(length, [&, frequency](float t) {
    return (sine(fundamental, frequency) + brightness * sine(octave, frequency * 2.0f)) * decay(t, length) *
           std::min(1.0f, t / 0.003f);
  });
}

Samples avatarGun() {
  Oscillator tone;
  // The seed is fixed, and each noisy effect has its own, so that their noise differs from one to
  // another but not from run to run.
  Random random = seeded(1);
  Filter shape;
  // The pitch drops two octaves within 0.1 s for the zap, while the noise, with a 10 ms time
  // constant, colours just the start.
  return finished(render(0.11f, [&](float t) {
    const float zap = pulse(tone, glide(1700.0f, 420.0f, t, 0.1f), 0.3f);
    const float hiss = whiteNoise(random) * std::exp(-t / 0.01f) * 0.5f;
    return filter(shape, zap + hiss, 5000.0f, 0.2f).low * decay(t, 0.11f);
  }), -15.5f);
}

// The cue a player most needs: a buzzing downward sweep through a lowpass, which
// keeps it full (a band-pass would leave a saw's edges, a train of clicks).
Samples enemyGun() {
  Oscillator tone, edge, wobble;
  Random random = seeded(2);
  Filter shape;
  return finished(render(0.17f, [&](float t) {
    // The 45 Hz wobble swings the pitch by 8% either way, so 640 Hz ranges over roughly 589 to
    // 691. The second oscillator runs 1% sharp of the first, which makes the two beat against each
    // other.
    const float frequency = glide(640.0f, 170.0f, t, 0.16f) * (1.0f + 0.08f * sine(wobble, 45.0f));
    const float buzz = saw(tone, frequency) + pulse(edge, frequency * 1.01f, 0.3f) * 0.6f;
    const float spit = whiteNoise(random) * std::exp(-t / 0.012f) * 0.6f;
    // The decay is set for 0.3 s but the sound lasts 0.17 s, so it is still at about 6% when it
    // stops; the closing fade in finished takes care of that end.
    return filter(shape, buzz + spit, glide(3400.0f, 1400.0f, t, 0.17f), 0.45f).low * decay(t, 0.3f);
  }), -12.0f);
}

// Layers filtered noise whose cutoff sinks to 120 Hz, a falling sine thump and random crackles.
// The result is raw: the caller passes it through finished, which also sets the level.
Samples explosion(float length, float brightness, float thumpFrom, uint64_t seed) {
  Random random = seeded(seed);
  Filter rumble, crackleTone;
  Oscillator thump;
  float crackle = 0.0f;
  return render(length, [&](float t) {
    const float cutoff = glide(brightness, 120.0f, t, length * 0.8f);
    const float noise = filter(rumble, whiteNoise(random), cutoff, 0.3f).low;
    const float boom = sine(thump, glide(thumpFrom, 32.0f, t, 0.35f)) * std::exp(-t / 0.22f);
    // Tested on every sample, so crackles come at random, densely at first and then thinning out.
    // A new one resets the level, and the factor 0.992 below halves it about every 86 samples.
    if (uniform(random) < 0.004f * std::exp(-t / (length * 0.4f))) crackle = between(random, 0.4f, 1.0f);
    crackle *= 0.992f;
    const float crack = filter(crackleTone, crackle * whiteNoise(random), 3000.0f, 0.2f).band;
    const float body = std::min(1.0f, t / 0.004f) * std::exp(-3.2f * t / length);
    // The boom stays outside the body envelope because it has its own 0.22 s decay.
    return (noise * 1.4f + crack * 0.8f) * body + boom * 0.9f;
  });
}

Samples rising(const std::vector<float>& notes, float spacing, float length, float rmsDb) {
  // Room for the last note's start plus its full length: two notes 0.09 s apart with a length of
  // 0.3 s take 0.39 s. notes must not be empty, since its size less one would wrap round.
  Samples samples(static_cast<size_t>((spacing * static_cast<float>(notes.size() - 1) + length) * sampleRate), 0.0f);
  for (size_t i = 0; i < notes.size(); ++i) {
    Oscillator tone, sparkle;
    const float frequency = midiFrequency(notes[i]);
    // Earlier notes ring for two and a half steps and so overlap those that follow, while the last
    // gets the full length.
    const float noteLength = i + 1 == notes.size() ? length : spacing * 2.5f;
    const Samples note = render(noteLength, [&, frequency](float t) {
      return (pulse(tone, frequency, 0.25f) * 0.5f + sine(sparkle, frequency * 2.0f) * 0.4f) * decay(t, noteLength) *
             std::min(1.0f, t / 0.004f);
    });
    mixInto(samples, note, spacing * static_cast<float>(i), 1.0f);
  }
  return finished(samples, rmsDb);
}

Samples pointsChime(const std::vector<float>& notes, float spacing, float length, float rmsDb) {
  // Timed as in rising, with the same need for at least one note, but voiced by chime. A single
  // note with zero spacing is fine: it counts as the last and takes the whole length.
  Samples samples(static_cast<size_t>((spacing * static_cast<float>(notes.size() - 1) + length) * sampleRate), 0.0f);
  for (size_t i = 0; i < notes.size(); ++i) {
    mixInto(samples, chime(notes[i], i + 1 == notes.size() ? length : spacing * 2.0f, 0.45f), spacing * static_cast<float>(i), 1.0f);
  }
  return finished(samples, rmsDb);
}

Samples healthPack() {
  Samples samples(static_cast<size_t>(0.72f * sampleRate), 0.0f);
  const float notes[] = {60.0f, 64.0f, 67.0f, 72.0f};
  for (int i = 0; i < 4; ++i) {
    Oscillator tone, vibrato;
    const float frequency = midiFrequency(notes[i]);
    // Each note enters 0.07 s later and is shorter by as much, so the chord builds up and all four
    // end together: 3 * 0.07 + 0.51 = 0.72 s.
    const float length = 0.72f - 0.07f * static_cast<float>(i);
    mixInto(samples, render(length, [&, frequency, length](float t) {
      const float swell = std::min(1.0f, t / 0.05f) * decay(t, length * 1.2f);
      return triangle(tone, frequency * (1.0f + 0.006f * sine(vibrato, 6.0f))) * swell;
    }), 0.07f * static_cast<float>(i), 0.5f);
  }
  return finished(samples, -13.5f);
}

Samples extraBomb() {
  Oscillator thump, whoosh;
  Random random = seeded(10);
  Filter sweep;
  return finished(render(0.55f, [&](float t) {
    const float clunk = sine(thump, glide(160.0f, 60.0f, t, 0.08f)) * std::exp(-t / 0.06f) +
                        whiteNoise(random) * std::exp(-t / 0.005f) * 0.6f;
    const float rise = filter(sweep, saw(whoosh, glide(180.0f, 900.0f, t, 0.5f)), glide(400.0f, 4000.0f, t, 0.5f), 0.6f).low;
    // The rise starts at 0.05 s and is full at 0.15 s. Until then the clamp gives 0, which also
    // hides the decay's values above 1 for negative time.
    const float riseLevel = std::clamp((t - 0.05f) / 0.1f, 0.0f, 1.0f) * decay(t - 0.05f, 0.6f);
    return clunk + rise * 0.5f * riseLevel;
  }), -13.5f);
}

Samples smartBomb() {
  Oscillator charge, boom;
  Random random = seeded(11);
  Filter whoosh, crackleTone;
  float crackle = 0.0f;
  return finished(render(2.0f, [&](float t) {
    // The charge swells until 0.35 s and then collapses with a 50 ms time constant, just as the
    // boom, entering at 0.3 s, has reached its full level.
    const float chargeUp = saw(charge, glide(90.0f, 1400.0f, t, 0.35f)) * (t < 0.35f ? t / 0.35f : std::exp(-(t - 0.35f) / 0.05f)) * 0.4f;
    const float wind = filter(whoosh, whiteNoise(random), glide(6000.0f, 200.0f, t, 1.8f), 0.75f).band *
                       std::clamp((t - 0.25f) / 0.1f, 0.0f, 1.0f) * std::exp(-1.8f * t);
    // Before 0.3 s the last exponential exceeds 1, but the clamp is 0 there and mutes it.
    const float low = sine(boom, glide(70.0f, 28.0f, t, 1.2f)) * std::clamp((t - 0.3f) / 0.02f, 0.0f, 1.0f) * std::exp(-(t - 0.3f) / 0.5f);
    if (uniform(random) < 0.01f * std::exp(-t)) crackle = between(random, 0.5f, 1.0f);
    crackle *= 0.99f;
    const float crack = filter(crackleTone, crackle * whiteNoise(random), 5000.0f, 0.3f).band;
    return chargeUp + wind * 2.2f + low * 1.1f + crack * 0.7f;
  }), -13.5f);
}

Samples fanfare() {
  Samples samples(static_cast<size_t>(0.95f * sampleRate), 0.0f);
  const float notes[] = {67.0f, 72.0f, 76.0f, 79.0f};
  const float starts[] = {0.0f, 0.11f, 0.22f, 0.33f};
  for (int i = 0; i < 4; ++i) {
    Oscillator tone, vibrato;
    Filter brass;
    const float frequency = midiFrequency(notes[i]);
    // The three short notes last 0.14 s but start 0.11 s apart, so they join up. The last one
    // starts at 0.33 s and ends at 0.93 s, inside the 0.95 s buffer.
    const float length = i == 3 ? 0.6f : 0.14f;
    mixInto(samples, render(length, [&, frequency, length](float t) {
      // Only the held last note gets vibrato, which grows in over 0.2 s.
      const float wobble = i == 3 ? 1.0f + 0.01f * sine(vibrato, 6.5f) * std::min(1.0f, t / 0.2f) : 1.0f;
      // The filter opens from 800 to 4300 Hz in the first 30 ms, which gives the saw its brassy
      // attack.
      const float bright = 800.0f + 3500.0f * std::min(1.0f, t / 0.03f);
      return filter(brass, saw(tone, frequency * wobble), bright, 0.2f).low * std::min(1.0f, t / 0.01f) * decay(t, length * 1.4f);
    }), starts[i], 1.0f);
  }
  return finished(samples, -13.5f);
}

Samples toggle() {
  Oscillator tone;
  // Steps up a fifth, 880 to 1320 Hz, after 20 ms. One oscillator plays both pitches, so the
  // second carries on from the first.
  return finished(render(0.06f, [&](float t) { return pulse(tone, t < 0.02f ? 880.0f : 1320.0f, 0.5f) * decay(t, 0.06f); }), -15.0f);
}

Samples affirm() {
  Samples samples(static_cast<size_t>(0.28f * sampleRate), 0.0f);
  mixInto(samples, chime(79.0f, 0.12f, 0.3f), 0.0f, 1.0f);
  // Starts while the first chime still rings and ends at 0.27 s, within the 0.28 s buffer.
  mixInto(samples, chime(86.0f, 0.2f, 0.3f), 0.07f, 1.0f);
  return finished(samples, -15.0f);
}

// name is the file name without its extension. make is a function so that a sound is rendered only
// when its turn comes to be written.
struct Effect {
  const char* name;
  std::function<Samples()> make;
};

}  // namespace

std::vector<std::string> writeSoundEffects(const std::string& directory) {
  const Effect effects[] = {
      {"avatar_gun", avatarGun},
      {"enemy_gun", enemyGun},
      {"avatar_explode", [] { return finished(explosion(1.6f, 3000.0f, 90.0f, 3), -14.5f); }},
      {"enemy_explode", [] { return finished(explosion(0.8f, 4500.0f, 130.0f, 4), -14.5f); }},
      {"double_fire", [] { return rising({64.0f, 71.0f}, 0.09f, 0.3f, -13.5f); }},
      {"triple_fire", [] { return rising({64.0f, 68.0f, 71.0f, 76.0f}, 0.08f, 0.35f, -13.5f); }},
      {"points_500", [] { return pointsChime({83.0f, 88.0f}, 0.08f, 0.36f, -13.5f); }},
      {"points_100", [] { return pointsChime({93.0f}, 0.0f, 0.16f, -13.5f); }},
      {"health_pack", healthPack},
      {"made_leaderboard", fanfare},
      {"extra_bomb", extraBomb},
      {"smart_bomb", smartBomb},
      {"toggle_sound", toggle},
      {"affirm_sound", affirm},
  };
  std::vector<std::string> failed;
  // A failed write does not stop the others; its full path is collected for the caller.
  for (const Effect& effect : effects) {
    const std::string path = directory + "/sounds/gp2x/" + effect.name + ".wav";
    if (!writeWav(path, effect.make())) failed.push_back(path);
  }
  return failed;
}
