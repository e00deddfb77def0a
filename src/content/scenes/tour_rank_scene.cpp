/*
 * Lays out the season's standings as a fixed tree of labels and sprites, leaving the row texts
 * empty for the TourRank component. The build goes from back to front: managers, root, backdrop
 * and titles, then the table with its two heads and rows, the empty state and the back button. The
 * helpers share the column constants, so a head stays in line with the cells under it. The
 * component is created before the back button because the button's callback captures a pointer to
 * it.
 */
#include "content/scenes/tour_rank_scene.h"

#include <string>

#include "content/scenes/menu_kit.h"
#include "content/scenes/ride_managers.h"
#include "content/scenes/ui_build.h"
#include "frontend/tour_rank.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"

namespace kelpa {
namespace {

constexpr int kRowsPerColumn = TourRank::kRows / 2;
constexpr int kRowWidth = 560;
constexpr int kRowHeight = 44;
// Half the distance between the column centres. Rows 560 wide at -292 and 292 span -572 to -12 and
// 12 to 572, which leaves a gap of 24 in the middle.
constexpr float kColumnX = 292;
constexpr float kTopRowY = 162;
constexpr float kRowStep = 50;

// Where each column's text starts or ends, from the row's centre.
constexpr float kPlaceX = -246;
constexpr float kNameX = -210;
constexpr float kCountryX = 40;
// The right edge of the points, 18 inside the row's own right edge at 280.
constexpr float kPointsRight = 262;

UILabel* LeftLabel(const std::string& name, GameObject* parent, float x, const std::string& key, int size,
                   int width) {
  // A left-aligned label starts at its centre less half its width.
  return MakeMenuLabel(name, parent, {x + width / 2.0f, 0}, key, size, width, UIAlignment::Left);
}

UILabel* RightLabel(const std::string& name, GameObject* parent, float right, const std::string& key,
                    int size, int width) {
  // The mirror of LeftLabel: the points, 120 wide with their right edge at 262, get their centre
  // at 202.
  return MakeMenuLabel(name, parent, {right - width / 2.0f, 0}, key, size, width, UIAlignment::Right);
}

// The sign of x picks the name: -292 makes "Heads1" and 292 makes "Heads2". An x of zero would
// count as the first column.
void MakeColumnHeads(GameObject* rows, float x) {
  GameObject* head = MakeObject("Heads" + std::to_string(x > 0 ? 2 : 1), rows, {x, kTopRowY + 42});
  for (UILabel* l : {MakeMenuLabel("Place", head, {kPlaceX, 0}, "rank_place", 16, 60),
                     LeftLabel("Name", head, kNameX, "rank_name", 16, 220),
                     LeftLabel("Country", head, kCountryX, "rank_country", 16, 160),
                     RightLabel("Points", head, kPointsRight, "rank_points", 16, 120)}) {
    l->color = MenuLook::kTextDim;
    l->bold = true;
  }
}

// "Row<n>": the place in a badge, name, country and points; "Mark" lights the player's row.
void MakeRow(GameObject* rows, int n) {
  const int column = (n - 1) / kRowsPerColumn, line = (n - 1) % kRowsPerColumn;
  GameObject* row = MakeObject("Row" + std::to_string(n), rows,
                               {(column == 0 ? -1.0f : 1.0f) * kColumnX, kTopRowY - kRowStep * line});
  MakeSprite("Base", row, {0, 0}, kRowWidth, kRowHeight, "card", Color{0.12f, 0.30f, 0.46f, 0.45f}, 3);
  GameObject* mark =
      MakeSprite("Mark", row, {0, 0}, kRowWidth, kRowHeight, "card", Color{0.10f, 0.52f, 0.72f, 0.95f}, 4)
          ->gameObject();
  // The rim and the second badge hang from the mark, so switching the mark's object switches them
  // too. Depth 7 puts this badge over the row's ordinary one at 6.
  MakeSprite("Rim", mark, {0, 0}, kRowWidth, kRowHeight, "ring", MenuLook::kGold, 5);
  MakeSprite("Badge", mark, {kPlaceX, 0}, 34, 34, "circle", MenuLook::kPrimary, 7);

  // The podium's places on gold, the others on the sea's blue.
  const Color badge = n <= 3 ? MenuLook::kGold : Color{0.16f, 0.42f, 0.62f, 1};
  MakeSprite("Badge", row, {kPlaceX, 0}, 34, 34, "circle", badge, 6);
  UILabel* place = MakeMenuLabel("Place", row, {kPlaceX, 1}, "", 18, 40);
  place->bold = true;
  place->color = n <= 3 ? Color{0.25f, 0.16f, 0.02f, 1} : MenuLook::kText;
  place->shadowColor = Color::Clear();
  LeftLabel("Name", row, kNameX, "", 21, 240)->bold = true;
  UILabel* country = LeftLabel("Country", row, kCountryX, "", 18, 160);
  country->color = MenuLook::kTextDim;
  RightLabel("Points", row, kPointsRight, "", 21, 120)->bold = true;
}

void MakeEmptyState(GameObject* root) {
  // The panel's object is the parent of everything below, so the whole state can be shown or
  // hidden through "Empty" alone. The positions that follow count from the panel's centre.
  UISprite* panel = MakeMenuPanel("Empty", root, {0, -10}, {760, 320}, 2);
  GameObject* empty = panel->gameObject();
  MakeSprite("Glow", empty, {0, 70}, 200, 200, "glow", MenuLook::kGold.WithAlpha(0.3f), 3);
  MakeSprite("Star", empty, {0, 70}, 110, 110, "star", MenuLook::kGold, 4);
  MakeMenuLabel("Heading", empty, {0, -36}, "rank_empty", 34, 700);
  UILabel* hint = MakeMenuLabel("Hint", empty, {0, -96}, "rank_empty_hint", 21, 700);
  hint->color = MenuLook::kTextDim;
  hint->height = 64;
}

}  // namespace

void BuildTourRankScene(GameContent& content) {
  BuildMenuManagers(content);

  GameObject* root = MakeMenuRoot();
  auto* rank = GameObject::Create("TourRank")->AddComponent<TourRank>();
  MakeMenuBackdrop(root);
  MakeMenuTitle(root, "rank_title");
  UILabel* heading = MakeMenuLabel("Heading", root, {0, 0}, "", 22, 1000);
  heading->anchor = UIAnchor::Top;
  // Held 112 below the top edge of the visible area, whatever the window's height.
  heading->anchorOffset = Vec2(0, -112);
  heading->color = MenuLook::kGold;
  heading->bold = true;

  GameObject* rows = MakeObject("Rows", root, {0, -20});
  // The eight row centres run from 162 to -188, so their middle is 3.5 steps below the first. The
  // extra 20 upwards and 70 in height make room for the heads at 204: the panel spans 242 to -228.
  // The 3.5 and 8 are written for eight rows a column and must change with kRowsPerColumn.
  MakeMenuPanel("Table", rows, {0, kTopRowY - 3.5f * kRowStep + 20}, {2 * kRowWidth + 64, 8 * kRowStep + 70},
                1);
  MakeColumnHeads(rows, -kColumnX);
  MakeColumnHeads(rows, kColumnX);
  for (int n = 1; n <= TourRank::kRows; ++n) MakeRow(rows, n);
  MakeEmptyState(root);

  MakeBackButton(root, [rank] { rank->OnBack(); });
}

void RegisterTourRankScene(const std::shared_ptr<GameContent>& content) {
  // The lambda holds its own shared pointer, so the content stays alive for as long as the scene
  // is registered.
  Engine::RegisterScene("TourRank", [content] { BuildTourRankScene(*content); });
}

}  // namespace kelpa
