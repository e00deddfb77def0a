#pragma once
// The damage gauge of the ride screen (on "DamageGauge"): a bar of the damage of the board in use
// and a label with the boards in stock. Wipe-outs and failed take-offs add damage here; at 100 % the
// board breaks, "BrokenBoardMessage" shows and in the world tour one board leaves the stock (the
// slot's own boards first, then the reserve shared by all slots). Outside the tour boards still
// break on screen but the stock never changes and the label reads "--".

#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace kelpa {

class UILabel;
class UIProgressBar;

class BoardDamage : public ComponentT<BoardDamage> {
 public:
  // Damage below this never breaks a board in one accident: it stops at kAlmostBroken.
  static constexpr float kSafeDamage = 0.7f;
  static constexpr float kAlmostBroken = 0.99f;

  Ref<UIProgressBar> bar;              // its progress bar
  Ref<UILabel> label;                  // the first label among its children
  Ref<GameObject> brokenBoardMessage;  // "BrokenBoardMessage"

  // One damaging accident. The surfer code, seeing Global::boardDamage at 1 or more afterwards,
  // calls ResetDamage and then BreakBoard.
  void AddDamage(float damage);
  // A fresh board: no damage, the bar empty.
  void ResetDamage();
  // A fresh board after the stock changed outside a ride (a rewarded advert).
  void SetBoardsNum();
  // Recomputes Global::boardLeft and gives it as two digits: "02", "00", "12".
  static std::string GetStockString();

  // Scene start: finds the bar, the label and the message; shows the stock and the damage.
  void Start() override;

 private:
  void ShowStock();
};

}  // namespace kelpa
