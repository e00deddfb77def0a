#pragma once
// Writes a looping piece from a style: chords by the bar, a bass and a comping figure over them, a
// lead melody made of phrases (a motif, an answer, the motif again, a cadence) that lands on chord
// tones on the strong beats, drums with a groove and a fill closing every pass. The dice are
// seeded by the style, so a style always gives the same piece.

#include <cstdint>
#include <string>
#include <vector>

#include "content/audio/synth_score.h"

namespace kelpa {

enum class ChordKind { Major, Minor, Dom7, Maj7, Min7, Sus4, Sus2, Power, Dim, Maj9, Min9, Add9 };

struct SynthChord {
  int root;  // semitones above the key's tonic
  ChordKind kind;
  int beats;
};

// One drum of a groove. hits: one character a step, repeating: 'x' accent, 'o' soft, '.' none.
struct SynthDrumLane {
  SynthVoice voice;
  std::string hits;
  float gain;
  float pan;
};

// How a comping figure plays the chord at each onset.
enum class CompMode { Block, Strum, Arpeggio };

// Figures run one character a step and repeat; '-' holds the note before, '.' is a rest.
// Bass onsets: 'R' root, '3' third, '5' fifth, '7' seventh (octave for a triad), '8' octave, 'A' a
// semitone below the next chord's root. Comp onsets: 'x', or in a strum 'D' (down) and 'U' (up).
struct SongStyle {
  std::string title;
  uint64_t seed;
  double bpm;  // beats a minute; in 6/8 the dotted quarter is the beat
  int beatsPerBar;
  int stepsPerBeat;        // 4 (sixteenths of 4/4) or 6 (sixteenths of a dotted quarter)
  int tonic;               // MIDI note of the key's tonic
  std::vector<int> scale;  // the mode, semitones above the tonic
  float swing = 0;         // odd steps come late by this share of a step

  std::vector<SynthChord> verse;
  std::vector<SynthChord> chorus;
  // One letter a pass over a progression: 'v' verse, 'c' chorus (both with lead and full groove),
  // 'i' intro and 'b' break (verse and chorus chords, no lead, the light groove).
  std::string form;

  SynthVoice bass;
  std::string bassFigure;
  int bassLow;  // the bass plays roots from here up to an octave above

  SynthVoice comp;
  std::string compFigure;
  CompMode compMode;
  int compCentre;  // chords are voiced around this MIDI note
  float compGain;

  SynthVoice lead;
  int leadLow, leadHigh;  // MIDI range of the melody
  int leadDensity;        // 0 sparse, 1 medium, 2 busy
  float leadGain;
  bool leadTremolo = false;  // held lead notes are picked again every step, surf style
  float leadEcho = 0;        // gain of an echo a dotted eighth later, 0 for none

  bool hasPad = false;
  SynthVoice pad = SynthVoice::Pad;  // held chords under choruses, intros and breaks

  std::vector<SynthDrumLane> groove;       // verse and chorus
  std::vector<SynthDrumLane> lightGroove;  // intro and break
  SynthVoice fill = SynthVoice::Snare;     // the drum of the fill that closes every pass
  bool crash = false;                      // a crash opens every run of choruses

  float reverbSeconds = 1.5f;
};

double SongSeconds(const SongStyle& style);
SynthScore ComposeSong(const SongStyle& style);

}  // namespace kelpa
