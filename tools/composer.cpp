/*
 * Turns compact text patterns and scale degrees into timed notes in a Score. Themes and
 * progressions are plain vectors of degrees: the transforming functions return new ones, and
 * pitches appear only when melody, bassLine, pads or arpeggio pass degrees through pitchOf with a
 * key. These, like drums and roll, append through add, which also extends the score's length, so
 * parts can be laid down in any order. fade rewrites notes already present, so it must follow the
 * parts it is meant to affect.
 */
#include "tools/composer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int sixteenthsPerBar = 16;

// The sixteenth may run past 15 and then spills into later bars, which melody relies on: bar 2
// with sixteenth 18 gives 8 + 4.5 = beat 12.5.
float beatOf(int bar, int sixteenth) { return static_cast<float>(bar * 4) + static_cast<float>(sixteenth) * 0.25f; }

void add(Score& score, float beat, float length, float pitch, float velocity, Instrument instrument) {
  score.notes.push_back({beat, length, pitch, velocity, instrument});
  score.beats = std::max(score.beats, beat + length);
}

// Rounds towards minus infinity for a positive b, where plain division rounds towards zero: -1
// over 7 gives -1, -8 over 7 gives -2. That keeps the step index in pitchOf within 0 to 6.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Counts in scale degrees, not semitones, so the key decides the chord's colour: in a major key,
// root 0 gives semitones 0, 4, 7 and root 1 gives 2, 5, 9.
int chordTone(int root, int index) {
  static const int offsets[] = {0, 2, 4, 7, 9, 11, 14};
  return root + offsets[std::clamp(index, 0, 6)];
}

}  // namespace

Key majorKey(int root) { return {root, {0, 2, 4, 5, 7, 9, 11}}; }
Key minorKey(int root) { return {root, {0, 2, 3, 5, 7, 8, 10}}; }
Key harmonicMinorKey(int root) { return {root, {0, 2, 3, 5, 7, 8, 11}}; }

// Degrees outside 0 to 6 move into neighbouring octaves. In a major key on 60, degree -1 is step 6
// of octave -1: 60 - 12 + 11 = 59.
int pitchOf(const Key& key, int degree) {
  const int octave = floorDiv(degree, 7);
  return key.root + 12 * octave + key.steps[static_cast<size_t>(degree - 7 * octave)];
}

Theme theme(const char* text) {
  Theme result;
  // Kept outside the loop so that a step without a length takes the previous one: "4:6 3 r:2"
  // yields lengths 6, 6 and 2. An opening step without one gets 4.
  int length = 4;
  const char* cursor = text;
  while (*cursor != '\0') {
    while (*cursor == ' ') ++cursor;
    if (*cursor == '\0') break;
    Step step{0, length, false};
    if (*cursor == 'r') {
      step.rest = true;
      ++cursor;
    } else {
      char* end = nullptr;
      step.degree = static_cast<int>(std::strtol(cursor, &end, 10));
      cursor = end;
    }
    if (*cursor == ':') {
      char* end = nullptr;
      length = static_cast<int>(std::strtol(cursor + 1, &end, 10));
      cursor = end;
    }
    step.sixteenths = length;
    result.push_back(step);
  }
  return result;
}

Theme ornamented(const Theme& original) {
  // Long notes gain a turn through their upper neighbour, so a theme heard again sounds new.
  Theme result;
  for (const Step& step : original) {
    // The turn takes its four sixteenths out of the note, so the theme's total length is
    // unchanged: 8 becomes 4, 2, 2. From 6 up, the shortened note keeps at least 2.
    if (!step.rest && step.sixteenths >= 6) {
      result.push_back({step.degree, step.sixteenths - 4, false});
      result.push_back({step.degree + 1, 2, false});
      result.push_back({step.degree, 2, false});
    } else {
      result.push_back(step);
    }
  }
  return result;
}

Theme inverted(const Theme& original, int axis) {
  Theme result = original;
  for (Step& step : result) step.degree = 2 * axis - step.degree;
  return result;
}

Theme retrograde(const Theme& original) { return {original.rbegin(), original.rend()}; }

Theme shifted(const Theme& original, int degrees) {
  Theme result = original;
  for (Step& step : result) step.degree += degrees;
  return result;
}

Theme joined(const Theme& first, const Theme& second) {
  Theme result = first;
  result.insert(result.end(), second.begin(), second.end());
  return result;
}

Progression repeated(const Progression& progression, int times) {
  Progression result;
  for (int i = 0; i < times; ++i) result.insert(result.end(), progression.begin(), progression.end());
  return result;
}

void melody(Score& score, const Key& key, const Theme& notes, int bar, int octave, Instrument instrument,
            float velocity) {
  int sixteenth = 0;
  for (const Step& step : notes) {
    if (!step.rest) {
      add(score, beatOf(bar, sixteenth), static_cast<float>(step.sixteenths) * 0.25f,
          static_cast<float>(pitchOf(key, step.degree) + 12 * octave), velocity, instrument);
    }
    // Rests advance the position too, though they add no note.
    sixteenth += step.sixteenths;
  }
}

