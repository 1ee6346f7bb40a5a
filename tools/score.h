#pragma once
// A piece of music as notes on a timeline of beats, with the sound of its band.
#include <vector>

enum class Instrument { Kick, Snare, ClosedHat, OpenHat, Clap, Crash, Bass, Lead, Pad, Pluck, Bell, Brass, Arp, Count };

struct Note {
  float beat;      // start, in beats from the top
  float length;    // in beats
  float pitch;     // MIDI note number
  float velocity;  // 0 to 1
  Instrument instrument;
};

// The band's timbre: what makes one tune sound unlike another besides its notes.
struct BandSound {
  float leadBrightness;  // cutoff of the lead's filter, Hz
  float leadDetune;      // cents between the lead's two oscillators
  float bassBrightness;  // cutoff of the bass's filter, Hz
  float padBrightness;   // cutoff of the pad's filter, Hz
  float reverb;          // how much of the band goes to the hall
  float echo;            // how much goes to the echo
  float echoBeats;       // the echo's delay
};

struct Score {
  float tempo;  // beats per minute
  float beats;  // length of the piece
  BandSound sound;
  std::vector<Note> notes;
};
