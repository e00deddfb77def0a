#pragma once
// The services' screen of one leaderboard: scope tabs (all time, this week), the top entries with
// rank, name and value, best first, and the signed-in player's own row highlighted (pinned under
// the list when they rank below it). Scores are asked for when it opens and when a tab changes;
// the rows fill when the answer comes.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/services/game_services.h"

namespace kelpa {

class UIButton;
class UILabel;
class UISprite;
class ServicesPanel;

class LeaderboardPanel : public ComponentT<LeaderboardPanel> {
 public:
  static constexpr const char* kObjectName = "Leaderboard";

  // Opens over the current screen (the one already open for this board stays).
  static LeaderboardPanel* Open(const std::string& board);

  void SetScope(GameServices::Scope scope);
  GameServices::Scope scope() const { return scope_; }
  const std::string& board() const { return board_; }

 private:
  struct Row {
    GameObject* object = nullptr;
    UISprite* background = nullptr;
    UISprite* medal = nullptr;
    UILabel* rank = nullptr;
    UILabel* name = nullptr;
    UILabel* value = nullptr;
  };

  void Build(ServicesPanel& panel);
  Row MakeRow(GameObject* parent, const std::string& name, float y, int index);
  void Load();
  void Show(const GameServices::Scores& scores);
  static void Fill(Row& row, const GameServices::Entry& entry, bool player, int index);

  std::string board_;
  GameServices::Scope scope_ = GameServices::Scope::AllTime;
  int request_ = 0;  // answers to an older request (a tab since changed) are dropped
  int depth_ = 0;
  std::vector<Row> rows_;
  Row playerRow_;
  UILabel* status_ = nullptr;
  UISprite* tabSelected_[2] = {nullptr, nullptr};
  UILabel* tabLabel_[2] = {nullptr, nullptr};
};

}  // namespace kelpa
