#pragma once
// The frame every services screen and alert dialog is built in: a top-level object with its own
// UI root and a modal layer over whatever screen is up, a dimmed backdrop over the whole screen, a
// rounded panel with a title bar, and (for screens) a back button in the title bar. The panel
// closes with that button, Esc or the pad's East button (the modal layer's back button).
//
// It survives scene loads, like a phone's own screens over an app. It pops in on the unscaled
// clock, so it opens over a paused game too, and it rings the button the keyboard or pad focus is
// on.
//
// Each new panel lies in front of the last: its depths start kDepthStep above the one below it.

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/ui/ui_label.h"

namespace kelpa {

class UIButton;
class UISprite;

namespace panel_style {
const Color kBody{0.07f, 0.13f, 0.25f, 0.97f};
const Color kTitleBar{0.11f, 0.42f, 0.86f, 1};
const Color kRowEven{1, 1, 1, 0.05f};
const Color kRowOdd{1, 1, 1, 0.12f};
const Color kPlayerRow{1, 0.78f, 0.2f, 0.34f};
const Color kText{0.93f, 0.96f, 1, 1};
const Color kDimText{0.62f, 0.71f, 0.85f, 1};
const Color kGold{1, 0.83f, 0.3f, 1};
const Color kButton{0.2f, 0.56f, 0.98f, 1};
const Color kButtonQuiet{0.3f, 0.38f, 0.54f, 1};
const Color kFocus{1, 0.86f, 0.25f, 0.95f};
constexpr int kTitleBarHeight = 80;  // of the panel's top, the bar and its inset together
constexpr float kBackdropAlpha = 0.6f;
}  // namespace panel_style

class ServicesPanel : public ComponentT<ServicesPanel> {
 public:
  // Depth of the first panel's backdrop: in front of any screen's widgets.
  static constexpr int kBaseDepth = 1000;
  static constexpr int kDepthStep = 20;  // depths one panel spans

  // Builds the frame: the object `name` at the top of the hierarchy, a panel of width x height
  // design pixels, the title (a localisation key when titleKey is set, else titleText).
  struct Options {
    std::string name;
    int width = 900;
    int height = 660;
    std::string titleKey;
    std::string titleText;
    bool backButton = true;
  };
  static ServicesPanel* Create(const Options& options);

  GameObject* body = nullptr;  // the panel: content goes below it
  UILabel* title = nullptr;
  UIButton* back = nullptr;  // null without one
  std::function<void()> onClose;
  int depth = 0;  // of the panel body; content uses depth + 1 and up

  // Takes the panel away at the end of the frame and runs onClose once.
  void Close();
  bool IsClosing() const { return closing_; }
  // Opens panels of one name at most once: the open one, else null.
  static ServicesPanel* FindOpen(const std::string& name);

  void LateUpdate() override;

 private:
  UISprite* focusRing_ = nullptr;
  bool closing_ = false;
};

// Page buttons and "2 / 3" under a list longer than a page; hidden while there is one page.
class PanelPager {
 public:
  void Build(GameObject* parent, float y, int depth, std::function<void()> onChange);
  void SetPages(int pages);
  int page() const { return page_; }
  int pages() const { return pages_; }
  void Turn(int step);

 private:
  void Refresh();

  GameObject* object_ = nullptr;
  UILabel* label_ = nullptr;
  UIButton* previous_ = nullptr;
  UIButton* next_ = nullptr;
  std::function<void()> onChange_;
  int page_ = 0;
  int pages_ = 1;
};

// Builders of the panels' pieces; positions in design pixels from the parent, depths absolute
// (the panel's depth plus a few).
UISprite* PanelSprite(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size,
                      const std::string& sprite, Color color, int depth);
UILabel* PanelLabel(GameObject* parent, const std::string& name, Vec2 pos, int width, int fontSize,
                    Color color, int depth, UIAlignment alignment = UIAlignment::Center);
// A rounded button with a caption (a localisation key when key is set, else text).
UIButton* PanelButton(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, Color color,
                      const std::string& key, const std::string& text, int depth,
                      std::function<void()> onClick);

}  // namespace kelpa
