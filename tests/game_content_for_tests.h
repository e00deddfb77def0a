#pragma once
// The game's content as the tests share it: one per test program, so the data files are read and
// the clips made once however many tests of a program register the game's scenes.

#include <memory>

#include "content/game_content.h"

namespace kelpa::test {

// Its music is silent, as in a headless run of the game: every test process would otherwise make
// the whole soundtrack again (the clips have tests of their own).
inline const std::shared_ptr<GameContent>& SharedGameContent() {
  static const std::shared_ptr<GameContent> content = [] {
    auto c = std::make_shared<GameContent>();
    c->silentMusic = true;
    return c;
  }();
  return content;
}

}  // namespace kelpa::test
