#include "app/demo.h"

#include <cassert>
#include <cstdio>
#include <iostream>
#include <memory>
#include <ostream>
#include <string>

#include "app/dump_sections.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_root.h"

namespace kelpa {
namespace {

constexpr const char* kDemoScene = "Demo";

constexpr const char* kDemoScript = R"(
expect text "Demo UI/Taps" Taps: 0
wait 0.5
tap Demo UI/BtnA
tap Demo UI/BtnA
frames 10
tap Demo UI/BtnA
expect text "Demo UI/Taps" Taps: 3
wait 1
)";

// Shows the game clock, so the summary tells that time ran under the virtual clock.
class DemoClock : public ComponentT<DemoClock> {
 public:
  void Update() override {
    if (UILabel* label = gameObject()->GetComponent<UILabel>()) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "Game time %.2f s", Time::time());
      label->text = buf;
    }
  }
};

UILabel* AddLabel(GameObject* parent, const char* name, const char* text, float y) {
  GameObject* o = GameObject::Create(name, &parent->transform);
  o->transform.localPosition = Vec3(0, y, 0);
  auto* label = o->AddComponent<UILabel>();
  label->text = text;
  label->width = 600;
  label->height = 40;
  return label;
}

void BuildDemoScene() {
  GameObject* root = GameObject::Create("Demo UI");
  root->AddComponent<UIRoot>();
  AddLabel(root, "Title", "KELPA Pro Surf: headless demo", 200);
  UILabel* taps = AddLabel(root, "Taps", "Taps: 0", 0);
  AddLabel(root, "Clock", "Game time 0.00 s", -200)->gameObject()->AddComponent<DemoClock>();

  GameObject* btn = GameObject::Create("BtnA", &root->transform);
  btn->transform.localPosition = Vec3(0, -80, 0);
  btn->AddComponent<UIWidget>()->width = 200;
  auto* button = btn->AddComponent<UIButton>();
  // An event calls a copy of its callback, so the count lives outside it.
  button->onClick.Add(
      [taps, count = std::make_shared<int>(0)] { taps->text = "Taps: " + std::to_string(++*count); });
}

}  // namespace

void Demo::Prepare(Options& options) {
  if (!options.script.empty())
    Log::Warning("--demo runs its own script; --script " + options.script + " is ignored");
  std::cout << "The demo drives a small scene with a script, as the end-to-end tests do. Each line below is\n"
               "a command as it starts, with the frame and the game time it starts at.\n";
  options.headless = true;
  options.scene = kDemoScene;
  options.script.clear();
  Engine::RegisterScene(kDemoScene, BuildDemoScene);
}

std::vector<ScriptCommand> Demo::Commands() {
  std::vector<ScriptCommand> commands;
  std::string error;
  [[maybe_unused]] const bool ok = Script::Parse(kDemoScript, commands, error);
  assert(ok && "the demo's own script parses");
  return commands;
}

void Demo::Report(std::ostream& out, int status) {
  out << "The demo ran " << Time::frameCount() << " frames (" << Time::time()
      << " s of game time) in scene \"" << DumpSections::Scene().get<std::string>()
      << "\" and ended with status " << status << ".\n";
  out << "Labels at the end:\n";
  const DumpSections::Json texts = DumpSections::Texts();
  for (const auto& [path, text] : texts.items()) {
    out << "  " << path << ": " << text.get<std::string>() << '\n';
  }
}

}  // namespace kelpa
