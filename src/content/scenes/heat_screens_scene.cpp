/*
 * Builds three tap-through screens that share one pattern: managers, menu root and backdrop first,
 * then a component that drives the screen, then a tap catcher that calls it. The component has to
 * exist before the catcher, whose callback captures its raw pointer. The builders lay out widgets
 * and hand some of them to the component, such as the picture to RoundScreen and the rows to
 * MatchUps, but leave the spot picture and the surfers' names unset.
 */
#include "content/scenes/heat_screens_scene.h"

#include <string>

#include "content/art/spot_card_art.h"
#include "content/scenes/menu_kit.h"
#include "content/scenes/ride_managers.h"
#include "content/scenes/tour_screen_kit.h"
#include "content/scenes/ui_build.h"
#include "frontend/game_over.h"
#include "frontend/match_ups.h"
#include "frontend/round_screen.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_texture.h"

namespace kelpa {
namespace {

constexpr int kPictureWidth = 880;
constexpr int kPictureHeight = 440;
constexpr int kRowWidth = 880;
constexpr int kRowHeight = 50;
// A row is 50 high, so this step leaves a gap of 6 between neighbours.
constexpr float kRowStep = 56;

// "Heat<n>": the heat's number, the two surfers and "VS" between them.
GameObject* MakeHeatRow(GameObject* parent, int n, float y) {
  GameObject* row = MakeObject("Heat" + std::to_string(n), parent, {0, y});
  MakeSprite("Base", row, {0, 0}, kRowWidth, kRowHeight, "card", Color{0.12f, 0.30f, 0.46f, 0.55f}, 3);
  MakeSprite("Badge", row, {-kRowWidth / 2.0f + 34, 0}, 40, 40, "circle", Color{0.16f, 0.42f, 0.62f, 1}, 4);
  UILabel* number = MakeMenuLabel("Number", row, {-kRowWidth / 2.0f + 34, 1}, "", 18, 40);
  // The number is written straight into the label, which was made with an empty text key; "VS"
  // below is done the same way.
  number->text = std::to_string(n);
  number->bold = true;
  // With positions as centres the names span -365 to -35 and 35 to 365, which clears the badge
  // ending at -386 and the "VS" between -30 and 30.
  MakeMenuLabel("Surfer1", row, {-200, 0}, "", 24, 330)->bold = true;
  UILabel* vs = MakeMenuLabel("VS", row, {0, 0}, "", 18, 60);
  vs->text = "VS";
  vs->color = MenuLook::kGold;
  vs->bold = true;
  MakeMenuLabel("Surfer2", row, {200, 0}, "", 24, 330)->bold = true;
  return row;
}

}  // namespace

void BuildRoundScene(GameContent& content) {
  BuildMenuManagers(content);
  GameObject* root = MakeMenuRoot();
  MakeMenuBackdrop(root);
  auto* screen = GameObject::Create("RoundScreen")->AddComponent<RoundScreen>();
  MakeTapCatcher(root, [screen] { screen->onScreen(); });

  GameObject* frame = MakeObject("Picture", root, {0, 40});
  // The shadow reaches 55 past the picture on each side and sits 14 lower; depths 2, 3 and 4 stack
  // shadow, picture and rim.
  MakeSprite("Shadow", frame, {0, -14}, kPictureWidth + 110, kPictureHeight + 110, "shadow",
             Color{0, 0, 0, 0.6f}, 2);
  auto* picture = MakeObject("Spot", frame, {0, 0})->AddComponent<UITexture>();
  picture->width = kPictureWidth;
  picture->height = kPictureHeight;
  picture->depth = 3;
  MakeSprite("Rim", frame, {0, 0}, kPictureWidth, kPictureHeight, "ring", Color{1, 1, 1, 0.6f}, 4);
  // The screen gets the widget to draw on and the set of pictures, requested at the widget's own
  // size.
  screen->tex = picture;
  screen->bgTexture = SpotCardPictures(kPictureWidth, kPictureHeight);

  GameObject* roundFrame = MakeObject("roundframe", root, {0, -150});
  MakeRibbon("round", roundFrame, {0, 0}, 620, 44);
  MakeInfoBar(root);
  MakeTapHint(root);
}

void BuildMatchUpsScene(GameContent& content) {
  BuildMenuManagers(content);
  GameObject* root = MakeMenuRoot();
  MakeMenuBackdrop(root);
  auto* screen = GameObject::Create("MatchUps")->AddComponent<MatchUps>();
  screen->playerColor = MenuLook::kGold;
  MakeTapCatcher(root, [screen] { screen->OnScreen(); });

  UILabel* title = MakeRibbon("RoundMatchUps", root, {0, 0}, 700, 34);
  title->anchor = UIAnchor::Top;
  title->anchorOffset = Vec2(0, -62);
  GameObject* rows = MakeObject("Heats", root, {0, 10});
  // Eight steps plus 30 make the panel 478 high, so the outer rows, ending at 196 + 25 = 221, stay
  // 18 inside its edge at 239.
  MakeMenuPanel("Panel", rows, {0, 0}, {kRowWidth + 50, 8 * kRowStep + 30}, 1);
  for (int i = 0; i < 8; ++i) {
    // Rows run downwards from y = 196 for i = 0 to -196 for i = 7, centred on the parent. The push
    // order matters: heats[0] is the row labelled 1.
    screen->heats.push_back(MakeHeatRow(rows, i + 1, kRowStep * (3.5f - static_cast<float>(i))));
  }
  MakeInfoBar(root);
  MakeTapHint(root, "tour_tap_paddle")->anchorOffset = Vec2(0, 70);
}

void BuildGameOverScene(GameContent& content) {
  BuildMenuManagers(content);
  GameObject* root = MakeMenuRoot();
  MakeMenuBackdrop(root);
  // Dusk over the sea: the tour is over.
  MakeSprite("Dusk", root, {0, 0}, 1280 * 4, 720 * 4, "white", Color{0.05f, 0.02f, 0.08f, 0.55f}, -20);
  auto* screen = GameObject::Create("GameOver")->AddComponent<GameOver>();
  MakeTapCatcher(root, [screen] { screen->OnScreen(); });
  UISprite* panel = MakeMenuPanel("Panel", root, {0, 20}, {760, 300}, 2);
  UILabel* title = MakeMenuLabel("Title", panel->gameObject(), {0, 60}, "tour_game_over", 72, 720);
  title->color = MenuLook::kPrimary;
  UILabel* hint = MakeMenuLabel("Hint", panel->gameObject(), {0, -50}, "tour_game_over_hint", 24, 680);
  hint->color = MenuLook::kTextDim;
  hint->height = 70;
  MakeTapHint(root);
}

void RegisterHeatScreenScenes(const std::shared_ptr<GameContent>& content) {
  Engine::RegisterScene("Round", [content] { BuildRoundScene(*content); });
  Engine::RegisterScene("MatchUps", [content] { BuildMatchUpsScene(*content); });
  Engine::RegisterScene("GameOver", [content] { BuildGameOverScene(*content); });
}

}  // namespace kelpa
