#pragma once
// What the player is told when the tour could not be saved: a dialog saying that the slot keeps
// its last save. `then` runs once the player has closed it.

#include <functional>

namespace kelpa {

void ShowSaveFailed(std::function<void()> then);

}  // namespace kelpa
