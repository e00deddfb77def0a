/*
 * Builds three small UI scenes whose labels show what happened, so an end-to-end test can read the
 * outcome as text. RegisterScenes ties each scene name to its builder, and it has to run before a
 * scene is loaded by name. Button callbacks write to labels of their own scene, and BtnGo moves on
 * from E2EStart to E2ESecond.
 */
#include "scenes/e2e_scenes.h"

#include <memory>
#include <string>

#include "frame/global.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "scenes/scene_kit.h"

namespace kelpa::e2e {
namespace {

// Changes its label once 1.5 s of game time have passed since the scene started.
class DelayedText : public ComponentT<DelayedText> {
 public:
  void Start() override { StartCoroutine(Run()); }

 private:
  // Runs once and ends. The label is looked up without a null check, so the component must sit on
  // an object that has a UILabel.
  Routine Run() {
    co_await WaitForSeconds(1.5f);
    gameObject()->GetComponent<UILabel>()->text = "1.5 s passed";
  }
};

void BuildLaunch() {
  GameObject* root = MakeRoot("UI Root");
  MakeLabel(root, "Title", "Launch");
}

void BuildStart() {
  GameObject* root = MakeRoot("UI Root");
  MakeLabel(root, "Title", "Start");
  MakeLabel(root, "Lines", "one\ntwo");
  UILabel* count = MakeLabel(root, "Count", "Taps: 0");
  // An event calls a copy of its callback, so the count lives outside it.
  MakeButton(root, "BtnCount",
             [count, taps = std::make_shared<int>(0)] { count->text = "Taps: " + std::to_string(++*taps); });
  // The text changes only if a click gets through although the button is disabled.
  MakeButton(root, "BtnOff", [count] { count->text = "a disabled button clicked"; })->isEnabled = false;

  UILabel* hold = MakeLabel(root, "Hold", "released");
  // It has no click callback; the label follows press and release alone, so it reads "held" just
  // between the two.
  UIButton* holdButton = MakeButton(root, "BtnHold", nullptr);
  holdButton->onPress.Add([hold] { hold->text = "held"; });
  holdButton->onRelease.Add([hold] { hold->text = "released"; });

  MakeButton(root, "BtnGo", [] {
    // The globals are set before the load is requested, so they are in place whenever the next
    // scene is built.
    Global::roundNo = 2;
    Global::powerMax = 0.5f;
    Global::mirror = true;
    Global::lastScene = "E2EStart";
    Engine::Current()->LoadScene("E2ESecond");
  });
}

void BuildSecond() {
  GameObject* panel = MakeRoot("Panel");
  MakeLabel(panel, "Title", "Second");
  GameObject* inner = GameObject::Create("Inner", &panel->transform);
  // The component goes on the label's own object, where DelayedText looks for its UILabel.
  MakeLabel(inner, "Clock", "waiting")->gameObject()->AddComponent<DelayedText>();
  // Two different ways to be off: here the whole object is inactive, while Muted keeps its object
  // active and disables just the label component.
  MakeLabel(panel, "Hidden", "inactive")->gameObject()->SetActive(false);
  MakeLabel(panel, "Muted", "disabled")->SetEnabled(false);
  MakeButton(panel, "BtnQuit", [] { Engine::Current()->RequestQuit(); });
}

}  // namespace

void RegisterScenes() {
  Engine::RegisterScene("Launch", BuildLaunch);
  Engine::RegisterScene("E2EStart", BuildStart);
  Engine::RegisterScene("E2ESecond", BuildSecond);
}

}  // namespace kelpa::e2e
