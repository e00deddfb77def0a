/*
 * Turns a kept replay into a video by running a second copy of the game as a background process.
 * One FilmJob holds the state of the single film, shared by the static methods and the ride
 * screen's button. A request during a ride moves it from Idle to Waiting; RideKept then calls
 * Film, which starts the child and goes to Making. Poll reads the child's log for progress and,
 * once it has exited, returns to Idle and holds the result message until nobody is riding.
 * WaitUntilDone blocks instead and reports to the log only.
 */
#include "content/ride_film.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <system_error>
#include <vector>

#include "content/ride_replays.h"
#include "platform/core/gui.h"
#include "platform/core/log.h"
#include "platform/services/alert_dialog.h"
#include "platform/ui/localization.h"
#include "platform/ui/ui_label.h"
#include "platform/video/background_process.h"
#include "sound/video_manager.h"

namespace kelpa {
namespace {

constexpr double kStepSeconds = 0.02;  // a replay's steps are fixed steps
constexpr double kTailSeconds = 0.5;   // after the last step: the ride's end settles on screen

struct FilmJob {
  RideFilm::State state = RideFilm::State::Idle;
  std::unique_ptr<BackgroundProcess> child;
  std::string output, log, lastVideo;
  int progress = 0;
  bool riding = false;
  std::string announce;  // waits for the ride under way to end
};

FilmJob& F() {
  static FilmJob film;
  return film;
}

void Tell(const std::string& message) {
  Log::Info(message);
  AlertDialog::Show("Video", message);
}

// The ride's length from its replay file: "ride STEPS".
double RideSeconds(const std::string& replayPath) {
  std::ifstream in(replayPath);
  std::string line;
  while (std::getline(in, line)) {
    // Only the first ride line counts: "ride 1500" gives 1500 * 0.02 + 0.5 = 30.5 seconds. A file
    // without one gives 0, which Film treats as an error.
    if (line.rfind("ride ", 0) == 0) return std::stod(line.substr(5)) * kStepSeconds + kTailSeconds;
  }
  return 0;
}

// The last "video progress P%" line the child printed.
int ReadProgress(const std::string& logPath) {
  std::ifstream in(logPath);
  std::string line;
  // Stays -1 until the child has printed a figure, so that Poll keeps the value it has.
  int progress = -1;
  while (std::getline(in, line)) {
    const auto at = line.find("video progress ");
    // 15 is the length of "video progress " and atoi stops at the percent sign, so "video progress
    // 42%" gives 42. Later lines overwrite earlier ones.
    if (at != std::string::npos) progress = std::atoi(line.c_str() + at + 15);
  }
  return progress;
}

}  // namespace

void RideFilm::FilmRideWhenKept() {
  if (F().state != State::Idle) return;
  F().state = State::Waiting;
}

bool RideFilm::FilmLastRide() {
  const std::string& last = RideReplays::LastWritten();
  return !last.empty() && Film(last);
}

void RideFilm::RideKept(const std::string& replayPath) {
  if (F().state != State::Waiting) return;
  F().state = State::Idle;
  Film(replayPath);
}

bool RideFilm::Film(const std::string& replayPath) {
  FilmJob& f = F();
  // Child, output and log belong to the film being made and would be overwritten below. A Waiting
  // request does not refuse a film started directly.
  if (f.state == State::Making) return false;
  const double seconds = RideSeconds(replayPath);
  const std::string self = BackgroundProcess::SelfPath();
  std::error_code ec;
  const std::string work = RideReplays::Folder() + "/film";
  std::filesystem::create_directories(work, ec);
  f.output = VideoManager::NewVideoPath();
  f.log = work + "/film.log";
  f.progress = 0;
  std::string error = seconds <= 0 ? "the ride " + replayPath + " has no steps" : "";
  if (error.empty()) {
    // The film has the size of this run's screen. The child's data folder is the film folder,
    // which keeps its data apart from the player's.
    const std::vector<std::string> args = {
        self,         "--headless",
        "--replay",   replayPath,
        "--record",   f.output,
        "--seconds",  std::to_string(seconds),
        "--size",     std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()),
        "--data-dir", work};
    f.child = std::make_unique<BackgroundProcess>();
    if (f.child->Start(args, f.log, &error)) {
      f.state = State::Making;
      Log::Info("Making the video of " + replayPath + " into " + f.output);
      return true;
    }
  }
  // A replay without steps and a child that did not start both end here, Idle again, so that
  // another film can be asked for.
  f.state = State::Idle;
  Log::Error("the video of the ride could not start: " + error);
  Tell("The video could not start.\n" + error);
  return false;
}

