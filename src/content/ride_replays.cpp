/*
 * Keeps each ride as a pair of files, its buttons and the state it started from, and can put such
 * a state back so that the ride can be played again. BeginRide writes the previous ride through
 * Flush, restores a start given to PlayFrom, then notes the new start in `pending`.
 * RideReplayWatch puts the surfer in place and reports the score each frame. Flush writes the
 * pair, prunes old rides and tells RideFilm. BeginRide has to run before the scene builds
 * anything, since it records the random state and which managers exist already.
 */
#include "content/ride_replays.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "competition/score_manager.h"
#include "competition/surfers_manager.h"
#include "content/ride_film.h"
#include "content/scenes/ride_managers.h"
#include "frame/global.h"
#include "frame/stored_keys.h"
#include "input/input_recorder.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/file_io.h"
#include "surfer/player_physic.h"

namespace kelpa {
namespace {

// A ride that has begun but is not on disk yet; `score` is the highest reported so far.
struct Pending {
  RideReplays::Start start;
  int score = 0;
};

bool keeping = false;
std::optional<Pending> pending;          // the ride under way
std::optional<RideReplays::Start> play;  // a kept ride to play from at the next ride scene
std::optional<int> playSurfer;           // its surfer, put in place when the scene starts
std::optional<int> rideAs;               // --surfer: every ride's surfer
std::string lastWritten;
int written = 0;

// Local time with the largest unit first, so that sorting the file names as text sorts them by
// time. ReadKept relies on this.
std::string Stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return stamp;
}

// LoadStart looks these keys up by name and rejects a file that lacks one it needs, so the two
// must change together. Here `score` and `best` serve ReadKept only.
nlohmann::json ToJson(const RideReplays::Start& s, int score, bool best) {
  nlohmann::json j = nlohmann::json::object();
  j["scene"] = s.scene;
  // As text: JSON numbers lose 64-bit integers in many readers.
  nlohmann::json random = nlohmann::json::array();
  // Four state words and then the seed: the five strings LoadStart expects, in its order.
  for (const uint64_t word : s.random.s) random.push_back(std::to_string(word));
  random.push_back(std::to_string(s.random.seed));
  j["random"] = random;
  j["gameMode"] = s.gameMode;
  j["mirror"] = s.mirror;
  j["surfer"] = s.surfer;
  j["firstCall"] = s.firstCall;
  j["managers"] = s.managers;
  nlohmann::json g = nlohmann::json::object();
  g["roundNo"] = s.roundNo;
  g["lowLevel"] = s.lowLevel;
  g["practice"] = s.practice;
  g["showPractice"] = s.showPractice;
  g["boardDamage"] = s.boardDamage;
  g["powerMax"] = s.powerMax;
  g["brokeLastTime"] = s.brokeLastTime;
  g["NotRookie"] = s.notRookie;
  g["TeahupooWon"] = s.teahupooWon;
  j["globals"] = g;
  j["score"] = score;
  j["best"] = best;
  return j;
}

struct Kept {
  std::filesystem::path json;
  std::string scene;
  int score = 0;
  bool best = false;
};

// Finds rides by their .json files; a folder that does not exist gives an empty list. A file that
// does not parse stays in the list with score 0 and not as a best, so that Prune can still remove
// it.
std::vector<Kept> ReadKept(const std::string& folder) {
  std::vector<Kept> kept;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    Kept k{entry.path()};
    if (j.is_object()) {
      k.scene = j.value("scene", "");
      k.score = j.value("score", 0);
      k.best = j.value("best", false);
    }
    kept.push_back(std::move(k));
  }
  // The names begin with the time: oldest first.
  std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.json < b.json; });
  return kept;
}

// Every ride but the last kKeepLast and the personal bests goes.
void Prune(const std::vector<Kept>& kept) {
  int recent = 0;
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
    // Goes from the newest back: of 25 rides the newest 20 stay, and the other five go unless they
    // are bests. A best among the newest 20 takes up one of those places too.
    if (recent++ < RideReplays::kKeepLast || it->best) continue;
    std::error_code ec;
    std::filesystem::remove(it->json, ec);
    std::filesystem::path replay = it->json;
    std::filesystem::remove(replay.replace_extension(".replay"), ec);
  }
}

}  // namespace

