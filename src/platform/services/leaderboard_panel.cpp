/*
 * Builds one board's score table once and then refills it. Open creates the panel, Build makes
 * hidden rows, and Load blanks them, shows the loading text and asks GameServices for ten entries
 * from rank 1. The answer comes back to Show, which fills the rows or leaves a status line. A tab
 * goes through SetScope to Load again, and request_ ties each answer to the latest question.
 */
#include "platform/services/leaderboard_panel.h"

#include "platform/core/game_object.h"
#include "platform/services/services_panel.h"
#include "platform/services/services_texts.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"

namespace kelpa {
namespace {

// Design pixels of the panel (900 x 660, centred): title bar on top, then the tabs, the column
// heads, ten rows and the player's own row below a gap.
constexpr int kWidth = 900;
constexpr int kHeight = 660;
constexpr float kTabsY = 210;
constexpr float kHeadY = 160;
constexpr float kFirstRowY = 122;
constexpr float kRowPitch = 40;
constexpr float kRowHeight = 38;
constexpr float kRowWidth = kWidth - 60;
// 122 - 10 * 40 - 22 = -300. Row ten is centred at -238, so with 38-pixel rows a 24-pixel gap sets
// the pinned row apart.
constexpr float kPlayerRowY = kFirstRowY - GameServices::kTopCount * kRowPitch - 22;
constexpr float kRankX = -370;
constexpr float kNameX = -318;
constexpr float kValueX = 400;

// Gold, silver and bronze behind the first three ranks.
const Color kMedals[3] = {{1, 0.8f, 0.22f, 1}, {0.78f, 0.82f, 0.88f, 1}, {0.83f, 0.53f, 0.3f, 1}};

}  // namespace

// Panels of all boards share one object name, so finding one open isn't enough: its board is
// compared too, and a panel of another board is not reused.
LeaderboardPanel* LeaderboardPanel::Open(const std::string& board) {
  if (ServicesPanel* open = ServicesPanel::FindOpen(kObjectName)) {
    auto* existing = open->gameObject()->GetComponent<LeaderboardPanel>();
    if (existing && existing->board_ == board) return existing;
  }
  ServicesPanel::Options options;
  options.name = kObjectName;
  options.width = kWidth;
  options.height = kHeight;
  options.titleText = ServiceTitle(board);
  ServicesPanel* panel = ServicesPanel::Create(options);
  auto* self = panel->gameObject()->AddComponent<LeaderboardPanel>();
  self->board_ = board;
  // Build must come before Load, which uses the rows and the status label at once, and board_
  // before both, as the request names it.
  self->Build(*panel);
  self->Load();
  return self;
}

// Columns are placed from the row's centre, so the same x constants serve the column heads. The
// row stays hidden until Fill has something to put in it.
LeaderboardPanel::Row LeaderboardPanel::MakeRow(GameObject* parent, const std::string& name, float y,
                                                int index) {
  Row row;
  row.background = PanelSprite(parent, name, {0, y}, {kRowWidth, kRowHeight}, "panel",
                               index % 2 ? panel_style::kRowOdd : panel_style::kRowEven, depth_ + 2);
  row.object = row.background->gameObject();
  row.medal = PanelSprite(row.object, "Medal", {kRankX, 0}, {34, 34}, "circle", Color::Clear(), depth_ + 3);
  row.rank = PanelLabel(row.object, "Rank", {kRankX, 0}, 70, 24, panel_style::kText, depth_ + 4);
  row.rank->bold = true;
  row.name =
      PanelLabel(row.object, "Name", {kNameX, 0}, 440, 24, panel_style::kText, depth_ + 4, UIAlignment::Left);
  row.value = PanelLabel(row.object, "Value", {kValueX, 0}, 260, 24, panel_style::kText, depth_ + 4,
                         UIAlignment::Right);
  row.value->bold = true;
  row.object->SetActive(false);
  return row;
}

void LeaderboardPanel::Build(ServicesPanel& panel) {
  depth_ = panel.depth;
  GameObject* body = panel.body;

  const char* tabKeys[2] = {"gs_all_time", "gs_this_week"};
  const char* tabNames[2] = {"TabAllTime", "TabWeekly"};
  for (int i = 0; i < 2; ++i) {
    const GameServices::Scope scope = i == 0 ? GameServices::Scope::AllTime : GameServices::Scope::Weekly;
    const Vec2 pos(i == 0 ? -138.0f : 138.0f, kTabsY);
    UIButton* tab = PanelButton(body, tabNames[i], pos, {268, 52}, panel_style::kButtonQuiet, "", "",
                                depth_ + 1, [this, scope] { SetScope(scope); });
    // The selected look is a face of its own over the tab, so the button's press tint never fights it.
    tabSelected_[i] = PanelSprite(tab->gameObject(), "Selected", {0, 0}, {268, 52}, "button",
                                  panel_style::kButton, depth_ + 2);
    // The caption made with the button, moved to depth_ + 3 so that it stays above the selected
    // face at depth_ + 2.
    tabLabel_[i] = tab->gameObject()->GetComponentInChildren<UILabel>();
    tabLabel_[i]->key = tabKeys[i];
    tabLabel_[i]->depth = depth_ + 3;
  }

  GameObject* head = GameObject::Create("Head", &body->transform);
  head->transform.localPosition = Vec3(0, kHeadY, 0);
  struct Column {
    const char* name;
    const char* key;
    float x;
    int width;
    UIAlignment alignment;
  };
  // Not "Player": the panel stays open over a ride, whose surfer finds its object by that name.
  for (const Column& c : {Column{"RankColumn", "gs_rank", kRankX, 90, UIAlignment::Center},
                          Column{"PlayerColumn", "gs_player", kNameX, 300, UIAlignment::Left},
                          Column{"ScoreColumn", "gs_score", kValueX, 260, UIAlignment::Right}}) {
    UILabel* l =
        PanelLabel(head, c.name, {c.x, 0}, c.width, 20, panel_style::kDimText, depth_ + 2, c.alignment);
    l->key = c.key;
    l->bold = true;
  }
  PanelSprite(head, "Rule", {0, -20}, {kRowWidth, 2}, "white", {1, 1, 1, 0.15f}, depth_ + 2);

  GameObject* list = GameObject::Create("Rows", &body->transform);
  for (int i = 0; i < GameServices::kTopCount; ++i) {
    rows_.push_back(MakeRow(list, "Row" + std::to_string(i + 1), kFirstRowY - i * kRowPitch, i));
  }
  playerRow_ = MakeRow(body, "PlayerRow", kPlayerRowY, 0);
  // 122 - 4.5 * 40 = -58, halfway between the first row at 122 and the tenth at -238.
  status_ = PanelLabel(body, "Status", {0, kFirstRowY - 4.5f * kRowPitch}, 700, 28, panel_style::kDimText,
                       depth_ + 4);
  // Paints the tabs only: the scope is unchanged here, so no scores are requested. Open calls Load
  // once Build is done.
  SetScope(scope_);
}

void LeaderboardPanel::SetScope(GameServices::Scope scope) {
  const bool changed = scope != scope_;
  scope_ = scope;
  for (int i = 0; i < 2; ++i) {
    // True for tab 0 with AllTime and for tab 1 with Weekly, where both sides are false.
    const bool selected = (i == 0) == (scope == GameServices::Scope::AllTime);
    if (tabSelected_[i]) tabSelected_[i]->gameObject()->SetActive(selected);
    if (tabLabel_[i]) tabLabel_[i]->color = selected ? Color::White() : panel_style::kDimText;
  }
  if (changed) Load();
}

void LeaderboardPanel::Load() {
  // Each load takes a new number. If the all-time tab asks as 1 and the weekly tab then asks as 2,
  // answer 1 no longer equals request_ and can't overwrite the newer list.
  const int request = ++request_;
  for (Row& r : rows_) r.object->SetActive(false);
  playerRow_.object->SetActive(false);
  status_->key = "gs_loading";
  status_->Localize();
  status_->gameObject()->SetActive(true);
  // The panel may be gone before the answer comes, so the callback holds a Ref and checks it
  // instead of capturing this.
  Ref<LeaderboardPanel> self(this);
  GameServices::Instance().LoadScores(board_, scope_, 1, GameServices::kTopCount,
                                      [self, request](const GameServices::Scores& scores) {
                                        LeaderboardPanel* p = self.Get();
                                        if (p && !p->IsDestroyed() && p->request_ == request) p->Show(scores);
                                      });
}

// Sets every colour and the name's bold flag each time, since a row that showed the player or a
// medal before is used again for other entries.
void LeaderboardPanel::Fill(Row& row, const GameServices::Entry& entry, bool player, int index) {
  row.object->SetActive(true);
  row.rank->text = std::to_string(entry.rank);
  row.name->text = entry.userName;
  row.value->text = FormatScore(entry.value);
  // The entry's rank decides the medal, not its row: ranks 1 to 3 take kMedals 0 to 2, and entries
  // sharing a rank share its colour.
  const bool medal = entry.rank >= 1 && entry.rank <= 3;
  row.medal->color = medal ? kMedals[entry.rank - 1] : Color::Clear();
  row.rank->color = medal ? Color{0.1f, 0.1f, 0.16f, 1} : panel_style::kText;
  row.background->color = player      ? panel_style::kPlayerRow
                          : index % 2 ? panel_style::kRowOdd
                                      : panel_style::kRowEven;
  row.name->color = player ? panel_style::kGold : panel_style::kText;
  row.value->color = row.name->color;
  row.name->bold = player;
}

void LeaderboardPanel::Show(const GameServices::Scores& scores) {
  const std::string playerId = scores.player ? scores.player->userId : std::string();
  bool playerListed = false;
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (i >= scores.entries.size()) {
      rows_[i].object->SetActive(false);
      continue;
    }
    const GameServices::Entry& e = scores.entries[i];
    // Without the empty check, an entry with a blank id would be taken for the player when the
    // answer has no player entry.
    const bool player = !playerId.empty() && e.userId == playerId;
    playerListed = playerListed || player;
    Fill(rows_[i], e, player, static_cast<int>(i));
  }
  // Pinned only when no row above already shows the player: at rank 4 they are highlighted in the
  // list, at rank 27 they get the extra row.
  if (scores.player && !playerListed) {
    Fill(playerRow_, *scores.player, true, 0);
  } else {
    playerRow_.object->SetActive(false);
  }
  const bool empty = scores.entries.empty();
  status_->gameObject()->SetActive(empty);
  status_->key = scores.signedIn ? "gs_no_scores" : "gs_not_signed_in";
  status_->Localize();
}

}  // namespace kelpa
