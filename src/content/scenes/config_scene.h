#pragma once

namespace kelpa {

// The settings screen "Config": volume sliders "Music/FaderGroup" and "SE/FaderGroup", the
// low-graphics toggle, an effect preview and "BtnBack", driven by a Configuration component.
void BuildConfigScene();
void RegisterConfigScene();

}  // namespace kelpa
