/*
 * Builds the settings screen as a tree of menu widgets and ties its controls to one Configuration
 * component. The sliders, the toggle and the buttons hold callbacks that call a method of that
 * component without passing a value, so they only signal that something happened. The component is
 * created before the controls because their callbacks capture its raw pointer, which must stay
 * valid for as long as they can fire.
 */
#include "content/scenes/config_scene.h"

#include <functional>
#include <string>

#include "content/scenes/menu_kit.h"
#include "content/scenes/ride_managers.h"
#include "content/scenes/ui_build.h"
#include "frame/global.h"
#include "frontend/configuration.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_toggle.h"

namespace kelpa {
namespace {

constexpr int kSliderWidth = 440;
constexpr int kSliderHeight = 26;

// A row "<name>" with its caption and the slider "<name>/FaderGroup".
UISlider* MakeFaderRow(const std::string& name, GameObject* panel, float y, const std::string& key,
                       std::function<void()> onChange) {
  GameObject* row = MakeObject(name, panel, {0, y});
  MakeMenuLabel("Label", row, {-300, 0}, key, 30, 360, UIAlignment::Right);
  UISprite* track =
      MakeSprite("FaderGroup", row, {130, 0}, kSliderWidth, kSliderHeight, "gauge", Color::White(), 12);
  GameObject* fader = track->gameObject();
  UISprite* fill =
      MakeSprite("Fill", fader, {0, 0}, kSliderWidth, kSliderHeight, "gauge_fill", MenuLook::kSecondary, 13);
  fill->fillAmount = 1;
  MakeSprite("Thumb", fader, {0, 0}, 50, 50, "slider_thumb", Color::White(), 14);
  auto* slider = fader->AddComponent<UISlider>();
  // Both names have to match the children made above, so renaming a sprite means changing its
  // string here too.
  slider->foreground = "Fill";
  slider->thumb = "Thumb";
  slider->onChange.Add(std::move(onChange));
  return slider;
}

}  // namespace

void BuildConfigScene(GameContent& content) {
  AddSoundManager(content);

  GameObject* root = MakeMenuRoot();
  auto* config = GameObject::Create("Configuration")->AddComponent<Configuration>();
  MakeMenuBackdrop(root);
  MakeMenuTitle(root, "config_title");
  GameObject* panel = MakeMenuPanel("Panel", root, {0, -10}, {1000, 430})->gameObject();

  MakeFaderRow("Music", panel, 130, "config_music", [config] { config->OnMusic(); });
  MakeFaderRow("SE", panel, 20, "config_se", [config] { config->OnSE(); });
  // The effect preview under the effect slider's right end.
  MakeMenuButton("BtnSETest", panel, {260, -70}, {200, 64}, "config_se_test", [config] { config->PlaySE(); });

  GameObject* lowRow = MakeObject("LowLevel", panel, {0, -150});
  MakeMenuLabel("Label", lowRow, {-300, 0}, "config_lowlevel", 30, 360, UIAlignment::Right);
  // With positions taken as centres, the switch's left edge is at -38 - 52 = -90, in line with the
  // sliders' at 130 - 220 = -90.
  UISprite* box = MakeSprite("Toggle", lowRow, {-38, 0}, 104, 52, "toggle_off", Color::White(), 12);
  // Same size and place as the off picture but one depth higher, so it covers that picture while
  // shown.
  MakeSprite("Check", box->gameObject(), {0, 0}, 104, 52, "toggle_on", Color::White(), 13);
  auto* toggle = box->gameObject()->AddComponent<UIToggle>();
  toggle->activeSprite = "Check";
  // The toggle's first report sets the flag, so it starts in the flag's state.
  toggle->value = Global::lowLevel != 0;
  toggle->onChange.Add([config] { config->OnLowLevel(); });

  MakeBackButton(
      root, [config] { config->OnBack(); }, "config_back");
}

void RegisterConfigScene(const std::shared_ptr<GameContent>& content) {
  // The captured shared_ptr keeps the content alive for as long as this builder is held.
  Engine::RegisterScene("Config", [content] { BuildConfigScene(*content); });
}

}  // namespace kelpa
