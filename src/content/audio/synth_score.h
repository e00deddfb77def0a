#pragma once
// What the composer hands the sequencer: the notes of one loop, in seconds from its start.

#include <vector>

#include "content/audio/synth_voices.h"

namespace kelpa {

struct SynthNote {
  SynthVoice voice;
  int pitch;      // MIDI note number; drums ignore it
  double start;   // seconds from the loop's start; a note ringing past the end wraps to the start
  double length;  // seconds held before the release (struck voices: when they are damped)
  float gain;     // linear, before the voice's own level
  float pan;      // -1 left .. +1 right
  float send;     // share sent to the reverb, 0..1
};

struct SynthScore {
  double seconds = 0;  // loop length
  std::vector<SynthNote> notes;
  float reverbSeconds = 1.5f;
  float reverbDampingHz = 5000.0f;
};

}  // namespace kelpa
