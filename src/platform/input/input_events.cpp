#include "platform/input/input_events.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/gui.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/focus_navigation.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_input.h"
#include "platform/ui/ui_modal.h"

namespace kelpa {
namespace {

constexpr int kMousePointer = 0;
constexpr int kFirstFingerPointer = 1000;
// Left stick: a direction is taken beyond 0.35 of full travel and let go only below 0.25, so a
// thumb resting near the threshold does not flicker between press and release.
constexpr float kStickPress = 0.35f;
constexpr float kStickRelease = 0.25f;
constexpr float kStickFullTravel = 32767.0f;
// A pad direction held in a menu moves the focus again after 0.4 s, then every 0.12 s (keys get
// SDL's own key repeats).
constexpr double kRepeatDelay = 0.4;
constexpr double kRepeatInterval = 0.12;

constexpr const char* kRideButtons[] = {"BtnLeft", "BtnRight", "BtnA", "BtnB", "BtnPause"};

enum class MenuAction { None, Left, Right, Up, Down, Confirm, Back };

// What one key or pad control does: the ride button it holds in a ride, what it does in a menu.
struct Binding {
  const char* rideButton = nullptr;
  MenuAction menu = MenuAction::None;
  bool backFirst = false;  // a visible back button takes it before the ride button (Esc)
  explicit operator bool() const { return rideButton || menu != MenuAction::None; }
};

Binding KeyBinding(SDL_Keycode key) {
  switch (key) {
    case SDLK_LEFT:
      return {"BtnLeft", MenuAction::Left};
    case SDLK_RIGHT:
      return {"BtnRight", MenuAction::Right};
    case SDLK_a:
      return {"BtnLeft"};
    case SDLK_d:
      return {"BtnRight"};
    case SDLK_UP:
      return {nullptr, MenuAction::Up};
    case SDLK_DOWN:
      return {nullptr, MenuAction::Down};
    case SDLK_SPACE:
    case SDLK_z:
    case SDLK_j:
      return {"BtnA"};
    case SDLK_x:
    case SDLK_k:
      return {"BtnB"};
    case SDLK_p:
      return {"BtnPause"};
    case SDLK_ESCAPE:
      return {"BtnPause", MenuAction::Back, true};
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return {nullptr, MenuAction::Confirm};
    default:
      return {};
  }
}

Binding PadBinding(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return {"BtnLeft", MenuAction::Left};
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return {"BtnRight", MenuAction::Right};
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return {nullptr, MenuAction::Up};
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return {nullptr, MenuAction::Down};
    case SDL_CONTROLLER_BUTTON_A:
      return {"BtnA", MenuAction::Confirm};
    case SDL_CONTROLLER_BUTTON_B:
      return {"BtnB", MenuAction::Back};
    case SDL_CONTROLLER_BUTTON_START:
      return {"BtnPause"};
    default:
      return {};
  }
}

// The stick's directions steer like the D-pad.
Binding StickBinding(int axis, int direction) {
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
    return PadBinding(direction < 0 ? SDL_CONTROLLER_BUTTON_DPAD_LEFT : SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  }
  return PadBinding(direction < 0 ? SDL_CONTROLLER_BUTTON_DPAD_UP : SDL_CONTROLLER_BUTTON_DPAD_DOWN);
}

// -1, 0 or 1 from the stick's position and the direction taken so far.
int StickDirection(int current, Sint16 value) {
  const float v = std::clamp(value / kStickFullTravel, -1.0f, 1.0f);
  if (current != 0 && v * current > kStickRelease) return current;
  if (v > kStickPress) return 1;
  if (v < -kStickPress) return -1;
  return 0;
}

FocusDirection ToDirection(MenuAction a) {
  switch (a) {
    case MenuAction::Left:
      return FocusDirection::Left;
    case MenuAction::Right:
      return FocusDirection::Right;
    case MenuAction::Up:
      return FocusDirection::Up;
    default:
      return FocusDirection::Down;
  }
}

bool IsMove(MenuAction a) {
  return a == MenuAction::Left || a == MenuAction::Right || a == MenuAction::Up || a == MenuAction::Down;
}

// What a key or pad control holds: the keyboard is device -1, a pad its joystick instance id.
constexpr int kKeyboard = -1;
// Stick axes as codes of a pad, apart from SDL's button numbers.
constexpr int kStickCodeBase = 1000;
using Source = std::pair<int, int>;  // device, key or button code

struct ControllerCloser {
  void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
};
using ControllerHandle = std::unique_ptr<SDL_GameController, ControllerCloser>;

struct PadState {
  int stick[2] = {0, 0};  // direction taken on the left stick's X and Y
  // The held control moving the focus over and over, and when it moves it next.
  int repeatCode = -1;
  MenuAction repeatMove = MenuAction::None;
  double nextRepeat = 0;
};

struct State {
  Engine* engine = nullptr;  // the engine the references below live in
  UIInput pointers;
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers;  // -> pointer id
  std::map<Source, Ref<UIButton>> holds;
  Ref<UIButton> focus;
  std::map<SDL_JoystickID, PadState> pads;
  std::map<SDL_JoystickID, ControllerHandle> controllers;
  float pixelScale = 1;
  uint64_t presses = 0;  // of the whole run: it is not reset with the engine

