#pragma once
// The composer's tools: keys and scale degrees, themes written as text, their
// variations (ornament, inversion, retrograde), and the parts a band plays under
// a chord progression (drum grooves, bass lines, pads, arpeggios). Bars are of
// four beats, written in sixteenths.
#include <vector>

#include "tools/score.h"

struct Key {
  int root;                // MIDI note of degree 0
  std::vector<int> steps;  // semitones of the seven degrees
};

Key majorKey(int root);
Key minorKey(int root);
Key harmonicMinorKey(int root);
int pitchOf(const Key& key, int degree);

struct Step {
  int degree;
  int sixteenths;
  bool rest;
};
using Theme = std::vector<Step>;

// "4:6 3:2 r:4 0" : degree:length in sixteenths, r for a rest; a length may be
// left out to repeat the last one.
Theme theme(const char* text);
Theme ornamented(const Theme& theme);
Theme inverted(const Theme& theme, int axis);
Theme retrograde(const Theme& theme);
Theme shifted(const Theme& theme, int degrees);
Theme joined(const Theme& first, const Theme& second);

// A chord per bar, given by the degree of its root.
using Progression = std::vector<int>;
Progression repeated(const Progression& progression, int times);

// Every part starts at bar `bar` and lasts as long as its theme or progression.
void melody(Score& score, const Key& key, const Theme& theme, int bar, int octave, Instrument instrument,
            float velocity);
// A groove of sixteen steps per instrument: 'x' a hit, 'o' a soft hit, '.' nothing.
struct Groove {
  const char* kick;
  const char* snare;
  const char* closedHat;
  const char* openHat;
  const char* clap;
};
void drums(Score& score, const Groove& groove, int bar, int bars, float velocity);
// A snare roll filling the last bar before a section, growing louder.
void roll(Score& score, int bar, float velocity);
// Sixteen steps: 'r' root, 'f' fifth, 'o' octave, '-' holds the last note, '.' rests.
void bassLine(Score& score, const Key& key, const Progression& chords, const char* rhythm, int bar, int octave,
              float velocity);
void pads(Score& score, const Key& key, const Progression& chords, int bar, int octave, float velocity);
// Sixteen steps of chord tones: '0' root, '1' third, '2' fifth, '3' octave, up to
// '6' (the fifth an octave up); '.' rests.
void arpeggio(Score& score, const Key& key, const Progression& chords, const char* pattern, int bar, int octave,
              Instrument instrument, float velocity);
// Scales the velocity of every note from `bar` on, falling from 1 to `to` over `bars`.
void fade(Score& score, int bar, int bars, float to);
