#include "content/scenes/ride_hud.h"

#include <array>
#include <string>
#include <string_view>

#include "competition/big_score.h"
#include "competition/board_damage.h"
#include "competition/timer.h"
#include "content/ride_film.h"
#include "content/scenes/menu_kit.h"
#include "content/scenes/ui_build.h"
#include "frontend/maneuver_label.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/ui/tween_position.h"
#include "platform/ui/tween_scale.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_progress_bar.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_sprite.h"
#include "surfer/power_bar.h"

namespace kelpa {
namespace {

// Design pixels of the 1280 x 720 canvas; anchored offsets are measured from the screen's edges.
// Thumbs rest near the bottom corners, so the ride buttons sit there, large and apart.
constexpr int kSteerSize = 168;  // BtnLeft, BtnRight
constexpr int kASize = 176;      // A paddles and turns: the biggest target
constexpr int kBSize = 148;
constexpr int kPauseSize = 84;
constexpr Vec2 kLeftAt{124, 124};  // from the bottom-left corner
constexpr Vec2 kRightAt{316, 124};
constexpr Vec2 kAAt{-130, 150};  // from the bottom-right corner
constexpr Vec2 kBAt{-318, 96};
constexpr Vec2 kPauseAt{-64, -60};  // from the top-right corner

constexpr int kBoardWidth = 320;  // a heat board
constexpr int kBoardHeight = 84;
constexpr int kBoardGap = 10;
constexpr int kDiffWidth = 170;  // the panel behind each board that slides out to its right
constexpr int kDiffTuck = 14;    // of it stays behind the board when shown
constexpr Vec2 kBoardsAt{24 + kBoardWidth / 2, -24 - kBoardHeight / 2};  // from the top-left corner

constexpr int kGaugeWidth = 300;
constexpr int kGaugeHeight = 30;
constexpr Vec2 kPowerAt{0, 44};  // from the bottom centre, between the two thumbs
constexpr Vec2 kDamageAt{0, 104};
constexpr Vec2 kManeuverAt{0, 158};  // over the gauges' captions

// Off the right edge even of very wide windows; the banners slide in to the centre from here.
constexpr float kOffRightX = 1600;

// Draw order: boards under their own texts, buttons over the HUD, banners and the result on top.
constexpr int kDepthDiff = 1;
constexpr int kDepthBoard = 3;
constexpr int kDepthText = 4;
constexpr int kDepthButton = 10;
constexpr int kDepthPrompt = 12;
constexpr int kDepthBanner = 20;
constexpr int kDepthMessage = 25;
constexpr int kDepthResult = 30;

// Opaque: a difference panel slid in behind its board must not show through.
const Color kBoardColor{0.05f, 0.11f, 0.19f, 1};
const Color kDiffColor{0.93f, 0.95f, 0.98f, 1};
const Color kDiffTextColor{0.05f, 0.11f, 0.19f, 1};
const Color kCaptionColor{0.78f, 0.88f, 0.96f, 1};
const Color kShadow{0, 0, 0, 0.7f};
const Color kOutline{0.02f, 0.05f, 0.1f, 0.85f};
const Color kPowerFill{0.35f, 0.85f, 1, 1};
const Color kDamageFill{1, 0.45f, 0.25f, 1};
const Color kPromptColor{1, 0.88f, 0.2f, 0.96f};
const Color kPromptText{0.1f, 0.08f, 0.02f, 1};
const Color kScoreColor{1, 0.95f, 0.55f, 1};
const Color kWinColor{1, 0.84f, 0.1f, 1};
const Color kLoseColor{0.6f, 0.78f, 1, 1};
const Color kBrokenColor{0.72f, 0.12f, 0.1f, 0.94f};

// The rating banner on "HeatResult": a grade or a practice message slides in from the right,
// holds, and slides out to the left. Presentation clock (game time), like the other banners.
class HeatResult : public ComponentT<HeatResult> {
 public:
  static constexpr float kLead = 0.5f;   // seconds shown before the slide in
  static constexpr float kSlide = 0.5f;  // seconds of each slide
  static constexpr float kHold = 1.5f;   // seconds from the slide in to the slide out
  static constexpr float kOutX = -1000;

