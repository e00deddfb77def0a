/*
 * Builds one page of empty cards, then refills those same cards from the loaded list. Open makes
 * the frame, lets Build lay out the widgets and only then asks for the achievements, so Show finds
 * every widget in place even if the answer comes at once. Show stores the list, sets the totals
 * and the page count, and ends in ShowPage, which is also the pager's callback. A refill depends
 * on list_ and the pager's page number.
 */
#include "platform/services/achievements_panel.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/services/services_texts.h"
#include "platform/ui/localization.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"

namespace kelpa {
namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 660;
constexpr float kSummaryY = 218;
// The seven rows run from y 160 down to 160 - 6 * 64 = -224. Cards 58 high leave 6 between rows
// and end at -253, above the pager at -292. Columns at -222 and 222 leave 12 between cards 432
// wide and reach 438 to each side, within the half width of 480. Changing one of these numbers, or
// kRows, affects the rest.
constexpr float kFirstRowY = 160;
constexpr float kRowPitch = 64;
constexpr float kColumnX = 222;
constexpr Vec2 kCardSize{432, 58};
constexpr float kPagerY = -292;
constexpr float kBarWidth = 230;

const Color kCard{0.14f, 0.22f, 0.39f, 1};
const Color kCardUnlocked{0.33f, 0.27f, 0.1f, 1};
const Color kLockedBadge{0.26f, 0.33f, 0.47f, 1};

// "{0} / {1} unlocked" with the numbers put in.
std::string Fill(std::string text, int unlocked, int total) {
  // Each mark is looked for by itself, so a translation may swap or omit them. The 3 below is a
  // mark's length. With 5 and 20, "{0} / {1}" becomes "5 / 20".
  for (const auto& [mark, value] : {std::pair{"{0}", unlocked}, std::pair{"{1}", total}}) {
    if (const size_t at = text.find(mark); at != std::string::npos)
      text.replace(at, 3, std::to_string(value));
  }
  return text;
}

}  // namespace

AchievementsPanel* AchievementsPanel::Open() {
  // The search goes by object name, so the frame has to be created under kObjectName too. An open
  // panel is returned as it is, without a new load.
  if (ServicesPanel* open = ServicesPanel::FindOpen(kObjectName)) {
    return open->gameObject()->GetComponent<AchievementsPanel>();
  }
  ServicesPanel::Options options;
  options.name = kObjectName;
  options.width = kWidth;
  options.height = kHeight;
  options.titleKey = "gs_achievements";
  ServicesPanel* panel = ServicesPanel::Create(options);
  auto* self = panel->gameObject()->AddComponent<AchievementsPanel>();
  self->Build(*panel);
  // The answer can come after the panel was closed, so the callback holds a Ref and also tests for
  // an object already marked as destroyed.
  Ref<AchievementsPanel> ref(self);
  GameServices::Instance().LoadAchievements(
      [ref](bool ok, const std::vector<GameServices::Achievement>& list) {
        if (AchievementsPanel* p = ref.Get(); p && !p->IsDestroyed()) p->Show(ok, list);
      });
  return self;
}