namespace {

// Only stores the message in `announce`; Poll or WaitUntilDone tells it. Status 0 also gives the
// file to the VideoManager, if one exists, as its recorded video.
void Ended(FilmJob& f, int status) {
  f.state = RideFilm::State::Idle;
  f.child.reset();
  if (status == 0) {
    f.lastVideo = f.output;
    if (VideoManager* video = VideoManager::Existing()) {
      video->filePath = f.output;
      video->hasRecorded = true;
    }
    f.announce = "The ride's video is saved:\n" + f.output;
  } else {
    f.announce =
        "The ride's video could not be made (exit " + std::to_string(status) + "); " + f.log + " says why.";
    Log::Error(f.announce);
  }
}

}  // namespace

void RideFilm::Poll() {
  FilmJob& f = F();
  if (f.state == State::Making) {
    const int progress = ReadProgress(f.log);
    if (progress >= 0) f.progress = progress;
    // Ended destroys the child and leaves Making, so `child` must not be used after this.
    if (const std::optional<int> status = f.child->Poll()) Ended(f, *status);
  }
  if (!f.announce.empty() && !f.riding) {
    Tell(f.announce);
    f.announce.clear();
  }
}

void RideFilm::WaitUntilDone() {
  FilmJob& f = F();
  if (f.state == State::Making) {
    if (const std::optional<int> status = f.child->Wait()) Ended(f, *status);
  }
  if (!f.announce.empty()) Log::Info(f.announce);
  // Cleared so that a later Poll does not show the same message in a dialog.
  f.announce.clear();
}

void RideFilm::SetRiding(bool riding) {
  F().riding = riding;
}

RideFilm::State RideFilm::state() {
  return F().state;
}

int RideFilm::Progress() {
  return F().progress;
}

const std::string& RideFilm::LastVideo() {
  return F().lastVideo;
}

void SaveVideoButton::Start() {
  GameObject* big = GameObject::Find("BigScore");
  bigScore_ = big ? big->GetComponent<UILabel>() : nullptr;
  if (button) button->SetActive(false);
  if (progress) progress->SetEnabled(false);
  RideFilm::SetRiding(true);
}

void SaveVideoButton::Update() {
  const bool scoreShown = bigScore_ && bigScore_->enabled();
  RideFilm::SetRiding(!scoreShown);
  // Offered only with the score on screen, before a press in this scene, and while no film is
  // waiting or being made.
  if (button) button->SetActive(scoreShown && !saved_ && RideFilm::state() == RideFilm::State::Idle);
  if (progress) {
    const bool making = RideFilm::state() == RideFilm::State::Making;
    progress->SetEnabled(making);
    if (making)
      progress->text = Localization::Get(kMakingKey) + " " + std::to_string(RideFilm::Progress()) + "%";
  }
}

void SaveVideoButton::OnDestroy() {
  RideFilm::SetRiding(false);  // between rides, and on the screens after them, nobody rides
}

void SaveVideoButton::OnSave() {
  // Keeps the button away for the rest of this scene, even if the state returns to Idle.
  saved_ = true;
  RideFilm::FilmRideWhenKept();
}

void RideFilm::ResetForTests() {
  F() = FilmJob{};
}

}  // namespace kelpa