  std::array<std::string, 8> spriteNames = {"POOR",        "FAIR",
                                            "AVERAGE",     "GOOD",
                                            "EXCELLENT",   "Your heat will start\nwith the next wave!",
                                            "NEW RECORD!", "START PRACTICING"};
  Ref<UILabel> label;

  // Numbers outside the texts are ignored; a new one restarts the banner from the right.
  void SetHeatResult(int spriteNumber) {
    if (spriteNumber < 0 || spriteNumber >= static_cast<int>(spriteNames.size())) return;
    StopAllCoroutines();
    StartCoroutine(Show(spriteNumber));
  }

  void Awake() override {
    label = gameObject()->GetComponent<UILabel>();
    startX_ = transform().localPosition.x;
    if (UILabel* l = label.Get()) l->SetEnabled(false);
  }

  bool OnMessage(std::string_view name, int value) override {
    if (name != "SetHeatResult") return false;
    SetHeatResult(value);
    return true;
  }

 private:
  Routine Show(int spriteNumber) {
    UILabel* l = label.Get();
    if (!l) co_return;
    GameObject* obj = gameObject();
    if (auto* tween = obj->GetComponent<TweenPosition>()) tween->SetEnabled(false);
    obj->transform.localPosition.x = startX_;
    l->text = spriteNames[static_cast<size_t>(spriteNumber)];
    l->SetEnabled(true);
    co_await WaitForSeconds(kLead);
    TweenPosition::Begin(obj, kSlide, Vec3(0, obj->transform.localPosition.y, 0));
    co_await WaitForSeconds(kHold);
    Vec3 out = obj->transform.localPosition;
    out.x = kOutX;
    TweenPosition::Begin(obj, kSlide, out);
    co_await WaitForSeconds(kSlide);
    if (UILabel* shown = label.Get()) shown->SetEnabled(false);
  }

