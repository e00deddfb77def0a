#pragma once
// The launch screen's logos: the product logo `tideway` stays hidden while the maker's logo
// animation plays, and shows when that animation ends (MakoEnd, called by the animation).

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace kelpa {

class Splash : public ComponentT<Splash> {
 public:
  Ref<GameObject> tideway;  // "UI Root (3D)"

  // Scene start: hides `tideway`, so it never shows before the maker's logo has played.
  void Start() override;
  // The end of the maker's logo animation: shows `tideway`.
  void MakoEnd();
};

}  // namespace kelpa
