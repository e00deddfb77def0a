// A modal layer takes every pointer, key and pad button while it is open: the screen below gets
// nothing (not even the ride keys), the focus stays inside, Esc and East take the layer's back
// button, and the newest of two open layers is the one in charge.

#include "platform/ui/ui_modal.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/input/input_events.h"
#include "platform/ui/ui_input.h"
#include "ui_fixture.h"

namespace kelpa {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

SDL_Event Key(bool down, SDL_Keycode key) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.type = e.type;
  e.key.keysym.sym = key;
  return e;
}

SDL_Event Pad(bool down, SDL_GameControllerButton button) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.type = e.type;
  e.cbutton.which = 3;
  e.cbutton.button = static_cast<Uint8>(button);
  return e;
}

class UIModalTest : public UIFixture {
 protected:
  ~UIModalTest() override { InputDevices::ReleaseAll(); }

  static void Tap(SDL_Keycode key) {
    InputDevices::HandleEvent(Key(true, key));
    InputDevices::HandleEvent(Key(false, key));
  }
  void Click(Vec2 design) {
    pointers.PointerDown(0, At(design));
    pointers.PointerUp(0, At(design));
  }

  // A ride screen: the ride buttons, and a menu button in the middle of the screen.
  void BuildScreen() {
    MakeButton("BtnA", {500, -250});
    MakeButton("BtnLeft", {-500, -250});
    MakeButton("BtnPause", {580, 300}, 80, 80);
    MakeButton("Menu", {0, 0}, 300, 300);
  }

  // A layer in the middle of the screen, its own root as the services' panels have, with two
  // buttons and a back button; lower in depth than the screen below, which must not matter.
  UIModal* OpenLayer(const std::string& name, bool withBack = true) {
    GameObject* layer = GameObject::Create(name);
    layer->AddComponent<UIRoot>();
    auto* modal = layer->AddComponent<UIModal>();
    MakeButton(name + "/Yes", {-60, 0}, 100, 60, -5, layer);
    MakeButton(name + "/No", {60, 0}, 100, 60, -5, layer);
    if (withBack) modal->backButton = MakeButton(name + "/Close", {0, 120}, 100, 60, -5, layer);
    engine.RunFrame();
    return modal;
  }

  UIInput pointers;
};

TEST_F(UIModalTest, TheScreenBelowGetsNoPointerKeyOrPadWhileALayerIsOpen) {
  BuildScreen();
  UIModal* layer = OpenLayer("Dialog");
  EXPECT_EQ(UIModal::Top(), layer);

  Click({0, -100});  // on the menu button, outside the layer's buttons
  Click({500, -250});
  for (SDL_Keycode key : {SDLK_SPACE, SDLK_LEFT, SDLK_p, SDLK_z}) Tap(key);
  InputDevices::HandleEvent(Pad(true, SDL_CONTROLLER_BUTTON_A));
  InputDevices::HandleEvent(Pad(false, SDL_CONTROLLER_BUTTON_A));
  InputDevices::HandleEvent(Pad(true, SDL_CONTROLLER_BUTTON_START));
  InputDevices::HandleEvent(Pad(false, SDL_CONTROLLER_BUTTON_START));
  for (const std::string& entry : log)
    EXPECT_EQ(entry.rfind("Dialog/", 0), 0u) << entry << " reached the screen";

  // The layer itself takes taps, and the arrows walk its buttons only.
  log.clear();
  Click({-60, 0});
  EXPECT_THAT(log, ElementsAre("Dialog/Yes+", "Dialog/Yes-", "Dialog/Yes!"));
  for (int i = 0; i < 4; ++i) {
    Tap(SDLK_RIGHT);
    ASSERT_NE(InputDevices::FocusedButton(), nullptr);
    EXPECT_TRUE(InputDevices::FocusedButton()->transform().IsChildOf(&layer->transform()));
  }

  // Closed: the screen takes input again, the ride keys too.
  GameObject::Destroy(layer->gameObject());
  engine.RunFrame();
  EXPECT_EQ(UIModal::Top(), nullptr);
  log.clear();
  Click({0, -100});
  Tap(SDLK_SPACE);
  EXPECT_THAT(log, ElementsAre("Menu+", "Menu-", "Menu!", "BtnA+", "BtnA-", "BtnA!"));
}

TEST_F(UIModalTest, EscAndEastTakeTheLayersBackButtonElseOneNamedBack) {
  BuildScreen();
  MakeButton("BtnBack", {-500, 300});  // the screen's own back button
  OpenLayer("Dialog");
  for (auto press : {+[] { Tap(SDLK_ESCAPE); },
                     +[] {
                       InputDevices::HandleEvent(Pad(true, SDL_CONTROLLER_BUTTON_B));
                       InputDevices::HandleEvent(Pad(false, SDL_CONTROLLER_BUTTON_B));
                     }}) {
    log.clear();
    press();
    EXPECT_THAT(log, ElementsAre("Dialog/Close+", "Dialog/Close-", "Dialog/Close!"));
  }

  // A layer without one set: its button named "Back" answers; never the screen's.
  UIModal* plain = OpenLayer("Plain", /*withBack=*/false);
  log.clear();
  Tap(SDLK_ESCAPE);
  EXPECT_THAT(log, IsEmpty()) << "no back button of its own";
  MakeButton("Plain/BtnBack", {0, -120}, 100, 60, -5, plain->gameObject());
  engine.RunFrame();
  Tap(SDLK_ESCAPE);
  EXPECT_THAT(log, ElementsAre("Plain/BtnBack+", "Plain/BtnBack-", "Plain/BtnBack!"));
}

TEST_F(UIModalTest, TheNewestOfTwoLayersIsInCharge) {
  BuildScreen();
  UIModal* first = OpenLayer("First");
  UIModal* second = OpenLayer("Second");
  EXPECT_EQ(UIModal::Top(), second);
  Click({-60, 0});
  Tap(SDLK_ESCAPE);
  EXPECT_THAT(log, ElementsAre("Second/Yes+", "Second/Yes-", "Second/Yes!", "Second/Close+", "Second/Close-",
                               "Second/Close!"));
  // A layer switched off gives the input back to the one under it at once.
  second->SetEnabled(false);
  EXPECT_EQ(UIModal::Top(), first);
  log.clear();
  Click({-60, 0});
  EXPECT_THAT(log, ElementsAre("First/Yes+", "First/Yes-", "First/Yes!"));
}

}  // namespace
}  // namespace kelpa
