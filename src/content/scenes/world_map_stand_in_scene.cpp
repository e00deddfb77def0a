/*
 * Builds a simpler form of the tour screen: a surfer's card on the left and a panel with the next
 * stop and the season's figures on the right, over the menu sea. MakeSurferCard returns the
 * portrait window, and the builder hands it to BuildMenuFigure at the end if there is a player.
 * The texts are left empty for the WorldMapStandIn component, which also handles the back button.
 */
#include "content/scenes/world_map_stand_in_scene.h"

#include <string>

#include "competition/surfers_manager.h"
#include "content/scenes/menu_figure.h"
#include "content/scenes/menu_kit.h"
#include "content/scenes/ride_managers.h"
#include "content/scenes/ui_build.h"
#include "frontend/world_map_stand_in.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"

namespace kelpa {
namespace {

constexpr int kCardWidth = 300;
constexpr int kCardHeight = 440;
// The card spans -480 to -180 and the panel -150 to 490, which leaves 30 between them.
constexpr float kCardX = -330;
constexpr float kPanelX = 170;
constexpr int kPanelWidth = 640;
constexpr float kRowWidth = 520;

// The surfer's card: the portrait window left open for the figure's camera, the name under it.
GameObject* MakeSurferCard(GameObject* root) {
  GameObject* card = MakeObject("Surfer", root, {kCardX, -20});
  MakeSprite("Shadow", card, {0, -12}, kCardWidth + 90, kCardHeight + 90, "shadow", Color{0, 0, 0, 0.55f}, 0);
  MakeSprite("Frame", card, {0, 0}, kCardWidth, kCardHeight, "ring", Color{1, 1, 1, 0.55f}, 6);
  // The window runs from 211, which is 9 below the card's top, down to -110. That makes it 321
  // high with its centre at 50.5.
  constexpr float kWindowTop = kCardHeight / 2.0f - 9, kWindowBottom = -110;
  GameObject* window = MakeObject("Portrait", card, {0, (kWindowTop + kWindowBottom) / 2});
  auto* widget = window->AddComponent<UIWidget>();
  widget->width = kCardWidth - 18;
  widget->height = static_cast<int>(kWindowTop - kWindowBottom);
  // Positions here count from the window's centre. The strip is 72 high, so raising it by 36 from
  // the lower edge lets it stand exactly on that edge.
  MakeSprite("Foot", window, {0, -(kWindowTop - kWindowBottom) / 2 + 36}, kCardWidth - 18, 72, "rise",
             Color{0.02f, 0.10f, 0.20f, 0.8f}, 3);
  const float infoBottom = -kCardHeight / 2.0f;
  // Fills the card from -110 down to -220. The extra 14 in height makes it reach 7 past both ends,
  // so no gap shows under the window.
  MakeSprite("Info", card, {0, (kWindowBottom + infoBottom) / 2}, kCardWidth,
             static_cast<int>(kWindowBottom - infoBottom) + 14, "card", MenuLook::kPanel, 2);
  MakeSprite("Accent", card, {0, kWindowBottom - 2}, kCardWidth - 60, 4, "white", MenuLook::kPrimary, 5);
  UILabel* name = MakeMenuLabel("Name", card, {0, -146}, "", 28, kCardWidth - 20);
  name->bold = true;
  UILabel* country = MakeMenuLabel("Country", card, {0, -182}, "", 20, kCardWidth - 20);
  country->color = MenuLook::kGold;
  // The caller needs the window and not the card, since the figure is fitted to it.
  return window;
}

// Each fact gets an object of its own, so "Caption" and "Value" can keep the same names in every
// row and are told apart by their parent.
void MakeFact(GameObject* facts, const std::string& name, float y, const std::string& key) {
  GameObject* row = MakeObject(name, facts, {0, y});
  UILabel* caption =
      MakeMenuLabel("Caption", row, {0, 0}, key, 22, static_cast<int>(kRowWidth), UIAlignment::Left);
  caption->color = MenuLook::kTextDim;
  caption->bold = true;
  MakeMenuLabel("Value", row, {0, 0}, "", 28, static_cast<int>(kRowWidth), UIAlignment::Right)->bold = true;
}

// The next tour stop and the season's figures.
void MakeStopPanel(GameObject* root) {
  GameObject* panel =
      MakeMenuPanel("Panel", root, {kPanelX, -20}, {kPanelWidth, kCardHeight}, 2)->gameObject();
  // A sibling of the panel with the same centre, so its offsets match the panel's.
  GameObject* stop = MakeObject("Stop", root, {kPanelX, -20});
  UILabel* number = MakeMenuLabel("Number", stop, {0, 170}, "", 22, 220);
  number->bold = true;
  MakeSprite("Tag", number->gameObject(), {0, -1}, 230, 46, "pill", MenuLook::kPrimary, 10);
  MakeMenuLabel("Spot", stop, {0, 106}, "", 46, kPanelWidth - 40);
  UILabel* event = MakeMenuLabel("Event", stop, {0, 56}, "", 22, kPanelWidth - 40);
  event->color = MenuLook::kGold;
  UILabel* round = MakeMenuLabel("Round", stop, {0, 20}, "", 20, kPanelWidth - 40);
  round->color = MenuLook::kTextDim;
  // Divides the panel: the stop's lines lie above -8, the facts below it at steps of 56.
  MakeSprite("Rule", panel, {0, -8}, static_cast<int>(kRowWidth), 2, "white", Color{1, 1, 1, 0.18f}, 3);

  GameObject* facts = MakeObject("Facts", root, {kPanelX, -20});
  MakeFact(facts, "Season", -56, "map_season");
  MakeFact(facts, "Boards", -112, "map_boards");
  MakeFact(facts, "Earnings", -168, "map_earnings");
}

}  // namespace

void BuildWorldMapStandInScene(GameContent& content) {
  BuildMenuManagers(content);
  // The sea is the background here; no flat backdrop is laid over it.
  BuildMenuSea();

  GameObject* root = MakeMenuRoot();
  auto* map = GameObject::Create("WorldMapStandIn")->AddComponent<WorldMapStandIn>();
  MakeMenuTitle(root, "map_title");
  GameObject* window = MakeSurferCard(root);
  MakeStopPanel(root);
  MakeBackButton(root, [map] { map->OnBack(); });

  // The surfer the tour was opened or started with (none when the scene is started on its own).
  SurfersManager* roster = SurfersManager::Instance();
  // Without a roster or a player the rest of the screen still works and the portrait window stays
  // empty.
  if (const Surfers* player = roster ? roster->playerData() : nullptr) {
    BuildMenuFigure("Player", *player, MenuFigurePlace(0), window);
  }
}

void RegisterWorldMapStandInScene(const std::shared_ptr<GameContent>& content) {
  // The scene name is the same one that RegisterWorldMapScene uses, so code that opens "WorldMap"
  // does not have to know which of the two screens was registered.
  Engine::RegisterScene("WorldMap", [content] { BuildWorldMapStandInScene(*content); });
}

}  // namespace kelpa
