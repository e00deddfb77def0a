#include "content/scenes/save_slots_scene.h"

#include <functional>
#include <string>

#include "content/scenes/menu_kit.h"
#include "content/scenes/ride_managers.h"
#include "content/scenes/ui_build.h"
#include "frontend/save_select.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"

namespace kelpa {
namespace {

constexpr int kCardWidth = 360;
constexpr int kCardHeight = 420;
constexpr float kCardGap = 390;  // centre to centre
constexpr float kHeadY = 158;    // the caption band at the card's top
constexpr int kRowWidth = 296;

// A caption on the left and its value on the right of one line: "<name>" and "<name>/Value".
void MakeRow(GameObject* parent, const std::string& name, float y, const std::string& key) {
  GameObject* row = MakeObject(name, parent, {0, y});
  UILabel* caption = MakeMenuLabel("Caption", row, {0, 0}, key, 20, kRowWidth, UIAlignment::Left);
  caption->color = MenuLook::kTextDim;
  caption->bold = true;
  MakeMenuLabel("Value", row, {0, 0}, "", 26, kRowWidth, UIAlignment::Right)->bold = true;
}

// The caption band, in the colour of what the card holds.
void MakeHeadBand(GameObject* group, Color color) {
  MakeSprite("Band", group, {0, kHeadY}, kCardWidth - 24, 80, "card", color, 3);
  MakeSprite("Sheen", group, {0, kHeadY + 18}, kCardWidth - 40, 36, "fade", Color{1, 1, 1, 0.16f}, 4);
}

// A round badge with a symbol, as the empty and the damaged card show.
void MakeBadge(GameObject* group, float y, Color color, const std::string& symbol) {
  MakeSprite("Glow", group, {0, y}, 190, 190, "glow", color.WithAlpha(0.35f), 3);
  MakeSprite("Rim", group, {0, y}, 112, 112, "circle", Color{1, 1, 1, 0.45f}, 3);
  UISprite* disc = MakeSprite("Badge", group, {0, y}, 104, 104, "circle", color, 4);
  UILabel* mark = MakeMenuLabel("Symbol", disc->gameObject(), {0, 3}, "", 64, 104);
  mark->text = symbol;
  mark->depth = 21;
}

// What an empty or reserved slot shows: a new tour waits there.
void MakeNewFace(GameObject* card) {
  GameObject* group = MakeObject("New", card, {0, 0});
  MakeHeadBand(group, MenuLook::kSecondary.WithAlpha(0.92f));
  MakeBadge(group, 10, MenuLook::kSecondary, "+");
  MakeMenuLabel("Heading", group, {0, -92}, "slots_new", 32, kRowWidth);
  UILabel* hint = MakeMenuLabel("Hint", group, {0, -140}, "slots_new_hint", 20, kRowWidth);
  hint->color = MenuLook::kTextDim;
}

// What a slot shows whose files cannot be read: only the delete mark can do anything with it.
void MakeDamagedFace(GameObject* card) {
  GameObject* group = MakeObject("Damaged", card, {0, 0});
  MakeHeadBand(group, MenuLook::kDanger.WithAlpha(0.92f));
  MakeBadge(group, 10, MenuLook::kDanger, "!");
  UILabel* heading = MakeMenuLabel("Heading", group, {0, -92}, "slots_damaged", 30, kRowWidth);
  heading->color = Color{1.0f, 0.72f, 0.70f, 1};
  UILabel* hint = MakeMenuLabel("Hint", group, {0, -148}, "slots_damaged_hint", 19, kRowWidth);
  hint->color = MenuLook::kTextDim;
  hint->height = 60;
}

// A tour in progress: who surfs it and how far it has come.
void MakeTourFace(GameObject* card) {
  GameObject* group = MakeObject("Tour", card, {0, 0});
  MakeHeadBand(group, MenuLook::kPrimary.WithAlpha(0.95f));
  UILabel* country = MakeMenuLabel("Country", group, {0, 92}, "", 22, kRowWidth);
  country->color = MenuLook::kGold;
  MakeSprite("Rule", group, {0, 66}, kRowWidth, 2, "white", Color{1, 1, 1, 0.18f}, 3);
  MakeRow(group, "Season", 34, "slots_season");
  MakeRow(group, "Stop", -10, "slots_stop");
  UILabel* spot = MakeMenuLabel("Spot", group->transform.Find("Stop")->gameObject(), {0, -28}, "", 20,
                                kRowWidth, UIAlignment::Right);
  spot->color = MenuLook::kGold;
  MakeRow(group, "Boards", -82, "slots_boards");
  MakeRow(group, "Earnings", -126, "slots_earnings");
  MakeRow(group, "Rank", -170, "slots_rank");
}

// The card "Slot<n>": a button over the whole card, its caption in the head band, the three faces
// the screen switches between, and the delete mark "Slot<n>/del" on its corner.
void MakeSlotCard(GameObject* root, int n, float x, SaveSelect* select, void (SaveSelect::*onSlot)(),
                  void (SaveSelect::*onCheck)()) {
  const std::string name = "Slot" + std::to_string(n);
  UISprite* face = MakeMenuPanel(name, root, {x, -20}, {kCardWidth, kCardHeight}, 2);
  GameObject* card = face->gameObject();
  auto* button = card->AddComponent<UIButton>();
  button->pressedColor = Color{0.70f, 0.80f, 0.90f, 1};
  button->disabledColor = MenuLook::kPanel;  // a damaged slot looks as the others; its face says why
  button->onClick.Add([select, onSlot] { (select->*onSlot)(); });

  MakeNewFace(card);
  MakeDamagedFace(card);
  MakeTourFace(card);
  UILabel* caption = MakeMenuLabel("Label", card, {0, kHeadY + 2}, "", 30, kCardWidth - 48);
  caption->text = SaveSelect::DefaultName(n);

  UISprite* mark = MakeSprite("del", card, {kCardWidth / 2 - 14, kCardHeight / 2 - 14}, 72, 72, "circle",
                              MenuLook::kDanger, 30);
  MakeSprite("Shadow", mark->gameObject(), {0, -4}, 120, 120, "shadow", Color{0, 0, 0, 0.6f}, 28);
  MakeSprite("Rim", mark->gameObject(), {0, 0}, 80, 80, "circle", Color{1, 1, 1, 0.9f}, 29);
  UILabel* cross = MakeMenuLabel("Cross", mark->gameObject(), {0, 2}, "", 44, 72);
  cross->text = "×";
  cross->depth = 32;
  auto* del = mark->gameObject()->AddComponent<UIButton>();
  del->pressedColor = Color{0.75f, 0.6f, 0.6f, 1};
  del->onClick.Add([select, onCheck] { (select->*onCheck)(); });
}

// "PaidBoards" / "PaidBoardsJP": the notice label on its plate, held at the bottom of the screen.
void MakePaidNotice(GameObject* root, const std::string& name) {
  UILabel* notice = MakeMenuLabel(name, root, {0, 0}, "", 24, 560);
  notice->bold = true;
  notice->color = MenuLook::kGold;
  notice->anchor = UIAnchor::Bottom;
  notice->anchorOffset = Vec2(0, 60);
  MakeMenuPanel("Plate", notice->gameObject(), {0, 0}, {580, 60}, 8);
}

}  // namespace

void BuildSaveSlotsScene(GameContent& content) {
  BuildMenuManagers(content);

  GameObject* root = MakeMenuRoot();
  GameObject* logic = GameObject::Create("SaveSelect");
  auto* select = logic->AddComponent<SaveSelect>();
  MakeMenuBackdrop(root);
  MakeMenuTitle(root, "slots_title");

  using Op = void (SaveSelect::*)();
  const Op opens[] = {&SaveSelect::OnSlot1, &SaveSelect::OnSlot2, &SaveSelect::OnSlot3, &SaveSelect::OnSlot4};
  const Op erases[] = {&SaveSelect::OnCheck1, &SaveSelect::OnCheck2, &SaveSelect::OnCheck3,
                       &SaveSelect::OnCheck4};
  for (int n = 1; n <= SaveSelect::kSlotCount; ++n) {
    // The fourth slot exists for the data; the screen hides it, so it sits with the third.
    const float x = (static_cast<float>(std::min(n, SaveSelect::kShownSlots)) - 2) * kCardGap;
    MakeSlotCard(root, n, x, select, opens[n - 1], erases[n - 1]);
  }

  UILabel* hint = MakeMenuLabel("EraseHint", root, {0, 240}, "slots_erase_hint", 24, 640);
  hint->color = MenuLook::kGold;
  MakeMenuPanel("Plate", hint->gameObject(), {0, 0}, {640, 48}, 8);

  UIButton* erase = MakeMenuButton(
      "Erase", root, {0, 0}, {210, 72}, "", [select] { select->OnErase(); }, MenuButtonStyle::Danger);
  auto* eraseFace = erase->gameObject()->GetComponent<UISprite>();
  eraseFace->anchor = UIAnchor::BottomRight;
  eraseFace->anchorOffset = Vec2(-140, 60);

  MakePaidNotice(root, "PaidBoards");
  MakePaidNotice(root, "PaidBoardsJP");
  MakeBackButton(root, [select] { select->OnBack(); });
}

void RegisterSaveSlotsScene(const std::shared_ptr<GameContent>& content) {
  Engine::RegisterScene("SaveSlots", [content] { BuildSaveSlotsScene(*content); });
}

}  // namespace kelpa