void AchievementsPanel::Build(ServicesPanel& panel) {
  depth_ = panel.depth;
  GameObject* body = panel.body;
  summary_ = PanelLabel(body, "Summary", {-kWidth / 2.0f + 40, kSummaryY}, 400, 24, panel_style::kText,
                        depth_ + 2, UIAlignment::Left);
  summary_->bold = true;
  PanelSprite(body, "SummaryBar", {250, kSummaryY}, {360, 16}, "gauge", Color::White(), depth_ + 2);
  summaryFill_ = PanelSprite(body, "SummaryFill", {250, kSummaryY}, {360, 16}, "gauge_fill",
                             panel_style::kGold, depth_ + 3);
  summaryFill_->fillAmount = 0;

  GameObject* grid = GameObject::Create("Cards", &body->transform);
  for (int i = 0; i < kPerPage; ++i) {
    // The left column fills from the top before the right one starts: card 9 gets column 1, row 2.
    const int column = i / kRows, row = i % kRows;
    Card c;
    c.face = PanelSprite(grid, "Card" + std::to_string(i + 1),
                         {column == 0 ? -kColumnX : kColumnX, kFirstRowY - row * kRowPitch}, kCardSize,
                         "panel", kCard, depth_ + 2);
    c.object = c.face->gameObject();
    const float left = -kCardSize.x / 2;
    c.badge = PanelSprite(c.object, "Badge", {left + 34, 0}, {42, 42}, "circle", kLockedBadge, depth_ + 3);
    c.star = PanelLabel(c.badge->gameObject(), "Star", {0, 1}, 42, 24, Color::White(), depth_ + 4);
    c.star->text = "★";
    c.name = PanelLabel(c.object, "Name", {left + 66, 10}, 300, 20, panel_style::kText, depth_ + 3,
                        UIAlignment::Left);
    c.name->bold = true;
    // The bar is placed by its centre: -216 + 66 + 115 = -35, which puts its left end at -150, the
    // name's x.
    PanelSprite(c.object, "Bar", {left + 66 + kBarWidth / 2, -13}, {kBarWidth, 10}, "gauge", Color::White(),
                depth_ + 3);
    c.fill = PanelSprite(c.object, "Fill", {left + 66 + kBarWidth / 2, -13}, {kBarWidth, 10}, "gauge_fill",
                         panel_style::kButton, depth_ + 4);
    c.percent = PanelLabel(c.object, "Percent", {kCardSize.x / 2 - 16, -12}, 110, 20, panel_style::kText,
                           depth_ + 3, UIAlignment::Right);
    c.percent->bold = true;
    // Hidden until ShowPage has an entry for it, so no blank cards show during loading.
    c.object->SetActive(false);
    cards_.push_back(c);
  }
  status_ = PanelLabel(body, "Status", {0, 0}, 700, 28, panel_style::kDimText, depth_ + 4);
  status_->key = "gs_loading";
  pager_->Build(body, kPagerY, depth_ + 2, [this] { ShowPage(); });
}

void AchievementsPanel::Show(bool ok, const std::vector<GameServices::Achievement>& list) {
  // A failed load empties the list, which makes ShowPage hide every card.
  list_ = ok ? list : std::vector<GameServices::Achievement>{};
  status_->gameObject()->SetActive(!ok);
  if (!ok) status_->key = "gs_not_signed_in";
  int unlocked = 0;
  for (const auto& a : list_) unlocked += a.unlocked ? 1 : 0;
  const int total = static_cast<int>(list_.size());
  summary_->text = ok ? Fill(Localization::Get("gs_unlocked_count"), unlocked, total) : std::string();
  summaryFill_->fillAmount = total ? static_cast<float>(unlocked) / static_cast<float>(total) : 0;
  // Rounds up: 14 achievements make 1 page, 15 make 2, none make 0.
  pager_->SetPages((total + kPerPage - 1) / kPerPage);
  ShowPage();
}

void AchievementsPanel::ShowPage() {
  for (size_t i = 0; i < cards_.size(); ++i) {
    Card& c = cards_[i];
    // Pages count from 0: on page 1, card 0 shows entry 14. With 15 entries the other cards of
    // that page are hidden.
    const size_t index = static_cast<size_t>(pager_->page() * kPerPage) + i;
    c.object->SetActive(index < list_.size());
    if (index >= list_.size()) continue;
    const GameServices::Achievement& a = list_[index];
    c.name->text = ServiceTitle(a.name);
    c.face->color = a.unlocked ? kCardUnlocked : kCard;
    c.badge->color = a.unlocked ? panel_style::kGold : kLockedBadge;
    c.star->color = a.unlocked ? Color::White() : Color{1, 1, 1, 0.35f};
    c.fill->fillAmount = static_cast<float>(a.percent / 100);
    c.fill->color = a.unlocked ? panel_style::kGold : panel_style::kButton;
    c.name->color = a.unlocked ? panel_style::kGold : panel_style::kText;
    if (a.unlocked) {
      c.percent->key = "gs_unlocked";
      c.percent->Localize();
    } else {
      // Cards are reused, so the key an unlocked entry left behind has to go before plain text is
      // set.
      c.percent->key.clear();
      // Rounded down, so 99.7 reads 99% and not a finished 100%.
      c.percent->text = std::to_string(static_cast<int>(std::floor(a.percent))) + "%";
    }
    c.percent->color = a.unlocked ? panel_style::kGold : panel_style::kText;
  }
}

}  // namespace kelpa
