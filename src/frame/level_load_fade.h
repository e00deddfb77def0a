#pragma once
// The one scene fader: every scene change fades to a flat colour, loads while the screen is
// covered, and fades back. It remembers the scene it left (Global::lastScene) so screens can go
// back, and menus ask Fading() to ignore their buttons while a change runs.
//
// The fade runs on the game's scaled frame time, so it stands still while the game is paused.

#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/texture.h"

namespace kelpa {

class LevelLoadFade : public ComponentT<LevelLoadFade> {
 public:
  // The fader; when there is none, a new object "LevelLoadFade" carrying one. Every static
  // accessor below goes through it, so asking with no fader leaves an idle one behind.
  static LevelLoadFade* Instance();
  static bool Fading();
  static Color FadeColor();
  static void SetFadeColor(Color c);
  static bool Cancel();
  static void SetCancel(bool c);  // looked at only while fading out

  // Fade out to aColor (its alpha is not used), load aLevelName, fade in. Ignored while fading.
  static void FadeAndLoadLevel(std::string aLevelName, float aFadeOutTime, float aFadeInTime, Color aColor);
  // The same towards Global::lastScene.
  static void FadeAndBackToLastScene(float aFadeOutTime, float aFadeInTime, Color aColor);

  void Awake() override;
  void OnGUI() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  void StartFade(std::string aLevelName, float aFadeOutTime, float aFadeInTime, Color aColor);
  Routine Fade(float aFadeOutTime, float aFadeInTime, TexturePtr aFadeTexture, Color aColor);

  inline static Ref<LevelLoadFade> m_Instance;

  TexturePtr _fadeTexture;  // 1x1 of the fade colour while fading; none when idle
  Rect _rect;               // whole screen, taken at creation
  Color _color;             // alpha is the current opacity
  std::string m_LevelName;
  bool m_Fading = false;
  bool _cancel = false;
};

}  // namespace kelpa