  ~State() {
    // Closing after SDL_Quit would touch freed SDL state.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
      for (auto& [id, handle] : controllers) static_cast<void>(handle.release());
    }
  }
};

State& S() {
  static State state;
  // References into another engine (a test's earlier one) mean nothing here: drop them unseen.
  if (state.engine != Engine::Current()) {
    state.engine = Engine::Current();
    state.pointers = UIInput{};
    state.fingers.clear();
    state.holds.clear();
    state.focus = nullptr;
    for (auto& [id, pad] : state.pads) pad = PadState{};
  }
  return state;
}

// A ride button under an open modal layer is out of reach, so the keys steer the layer's menu.
UIButton* ButtonNamed(const char* name) {
  GameObject* o = GameObject::Find(name);
  UIButton* b = o ? o->GetComponent<UIButton>() : nullptr;
  return UIModal::Admits(b) ? b : nullptr;
}

bool InRide() {
  for (const char* name : kRideButtons) {
    if (UIButton* b = ButtonNamed(name); b && b->IsInteractive()) return true;
  }
  return false;
}

// Every live button that may take input now (those of the top modal layer when one is open).
template <class F>
void ForEachButton(F&& f) {
  Engine* e = Engine::Current();
  if (!e) return;
  const UIModal* modal = UIModal::Top();
  for (GameObject* o : e->Objects()) {
    if (o->IsDestroyed() || !o->ActiveInHierarchy()) continue;
    for (const auto& c : o->Components()) {
      if (auto* b = dynamic_cast<UIButton*>(c.get()); b && !b->IsDestroyed() && UIModal::Admits(modal, b))
        f(b);
    }
  }
}

// The modal layer's own back button, else the visible back button in front (later ones win on
// equal depth, as for a tap).
UIButton* BackButton() {
  if (UIModal* modal = UIModal::Top()) {
    if (UIButton* b = modal->backButton.Get(); b && b->IsHittable()) return b;
  }
  UIButton* best = nullptr;
  ForEachButton([&](UIButton* b) {
    const std::string& name = b->gameObject()->name;
    const bool back = name.find("Back") != std::string::npos || name.find("back") != std::string::npos;
    if (back && b->IsHittable() && (!best || b->Depth() >= best->Depth())) best = b;
  });
  return best;
}

Vec2 Centre(const Rect& r) {
  return {r.x + r.width / 2, r.y + r.height / 2};
}

// Buttons the focus may go to: those a tap at their centre on the screen would hit, so buttons
// hidden, disabled, off screen or under a dialog are passed over.
std::vector<UIButton*> FocusCandidates() {
  std::vector<UIButton*> out;
  const Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  ForEachButton([&](UIButton* b) {
    if (!b->IsHittable()) return;
    const Vec2 c = Centre(b->HitRect());
    if (screen.Contains(c) && UIInput::HitTest(c).button == b) out.push_back(b);
  });
  return out;
}

