#pragma once
// The heat fixture plus a data folder of its own (the five best go to the stored preferences), a
// roster manager with a player and an opponent, and a ride scene "ScoreRide" holding the objects
// the score board looks up: the two heat boards with their labels, difference panels and bibs, the
// score attack board with "TotalScore", "TimeAndRound", the big score label and the heat Timer.
//
// Nothing in the scene calls Restart: a test calls it where the surfer set-up would.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "competition/big_score.h"
#include "competition/score_manager.h"
#include "competition/surfers_manager.h"
#include "competition/timer_fixture.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/prefs.h"
#include "platform/ui/ui_sprite.h"

namespace kelpa::test {

class ScoreTest : public HeatTest {
 protected:
  // Scene layout: the player's board above the opponent's, each with its difference panel shown.
  static constexpr float kPlayerBoardY = 300;
  static constexpr float kOpponentBoardY = 240;
  static constexpr float kDiffX = 150;    // the panels' x as the scene holds them (shown)
  static constexpr int kDiffWidth = 200;  // the player's panel sprite
  static constexpr float kHiddenX = kDiffX - kDiffWidth;
  static constexpr float kBigScoreX = 800;
  static constexpr int kOpponentAvg = 700;

  void SetUp() override {
    HeatTest::SetUp();
    env.UseDataFolder("kelpa_score");
    Engine::RegisterScene("ScoreRide", [] { BuildRide(); });
  }

  static void BuildRide() {
    AddTagged<SoundManager>("SoundManager")
        ->SetClips(SilentClips("bgm", kTracks, 0.05f), SilentClips("se", kEffects, 0.05f));
    GameObject* attack = GameObject::Create("ScoreBoard");
    AddLabel("TotalScore", attack);
    BuildHeatBoard("ScoreBoardPlayer", kPlayerBoardY, "KAITO");
    BuildHeatBoard("ScoreBoardOpponent", kOpponentBoardY, "NILS");
    GameObject::Create("TimeAndRound");
    GameObject* big = GameObject::Create("BigScore");
    big->transform.localPosition = Vec3(kBigScoreX, 100, 5);
    big->AddComponent<UILabel>();
    big->AddComponent<BigScore>();
    AddTagged<Timer>("Timer");
    AddTagged<ScoreManager>("ScoreManager");
  }

  static void BuildHeatBoard(const std::string& name, float y, const std::string& sceneName) {
    GameObject* board = GameObject::Create(name);
    board->transform.localPosition = Vec3(-500, y, 0);
    AddLabel("Name", board)->text = sceneName;
    for (const char* child : {"ScoreTotal", "Score1st", "Score2nd"}) AddLabel(child, board);
    GameObject* panel = GameObject::Create("DiffBG", &board->transform);
    panel->transform.localPosition = Vec3(kDiffX, 0, 0);
    panel->AddComponent<UISprite>()->width = kDiffWidth;
    AddLabel("ScoreDiff", panel)->text = "(scene)";
    GameObject::Create("bib", &board->transform)->AddComponent<UISprite>();
  }

  static UILabel* AddLabel(const std::string& name, GameObject* parent) {
    return GameObject::Create(name, &parent->transform)->AddComponent<UILabel>();
  }

  // The roster manager of the run, with the player (index 0) and the opponent (index 1).
  void MakeRoster() {
    auto* roster = AddTagged<SurfersManager>("SurfersManager");
    engine.RunFrame();
    Surfers player, opponent;
    player.name = "RUBEN";
    player.index = 0;
    opponent.name = "TAVI";
    opponent.index = 1;
    opponent.avgScore = kOpponentAvg;
    roster->data = {player, opponent};
    roster->playerIndex = 0;
    roster->opponentIndex = 1;
  }

  // (Re)loads the ride scene and runs its first frame. One frame first lets the tweens the last
  // call added start: a load right after adding components outside a frame is not what the game does.
  void LoadScoreRide() {
    engine.RunFrame();
    EXPECT_TRUE(engine.LoadSceneNow("ScoreRide"));
    engine.RunFrame();
  }

  // LoadScoreRide, then the board starts as the surfer set-up starts it.
  ScoreManager* StartRide() {
    LoadScoreRide();
    ScoreManager* score = ScoreManager::Instance();
    score->Restart();
    return score;
  }

  static std::string Text(const std::string& path) {
    GameObject* obj = GameObject::Find(path);
    return obj ? obj->GetComponent<UILabel>()->text : "(none)";
  }
  static Vec3 Pos(const std::string& path) {
    GameObject* obj = GameObject::Find(path);
    return obj ? obj->transform.localPosition : Vec3(-99999);
  }
  static bool Active(const std::string& name) {
    Engine* e = Engine::Current();
    for (GameObject* o : e->Objects()) {
      if (!o->IsDestroyed() && o->name == name) return o->ActiveInHierarchy();
    }
    return false;
  }
};

}  // namespace kelpa::test
