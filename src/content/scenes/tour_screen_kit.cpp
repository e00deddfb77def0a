/*
 * Builds the pieces that several tour screens put on their root. Placement comes from anchors, so
 * the hint and the bar stay at the lower edge in any window. The label builders return the label,
 * and the caller can then set its text or move it.
 */
#include "content/scenes/tour_screen_kit.h"

#include <utility>

#include "content/scenes/menu_kit.h"
#include "content/scenes/ui_build.h"
#include "frontend/info_bar.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_root.h"

namespace kelpa {

// The sprite is fully transparent and serves as the button's area. Its depth of -30 keeps it
// behind the screen's other widgets.
void MakeTapCatcher(GameObject* root, std::function<void()> onTap) {
  // Four canvases wide and high: any window shape is covered.
  UISprite* cover = MakeSprite("Screen", root, {0, 0}, UIRoot::kDesignWidth * 4, UIRoot::kDesignHeight * 4,
                               "white", Color::Clear(), -30);
  auto* button = cover->gameObject()->AddComponent<UIButton>();
  button->onClick.Add(std::move(onTap));
}

UILabel* MakeTapHint(GameObject* root, const std::string& key) {
  UILabel* tap = MakeMenuLabel("TapHint", root, {0, 0}, key, 26, 700);
  tap->anchor = UIAnchor::Bottom;
  tap->anchorOffset = Vec2(0, 96);
  tap->outlineColor = Color{0.02f, 0.09f, 0.19f, 0.6f};
  AddBreathingFade(tap->gameObject());
  return tap;
}

UILabel* MakeInfoBar(GameObject* root) {
  UISprite* bar = MakeSprite("infobg", root, {0, 0}, UIRoot::kDesignWidth * 4, 44, "white",
                             Color{0.01f, 0.05f, 0.11f, 0.85f}, 20);
  bar->anchor = UIAnchor::Bottom;
  // Half the bar's height of 44, so its lower side lies exactly on the edge.
  bar->anchorOffset = Vec2(0, 22);
  MakeSprite("Edge", bar->gameObject(), {0, 22}, UIRoot::kDesignWidth * 4, 3, "white", MenuLook::kPrimary,
             21);
  // Centre 900 less half of 1500 puts the start of the text 150 to the right of the middle.
  UILabel* label = MakeMenuLabel("Label", bar->gameObject(), {900, 0}, "", 20, 1500, UIAlignment::Left);
  label->color = MenuLook::kTextDim;
  label->depth = 22;
  label->gameObject()->AddComponent<InfoBar>();
  return label;
}

// The label is the parent, so anchoring or moving it carries the ribbon along. Depths 10, 9 and 8
// stack text, band and shadow. The band is twice the font size high: 56 for a size of 28.
UILabel* MakeRibbon(const std::string& name, GameObject* parent, Vec2 pos, int width, int fontSize) {
  UILabel* label = MakeMenuLabel(name, parent, pos, "", fontSize, width - 40);
  label->bold = true;
  label->depth = 10;
  GameObject* at = label->gameObject();
  MakeSprite("Shadow", at, {0, -8}, width + 60, fontSize * 2 + 50, "shadow", Color{0, 0, 0, 0.55f}, 8);
  MakeSprite("Band", at, {0, -2}, width, fontSize * 2, "pill", MenuLook::kPrimary, 9);
  return label;
}

}  // namespace kelpa
