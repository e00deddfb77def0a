#pragma once
// What the tour's screens between heats share: a tap anywhere goes on, a breathing "tap" hint at
// the bottom, and the scrolling information bar "infobg" with its "Label".

#include <functional>
#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/ui_label.h"

namespace kelpa {

// "Screen": a button over the whole visible area behind everything else on the screen.
void MakeTapCatcher(GameObject* root, std::function<void()> onTap);
// "TapHint", held at the bottom of the visible area.
UILabel* MakeTapHint(GameObject* root, const std::string& key = "tour_tap");
// "infobg" held at the bottom edge, with its scrolling "Label".
UILabel* MakeInfoBar(GameObject* root);
// The label "name" on a coral ribbon (the ribbon its children): the tour screens' headings.
UILabel* MakeRibbon(const std::string& name, GameObject* parent, Vec2 pos, int width, int fontSize);

}  // namespace kelpa
