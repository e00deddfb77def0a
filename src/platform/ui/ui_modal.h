#pragma once
// Marks an object as a modal layer (a dialog, a services screen): while it is active, pointers,
// keys and pads reach only the buttons and sliders below it in the hierarchy. A tap outside them
// lands nowhere, the ride keys find no ride button and the menu focus stays inside. With several
// open, the one created last is on top and the only one that takes input.

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace kelpa {

class UIButton;

class UIModal : public ComponentT<UIModal> {
 public:
  // Takes Esc and the pad's East button; unset: a button of the layer named with "Back".
  Ref<UIButton> backButton;

  // The active modal on top, null when none is open.
  static UIModal* Top();
  // True when `c` may take input now: no modal is open or `c` lies inside the top one.
  static bool Admits(const Component* c);
  // Admits against a known top (hit tests walk many buttons against one top).
  static bool Admits(const UIModal* top, const Component* c);
};

}  // namespace kelpa
