/*
 * Builds the surfer choice screen by joining a fixed table of playable surfers with the roster
 * text carried by the game content. The roster is parsed once per build, and each table entry
 * looks up its record by index. A match yields a card, whose portrait window is then handed to the
 * figure builder. An entry without a record is logged and left out, so a bad roster costs cards
 * but not the title, the mode label or the back button. Card clicks go through member pointers to
 * the one SurferSelect component, which must therefore be created before the cards.
 */
#include "content/scenes/surfer_select_scene.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "competition/surfers_manager.h"
#include "content/game_content.h"
#include "content/scenes/menu_figure.h"
#include "content/scenes/menu_kit.h"
#include "content/scenes/ride_managers.h"
#include "content/scenes/ui_build.h"
#include "frontend/surfer_select.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"

namespace kelpa {
namespace {

// With centres 292 apart, cards 272 wide have 20 units between them, and a row of four spans 3 *
// 292 + 272 = 1148.
constexpr int kCardWidth = 272;
constexpr int kCardHeight = 470;
constexpr float kCardGap = 292;  // centre to centre
constexpr float kCardY = -12;
constexpr int kStatMax = 5;  // stats run 1..5

struct Playable {
  const char* name;  // of the button "Btn<name>" and the figure
  int index;
  void (SurferSelect::*choose)();
};

// The order here is the order on screen, left to right, and also picks each figure's place. The
// roster may be in another order, as records are matched by index.
constexpr Playable kPlayable[] = {
    {"Kaito", SurferSelect::kKaito, &SurferSelect::onKaito},
    {"Nils", SurferSelect::kNils, &SurferSelect::onNils},
    {"Tavi", SurferSelect::kTavi, &SurferSelect::onTavi},
    {"Ruben", SurferSelect::kRuben, &SurferSelect::onRuben},
};

// One stat: its caption and five pips, as many lit as the stat.
void MakeStat(GameObject* card, const std::string& name, float y, const std::string& key, int value) {
  GameObject* row = MakeObject(name, card, {0, y});
  UILabel* caption = MakeMenuLabel("Caption", row, {-10, 0}, key, 18, 230, UIAlignment::Left);
  caption->color = MenuLook::kTextDim;
  caption->bold = true;
  for (int k = 0; k < kStatMax; ++k) {
    // A stat of 3 lights the pips k = 0, 1 and 2. Values above kStatMax light all five and values
    // of zero or less light none, so an odd roster number cannot add pips.
    const bool lit = k < value;
    // The pips sit at x = 28, 48, 68, 88 and 108; at 15 wide they are 5 units apart.
    MakeSprite("Pip" + std::to_string(k + 1), row, {28 + 20.0f * static_cast<float>(k), 0}, 15, 15, "circle",
               lit ? MenuLook::kGold : Color{1, 1, 1, 0.16f}, 12);
  }
}

// The card "Btn<name>": a portrait window "Portrait" left open for the figure's camera, and under it
// the surfer's name, country and stance, and stats.
GameObject* MakeCard(GameObject* root, const Playable& p, const Surfers& s, float x, SurferSelect* select) {
  GameObject* card = MakeObject(std::string("Btn") + p.name, root, {x, kCardY});
  auto* button = card->AddComponent<UIButton>();
  // The card is a bare object without a sprite, so the button gets its size here.
  button->width = kCardWidth;
  button->height = kCardHeight;
  // The member pointer is copied into the callback; select is held as a plain pointer and must
  // outlive the button's clicks.
  button->onClick.Add([select, choose = p.choose] { (select->*choose)(); });

  MakeSprite("Shadow", card, {0, -12}, kCardWidth + 90, kCardHeight + 90, "shadow", Color{0, 0, 0, 0.55f}, 0);
  MakeSprite("Frame", card, {0, 0}, kCardWidth, kCardHeight, "ring", Color{1, 1, 1, 0.55f}, 6);

  // Measured from the card's centre: the top is 470 / 2 - 9 = 226 and the bottom -14, so the
  // window is 240 high and centred at y = 106.
  constexpr float kWindowTop = kCardHeight / 2.0f - 9, kWindowBottom = -14;
  const float windowH = kWindowTop - kWindowBottom;
  GameObject* window = MakeObject("Portrait", card, {0, (kWindowTop + kWindowBottom) / 2});
  auto* widget = window->AddComponent<UIWidget>();
  widget->width = kCardWidth - 18;
  widget->height = static_cast<int>(windowH);
  // The figure's feet fade into the card below, the way a photo meets its caption.
  MakeSprite("Foot", window, {0, -windowH / 2 + 36}, kCardWidth - 18, 72, "rise",
             Color{0.02f, 0.10f, 0.20f, 0.8f}, 3);

  // The panel fills the card from -14 down to -235, which is 221 units. The 14 added to its height
  // spread evenly about the centre, so it reaches from -7 to -242 and tucks under the foot of the
  // portrait.
  const float infoTop = kWindowBottom, infoBottom = -kCardHeight / 2.0f;
  MakeSprite("Info", card, {0, (infoTop + infoBottom) / 2}, kCardWidth,
             static_cast<int>(infoTop - infoBottom) + 14, "card", MenuLook::kPanel, 2);
  MakeSprite("Accent", card, {0, infoTop - 2}, kCardWidth - 60, 4, "white", MenuLook::kPrimary, 5);

  UILabel* name = MakeMenuLabel("Name", card, {0, -44}, "", 26, kCardWidth - 20);
  name->text = s.nameText();
  name->bold = true;
  UILabel* country = MakeMenuLabel("Country", card, {0, -78}, "", 19, kCardWidth - 20);
  // A roster record may have no country, and value_or keeps the label valid then.
  country->text = s.country.value_or("");
  country->color = MenuLook::kGold;
  // The stance as a small tag on the portrait's corner.
  UISprite* tag = MakeSprite("Stance", card, {-kCardWidth / 2.0f + 66, kWindowTop - 26}, 110, 34, "pill",
                             MenuLook::kSecondary, 7);
  MakeMenuLabel("Label", tag->gameObject(), {0, 1}, s.isGoofy ? "select_goofy" : "select_regular", 17, 104)
      ->bold = true;

  // Rows are 28 apart, so the last at -198 still lies above the card's lower edge at -235.
  MakeStat(card, "Agility", -114, "select_agility", s.agility);
  MakeStat(card, "Durability", -142, "select_durability", s.durability);
  MakeStat(card, "Power", -170, "select_power", s.power);
  MakeStat(card, "Technic", -198, "select_technic", s.technic);
  return window;
}

// The roster as the game ships it, or nothing (logged) when it cannot be read.
std::vector<Surfers> ShippedRoster(const GameContent& content) {
  std::string error;
  std::optional<std::vector<Surfers>> roster = SurfersManager::ParseRoster(content.rosterText(), &error);
  if (!roster) {
    Log::Error("SurferSelect: the roster text " + error);
    // An empty roster makes the caller log and skip every playable surfer instead of stopping the
    // build.
    return {};
  }
  return std::move(*roster);
}

}  // namespace

void BuildSurferSelectScene(GameContent& content) {
  BuildMenuManagers(content);
  BuildMenuSea();

  GameObject* root = MakeMenuRoot();
  auto* select = GameObject::Create("SurferSelect")->AddComponent<SurferSelect>();
  MakeMenuTitle(root, "select_title");
  UILabel* mode = MakeMenuLabel("Mode", root, {0, 0}, "", 22, 900);
  mode->anchor = UIAnchor::Top;
  mode->anchorOffset = Vec2(0, -112);
  mode->color = MenuLook::kGold;
  mode->bold = true;

  const std::vector<Surfers> roster = ShippedRoster(content);
  for (size_t i = 0; i < std::size(kPlayable); ++i) {
    const Playable& p = kPlayable[i];
    const auto it =
        std::find_if(roster.begin(), roster.end(), [&](const Surfers& s) { return s.index == p.index; });
    // Skipping keeps the other cards where they are, since x comes from the table position and not
    // from a count of cards made.
    if (it == roster.end()) {
      Log::Error(std::string("SurferSelect: the roster has no surfer ") + std::to_string(p.index) + " for " +
                 p.name);
      continue;
    }
    // Subtracting 1.5 centres four cards on the screen: i = 0 gives -438, i = 1 gives -146 and i =
    // 3 gives 438. A table of another length needs another offset.
    const float x = (static_cast<float>(i) - 1.5f) * kCardGap;
    GameObject* window = MakeCard(root, p, *it, x, select);
    BuildMenuFigure(p.name, *it, MenuFigurePlace(static_cast<int>(i)), window);
  }

  MakeBackButton(root, [select] { select->onBack(); });
}

void RegisterSurferSelectScene(const std::shared_ptr<GameContent>& content) {
  Engine::RegisterScene("SurferSelect", [content] { BuildSurferSelectScene(*content); });
}

}  // namespace kelpa
