#pragma once
// The drum kit behind the synthesised music: one hit of a drum voice at its natural length.

#include <vector>

#include "content/audio/synth_voices.h"

namespace kelpa {

std::vector<float> RenderDrum(SynthVoice drum, float sampleRate);

}  // namespace kelpa
