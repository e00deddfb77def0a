#pragma once
// The instruments of the synthesised music and their drum kit. A voice renders one note from its
// start, normalised to a peak of 1; the sequencer caches one rendering per voice and pitch and
// applies loudness, pan and the note's release when it mixes it in.

#include <vector>

namespace kelpa {

enum class SynthVoice {
  // Held tones: they sound as long as they are held.
  Pad,
  PowerGuitar,
  SquareLead,
  BrassLead,
  Flute,
  Accordion,
  SynthBass,
  SubBass,
  HeavyBass,
  // Struck tones: they die away by themselves.
  EPiano,
  Bell,
  Vibes,
  Marimba,
  SteelDrum,
  Nylon,
  SteelGuitar,
  SurfGuitar,
  PickBass,
  UprightBass,
  // Drums: the pitch is ignored.
  Kick,
  Snare,
  Clap,
  HatClosed,
  HatOpen,
  Shaker,
  Rim,
  TomLow,
  TomHigh,
  Crash,
  Tambourine,
};

struct SynthVoiceTraits {
  float naturalSeconds;  // struck tones and drums: gone by then; 0 for held tones
  float releaseSeconds;  // fade after the note is let go
  float level;           // loudness in the mix, so the voices balance at equal note gains
};

const SynthVoiceTraits& VoiceTraits(SynthVoice voice);
bool IsDrum(SynthVoice voice);

// One note from its start, `seconds` long: struck tones at most for their natural length, drums
// always for theirs. Peak 1, ends on 0.
std::vector<float> RenderVoice(SynthVoice voice, int midiNote, float seconds, float sampleRate);

float MidiToHz(float midiNote);

}  // namespace kelpa
