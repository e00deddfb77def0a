#pragma once
// The master volumes of the game's sound, owned by the SoundManager.

namespace kelpa {

struct SoundVolume {
  float BGM = 1;         // music master volume, 0..1
  float Voice = 1;       // kept for the stored layout; nothing plays voices
  float SE = 1;          // effect master volume, 0..1
  bool Mute = false;     // mutes every channel while true
  bool FadeOut = false;  // kept for the stored layout; the music fade has its own flag

  void Init() { *this = SoundVolume{}; }
};

}  // namespace kelpa
