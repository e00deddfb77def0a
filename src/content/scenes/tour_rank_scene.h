#pragma once
#include <memory>

namespace kelpa {

class GameContent;

// The standings screen "TourRank": "Heading", the sixteen rows "Rows/Row1".."Rows/Row16" in two
// columns, the empty state "Empty" and "BtnBack", driven by a TourRank component.
void BuildTourRankScene(GameContent& content);
void RegisterTourRankScene(const std::shared_ptr<GameContent>& content);

}  // namespace kelpa
