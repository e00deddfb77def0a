#pragma once
// The game's content as the tests share it: one per test program, so the data files are read and
// the clips made once however many tests register the game's scenes.

#include <memory>

#include "content/game_content.h"

namespace kelpa::test {

inline const std::shared_ptr<GameContent>& SharedGameContent() {
  static const std::shared_ptr<GameContent> content = std::make_shared<GameContent>();
  return content;
}

}  // namespace kelpa::test
