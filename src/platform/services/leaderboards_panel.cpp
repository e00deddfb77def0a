/*
 * Keeps eight row widgets and rebinds them to the boards of the current page. Open copies the
 * registered board names, Build makes the rows and the pager, and ShowPage, run once at first and
 * then by the pager, sets the titles and asks for the player's best on each visible board. Answers
 * come later and are matched to their row by board name.
 */
#include "platform/services/leaderboards_panel.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/services/game_services.h"
#include "platform/services/leaderboard_panel.h"
#include "platform/services/services_texts.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"

namespace kelpa {
namespace {

constexpr int kWidth = 900;
constexpr int kHeight = 660;
constexpr float kFirstRowY = 198;
constexpr float kRowPitch = 62;
constexpr Vec2 kRowSize{800, 56};
constexpr float kPagerY = -292;
constexpr float kBestY = 8;  // the best sits above the rank

}  // namespace

LeaderboardsPanel* LeaderboardsPanel::Open() {
  if (ServicesPanel* open = ServicesPanel::FindOpen(kObjectName)) {
    return open->gameObject()->GetComponent<LeaderboardsPanel>();
  }
  ServicesPanel::Options options;
  options.name = kObjectName;
  options.width = kWidth;
  options.height = kHeight;
  options.titleKey = "gs_leaderboards";
  ServicesPanel* panel = ServicesPanel::Create(options);
  auto* self = panel->gameObject()->AddComponent<LeaderboardsPanel>();
  // Taken once, before Build, which needs the count for the pages; boards registered later don't
  // appear until the panel is opened anew.
  self->boards_ = GameServices::Instance().Leaderboards();
  self->Build(*panel);
  return self;
}

void LeaderboardsPanel::Build(ServicesPanel& panel) {
  depth_ = panel.depth;
  GameObject* list = GameObject::Create("Rows", &panel.body->transform);
  for (int i = 0; i < kRowsPerPage; ++i) {
    Row row;
    UIButton* button = PanelButton(
        list, "Row" + std::to_string(i + 1), {0, kFirstRowY - i * kRowPitch}, kRowSize,
        i % 2 ? Color{0.2f, 0.3f, 0.5f, 1} : Color{0.17f, 0.26f, 0.45f, 1}, "", "", depth_ + 2, {});
    row.object = button->gameObject();
    // The caption PanelButton made is the board's title, on the left.
    row.title = row.object->GetComponentInChildren<UILabel>();
    row.title->alignment = UIAlignment::Left;
    row.title->pivot = UIPivot::Left;
    row.title->transform().localPosition = Vec3(-kRowSize.x / 2 + 28, 0, 0);
    row.title->width = 420;
    row.title->fontSize = 26;
    // The player's best on the right, their rank small under it.
    row.best = PanelLabel(row.object, "Best", {316, kBestY}, 260, 26, panel_style::kGold, depth_ + 3,
                          UIAlignment::Right);
    row.best->bold = true;
    row.rank = PanelLabel(row.object, "Rank", {316, -15}, 200, 17, panel_style::kDimText, depth_ + 3,
                          UIAlignment::Right);
    PanelSprite(row.object, "Arrow", {kRowSize.x / 2 - 40, 0}, {34, 34}, "arrow_right", Color::White(),
                depth_ + 3);
    // i is the row's place on the page, so the board is worked out at the tap: page 1, row 3 gives
    // 1 * 8 + 3 = 11, the twelfth board.
    button->onClick.Add([this, i] {
      const size_t index = static_cast<size_t>(pager_->page() * kRowsPerPage + i);
      if (index < boards_.size()) LeaderboardPanel::Open(boards_[index]);
    });
    rows_.push_back(row);
  }
  pager_->Build(panel.body, kPagerY, depth_ + 2, [this] { ShowPage(); });
  // Rounds up: 8 boards give 15 / 8 = 1 page, 9 give 16 / 8 = 2, and none gives 0.
  pager_->SetPages((static_cast<int>(boards_.size()) + kRowsPerPage - 1) / kRowsPerPage);
  ShowPage();
}

void LeaderboardsPanel::ShowPage() {
  Ref<LeaderboardsPanel> self(this);
  for (size_t i = 0; i < rows_.size(); ++i) {
    Row& row = rows_[i];
    const size_t index = static_cast<size_t>(pager_->page() * kRowsPerPage) + i;
    // Rows past the last board are hidden; with 10 boards, page 1 keeps two.
    row.object->SetActive(index < boards_.size());
    if (index >= boards_.size()) continue;
    const std::string& board = boards_[index];
    row.title->text = ServiceTitle(board);
    // A dash in the middle of the row until (and unless) the player's best comes.
    row.best->text = "–";
    row.best->transform().localPosition.y = 0;
    row.rank->text.clear();
    // One request per visible row, each time a page is shown; scores aren't kept between pages.
    GameServices::Instance().LoadPlayerScore(
        board, GameServices::Scope::AllTime,
        [self, i, board](bool ok, const std::optional<GameServices::Entry>& entry) {
          LeaderboardsPanel* p = self.Get();
          if (!p || p->IsDestroyed() || !ok || i >= p->rows_.size()) return;
          // The page may have turned since the request.
          const size_t now = static_cast<size_t>(p->pager_->page() * kRowsPerPage) + i;
          // Turning from page 0 to 1 puts board 8 in row 0, so a late answer for board 0 is
          // dropped. No entry means no score, and the dash stays.
          if (now >= p->boards_.size() || p->boards_[now] != board || !entry) return;
          p->rows_[i].best->text = FormatScore(entry->value);
          p->rows_[i].best->transform().localPosition.y = kBestY;
          p->rows_[i].rank->text = "#" + std::to_string(entry->rank);
        });
  }
}

}  // namespace kelpa
