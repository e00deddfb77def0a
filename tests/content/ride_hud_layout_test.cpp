// The ride screen's layout over window shapes from a wide phone to a 4:3 tablet: every control on
// the screen, the controls that show together apart, every text inside its label and every label
// inside its card (English and Japanese, with the longest texts the game puts there), and the
// buttons drawn where the layout says. Frames are written to $KELPA_RENDER_CHECK_DIR (or the test's
// temp folder) to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "competition/score_manager.h"
#include "competition/surfers_manager.h"
#include "content/game_scenes.h"
#include "frame/global.h"
#include "game_content_for_tests.h"
#include "game_test_env.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/gui.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/font_library.h"
#include "platform/render/font_text_cache.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/ui_draw_list.h"
#include "platform/render/visibility.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/prefs.h"
#include "platform/ui/localization.h"
#include "platform/ui/tween_scale.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_sprite.h"

namespace kelpa {
namespace {

namespace fs = std::filesystem;

struct Size {
  int width, height;
};
// 16:9 desktop, 20:9 phone, 4:3 tablet, 21:9 monitor.
constexpr Size kSizes[] = {{1280, 720}, {1600, 720}, {1024, 768}, {2560, 1080}};

// On screen together through a ride (the score attack board takes the heat boards' place).
constexpr const char* kRideControls[] = {
    "BtnLeft",
    "BtnRight",
    "BtnA",
    "BtnB",
    "BtnPause",
    "TimeAndRound",
    "ScoreBoardPlayer",
    "ScoreBoardOpponent",
    "ScoreBoardPlayer/DiffBG",
    "ScoreBoardOpponent/DiffBG",
    "PowerGauge",
    "DamageGauge",
};
constexpr const char* kPrompts[] = {"InstA", "InstATurn", "InstB", "InstLeft", "InstRight", "InstPower"};

class RideHudLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(RegisterGameScenes(test::SharedGameContent(), &error)) << error;
    env.UseDataFolder("kelpa_ride_layout");
    Time::SetTargetFrameRate(50);
    ASSERT_TRUE(engine.LoadSceneNow("Ocean1"));
    engine.RunFrames(2);
    // Everything shown, whatever the ride's start hid, so every widget follows the window.
    ShowAll(GameObject::Find("UI Root")->transform);
    // Prompts pulse: take them at their largest.
    for (const char* name : kPrompts) {
      GameObject* prompt = GameObject::Find(name);
      auto* pulse = prompt->GetComponent<TweenScale>();
      pulse->SetEnabled(false);
      prompt->transform.localScale = pulse->to;
    }
  }
  void TearDown() override {
    engine.DestroyAll();
    Localization::SetLanguage("en");
  }

  static void ShowAll(Transform& t) {
    t.gameObject()->SetActive(true);
    for (Transform* child : t.Children()) ShowAll(*child);
  }

  void ShowAt(Size s) {
    Screen::SetSize(s.width, s.height);
    engine.RunFrames(1);  // anchored widgets follow the new size in their update
  }

  test::GameTestEnv env{test::LogCapture::kQuiet};
  test::InputReset inputReset;
  Engine engine;
};

// The widget a control is seen as: its own, or a prompt's bubble.
const UIWidget* WidgetOf(const std::string& name) {
  GameObject* obj = GameObject::Find(name);
  if (!obj) return nullptr;
  if (GameObject* bubble = GameObject::Find(name + "/Bubble")) obj = bubble;
  return obj->GetComponent<UIWidget>();
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Inside(const Rect& inner, const Rect& outer, float slack = 0.5f) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.x + inner.width <= outer.x + outer.width + slack &&
         inner.y + inner.height <= outer.y + outer.height + slack;
}

bool IsAncestor(const GameObject* a, const GameObject* b) {
  for (const Transform* t = b->transform.Parent(); t; t = t->Parent()) {
    if (t->gameObject() == a) return true;
  }
  return false;
}

std::string Describe(const Rect& r) {
  return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ", " +
         std::to_string(static_cast<int>(r.width)) + " x " + std::to_string(static_cast<int>(r.height)) + ")";
}

void ExpectApart(const std::vector<std::string>& names) {
  for (size_t i = 0; i < names.size(); ++i) {
    for (size_t j = i + 1; j < names.size(); ++j) {
      const UIWidget* a = WidgetOf(names[i]);
      const UIWidget* b = WidgetOf(names[j]);
      ASSERT_TRUE(a && b) << names[i] << " / " << names[j];
      if (IsAncestor(a->gameObject(), b->gameObject()) || IsAncestor(b->gameObject(), a->gameObject()))
        continue;
      EXPECT_FALSE(Overlap(a->ScreenRect(), b->ScreenRect()))
          << names[i] << " " << Describe(a->ScreenRect()) << " covers " << names[j] << " "
          << Describe(b->ScreenRect());
    }
  }
}

