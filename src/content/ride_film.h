#pragma once
// A video of a kept ride made after the fact: the game's own executable runs headless in the
// background (`kelpa --headless --replay RIDE.replay --record OUT.mp4 --seconds T --size WxH`, its
// own data folder <data>/replays/film) while the player goes on, printing its progress, which
// the ride screen shows; its end is announced in a dialog once no ride is under way. One film at
// a time; the file goes to <data>/videos like a recording.

#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace kelpa {

class UILabel;

class RideFilm {
 public:
  enum class State { Idle, Waiting, Making };

  // Films the ride under way as soon as it is kept (at its scene's end): the after-ride button.
  static void FilmRideWhenKept();
  // Films the last kept ride now (the pause menu of the next ride).
  static bool FilmLastRide();
  // Starts the film of a kept ride; false (and a dialog) when it cannot start.
  static bool Film(const std::string& replayPath);

  // Once a frame on the main thread: the child's progress and end.
  static void Poll();
  // Waits for a film being made and reports its end in the log (the end of a headless run, whose
  // fast clock would otherwise end it first).
  static void WaitUntilDone();
  // The ride scene says whether a ride is under way (the end waits for one to end to be told).
  static void SetRiding(bool riding);

  static State state();
  static int Progress();                  // 0..100 while making
  static const std::string& LastVideo();  // the last film finished
  static void ResetForTests();

  // Hooked by RideReplays when a ride has been written.
  static void RideKept(const std::string& replayPath);
};

// On the ride screen's "SaveVideo": its button "BtnSaveVideo" comes up with the ride's score (the
// after-ride view) and films the ride once it is kept; its label "VideoProgress" shows a film
// being made. The ride counts as under way until the score shows. Per frame, presentation clock.
class SaveVideoButton : public ComponentT<SaveVideoButton> {
 public:
  static constexpr const char* kSaveKey = "ride_save_video";
  static constexpr const char* kMakingKey = "ride_video_making";

  GameObject* button = nullptr;
  UILabel* progress = nullptr;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnSave();

 private:
  UILabel* bigScore_ = nullptr;
  bool saved_ = false;
};

}  // namespace kelpa