void MoveFocus(State& s, FocusDirection direction) {
  const std::vector<UIButton*> candidates = FocusCandidates();
  std::vector<Rect> rects;
  for (UIButton* b : candidates) rects.push_back(b->HitRect());
  UIButton* from = InputDevices::FocusedButton();
  const int next =
      from ? FocusNavigation::Next(from->HitRect(), direction, rects) : FocusNavigation::First(rects);
  if (next >= 0) s.focus = candidates[next];
}

void BeginHold(State& s, const Source& source, UIButton* button) {
  if (!button || !button->IsInteractive()) return;
  button->Press();
  s.holds[source] = button;
}

// The control went up: Release, and Click when that ended the button's whole press (as a finger).
void EndHold(State& s, const Source& source, bool click) {
  auto it = s.holds.find(source);
  if (it == s.holds.end()) return;
  UIButton* b = it->second.Get();
  s.holds.erase(it);
  if (!b) return;
  b->Release();
  if (click && !b->IsPressed() && !b->IsDestroyed()) b->Click();
}

// A control went down: hold the button it stands for here, or move the focus. Returns the focus
// move made, for repeats.
MenuAction ControlDown(State& s, const Source& source, const Binding& binding) {
  if (binding.backFirst) {
    if (UIButton* back = BackButton()) {
      BeginHold(s, source, back);
      return MenuAction::None;
    }
  }
  if (binding.rideButton && InRide()) {
    BeginHold(s, source, ButtonNamed(binding.rideButton));
    return MenuAction::None;
  }
  if (IsMove(binding.menu)) {
    MoveFocus(s, ToDirection(binding.menu));
    return binding.menu;
  }
  if (binding.menu == MenuAction::Confirm) BeginHold(s, source, InputDevices::FocusedButton());
  if (binding.menu == MenuAction::Back) BeginHold(s, source, BackButton());
  return MenuAction::None;
}

bool HandleKey(State& s, const SDL_KeyboardEvent& key) {
  const Source source{kKeyboard, key.keysym.sym};
  if (key.type == SDL_KEYUP) {
    if (!s.holds.count(source)) return static_cast<bool>(KeyBinding(key.keysym.sym));
    EndHold(s, source, true);
    return true;
  }
  // Alt+Enter and the like belong to the window.
  if (key.keysym.mod & (KMOD_ALT | KMOD_CTRL | KMOD_GUI)) return false;
  const Binding binding = KeyBinding(key.keysym.sym);
  if (!binding) return false;
  if (!key.repeat) {
    ControlDown(s, source, binding);
  } else if (!s.holds.count(source) && IsMove(binding.menu) && !(binding.rideButton && InRide())) {
    // Holding an arrow walks through a menu.
    MoveFocus(s, ToDirection(binding.menu));
  }
  return true;
}

void PadControlDown(State& s, SDL_JoystickID pad, int code, const Binding& binding) {
  const MenuAction moved = ControlDown(s, {pad, code}, binding);
  if (moved == MenuAction::None) return;
  PadState& p = s.pads[pad];
  p.repeatCode = code;
  p.repeatMove = moved;
  p.nextRepeat = Time::realtimeSinceStartupAsDouble() + kRepeatDelay;
}

void PadControlUp(State& s, SDL_JoystickID pad, int code, bool click) {
  EndHold(s, {pad, code}, click);
  PadState& p = s.pads[pad];
  if (p.repeatCode == code) p.repeatCode = -1;
}

bool HandlePadButton(State& s, const SDL_ControllerButtonEvent& e) {
  const Binding binding = PadBinding(e.button);
  if (!binding) return false;
  if (e.type == SDL_CONTROLLERBUTTONDOWN) {
    PadControlDown(s, e.which, e.button, binding);
  } else {
    PadControlUp(s, e.which, e.button, true);
  }
  return true;
}