void drums(Score& score, const Groove& groove, int bar, int bars, float velocity) {
  const std::pair<const char*, Instrument> lanes[] = {{groove.kick, Instrument::Kick},
                                                      {groove.snare, Instrument::Snare},
                                                      {groove.closedHat, Instrument::ClosedHat},
                                                      {groove.openHat, Instrument::OpenHat},
                                                      {groove.clap, Instrument::Clap}};
  // A groove with a bass drum opens each phrase of eight bars on a cymbal.
  if (groove.kick != nullptr) {
    for (int b = bar; b < bar + bars; b += 8) add(score, beatOf(b, 0), 4.0f, 0.0f, velocity, Instrument::Crash);
  }
  for (int b = bar; b < bar + bars; ++b) {
    for (const auto& [pattern, instrument] : lanes) {
      // A null pattern leaves its instrument silent; any other needs sixteen readable characters,
      // as the loop looks for no end.
      if (pattern == nullptr) continue;
      for (int step = 0; step < sixteenthsPerBar; ++step) {
        const char hit = pattern[step];
        if (hit == 'x' || hit == 'o') add(score, beatOf(b, step), 0.25f, 0.0f, velocity * (hit == 'x' ? 1.0f : 0.5f), instrument);
      }
    }
  }
}

void roll(Score& score, int bar, float velocity) {
  for (int step = 0; step < sixteenthsPerBar; ++step) {
    const float rise = 0.35f + 0.65f * static_cast<float>(step) / 15.0f;
    add(score, beatOf(bar, step), 0.25f, 0.0f, velocity * rise, Instrument::Snare);
    // From the middle of the bar a softer hit falls halfway between sixteenths, doubling the
    // density.
    if (step >= 8) add(score, beatOf(bar, step) + 0.125f, 0.125f, 0.0f, velocity * rise * 0.7f, Instrument::Snare);
  }
}

void bassLine(Score& score, const Key& key, const Progression& chords, const char* rhythm, int bar, int octave,
              float velocity) {
  for (size_t i = 0; i < chords.size(); ++i) {
    const int root = chords[i];
    const int b = bar + static_cast<int>(i);
    for (int step = 0; step < sixteenthsPerBar; ++step) {
      const char c = rhythm[step];
      // A '-' is skipped too, since the count below has already added it to the note it follows;
      // after a rest it stays silent. "r--." gives one note of three sixteenths, 0.75 beat, and no
      // hold crosses the bar line.
      if (c != 'r' && c != 'f' && c != 'o') continue;
      int held = 1;
      while (step + held < sixteenthsPerBar && rhythm[step + held] == '-') ++held;
      const int degree = c == 'r' ? root : c == 'f' ? root + 4 : root + 7;
      add(score, beatOf(b, step), static_cast<float>(held) * 0.25f, static_cast<float>(pitchOf(key, degree) + 12 * octave),
          velocity * (step % 4 == 0 ? 1.0f : 0.8f), Instrument::Bass);
    }
  }
}

void pads(Score& score, const Key& key, const Progression& chords, int bar, int octave, float velocity) {
  for (size_t i = 0; i < chords.size(); ++i) {
    for (const int tone : {0, 1, 2, 3}) {
      add(score, beatOf(bar + static_cast<int>(i), 0), 4.0f,
          static_cast<float>(pitchOf(key, chordTone(chords[i], tone)) + 12 * octave), velocity, Instrument::Pad);
    }
  }
}

void arpeggio(Score& score, const Key& key, const Progression& chords, const char* pattern, int bar, int octave,
              Instrument instrument, float velocity) {
  for (size_t i = 0; i < chords.size(); ++i) {
    for (int step = 0; step < sixteenthsPerBar; ++step) {
      const char c = pattern[step];
      if (c < '0' || c > '6') continue;
      add(score, beatOf(bar + static_cast<int>(i), step), 0.25f,
          static_cast<float>(pitchOf(key, chordTone(chords[i], c - '0')) + 12 * octave),
          velocity * (step % 4 == 0 ? 1.0f : 0.75f), instrument);
    }
  }
}

void fade(Score& score, int bar, int bars, float to) {
  const float from = beatOf(bar, 0);
  const float span = static_cast<float>(bars * 4);
  for (Note& note : score.notes) {
    if (note.beat < from) continue;
    // Ramps linearly, then stays at `to` for later notes. With bar 8, bars 4 and to 0.2, a note at
    // beat 40 is halfway from 32 to 48, so its velocity is multiplied by 0.6.
    note.velocity *= 1.0f + (to - 1.0f) * std::min(1.0f, (note.beat - from) / span);
  }
}
