/*
 * Builds the shared parts of menu screens as GameObjects under a parent the caller passes in,
 * starting from the root that MakeMenuRoot creates. The label, panel and button makers return the
 * widget, so a caller can adjust it afterwards; the title and the back button are themselves a
 * plain label and a plain button that are then anchored to an edge. Draw order rests on fixed
 * depth bands: the backdrop from -40 to -35, button faces at 10 with captions at 11, and free
 * labels at 20.
 */
#include "content/scenes/menu_kit.h"

#include "content/scenes/ui_build.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/ui_root.h"

namespace kelpa {
namespace {

constexpr int kCover = 4;  // the backdrop spans this many canvases, so any window shape stays covered

// Secondary leaves the switch for the return below it, so a value outside the enum also gets a
// colour. With no default case, a compiler can warn when a new style is not handled here.
Color ButtonColor(MenuButtonStyle style) {
  switch (style) {
    case MenuButtonStyle::Primary:
      return MenuLook::kPrimary;
    case MenuButtonStyle::Quiet:
      return MenuLook::kQuiet;
    case MenuButtonStyle::Danger:
      return MenuLook::kDanger;
    case MenuButtonStyle::Secondary:
      break;
  }
  return MenuLook::kSecondary;
}

}  // namespace

GameObject* MakeMenuRoot() {
  GameObject* root = GameObject::Create("UI Root");
  root->AddComponent<UIRoot>();
  return root;
}

void MakeMenuBackdrop(GameObject* root) {
  // On the 1280 x 720 canvas this gives 5120 x 2880.
  constexpr int W = UIRoot::kDesignWidth * kCover, H = UIRoot::kDesignHeight * kCover;
  GameObject* back = MakeObject("Backdrop", root, {0, 0});
  // Deep water everywhere, then the sky above the horizon (y 120) fading down into it.
  MakeSprite("Deep", back, {0, 0}, W, H, "white", MenuLook::kDeep, -40);
  // Positions are centres: a sky 1440 high centred at 120 + 720 = 840 has its lower edge exactly
  // on the horizon at 120. The haze (120 to 360) and the sea (-160 to 120) meet the same line, so
  // moving the horizon means changing each of them.
  MakeSprite("Sky", back, {0, 120 + H / 4}, W, H / 2, "white", Color{0.16f, 0.47f, 0.72f, 1}, -39);
  // Brighter towards the horizon.
  MakeSprite("Haze", back, {0, 120 + 120}, W, 240, "rise", MenuLook::kSky, -38);
  MakeSprite("Sun", back, {260, 190}, 360, 360, "glow", Color{1.0f, 0.93f, 0.75f, 0.55f}, -37);
  MakeSprite("Sea", back, {0, 120 - 140}, W, 280, "fade", MenuLook::kSea, -36);
  // Swell lines: thin light bands, closer together towards the horizon.
  const float ys[] = {105, 88, 62, 24, -30, -110, -220};
  // Nearer bands are thicker and fainter: the first is 3 high with alpha 0.16, the last 9 high
  // with alpha 0.052. The count must match the entries of ys.
  for (int i = 0; i < 7; ++i) {
    const float a = 0.16f - 0.018f * static_cast<float>(i);
    MakeSprite("Swell" + std::to_string(i), back, {0, ys[i]}, W, 3 + i, "white", Color{0.75f, 0.93f, 1, a},
               -35);
  }
  MakeSprite("Horizon", back, {0, 120}, W, 2, "white", Color{0.92f, 0.98f, 1, 0.65f}, -35);
}

UISprite* MakeMenuPanel(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, int depth) {
  UISprite* panel = MakeSprite(name, parent, pos, static_cast<int>(size.x), static_cast<int>(size.y), "card",
                               MenuLook::kPanel, depth);
  GameObject* obj = panel->gameObject();
  // The shadow reaches 45 past the panel on each side, shifted 10 down. It takes the depth below
  // the panel, so stacked panels need depths that leave room for it.
  MakeSprite("Shadow", obj, {0, -10}, static_cast<int>(size.x) + 90, static_cast<int>(size.y) + 90, "shadow",
             Color{0, 0, 0, 0.7f}, depth - 1);
  MakeSprite("Rim", obj, {0, 0}, static_cast<int>(size.x), static_cast<int>(size.y), "ring", MenuLook::kRim,
             depth);
  return panel;
}

// One fade takes 0.9 s and PingPong runs it back again, so a full breath lasts 1.8 s. The alpha
// stops at 0.3, which keeps the text readable.
void AddBreathingFade(GameObject* obj) {
  auto* pulse = obj->AddComponent<TweenAlpha>();
  pulse->from = 1;
  pulse->to = 0.3f;
  pulse->duration = 0.9f;
  pulse->style = UITweenStyle::PingPong;
  pulse->easing = UIEasing::EaseInOutSine;
}

UILabel* MakeMenuLabel(const std::string& name, GameObject* parent, Vec2 pos, const std::string& key,
                       int fontSize, int width, UIAlignment alignment) {
  auto* label = MakeObject(name, parent, pos)->AddComponent<UILabel>();
  label->key = key;
  label->fontSize = fontSize;
  label->bold = fontSize >= 30;
  label->alignment = alignment;
  label->width = width;
  label->height = fontSize + 14;
  label->depth = 20;
  label->color = MenuLook::kText;
  label->shadowColor = Color{0, 0.05f, 0.12f, 0.55f};
  label->shadowOffset = Vec2(0, fontSize >= 30 ? -3 : -2);
  return label;
}

UIButton* MakeMenuButton(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size,
                         const std::string& key, std::function<void()> onClick, MenuButtonStyle style) {
  UISprite* face = MakeSprite(name, parent, pos, static_cast<int>(size.x), static_cast<int>(size.y), "pill",
                              ButtonColor(style), 10);
  // The caption size follows the button's height: 72 high gives 28, 90 gives 34, and below 70 it
  // is 24.
  const int fontSize = size.y >= 90 ? 34 : size.y >= 70 ? 28 : 24;
  UILabel* label =
      MakeMenuLabel("Label", face->gameObject(), {0, 2}, key, fontSize, static_cast<int>(size.x) - 24);
  // Overrides what MakeMenuLabel chose: small captions would not be bold, and its depth of 20 is
  // replaced by the one just above the face.
  label->bold = true;
  label->depth = 11;
  auto* button = face->gameObject()->AddComponent<UIButton>();
  button->pressedColor = Color{0.72f, 0.72f, 0.78f, 1};
  button->disabledColor = Color{0.45f, 0.48f, 0.52f, 1};
  // An empty callback is not added, so a caller may pass none and attach its own through the
  // returned button.
  if (onClick) button->onClick.Add(std::move(onClick));
  return button;
}

UILabel* MakeMenuTitle(GameObject* root, const std::string& key) {
  UILabel* title = MakeMenuLabel("Title", root, {0, 0}, key, 52, 1000);
  // The anchor places the title, which is why the position passed above is just zero.
  title->anchor = UIAnchor::Top;
  title->anchorOffset = Vec2(0, -62);
  title->shadowOffset = Vec2(0, -4);
  return title;
}

UIButton* MakeBackButton(GameObject* root, std::function<void()> onClick, const std::string& key) {
  UIButton* back =
      MakeMenuButton("BtnBack", root, {0, 0}, {210, 72}, key, std::move(onClick), MenuButtonStyle::Quiet);
  // The button sits on the same object as its face sprite, so anchoring the sprite moves the whole
  // button. At 210 x 72 this offset leaves 35 free at the left and 24 at the bottom.
  auto* face = back->gameObject()->GetComponent<UISprite>();
  face->anchor = UIAnchor::BottomLeft;
  face->anchorOffset = Vec2(140, 60);
  return back;
}

}  // namespace kelpa