bool HandlePadAxis(State& s, const SDL_ControllerAxisEvent& e) {
  if (e.axis != SDL_CONTROLLER_AXIS_LEFTX && e.axis != SDL_CONTROLLER_AXIS_LEFTY) return false;
  int& taken = s.pads[e.which].stick[e.axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 1];
  const int direction = StickDirection(taken, e.value);
  if (direction == taken) return true;
  const int code = kStickCodeBase + e.axis;
  taken = direction;
  // Straight from one side to the other lets go of the first before taking the second.
  PadControlUp(s, e.which, code, true);
  if (direction != 0) PadControlDown(s, e.which, code, StickBinding(e.axis, direction));
  return true;
}

void ReleasePad(State& s, SDL_JoystickID pad) {
  std::vector<Source> held;
  for (const auto& [source, button] : s.holds) {
    if (source.first == pad) held.push_back(source);
  }
  // A pad pulled out mid-press clicks nothing.
  for (const Source& source : held) EndHold(s, source, false);
  s.pads.erase(pad);
}

void OpenController(State& s, int deviceIndex) {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) || !SDL_IsGameController(deviceIndex)) return;
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (id < 0 || s.controllers.count(id)) return;
  ControllerHandle c(SDL_GameControllerOpen(deviceIndex));
  if (!c) {
    Log::Warning("Gamepad " + std::to_string(deviceIndex) + " couldn't be opened: " + SDL_GetError());
    return;
  }
  const char* name = SDL_GameControllerName(c.get());
  Log::Info(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
  s.controllers[id] = std::move(c);
}

void CloseController(State& s, SDL_JoystickID id) {
  ReleasePad(s, id);
  if (s.controllers.erase(id)) Log::Info("Gamepad disconnected");
}

bool HandlePointer(State& s, const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL's copies of touches arrive as fingers already.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      const Vec2 at{e.button.x * s.pixelScale, e.button.y * s.pixelScale};
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        s.pointers.PointerDown(kMousePointer, at);
      } else {
        s.pointers.PointerUp(kMousePointer, at);
      }
      return true;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !s.pointers.IsDown(kMousePointer)) return false;
      s.pointers.PointerMove(kMousePointer, {e.motion.x * s.pixelScale, e.motion.y * s.pixelScale});
      return true;
    default:
      break;
  }
  const SDL_TouchFingerEvent& f = e.tfinger;
  const auto key = std::make_pair(f.touchId, f.fingerId);
  const Vec2 at{f.x * Screen::width(), f.y * Screen::height()};
  auto it = s.fingers.find(key);
  if (e.type == SDL_FINGERDOWN) {
    if (it == s.fingers.end()) {
      // The lowest free number, so pointer ids stay small however many touches come and go.
      int pointer = kFirstFingerPointer;
      while (std::any_of(s.fingers.begin(), s.fingers.end(),
                         [&](const auto& kv) { return kv.second == pointer; })) {
        ++pointer;
      }
      it = s.fingers.emplace(key, pointer).first;
    }
    s.pointers.PointerDown(it->second, at);
    return true;
  }
  if (it == s.fingers.end()) return false;
  if (e.type == SDL_FINGERMOTION) {
    s.pointers.PointerMove(it->second, at);
  } else {
    s.pointers.PointerUp(it->second, at);
    s.fingers.erase(it);
  }
  return true;
}

// Any press a player makes to get past a screen; the window's own keys and modifiers are not.
bool CountsAsPress(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN: {
      const SDL_Scancode code = e.key.keysym.scancode;
      const bool modifier = code >= SDL_SCANCODE_LCTRL && code <= SDL_SCANCODE_RGUI;
      return !e.key.repeat && !modifier && code != SDL_SCANCODE_F11 &&
             !(e.key.keysym.mod & (KMOD_ALT | KMOD_CTRL | KMOD_GUI));
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_FINGERUP:
      return true;
    case SDL_MOUSEBUTTONDOWN:
      return e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT;
    default:
      return false;
  }
}

}  // namespace