  float startX_ = 0;
};

// A label with a fixed text, or a localised one when `key` is given.
UILabel* MakeLabel(const std::string& name, GameObject* parent, Vec2 pos, int fontSize, int width,
                   UIAlignment alignment = UIAlignment::Center, int depth = kDepthText) {
  auto* label = MakeObject(name, parent, pos)->AddComponent<UILabel>();
  label->fontSize = fontSize;
  label->alignment = alignment;
  label->width = width;
  label->height = fontSize + 12;
  label->depth = depth;
  label->shadowColor = kShadow;
  return label;
}

void Anchor(UIWidget* w, UIAnchor anchor, Vec2 offset) {
  w->anchor = anchor;
  w->anchorOffset = offset;
}

// An empty anchored widget that holds a group in place.
GameObject* MakeGroup(const std::string& name, GameObject* parent, UIAnchor anchor, Vec2 offset) {
  GameObject* obj = MakeObject(name, parent, {0, 0});
  auto* w = obj->AddComponent<UIWidget>();
  w->width = 0;
  w->height = 0;
  Anchor(w, anchor, offset);
  return obj;
}

void MakeRideButton(const std::string& name, GameObject* root, const std::string& sprite, int size,
                    UIAnchor anchor, Vec2 offset) {
  UISprite* s = MakeSprite(name, root, {0, 0}, size, size, sprite, Color::White(), kDepthButton);
  Anchor(s, anchor, offset);
  s->gameObject()->AddComponent<UIButton>();
}

void BuildButtons(GameObject* root) {
  MakeRideButton("BtnLeft", root, "arrow_left", kSteerSize, UIAnchor::BottomLeft, kLeftAt);
  MakeRideButton("BtnRight", root, "arrow_right", kSteerSize, UIAnchor::BottomLeft, kRightAt);
  MakeRideButton("BtnA", root, "btn_a", kASize, UIAnchor::BottomRight, kAAt);
  MakeRideButton("BtnB", root, "btn_b", kBSize, UIAnchor::BottomRight, kBAt);
  MakeRideButton("BtnPause", root, "pause", kPauseSize, UIAnchor::TopRight, kPauseAt);
}

void BuildClock(GameObject* root) {
  UISprite* panel = MakeSprite("TimeAndRound", root, {0, 0}, 230, 96, "panel", kBoardColor, kDepthBoard);
  Anchor(panel, UIAnchor::Top, {0, -64});
  GameObject* clock = panel->gameObject();
  UILabel* time = MakeLabel("TimeLeft", clock, {0, 12}, 46, 220);
  time->text = "30:00";
  time->bold = true;
  MakeLabel("RoundName", clock, {0, -28}, 20, 220)->color = kCaptionColor;
  // The clock's hidden developer shortcut: taps on it, with no tint to give it away.
  auto* tap = clock->AddComponent<UIButton>();
  tap->pressedColor = kBoardColor;
  tap->onClick.Add([] {
    if (Timer* timer = Timer::Instance()) timer->OnTapTime();
  });
}

// "ScoreBoardPlayer" or "ScoreBoardOpponent": bib, name, the two best rides, the total, and the
// difference panel tucked behind the board's right edge.
void BuildHeatBoard(const std::string& name, GameObject* group, float y) {
  GameObject* board =
      MakeSprite(name, group, {0, y}, kBoardWidth, kBoardHeight, "panel", kBoardColor, kDepthBoard)
          ->gameObject();
  constexpr float left = -kBoardWidth / 2.0f;
  constexpr float textLeft = left + 64;  // right of the bib
  MakeSprite("bib", board, {left + 34, 0}, 40, 40, "circle", Color::White(), kDepthText);
  // Name across the top row; the two best rides and the total below it.
  MakeLabel("Name", board, {textLeft + 122, 18}, 20, 244, UIAlignment::Left)->bold = true;
  UILabel* first = MakeLabel("Score1st", board, {textLeft + 28, -16}, 17, 56, UIAlignment::Left);
  UILabel* second = MakeLabel("Score2nd", board, {textLeft + 92, -16}, 17, 56, UIAlignment::Left);
  UILabel* total =
      MakeLabel("ScoreTotal", board, {kBoardWidth / 2.0f - 62, -12}, 30, 104, UIAlignment::Right);
  total->bold = true;
  total->color = kScoreColor;
  for (UILabel* l : {first, second, total}) l->text = "0.00";
  first->color = second->color = kCaptionColor;

  const float diffX = kBoardWidth / 2.0f + kDiffWidth / 2.0f - kDiffTuck;
  GameObject* diff =
      MakeSprite("DiffBG", board, {diffX, 0}, kDiffWidth, 48, "panel", kDiffColor, kDepthDiff)->gameObject();
  UILabel* text = MakeLabel("ScoreDiff", diff, {kDiffTuck / 2.0f, 0}, 19, kDiffWidth - kDiffTuck,
                            UIAlignment::Center, kDepthDiff + 1);
  text->color = kDiffTextColor;
  text->shadowColor = Color::Clear();
  text->bold = true;
}

void BuildScoreBoards(GameObject* root) {
  // The heat boards swap places when the lead changes, so they hang from an anchored group.
  GameObject* heat = MakeGroup("HeatBoards", root, UIAnchor::TopLeft, kBoardsAt);
  BuildHeatBoard("ScoreBoardPlayer", heat, 0);
  BuildHeatBoard("ScoreBoardOpponent", heat, -(kBoardHeight + kBoardGap));

  UISprite* attack =
      MakeSprite("ScoreBoard", root, {0, 0}, kBoardWidth, kBoardHeight, "panel", kBoardColor, kDepthBoard);
  Anchor(attack, UIAnchor::TopLeft, kBoardsAt);
  GameObject* board = attack->gameObject();
  UILabel* caption = MakeLabel("Caption", board, {-kBoardWidth / 2.0f + 66, 18}, 18, 100, UIAlignment::Left);
  caption->key = "ride_total";
  caption->color = kCaptionColor;
  UILabel* total = MakeLabel("TotalScore", board, {10, -10}, 34, 280, UIAlignment::Right);
  total->text = "0 PTS.";
  total->bold = true;
  total->color = kScoreColor;
}

// A bar with its fill child "Fill".
GameObject* MakeGauge(const std::string& name, GameObject* root, Vec2 at, Color fill) {
  UISprite* bar =
      MakeSprite(name, root, {0, 0}, kGaugeWidth, kGaugeHeight, "gauge", Color::White(), kDepthBoard);
  Anchor(bar, UIAnchor::Bottom, at);
  GameObject* gauge = bar->gameObject();
  UISprite* fg = MakeSprite("Fill", gauge, {0, 0}, kGaugeWidth, kGaugeHeight, "gauge_fill", fill, kDepthText);
  fg->fillAmount = 0;
  auto* progress = gauge->AddComponent<UIProgressBar>();
  progress->foreground = "Fill";
  return gauge;
}

UILabel* MakeCaption(GameObject* gauge, const std::string& key, float x, UIAlignment alignment) {
  UILabel* caption = MakeLabel("Caption", gauge, {x, kGaugeHeight / 2.0f + 11}, 16, 160, alignment);
  caption->key = key;
  caption->color = kCaptionColor;
  return caption;
}

void BuildGauges(GameObject* root) {
  constexpr float captionLeft = -kGaugeWidth / 2.0f + 86;
  GameObject* power = MakeGauge("PowerGauge", root, kPowerAt, kPowerFill);
  power->GetComponent<UIProgressBar>()->value = 1;
  power->AddComponent<PowerBar>();
  MakeCaption(power, "ride_power", captionLeft, UIAlignment::Left);

  GameObject* damage = MakeGauge("DamageGauge", root, kDamageAt, kDamageFill);
  // The gauge's own label (its first one) is the board stock, at the right end of the caption row.
  UILabel* stock = MakeLabel("Stock", damage, {kGaugeWidth / 2.0f - 20, kGaugeHeight / 2.0f + 12}, 20, 40,
                             UIAlignment::Right);
  stock->bold = true;
  stock->text = "--";
  MakeCaption(damage, "ride_damage", captionLeft, UIAlignment::Left);
  MakeCaption(damage, "ride_boards", kGaugeWidth / 2.0f - 126, UIAlignment::Right);
  damage->AddComponent<BoardDamage>();
}

// "ManeuverLabel": each maneuver's name and points as it scores, the ride's running score beside it.
void BuildManeuverLabel(GameObject* root) {
  GameObject* group = MakeGroup("ManeuverLabel", root, UIAnchor::Bottom, kManeuverAt);
  UILabel* move = MakeLabel("Move", group, {-100, 0}, 22, 380, UIAlignment::Right);
  move->bold = true;
  move->outlineColor = kOutline;
  UILabel* ride = MakeLabel("Ride", group, {170, 0}, 18, 140, UIAlignment::Left);
  ride->color = kScoreColor;
  auto* label = group->AddComponent<ManeuverLabel>();
  label->move = move;
  label->ride = ride;
}

void BuildBanners(GameObject* root) {
  UILabel* big = MakeLabel("BigScore", root, {kOffRightX, 40}, 120, 800, UIAlignment::Center, kDepthBanner);
  big->bold = true;
  big->color = kScoreColor;
  big->outlineColor = kOutline;
  big->gameObject()->AddComponent<BigScore>();

  UILabel* rating =
      MakeLabel("HeatResult", root, {kOffRightX, 170}, 64, 900, UIAlignment::Center, kDepthBanner);
  rating->height = 2 * 64 + 24;  // the practice message takes two lines
  rating->bold = true;
  rating->outlineColor = kOutline;
  rating->gameObject()->AddComponent<HeatResult>();

  UISprite* broken =
      MakeSprite("BrokenBoardMessage", root, {0, 60}, 560, 110, "panel", kBrokenColor, kDepthMessage);
  UILabel* text =
      MakeLabel("Label", broken->gameObject(), {0, 0}, 44, 540, UIAlignment::Center, kDepthMessage + 1);
  text->key = "ride_broken";
  text->bold = true;

  // Twice the canvas, so it dims wider and taller windows too.
  UISprite* dim = MakeSprite("WinLoseBG", root, {0, 0}, UIRoot::kDesignWidth * 2, UIRoot::kDesignHeight * 2,
                             "white", Color{0, 0, 0, 0.55f}, kDepthResult);
  for (const auto& [name, color] : {std::pair{"WIN", kWinColor}, std::pair{"LOSE", kLoseColor}}) {
    UILabel* l =
        MakeLabel(name, dim->gameObject(), {0, 20}, 150, 1000, UIAlignment::Center, kDepthResult + 1);
    l->text = name;
    l->bold = true;
    l->color = color;
    l->outlineColor = kOutline;
  }
}

// A prompt bubble over the button it is about, pulsing gently so the eye finds it.
void MakePrompt(const std::string& name, GameObject* root, const std::string& key, int lines, int width,
                UIAnchor anchor, Vec2 offset) {
  GameObject* group = MakeGroup(name, root, anchor, offset);
  const int height = 22 * lines + 30;
  MakeSprite("Bubble", group, {0, 0}, width, height, "panel", kPromptColor, kDepthPrompt);
  UILabel* text = MakeLabel("Text", group, {0, 0}, 22, width - 24, UIAlignment::Center, kDepthPrompt + 1);
  text->key = key;
  text->height = height;
  text->bold = true;
  text->color = kPromptText;
  text->shadowColor = Color::Clear();
  auto* pulse = group->AddComponent<TweenScale>();
  pulse->from = Vec3(1);
  pulse->to = Vec3(1.06f, 1.06f, 1);
  pulse->duration = 0.6f;
  pulse->style = UITweenStyle::PingPong;
  pulse->easing = UIEasing::EaseInOutSine;
}

void BuildPrompts(GameObject* root) {
  // Above each button, clear of the buttons next to it.
  MakePrompt("InstA", root, "ride_inst_a", 1, 280, UIAnchor::BottomRight, {-160, 278});
  MakePrompt("InstATurn", root, "ride_inst_a_turn", 2, 340, UIAnchor::BottomRight, {-186, 290});
  MakePrompt("InstB", root, "ride_inst_b", 1, 280, UIAnchor::BottomRight, {-380, 208});
  MakePrompt("InstLeft", root, "ride_inst_left", 1, 330, UIAnchor::BottomLeft, {181, 246});
  MakePrompt("InstRight", root, "ride_inst_right", 1, 340, UIAnchor::BottomLeft, {316, 246});
  MakePrompt("InstPower", root, "ride_inst_power", 2, 420, UIAnchor::Bottom, {0, 194});
}

}  // namespace

// "SAVE VIDEO" under the ride's score once the ride has ended, and the progress of a film being
// made at the top.
void BuildSaveVideo(GameObject* root) {
  GameObject* holder = MakeObject("SaveVideo", root, {0, 0});
  auto* save = holder->AddComponent<SaveVideoButton>();
  save->button =
      MakeMenuButton("BtnSaveVideo", holder, {0, -70}, {300, 72}, SaveVideoButton::kSaveKey, [save] {
        save->OnSave();
      })->gameObject();
  UILabel* progress = MakeLabel("VideoProgress", holder, {0, 0}, 22, 400, UIAlignment::Center, kDepthBanner);
  progress->anchor = UIAnchor::Top;
  progress->anchorOffset = Vec2(0, -24);
  progress->outlineColor = kOutline;
  save->progress = progress;
}

void BuildRideHud(const SpotConfig& spot) {
  GameObject* side = GameObject::Create("SideCamPos");
  side->transform.localPosition = spot.camera.sideCamPos.value_or(spot.surfer.start + kSideCamOffset);

  GameObject* root = GameObject::Create("UI Root");
  root->AddComponent<UIRoot>();
  BuildScoreBoards(root);
  BuildClock(root);
  BuildGauges(root);
  BuildManeuverLabel(root);
  BuildButtons(root);
  BuildPrompts(root);
  BuildBanners(root);
  BuildSaveVideo(root);
}

}  // namespace kelpa