std::string RideReplays::Folder() {
  return DataFolder::Path() + "/replays";
}

void RideReplays::SetKeeping(bool on) {
  keeping = on;
  // The ride under way is dropped unwritten, whether keeping is switched on or off.
  pending.reset();
  InputRecorder::KeepRides(on);
}

void RideReplays::BeginRide(const std::string& scene) {
  // Must come before `pending` is replaced below, or the previous ride would be lost.
  Flush();
  if (play) {
    // The generator's state has to be back before the scene draws from it. The recorded gameMode
    // is not restored: the ride is played in the mode already set.
    Random::SetState(play->random);
    Global::mirror = play->mirror;
    Global::firstCall = play->firstCall;
    Global::roundNo = play->roundNo;
    Global::lowLevel = play->lowLevel;
    Global::practice = play->practice;
    Global::showPractice = play->showPractice;
    Global::boardDamage = play->boardDamage;
    Global::powerMax = play->powerMax;
    Global::brokeLastTime = play->brokeLastTime;
    Stored::NotRookie.Set(play->notRookie);
    Stored::TeahupooWon.Set(play->teahupooWon);
    // Held for RideReplayWatch::Start, as the roster may not exist yet. The start itself is used
    // up here and serves one ride scene.
    playSurfer = play->surfer;
    play.reset();
  } else if (rideAs) {
    playSurfer = rideAs;
  }
  if (!keeping) return;
  Start start;
  start.scene = scene;
  // Read after any restoring above, so a replayed ride that is kept again records the start it was
  // given.
  start.random = Random::GetState();
  start.gameMode = Global::GameMode;
  start.mirror = Global::mirror;
  start.firstCall = Global::firstCall;
  start.roundNo = Global::roundNo;
  start.lowLevel = Global::lowLevel;
  start.practice = Global::practice;
  start.showPractice = Global::showPractice;
  start.boardDamage = Global::boardDamage;
  start.powerMax = Global::powerMax;
  start.brokeLastTime = Global::brokeLastTime;
  start.notRookie = Stored::NotRookie.Get();
  start.teahupooWon = Stored::TeahupooWon.Get();
  // This scene has not built its own managers yet, so those found here come from earlier: a roster
  // alone means "menu", a roster with a ScoreManager "ride", and no roster leaves "none".
  if (SurfersManager* roster = GameObject::FindObjectOfType<SurfersManager>()) {
    start.surfer = roster->playerIndex;
    start.managers = GameObject::FindObjectOfType<ScoreManager>() ? "ride" : "menu";
  }
  // The surfer this ride is put in place as, also in its first scene (before the roster exists).
  if (playSurfer) start.surfer = *playSurfer;
  pending = Pending{start, 0};
}

void RideReplays::NoteScore(int score) {
  // The highest value counts, so a score that drops later does not lower the ride's. Without a
  // ride under way the call does nothing.
  if (pending) pending->score = std::max(pending->score, score);
}

