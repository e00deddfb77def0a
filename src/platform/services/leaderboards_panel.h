#pragma once
// The services' screen of all leaderboards: one row per registered board with the player's
// all-time best and rank on it, a page at a time; a row opens that board's screen over this one.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/services/services_panel.h"

namespace kelpa {

class UILabel;

class LeaderboardsPanel : public ComponentT<LeaderboardsPanel> {
 public:
  static constexpr const char* kObjectName = "Leaderboards";
  static constexpr int kRowsPerPage = 8;

  // Opens over the current screen (an open one stays).
  static LeaderboardsPanel* Open();

 private:
  struct Row {
    GameObject* object = nullptr;
    UILabel* title = nullptr;
    UILabel* best = nullptr;
    UILabel* rank = nullptr;
  };

  void Build(ServicesPanel& panel);
  void ShowPage();

  std::vector<std::string> boards_;
  std::vector<Row> rows_;
  // A member the pager's buttons point into, so it must not move: held apart from the component.
  std::shared_ptr<PanelPager> pager_ = std::make_shared<PanelPager>();
  int depth_ = 0;
};

}  // namespace kelpa
