#include "content/scenes/config_scene.h"

#include <functional>
#include <string>

#include "content/scenes/ride_managers.h"
#include "content/scenes/ui_build.h"
#include "frame/global.h"
#include "frontend/configuration.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/localization.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_toggle.h"

namespace kelpa {
namespace {

constexpr int kSliderWidth = 480;
constexpr int kSliderHeight = 28;
const Color kPanelColor{0.08f, 0.22f, 0.36f, 1};
const Color kFillColor{0.35f, 0.78f, 0.95f, 1};
const Color kBoxColor{0.2f, 0.42f, 0.62f, 1};
const Color kButtonTextColor{0.05f, 0.16f, 0.28f, 1};

void LoadTexts() {
  Localization::LoadTable("en", {{"config_title", "SETTINGS"},
                                 {"config_music", "MUSIC"},
                                 {"config_se", "SOUND EFFECTS"},
                                 {"config_se_test", "TEST"},
                                 {"config_lowlevel", "LOW GRAPHICS"},
                                 {"config_back", "BACK"}});
  Localization::LoadTable("ja", {{"config_title", "設定"},
                                 {"config_music", "音楽"},
                                 {"config_se", "効果音"},
                                 {"config_se_test", "テスト"},
                                 {"config_lowlevel", "低画質モード"},
                                 {"config_back", "戻る"}});
}

UILabel* MakeLabel(const std::string& name, GameObject* parent, Vec2 pos, const std::string& key,
                   int fontSize, UIAlignment alignment = UIAlignment::Center) {
  GameObject* obj = MakeObject(name, parent, pos);
  auto* label = obj->AddComponent<UILabel>();
  label->key = key;
  label->fontSize = fontSize;
  label->alignment = alignment;
  label->width = 360;
  label->height = fontSize + 12;
  label->depth = 3;
  label->shadowColor = Color{0, 0, 0, 0.6f};
  return label;
}

UIButton* MakeButton(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, const std::string& key,
                     std::function<void()> onClick) {
  UISprite* sprite = MakeSprite(name, parent, pos, static_cast<int>(size.x), static_cast<int>(size.y),
                                "button", Color::White(), 1);
  UILabel* label = MakeLabel("Label", sprite->gameObject(), {0, 0}, key, 28);
  label->color = kButtonTextColor;
  label->shadowColor = Color::Clear();
  auto* button = sprite->gameObject()->AddComponent<UIButton>();
  button->onClick.Add(std::move(onClick));
  return button;
}

// A row "<name>" with its caption and the slider "<name>/FaderGroup".
UISlider* MakeFaderRow(const std::string& name, GameObject* root, float y, const std::string& key,
                       std::function<void()> onChange) {
  GameObject* row = MakeObject(name, root, {0, y});
  MakeLabel("Label", row, {-330, 0}, key, 32, UIAlignment::Right);
  UISprite* track =
      MakeSprite("FaderGroup", row, {120, 0}, kSliderWidth, kSliderHeight, "panel", kPanelColor, 1);
  GameObject* fader = track->gameObject();
  UISprite* fill = MakeSprite("Fill", fader, {0, 0}, kSliderWidth, kSliderHeight, "white", kFillColor, 2);
  fill->fillAmount = 1;
  MakeSprite("Thumb", fader, {0, 0}, 48, 48, "circle", Color::White(), 3);
  auto* slider = fader->AddComponent<UISlider>();
  slider->foreground = "Fill";
  slider->thumb = "Thumb";
  slider->onChange.Add(std::move(onChange));
  return slider;
}

}  // namespace

void BuildConfigScene(GameContent& content) {
  LoadTexts();
  AddSoundManager(content);

  GameObject* root = GameObject::Create("UI Root");
  root->AddComponent<UIRoot>();
  auto* config = GameObject::Create("Configuration")->AddComponent<Configuration>();

  // Twice the canvas, so wider or taller windows stay covered.
  MakeSprite("Background", root, {0, 0}, UIRoot::kDesignWidth * 2, UIRoot::kDesignHeight * 2, "white",
             Color{0.03f, 0.1f, 0.18f, 1}, -10);
  MakeLabel("Title", root, {0, 250}, "config_title", 56);

  MakeFaderRow("Music", root, 120, "config_music", [config] { config->OnMusic(); });
  MakeFaderRow("SE", root, 20, "config_se", [config] { config->OnSE(); });
  MakeButton("BtnSETest", root, {490, 20}, {140, 64}, "config_se_test", [config] { config->PlaySE(); });

  GameObject* lowRow = MakeObject("LowLevel", root, {0, -100});
  MakeLabel("Label", lowRow, {-330, 0}, "config_lowlevel", 32, UIAlignment::Right);
  UISprite* box = MakeSprite("Toggle", lowRow, {-96, 0}, 56, 56, "panel", kBoxColor, 1);
  MakeSprite("Check", box->gameObject(), {0, 0}, 36, 36, "white", kFillColor, 2);
  auto* toggle = box->gameObject()->AddComponent<UIToggle>();
  toggle->activeSprite = "Check";
  // The toggle's first report sets the flag, so it starts in the flag's state.
  toggle->value = Global::lowLevel != 0;
  toggle->onChange.Add([config] { config->OnLowLevel(); });

  UIButton* back =
      MakeButton("BtnBack", root, {0, 0}, {220, 80}, "config_back", [config] { config->OnBack(); });
  auto* backSprite = back->gameObject()->GetComponent<UISprite>();
  backSprite->anchor = UIAnchor::BottomLeft;
  backSprite->anchorOffset = Vec2(150, 70);
}

void RegisterConfigScene(const std::shared_ptr<GameContent>& content) {
  Engine::RegisterScene("Config", [content] { BuildConfigScene(*content); });
}

}  // namespace kelpa