TEST_F(RideHudLayout, ControlsStayOnScreenAndApart) {
  std::vector<std::string> controls(std::begin(kRideControls), std::end(kRideControls));
  for (const char* gaugePart : {"PowerGauge/Caption", "DamageGauge/Caption", "DamageGauge/Stock"}) {
    controls.push_back(gaugePart);
  }
  for (const Size s : kSizes) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    ShowAt(s);
    const Rect screen{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
    std::vector<std::string> all = controls;
    all.insert(all.end(), std::begin(kPrompts), std::end(kPrompts));
    all.push_back("ScoreBoard");
    for (const std::string& name : all) {
      const UIWidget* w = WidgetOf(name);
      ASSERT_NE(w, nullptr) << name;
      EXPECT_TRUE(Inside(w->ScreenRect(), screen))
          << name << " " << Describe(w->ScreenRect()) << " leaves the screen";
    }

    ExpectApart(controls);
    std::vector<std::string> attack = {"ScoreBoard"};
    for (const std::string& c : controls) {
      if (c.rfind("ScoreBoard", 0) != 0) attack.push_back(c);
    }
    ExpectApart(attack);
    // A prompt covers no control; on a wave running left the direction and stall prompts show together.
    for (const char* prompt : kPrompts) {
      std::vector<std::string> withPrompt = controls;
      withPrompt.push_back(prompt);
      ExpectApart(withPrompt);
    }
    ExpectApart({"InstLeft", "InstB"});
  }
}

// The longest texts the game writes into the labels it fills.
void FillLongestTexts() {
  auto set = [](const std::string& path, const std::string& text) {
    GameObject* obj = GameObject::Find(path);
    ASSERT_NE(obj, nullptr) << path;
    obj->GetComponent<UILabel>()->text = text;
  };
  std::string longestName;
  for (const Surfers& s : SurfersManager::Instance()->data) {
    if (s.nameText().size() > longestName.size()) longestName = s.nameText();
  }
  for (const char* board : {"ScoreBoardPlayer", "ScoreBoardOpponent"}) {
    const std::string b = board;
    set(b + "/Name", longestName);
    set(b + "/Score1st", ScoreManager::ConvScoreToString(1000));
    set(b + "/Score2nd", ScoreManager::ConvScoreToString(1000));
    set(b + "/ScoreTotal", ScoreManager::ConvScoreToString(2000));
    set(b + "/DiffBG/ScoreDiff", ScoreManager::NeedsText(2000, 0));
  }
  set("TotalScore", "99999 PTS.");
  set("WinLoseBG/WIN", "99999 PTS.");
  set("TimeAndRound/TimeLeft", "30:00");
  set("BigScore", ScoreManager::ConvScoreToString(1000));
  set("DamageGauge/Stock", "12");
}

float TextWidth(const UILabel& label, const std::string& text) {
  const TexturePtr t = FontTextCache::Get(text, label.fontSize, label.bold, label.alignment);
  return t ? static_cast<float>(t->width()) : 0;
}

// The big score flashed after a ride, at the place it slides to with the widest score, is whole on
// the screen whatever its shape.
TEST_F(RideHudLayout, BigScoreShowsWholeAtEveryShape) {
  std::string why;
  if (!FontLibrary::Available(&why)) GTEST_SKIP() << why;
  GameObject* big = GameObject::Find("BigScore");
  ASSERT_NE(big, nullptr);
  auto* label = big->GetComponent<UILabel>();
  label->text = ScoreManager::ConvScoreToString(1000);
  big->transform.localPosition.x = 0;
  const float textWidth = TextWidth(*label, label->text);
  for (const Size s : kSizes) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    ShowAt(s);
    const Rect screen{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
    EXPECT_TRUE(Inside(label->ScreenRect(), screen)) << Describe(label->ScreenRect()) << " leaves the screen";
    EXPECT_LE(textWidth, static_cast<float>(label->width));
  }
}

