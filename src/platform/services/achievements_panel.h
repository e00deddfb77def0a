#pragma once
// The services' screen of the achievements: every registered achievement with its progress in
// percent, unlocked ones marked in gold, in two columns a page at a time, and how many are
// unlocked of all.

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/services/game_services.h"
#include "platform/services/services_panel.h"

namespace kelpa {

class UILabel;
class UISprite;

class AchievementsPanel : public ComponentT<AchievementsPanel> {
 public:
  static constexpr const char* kObjectName = "Achievements";
  static constexpr int kRows = 7;
  static constexpr int kPerPage = 2 * kRows;

  // Opens over the current screen (an open one stays).
  static AchievementsPanel* Open();

 private:
  struct Card {
    GameObject* object = nullptr;
    UISprite* face = nullptr;
    UISprite* badge = nullptr;
    UILabel* star = nullptr;
    UILabel* name = nullptr;
    UISprite* fill = nullptr;
    UILabel* percent = nullptr;
  };

  void Build(ServicesPanel& panel);
  void Show(bool ok, const std::vector<GameServices::Achievement>& list);
  void ShowPage();

  std::vector<GameServices::Achievement> list_;
  std::vector<Card> cards_;
  UILabel* summary_ = nullptr;
  UISprite* summaryFill_ = nullptr;
  UILabel* status_ = nullptr;
  std::shared_ptr<PanelPager> pager_ = std::make_shared<PanelPager>();
  int depth_ = 0;
};

}  // namespace kelpa
