/*
 * Builds the modal frame that services screens share, the widgets placed in it and a pager for
 * long lists. Create stacks a backdrop, body, title bar and optional back button at depths taken
 * from the number of panels already open, and starts the pop-in tweens. LateUpdate then moves one
 * shared ring sprite to whichever button inside the panel has focus. Close releases input first,
 * then schedules destruction and runs onClose. PanelPager keeps its page index within range and
 * calls its owner back only when Turn really changes the page.
 */
#include "platform/services/services_panel.h"

#include <algorithm>
#include <utility>

#include "platform/core/engine.h"
#include "platform/input/input_events.h"
#include "platform/services/services_texts.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/tween_scale.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_modal.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_sprite.h"

namespace kelpa {
namespace {

constexpr float kPopSeconds = 0.16f;
constexpr float kPopFrom = 0.9f;
constexpr int kFocusMargin = 6;  // design pixels the ring stands out around a button
constexpr float kBarInset = 8;   // design pixels between the panel's edge and its title bar

// Walks every object of the current engine and counts those carrying a ServicesPanel; without an
// engine the count is 0. Create calls this before adding its own component, so the new panel is
// not counted.
int OpenPanels() {
  int n = 0;
  if (Engine* e = Engine::Current()) {
    for (GameObject* o : e->Objects()) {
      if (!o->IsDestroyed() && o->GetComponent<ServicesPanel>()) ++n;
    }
  }
  return n;
}

// Scales the colour channels and leaves alpha alone, so a pressed button darkens without turning
// more transparent.
Color Darker(Color c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

}  // namespace

UISprite* PanelSprite(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size,
                      const std::string& sprite, Color color, int depth) {
  GameObject* o = GameObject::Create(name, &parent->transform);
  o->transform.localPosition = Vec3(pos, 0);
  auto* s = o->AddComponent<UISprite>();
  s->spriteName = sprite;
  s->width = static_cast<int>(size.x);
  s->height = static_cast<int>(size.y);
  s->color = color;
  s->depth = depth;
  return s;
}

UILabel* PanelLabel(GameObject* parent, const std::string& name, Vec2 pos, int width, int fontSize,
                    Color color, int depth, UIAlignment alignment) {
  GameObject* o = GameObject::Create(name, &parent->transform);
  o->transform.localPosition = Vec3(pos, 0);
  auto* l = o->AddComponent<UILabel>();
  l->width = width;
  // The box is 12 design pixels taller than the font size, so a 24-pixel caption gets a height of
  // 36.
  l->height = fontSize + 12;
  l->fontSize = fontSize;
  l->color = color;
  l->depth = depth;
  l->alignment = alignment;
  // The label's rectangle starts at its position for left alignment and ends there for right.
  if (alignment == UIAlignment::Left) l->pivot = UIPivot::Left;
  if (alignment == UIAlignment::Right) l->pivot = UIPivot::Right;
  return l;
}

UIButton* PanelButton(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, Color color,
                      const std::string& key, const std::string& text, int depth,
                      std::function<void()> onClick) {
  UISprite* face = PanelSprite(parent, name, pos, size, "button", color, depth);
  // The caption is a child of the face, centred on it and 16 pixels narrower, and one depth in
  // front. Faces at least 60 high use font size 28, lower ones 24; the 56-high back button
  // therefore gets 24.
  UILabel* caption = PanelLabel(face->gameObject(), "Label", {0, 0}, static_cast<int>(size.x) - 16,
                                size.y >= 60 ? 28 : 24, Color::White(), depth + 1);
  caption->key = key;
  caption->text = text;
  caption->bold = true;
  caption->shadowColor = {0, 0, 0, 0.35f};
  auto* button = face->gameObject()->AddComponent<UIButton>();
  button->pressedColor = Darker(color, 0.72f);
  button->tintDuration = 0.06f;
  if (onClick) button->onClick.Add(std::move(onClick));
  return button;
}

void PanelPager::Build(GameObject* parent, float y, int depth, std::function<void()> onChange) {
  onChange_ = std::move(onChange);
  object_ = GameObject::Create("Pages", &parent->transform);
  object_->transform.localPosition = Vec3(0, y, 0);
  label_ = PanelLabel(object_, "Label", {0, 0}, 160, 24, panel_style::kDimText, depth + 1);
  label_->bold = true;
  // Round arrow faces, the same the on-screen ride arrows wear.
  const auto arrow = [&](const char* name, const char* sprite, float x, int step) {
    UISprite* face = PanelSprite(object_, name, {x, 0}, {56, 56}, sprite, Color::White(), depth);
    auto* b = face->gameObject()->AddComponent<UIButton>();
    b->disabledColor = {1, 1, 1, 0.3f};
    // The handler holds this pager's address, so the pager must not be moved or destroyed while
    // its arrows can still be clicked.
    b->onClick.Add([this, step] { Turn(step); });
    return b;
  };
  previous_ = arrow("BtnPrevious", "arrow_left", -120, -1);
  next_ = arrow("BtnNext", "arrow_right", 120, 1);
  Refresh();
}

void PanelPager::SetPages(int pages) {
  // An empty list still counts as one page, which keeps the upper bound in Turn at 0 or more.
  pages_ = std::max(pages, 1);
  // A shrinking list pulls the current page back: index 4 of 5 pages becomes index 1 when only 2
  // remain. onChange_ is not called here, so the caller has to redraw its rows itself.
  page_ = std::min(page_, pages_ - 1);
  Refresh();
}

void PanelPager::Turn(int step) {
  const int page = std::clamp(page_ + step, 0, pages_ - 1);
  // A step past either end is clamped to the current page and stops here, so the owner is not
  // asked to rebuild the same rows.
  if (page == page_) return;
  page_ = page;
  Refresh();
  if (onChange_) onChange_();
}

void PanelPager::Refresh() {
  // SetPages may come before Build: the counts are stored, and Build's own Refresh shows them once
  // the widgets exist.
  if (!object_) return;
  object_->SetActive(pages_ > 1);
  label_->text = std::to_string(page_ + 1) + " / " + std::to_string(pages_);
  // page_ counts from 0 while the label counts from 1. On page 0 of 3 the label reads "1 / 3", the
  // previous arrow is disabled and the next one enabled.
  previous_->isEnabled = page_ > 0;
  next_->isEnabled = page_ + 1 < pages_;
}

ServicesPanel* ServicesPanel::Create(const Options& options) {
  LoadServicesTexts();
  // With two panels already open the new backdrop lies at 1000 + 2 * 20 = 1040 and the body at
  // 1041. Content has to stay within the 20 depths of its panel, or it would mix with the next
  // one's.
  const int depth = kBaseDepth + OpenPanels() * kDepthStep;
  GameObject* root = GameObject::Create(options.name);
  root->AddComponent<UIRoot>();
  auto* modal = root->AddComponent<UIModal>();
  auto* panel = root->AddComponent<ServicesPanel>();
  GameObject::DontDestroyOnLoad(root);
  panel->depth = depth + 1;

  // Twice the canvas, so any window shape stays covered.
  UISprite* backdrop =
      PanelSprite(root, "Backdrop", {0, 0}, {UIRoot::kDesignWidth * 2.0f, UIRoot::kDesignHeight * 2.0f},
                  "white", {0.01f, 0.03f, 0.08f, panel_style::kBackdropAlpha}, depth);
  backdrop->alpha = 0;
  TweenAlpha::Begin(backdrop->gameObject(), kPopSeconds, 1)->ignoreTimeScale = true;

  const Vec2 size(static_cast<float>(options.width), static_cast<float>(options.height));
  UISprite* body = PanelSprite(root, "Panel", {0, 0}, size, "panel", panel_style::kBody, panel->depth);
  panel->body = body->gameObject();
  panel->body->transform.localScale = Vec3(kPopFrom, kPopFrom, 1);
  TweenScale* pop = TweenScale::Begin(panel->body, kPopSeconds, Vec3(1, 1, 1));
  pop->ignoreTimeScale = true;
  pop->easing = UIEasing::EaseOutBack;

  // The bar is a rounded card of its own inset in the panel's top, as a phone's sheet header.
  const float barY = options.height / 2.0f - kBarInset - (panel_style::kTitleBarHeight - kBarInset) / 2.0f;
  // For the default height of 660, barY is 330 - 8 - 36 = 286. The bar is 72 high, so it reaches
  // from 250 to 322 and leaves the 8-pixel inset below the panel's edge at 330.
  PanelSprite(panel->body, "TitleBar", {0, barY},
              {size.x - 2 * kBarInset, static_cast<float>(panel_style::kTitleBarHeight - kBarInset)}, "panel",
              panel_style::kTitleBar, panel->depth + 1);
  // The 360 pixels kept free clear the back button on the left and match it on the right, so the
  // title stays centred. At width 900 the label starts at -270, and the button ends at -450 + 100
  // + 78 = -272.
  panel->title = PanelLabel(panel->body, "Title", {0, barY}, options.width - (options.backButton ? 360 : 60),
                            36, Color::White(), panel->depth + 2);
  panel->title->key = options.titleKey;
  panel->title->text = options.titleText;
  panel->title->bold = true;
  panel->title->shadowColor = {0, 0, 0, 0.4f};
  panel->title->shadowOffset = {2, -2};

  if (options.backButton) {
    panel->back =
        PanelButton(panel->body, "BtnBack", {-options.width / 2.0f + 100, barY}, {156, 56},
                    {0.07f, 0.27f, 0.62f, 1}, "gs_back", "", panel->depth + 2, [panel] { panel->Close(); });
    modal->backButton = panel->back;
  }
  // One ring serves every button of the panel. Its 10 x 10 size is a placeholder: it stays
  // invisible until LateUpdate measures a focused button.
  panel->focusRing_ =
      PanelSprite(panel->body, "Focus", {0, 0}, {10, 10}, "button", panel_style::kFocus, panel->depth);
  panel->focusRing_->alpha = 0;
  return panel;
}

ServicesPanel* ServicesPanel::FindOpen(const std::string& name) {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  for (GameObject* o : e->Objects()) {
    if (o->IsDestroyed() || o->name != name) continue;
    // A panel that is closing can still be among the objects until the frame ends. Passing over it
    // lets a caller open a new panel of the same name straight away.
    if (auto* p = o->GetComponent<ServicesPanel>(); p && !p->closing_) return p;
  }
  return nullptr;
}

void ServicesPanel::Close() {
  // Set before any callback runs, so a second click, or an onClose that calls Close again, returns
  // here.
  if (closing_) return;
  closing_ = true;
  // The modal layer lets go at once, so the screen below takes input again in this very frame.
  if (auto* modal = gameObject()->GetComponent<UIModal>()) modal->SetEnabled(false);
  GameObject::Destroy(gameObject());
  // Moved into a local first, so the function stays alive while it runs even if the callback
  // assigns onClose.
  if (std::function<void()> closed = std::move(onClose)) closed();
}

void ServicesPanel::LateUpdate() {
  UIButton* focused = InputDevices::FocusedButton();
  auto* face = focused ? focused->gameObject()->GetComponent<UIWidget>() : nullptr;
  // Focus may be on no button, on one without a widget or on one in another panel; in each case
  // this panel's ring is hidden.
  if (!face || !focused->transform().IsChildOf(&transform())) {
    focusRing_->alpha = 0;
    return;
  }
  // The ring sits under the focused button, a little larger, so it reads as a glow around it.
  const Rect r = face->DesignRect();
  const Vec2 centre(r.x + r.width / 2, r.y + r.height / 2);
  // The ring is a child of the body and shrinks with it during the pop-in, so the measured size is
  // divided by the body's scale. At 0.9, a face measured 90 wide gives 100, plus 6 on each side:
  // 112.
  const Vec2 scale = UIRoot::WorldDesignScale(body->transform);
  focusRing_->transform().localPosition =
      Vec3(UIRoot::LocalForDesignPosition(focusRing_->transform(), centre), 0);
  focusRing_->width = static_cast<int>(r.width / scale.x) + 2 * kFocusMargin;
  focusRing_->height = static_cast<int>(r.height / scale.y) + 2 * kFocusMargin;
  focusRing_->depth = face->depth - 1;
  focusRing_->alpha = 1;
}

}  // namespace kelpa
