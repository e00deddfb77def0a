#pragma once
// The settings screen (scene "Config"): the music and effect volume sliders, the low-graphics
// toggle, an effect preview, and the back button that stores the settings and returns to the title.
// The handlers below are bound to the screen's widget events; the slider and toggle handlers read
// the widget that reports (UISlider::current, UIToggle::current).

#include "platform/core/component.h"

namespace kelpa {

class Configuration : public ComponentT<Configuration> {
 public:
  static constexpr const char* kMusicSlider = "Music/FaderGroup";
  static constexpr const char* kSESlider = "SE/FaderGroup";

  void Start() override;

  void OnMusic();
  void OnSE();
  void PlaySE();
  void OnLowLevel();
  void OnBack();
};

}  // namespace kelpa