bool InputDevices::Init() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Warning(std::string("Gamepads are off: SDL's game controller support didn't start: ") +
                 SDL_GetError());
    return false;
  }
  State& s = S();
  for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(s, i);
  return true;
}

void InputDevices::Shutdown() {
  ReleaseAll();
  State& s = S();
  s.controllers.clear();
  s.pads.clear();
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool InputDevices::HandleEvent(const SDL_Event& event) {
  State& s = S();
  if (CountsAsPress(event)) ++s.presses;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      return HandlePointer(s, event);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return HandleKey(s, event.key);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      return HandlePadButton(s, event.cbutton);
    case SDL_CONTROLLERAXISMOTION:
      return HandlePadAxis(s, event.caxis);
    case SDL_CONTROLLERDEVICEADDED:
      OpenController(s, event.cdevice.which);  // `which` is a device index here
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseController(s, event.cdevice.which);  // and an instance id here
      return true;
    case SDL_WINDOWEVENT:
      // Keys let go while another window has the focus never come back as key-ups.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
      return false;
    default:
      return false;
  }
}

void InputDevices::EndOfEvents() {
  State& s = S();
  const double now = Time::realtimeSinceStartupAsDouble();
  for (auto& [id, pad] : s.pads) {
    if (pad.repeatCode < 0 || now < pad.nextRepeat) continue;
    pad.nextRepeat = now + kRepeatInterval;
    MoveFocus(s, ToDirection(pad.repeatMove));
  }
}

void InputDevices::ReleaseAll() {
  State& s = S();
  s.pointers.CancelAll();
  s.fingers.clear();
  std::vector<Source> held;
  for (const auto& [source, button] : s.holds) held.push_back(source);
  for (const Source& source : held) EndHold(s, source, false);
  s.focus = nullptr;
  // A stick still pushed is taken again at its next movement.
  for (auto& [id, pad] : s.pads) pad = PadState{};
}

void InputDevices::SetPixelScale(float scale) {
  S().pixelScale = scale > 0 ? scale : 1;
}

bool InputDevices::TapKey(const std::string& name) {
  const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
  if (key == SDLK_UNKNOWN) return false;
  SDL_Event e{};
  e.key.keysym.sym = key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  HandleEvent(e);
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  HandleEvent(e);
  return true;
}

bool InputDevices::TapPadButton(const std::string& name) {
  static const std::pair<const char*, SDL_GameControllerButton> kButtons[] = {
      {"south", SDL_CONTROLLER_BUTTON_A},          {"east", SDL_CONTROLLER_BUTTON_B},
      {"start", SDL_CONTROLLER_BUTTON_START},      {"left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
      {"right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT}, {"up", SDL_CONTROLLER_BUTTON_DPAD_UP},
      {"down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
  };
  for (const auto& [buttonName, button] : kButtons) {
    if (name != buttonName) continue;
    SDL_Event e{};
    e.cbutton.which = 0;
    e.cbutton.button = static_cast<Uint8>(button);
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.state = SDL_PRESSED;
    HandleEvent(e);
    e.type = SDL_CONTROLLERBUTTONUP;
    e.cbutton.state = SDL_RELEASED;
    HandleEvent(e);
    return true;
  }
  return false;
}

void InputDevices::ClickAt(Vec2 screen) {
  State& s = S();
  ++s.presses;
  s.pointers.PointerDown(kMousePointer, screen);
  s.pointers.PointerUp(kMousePointer, screen);
}

uint64_t InputDevices::PressCount() {
  return S().presses;
}

UIButton* InputDevices::FocusedButton() {
  UIButton* b = S().focus.Get();
  return b && b->IsHittable() && UIModal::Admits(b) ? b : nullptr;
}

void InputDevices::SetFocus(UIButton* button) {
  S().focus = button;
}

}  // namespace kelpa