TEST_F(RideHudLayout, TextsFitTheirLabelsAndLabelsTheirPanels) {
  std::string why;
  if (!FontLibrary::Available(&why)) GTEST_SKIP() << why;
  for (const char* language : {"en", "ja"}) {
    SCOPED_TRACE(language);
    Localization::SetLanguage(language);
    engine.RunFrames(1);
    FillLongestTexts();
    GameObject* root = GameObject::Find("UI Root");
    for (UILabel* label : root->GetComponentsInChildren<UILabel>()) {
      const std::string& name = label->gameObject()->name;
      std::vector<std::string> texts = {label->text};
      if (name == "RoundName") texts.assign(Global::roundName.begin(), Global::roundName.end());
      if (name == "HeatResult") {
        texts.clear();
        for (int n = 0; n <= 7; ++n) {
          label->gameObject()->SendMessage("SetHeatResult", n);
          texts.push_back(label->text);
        }
      }
      for (const std::string& text : texts) {
        EXPECT_LE(TextWidth(*label, text), static_cast<float>(label->width))
            << name << " \"" << text << "\" is wider than its label";
      }
      const Transform* parent = label->transform().Parent();
      // Cards hold their texts; a gauge's captions sit above its bar.
      const auto* panel = parent ? parent->gameObject()->GetComponent<UISprite>() : nullptr;
      if (panel && panel->spriteName == "panel") {
        EXPECT_TRUE(Inside(label->DesignRect(), panel->DesignRect()))
            << name << " " << Describe(label->DesignRect()) << " sticks out of " << parent->gameObject()->name
            << " " << Describe(panel->DesignRect());
      }
    }
  }
}

fs::path OutputDir() {
  const char* dir = std::getenv("KELPA_RENDER_CHECK_DIR");
  fs::path p = dir && *dir ? fs::path(dir) : fs::path(::testing::TempDir()) / "kelpa_ride_hud";
  fs::create_directories(p);
  return p;
}

// Share of near-white pixels in a screen rectangle (origin top-left) of a frame read bottom row first.
float WhiteShare(const std::vector<uint8_t>& rgba, Size s, const Rect& r) {
  int white = 0, n = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
      if (x < 0 || y < 0 || x >= s.width || y >= s.height) continue;
      const size_t i =
          (static_cast<size_t>(s.height - 1 - y) * static_cast<size_t>(s.width) + static_cast<size_t>(x)) * 4;
      white += std::min({rgba[i], rgba[i + 1], rgba[i + 2]}) > 200 ? 1 : 0;
      ++n;
    }
  }
  return n ? static_cast<float>(white) / static_cast<float>(n) : 0;
}

// The screen as a tour heat's ride starts with no practice to go: what the surfer hides, the
// round's name and the boards drawn.
void ShowAsTheRideStarts() {
  for (const char* name : {"WinLoseBG", "InstLeft", "InstRight", "InstB", "InstATurn", "InstPower"}) {
    GameObject::Find(name)->SetActive(false);
  }
  GameObject::Find("RoundName")->GetComponent<UILabel>()->text = Global::roundName[0];
  ScoreManager::Instance()->Restart();
}

TEST_F(RideHudLayout, ButtonsAreDrawnWhereTheLayoutPutsThem) {
  GlRenderer renderer(true);
  RendererConfig config;
  if (!renderer.Init(config)) GTEST_SKIP() << "no GLES 3.0 context can be made here";
  std::string why;
  if (!FontLibrary::Available(&why)) GTEST_SKIP() << why;
  renderer.SetUiSource(UiDrawList::Collect);
  VisibilitySystem visibility;
  engine.AddSystem(&visibility);
  engine.AddSystem(&renderer);
  ShowAsTheRideStarts();

  for (const Size s : kSizes) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    renderer.Resize(s.width, s.height);
    engine.RunFrames(2);
    renderer.Screenshot(
        (OutputDir() / ("ride_hud_" + std::to_string(s.width) + "x" + std::to_string(s.height) + ".png"))
            .string());
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(renderer.ReadPixels(rgba));
    ASSERT_EQ(rgba.size(), static_cast<size_t>(s.width) * static_cast<size_t>(s.height) * 4);
    // Each button's white symbol and rim show inside its rectangle.
    for (const char* button : {"BtnLeft", "BtnRight", "BtnA", "BtnB", "BtnPause"}) {
      const Rect r = WidgetOf(button)->ScreenRect();
      EXPECT_GT(WhiteShare(rgba, s, r), 0.05f) << button << " " << Describe(r);
    }
  }
  engine.DestroyAll();
  engine.RemoveSystem(&renderer);
  engine.RemoveSystem(&visibility);
}

}  // namespace
}  // namespace kelpa
