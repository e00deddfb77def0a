/*
 * Steps through a parsed list of script commands between engine frames. Advance runs commands in
 * order until one has to wait; FrameRan adds the frames that pass to that command's counters, and
 * the next Advance tests them. Start sorts commands into waits, which reset the counters, and the
 * rest, which Execute finishes at once. Failures go through Fail, which fills error_, and that
 * text is also how Advance tells a timed-out wait from one still running.
 */
#include "app/script_runner.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "app/dump_sections.h"
#include "app/global_fields.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/text.h"
#include "platform/core/time.h"
#include "platform/input/input_events.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"

namespace kelpa {
namespace {

using Op = ScriptCommand::Op;

// Waits and time limits count the frames' game time; a frame at time scale 0 counts its unscaled
// time instead, so a paused game cannot hold a script for ever.
constexpr double kTimeEpsilon = 1e-6;

// Without a current engine the name is empty, so a scene check ends in a readable failure instead
// of a null dereference.
std::string ActiveScene() {
  Engine* e = Engine::Current();
  return e ? e->ActiveSceneName() : std::string();
}

std::string Quoted(const std::string& s) {
  return "'" + s + "'";
}

// A script writes into folders of its own ("out/state.json"); a failure shows when the file is written.
void MakeParentFolder(const std::string& file) {
  const std::filesystem::path path(file);
  // Passing ec makes create_directories report failure without throwing. A bare name such as
  // "state.json" has no parent path, so nothing is created for it.
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
}

// Default stream formatting drops trailing zeros, so 60.0 reads "60 s".
std::string Seconds(double s) {
  std::ostringstream out;
  out << s << " s";
  return out.str();
}

}  // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, Hooks hooks)
    : commands_(std::move(commands)), hooks_(std::move(hooks)) {}

// next_ moves on only once a command completes, so after a failure this still gives the failed
// command's line.
int ScriptRunner::CurrentLine() const {
  return next_ < commands_.size() ? commands_[next_].line : 0;
}

ScriptRunner::Status ScriptRunner::Advance() {
  while (next_ < commands_.size()) {
    // The game asked to quit: what follows in the script would act on a game that has ended.
    if (Engine* e = Engine::Current(); e && e->QuitRequested()) return Status::Quit;
    const ScriptCommand& c = commands_[next_];
    // waiting_ still set means an earlier call started this command; starting it again would zero
    // its counters and echo it twice.
    if (!waiting_) {
      if (hooks_.echo) {
        *hooks_.echo << "frame " << Time::frameCount() << ", " << Seconds(Time::timeAsDouble()) << ": "
                     << c.source << '\n';
      }
      if (c.op == Op::Quit) return Status::Quit;
      if (!Start(c)) return Status::Failed;
    }
    // A wait is tested in the same call that starts it, so an "until scene" naming the scene
    // already active passes without a frame.
    if (waiting_) {
      // WaitDone returns false both while waiting and after a timeout; only the timeout leaves
      // text in error_.
      if (!WaitDone(c)) return error_.empty() ? Status::NeedsFrame : Status::Failed;
      waiting_ = false;
    }
    ++next_;
  }
  return Status::Finished;
}

void ScriptRunner::FrameRan() {
  // Frames that run with no wait open are not counted.
  if (!waiting_) return;
  ++framesRun_;
  elapsed_ += Time::timeScale() > 0 ? Time::deltaTime() : Time::unscaledDeltaTime();
}

bool ScriptRunner::Start(const ScriptCommand& c) {
  switch (c.op) {
    case Op::Wait:
    case Op::Frames:
    case Op::UntilScene:
      waiting_ = true;
      // The counters belong to one command, so a second wait must not inherit the first one's
      // frames or seconds.
      framesRun_ = 0;
      elapsed_ = 0;
      return true;
    default:
      return Execute(c);
  }
}

bool ScriptRunner::WaitDone(const ScriptCommand& c) {
  switch (c.op) {
    case Op::Frames:
      return framesRun_ >= c.frames;
    case Op::Wait:
      // Ten additions of the double 0.1 give 0.9999999999999999; the epsilon lets that satisfy a
      // wait of 1 without an eleventh frame.
      return elapsed_ + kTimeEpsilon >= c.seconds;
    case Op::UntilScene:
      // The scene is tested before the limit, so arriving on the very frame that uses up the time
      // still passes.
      if (EqualsIgnoreCase(ActiveScene(), c.path)) return true;
      if (elapsed_ + kTimeEpsilon >= c.seconds) {
        Fail(c, "expected scene " + Quoted(c.path) + " within " + Seconds(c.seconds) + ", still in scene " +
                    Quoted(ActiveScene()));
      }
      return false;
    default:
      return true;
  }
}

bool ScriptRunner::Execute(const ScriptCommand& c) {
  switch (c.op) {
    case Op::Tap:
    case Op::Press:
    case Op::Release:
      return Tap(c);
    case Op::ExpectScene:
      if (EqualsIgnoreCase(ActiveScene(), c.path)) return true;
      return Fail(c, "expected scene " + Quoted(c.path) + ", saw scene " + Quoted(ActiveScene()));
    case Op::ExpectText:
      return ExpectText(c);
    case Op::ExpectGlobal:
      return ExpectGlobal(c);
    case Op::Bot:
      // With no session attached the command does nothing and still succeeds.
      if (hooks_.session) hooks_.session->bot = c.on;
      return true;
    case Op::Dump:
      return Dump(c);
    case Op::Key:
      if (!InputDevices::TapKey(c.path)) return Fail(c, "no key is named " + Quoted(c.path));
      return true;
    case Op::Pad:
      if (!InputDevices::TapPadButton(c.path)) {
        return Fail(
            c, "no pad button is named " + Quoted(c.path) + " (south, east, start, left, right, up, down)");
      }
      return true;
    case Op::Click:
      return ClickOn(c);
    case Op::Screenshot:
      if (!hooks_.screenshot) return Fail(c, "no renderer is running to take a screenshot");
      MakeParentFolder(c.path);
      if (!hooks_.screenshot(c.path)) return Fail(c, "the screenshot " + c.path + " could not be written");
      return true;
    default:
      return true;
  }
}

// The return value is false so that callers can write "return Fail(...)" and store the message and
// stop in one step.
bool ScriptRunner::Fail(const ScriptCommand& c, const std::string& why) {
  error_ = "script line " + std::to_string(c.line) + " \"" + c.source + "\": " + why;
  return false;
}

bool ScriptRunner::Tap(const ScriptCommand& c) {
  GameObject* obj = GameObject::Find(c.path);
  if (!obj) return Fail(c, "no active object at " + Quoted(c.path));
  UIButton* button = obj->GetComponent<UIButton>();
  if (!button) return Fail(c, Quoted(c.path) + " has no button");
  // One method serves three commands: press does only the first step, release only the second, and
  // tap does both and then clicks.
  if (c.op != Op::Release) button->Press();
  if (c.op != Op::Press) button->Release();
  if (c.op == Op::Tap) button->Click();
  return true;
}

bool ScriptRunner::ClickOn(const ScriptCommand& c) {
  GameObject* obj = GameObject::Find(c.path);
  if (!obj) return Fail(c, "no active object at " + Quoted(c.path));
  UIButton* button = obj->GetComponent<UIButton>();
  if (!button) return Fail(c, Quoted(c.path) + " has no button");
  // Where a player would put the mouse: whatever lies on top there gets the click.
  const Rect r = button->HitRect();
  // The click goes to the middle of the hit rectangle: x 100 with width 40 gives 120. Unlike Tap,
  // it is sent as pointer input and not to the button itself.
  InputDevices::ClickAt({r.x + r.width / 2, r.y + r.height / 2});
  return true;
}

bool ScriptRunner::ExpectText(const ScriptCommand& c) {
  GameObject* obj = GameObject::Find(c.path);
  if (!obj) return Fail(c, "expected text " + Quoted(c.text) + ", saw no active object at " + Quoted(c.path));
  UILabel* label = obj->GetComponent<UILabel>();
  if (!label) return Fail(c, "expected text " + Quoted(c.text) + ", saw no label on " + Quoted(c.path));
  // Text must match exactly, case included, whereas scene names are compared without regard to
  // case.
  if (label->text == c.text) return true;
  return Fail(c, "expected text " + Quoted(c.text) + ", saw " + Quoted(label->text));
}

bool ScriptRunner::ExpectGlobal(const ScriptCommand& c) {
  const GlobalFields::Field* field = GlobalFields::Find(c.path);
  nlohmann::ordered_json expected;
  if (!field || !GlobalFields::ParseValue(*field, c.text, expected)) {
    return Fail(c, "not a field and value of Global");  // the parser lets none of these through
  }
  if (GlobalFields::Matches(*field, expected)) return true;
  return Fail(c, "expected Global." + c.path + " = " + expected.dump() + ", saw " + field->read().dump());
}

bool ScriptRunner::Dump(const ScriptCommand& c) {
  MakeParentFolder(c.path);
  std::ofstream out(c.path, std::ios::binary | std::ios::trunc);
  // Indents by 2 and leaves non-ASCII text as UTF-8. The replace handler swaps invalid UTF-8 for a
  // replacement character, where the default handler would throw.
  out << DumpSections::All().dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  // Closing flushes the buffer and sets the fail state if that goes wrong, so the test below
  // catches a failed write as well as a failed open.
  out.close();
  if (!out) return Fail(c, "the dump " + c.path + " could not be written");
  return true;
}

}  // namespace kelpa