void RideReplays::Flush() {
  if (!pending) return;
  // Copied out and cleared before anything else, so that a second Flush, or one after an early
  // return below, does not handle the ride again.
  const Pending ride = *pending;
  pending.reset();
  ReplayFile file;
  file.scene = ride.start.scene;
  file.seed = ride.start.random.seed;
  file.rides.push_back(InputRecorder::TakeKeptRide());
  if (file.rides.back().steps == 0) return;  // left before the first step: nothing to film

  const std::string folder = Folder();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // Listed before the new files are written, so that the ride is not compared with itself.
  const std::vector<Kept> kept = ReadKept(folder);
  int bestBefore = 0;
  for (const Kept& k : kept)
    if (k.scene == ride.start.scene) bestBefore = std::max(bestBefore, k.score);
  // It has to beat the old best: with 900 and 1200 kept for this scene, 1200 is no best and 1201
  // is. A scene's first kept ride needs more than 0.
  const bool best = ride.score > bestBefore;
  // The counter tells apart rides that this run keeps within the same second.
  const std::string base = folder + "/ride-" + Stamp() + "-" + std::to_string(++written);
  if (!WriteFileAtomic(base + ".replay", file.Serialize()) ||
      !WriteFileAtomic(base + ".json", ToJson(ride.start, ride.score, best).dump(2) + "\n")) {
    Log::Warning("the ride could not be kept in " + folder + " (see the line above)");
    return;
  }
  lastWritten = base + ".replay";
  std::vector<Kept> now = kept;
  now.push_back(Kept{base + ".json", ride.start.scene, ride.score, best});
  Prune(now);
  // Comes last, when both files are on disk, because a film that was waiting for this ride starts
  // from here.
  RideFilm::RideKept(lastWritten);
}

// After false, `start` may be partly filled and must not be used.
bool RideReplays::LoadStart(const std::string& replayPath, Start* start, std::string* error) {
  std::filesystem::path json = replayPath;
  json.replace_extension(".json");
  std::error_code ec;
  if (!std::filesystem::exists(json, ec)) return false;
  std::ifstream in(json);
  // Parsing does not throw here. A broken file fails at the first at() inside the try, which puts
  // the reason in `error`.
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  try {
    const auto& random = j.at("random");
    if (!random.is_array() || random.size() != 5) throw std::runtime_error("random needs 5 words");
    for (size_t i = 0; i < 4; ++i) start->random.s[i] = std::stoull(random[i].get<std::string>());
    start->random.seed = std::stoull(random[4].get<std::string>());
    start->scene = j.at("scene").get<std::string>();
    start->gameMode = j.at("gameMode").get<int>();
    start->mirror = j.at("mirror").get<bool>();
    start->surfer = j.at("surfer").get<int>();
    start->firstCall = j.at("firstCall").get<bool>();
    start->managers = j.at("managers").get<std::string>();
    const auto& g = j.at("globals");
    start->roundNo = g.at("roundNo").get<int>();
    start->lowLevel = g.at("lowLevel").get<int>();
    start->practice = g.at("practice").get<int>();
    start->showPractice = g.at("showPractice").get<int>();
    start->boardDamage = g.at("boardDamage").get<float>();
    start->powerMax = g.at("powerMax").get<float>();
    start->brokeLastTime = g.at("brokeLastTime").get<bool>();
    start->notRookie = g.at("NotRookie").get<int>();
    start->teahupooWon = g.at("TeahupooWon").get<int>();
    if (start->managers != "none" && start->managers != "menu" && start->managers != "ride")
      throw std::runtime_error("managers is none, menu or ride, not " + start->managers);
  } catch (const std::exception& e) {
    *error = "replay " + json.string() + ": " + e.what();
    return false;
  }
  return true;
}

void RideReplays::MakeManagersOf(const Start& start, GameContent& content) {
  if (start.managers != "none") BuildLongLivedManagers(content, start.managers == "ride");
}

void RideReplays::RideAs(int surfer) {
  rideAs = surfer;
}

void RideReplays::PlayFrom(const Start& start) {
  play = start;
}

const std::string& RideReplays::LastWritten() {
  return lastWritten;
}

void RideReplayWatch::Start() {
  if (!playSurfer) return;
  if (SurfersManager* roster = SurfersManager::Instance()) roster->setPlayer(*playSurfer);
  // Used up, so that a later ride without a request of its own keeps the roster's player.
  playSurfer.reset();
}

void RideReplayWatch::Update() {
  // Looked up each frame until the player is found, then remembered.
  if (!surfer_) {
    GameObject* player = GameObject::Find("Player");
    surfer_ = player ? player->GetComponent<PlayerPhysic>() : nullptr;
  }
  if (surfer_) RideReplays::NoteScore(surfer_->myScore);
}

}  // namespace kelpa
