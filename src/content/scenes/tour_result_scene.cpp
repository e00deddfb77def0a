/*
 * Builds the screens that close a tour stop and a season. The three builders follow one pattern:
 * managers and root, a driver component on an object of its own, and a full-screen tap catcher
 * that calls that driver. They differ in how the figures arrive: the result screen leaves its
 * values empty, the ranking hands its row objects to the controller's array, and the ending writes
 * the player's name and country itself. The ranking and the ending share the fireworks.
 */
#include "content/scenes/tour_result_scene.h"

#include <string>

#include "competition/surfers_manager.h"
#include "content/scenes/menu_figure.h"
#include "content/scenes/menu_kit.h"
#include "content/scenes/ride_managers.h"
#include "content/scenes/tour_screen_kit.h"
#include "content/scenes/ui_build.h"
#include "frontend/ending.h"
#include "frontend/rank_data.h"
#include "frontend/result.h"
#include "frontend/surfer_rank_controller.h"
#include "platform/core/engine.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/tween_scale.h"

namespace kelpa {
namespace {

constexpr int kPanelWidth = 760;
// Used twice for the same rows: for the captions inside the panel and for the values under the
// root. Both follow when it changes.
constexpr float kFactStep = 62;

// A caption on the left of the panel and its value "name" on the right.
void MakeFact(GameObject* panel, const std::string& name, float y, const std::string& key) {
  // The rule lies half a step below its caption, midway to the next fact. Under the last one, at
  // -62, it falls at -93, which is 20 above the panel's lower edge at -113.
  MakeSprite(name + "Rule", panel, {0, y - kFactStep / 2}, kPanelWidth - 120, 2, "white",
             Color{1, 1, 1, 0.14f}, 3);
  UILabel* caption =
      MakeMenuLabel(name + "Caption", panel, {0, y}, key, 22, kPanelWidth - 140, UIAlignment::Left);
  caption->color = MenuLook::kTextDim;
  caption->bold = true;
}

// The value hangs from the root and not from the panel, so its position is in root coordinates and
// must include the panel's own offset. It has the caption's width of 620, so one text starts at
// the left edge and the other ends at the right edge of the same strip.
void MakeValue(GameObject* root, const std::string& name, Vec2 at) {
  UILabel* value = MakeMenuLabel(name, root, at, "", 30, kPanelWidth - 140, UIAlignment::Right);
  value->bold = true;
  value->depth = 6;
}

// Bursts of light that bloom and fade, each on its own beat.
void MakeFireworks(GameObject* root) {
  GameObject* fireworks = MakeObject("Fireworks", root, {0, 0});
  const Vec2 at[] = {{-470, 200}, {430, 230}, {-300, 60}, {520, 20}, {-560, -60}, {300, 150}};
  const Color colors[] = {MenuLook::kGold, MenuLook::kPrimary,       MenuLook::kSecondary,
                          MenuLook::kGold, Color{1, 0.55f, 0.8f, 1}, MenuLook::kSky};
  // The count has to match both arrays; a further position or colour is not used until it is
  // raised.
  for (int i = 0; i < 6; ++i) {
    UISprite* burst = MakeSprite("Burst" + std::to_string(i), fireworks, at[i], 220, 220, "star",
                                 colors[i].WithAlpha(0.85f), 1);
    // A child of the burst, so the glow grows with it.
    MakeSprite("Glow", burst->gameObject(), {0, 0}, 300, 300, "glow", colors[i].WithAlpha(0.4f), 0);
    auto* grow = burst->gameObject()->AddComponent<TweenScale>();
    grow->from = Vec3(0.2f, 0.2f, 1);
    grow->to = Vec3(1.1f, 1.1f, 1);
    // Durations run from 1.4 to 2.55 and delays from 0 to 1.5, so the bursts drift apart and do
    // not flash together.
    grow->duration = 1.4f + 0.23f * static_cast<float>(i);
    grow->delay = 0.3f * static_cast<float>(i);
    grow->style = UITweenStyle::Loop;
    grow->easing = UIEasing::EaseOutCubic;
    auto* fade = burst->gameObject()->AddComponent<TweenAlpha>();
    fade->from = 1;
    fade->to = 0;
    // Growth and fade must share duration and delay. The burst is then fully transparent at its
    // largest size, and the jump back to 0.2 at the loop's restart is not seen.
    fade->duration = grow->duration;
    fade->delay = grow->delay;
    fade->style = UITweenStyle::Loop;
    fade->easing = UIEasing::EaseInQuad;
  }
}

// "SurferRank<n>": place, country, name and points; "BGBlack" glows on the player's row.
void MakeRankRow(GameObject* root, int n) {
  constexpr int kRowW = 560, kRowH = 44;
  // Eight rows a column, filled downwards: n = 8 ends the left column at y = -214, and n = 9
  // starts the right one at y = 150.
  const int column = (n - 1) / 8, line = (n - 1) % 8;
  GameObject* row = MakeObject("SurferRank" + std::to_string(n), root,
                               {(column == 0 ? -292.0f : 292.0f), 150 - 52.0f * static_cast<float>(line)});
  MakeSprite("BGBlack", row, {0, 0}, kRowW, kRowH, "card", Color{0.05f, 0.14f, 0.24f, 0.9f}, 3);
  const Color badge = n <= 3 ? MenuLook::kGold : Color{0.16f, 0.42f, 0.62f, 1};
  MakeSprite("Badge", row, {-246, 0}, 34, 34, "circle", badge, 5);
  UILabel* place = MakeMenuLabel("Place", row, {-246, 1}, "", 18, 40);
  // The place belongs to the row and is written once here, while name, country and points start
  // empty.
  place->text = std::to_string(n);
  place->bold = true;
  place->color = n <= 3 ? Color{0.25f, 0.16f, 0.02f, 1} : MenuLook::kText;
  place->shadowColor = Color::Clear();
  place->depth = 6;
  // The offset of half the width puts the left edge at -210; the points below use the same sum the
  // other way round, with their right edge at 262.
  UILabel* name = MakeMenuLabel("Name", row, {-210 + 130, 0}, "", 21, 260, UIAlignment::Left);
  name->bold = true;
  name->depth = 6;
  // A bare object that draws nothing; it gives the country label a parent and a position.
  GameObject* countryBg = MakeObject("CountryBG", row, {110, 0});
  UILabel* country = MakeMenuLabel("CountryName", countryBg, {0, 0}, "", 17, 150, UIAlignment::Left);
  country->color = MenuLook::kTextDim;
  country->depth = 6;
  UILabel* points = MakeMenuLabel("Points", row, {262 - 60, 0}, "", 21, 120, UIAlignment::Right);
  points->bold = true;
  points->depth = 6;
  row->AddComponent<RankData>();
}

}  // namespace

void BuildResultScene(GameContent& content) {
  BuildMenuManagers(content);
  GameObject* root = MakeMenuRoot();
  MakeMenuBackdrop(root);
  auto* result = GameObject::Create("Result")->AddComponent<Result>();
  // The callback keeps a plain pointer, so the component has to exist before the catcher is made
  // and must live as long as the button.
  MakeTapCatcher(root, [result] { result->OnScreen(); });

  UILabel* name = MakeRibbon("TournamentName", root, {0, 0}, 900, 28);
  name->anchor = UIAnchor::Top;
  name->anchorOffset = Vec2(0, -62);

  GameObject* spark = MakeObject("Spark", root, {0, 150});
  MakeSprite("Glow", spark, {0, 0}, 520, 300, "glow", MenuLook::kGold.WithAlpha(0.45f), 1);
  auto* turn = MakeSprite("Star", spark, {0, 0}, 230, 230, "star", MenuLook::kGold.WithAlpha(0.35f), 2)
                   ->gameObject()
                   ->AddComponent<TweenScale>();
  // The star breathes between 0.9 and 1.15 of its size. PingPong runs the way back as well, so
  // there is no jump at the end of a cycle.
  turn->from = Vec3(0.9f, 0.9f, 1);
  turn->to = Vec3(1.15f, 1.15f, 1);
  turn->duration = 1.2f;
  turn->style = UITweenStyle::PingPong;
  turn->easing = UIEasing::EaseInOutSine;

  UILabel* caption = MakeMenuLabel("PlaceCaption", root, {0, 232}, "tour_place", 22, 500);
  caption->color = MenuLook::kTextDim;
  caption->bold = true;
  caption->depth = 6;
  UILabel* place = MakeMenuLabel("Rank", root, {0, 150}, "", 96, 500);
  place->color = MenuLook::kText;
  place->depth = 6;
  // Built with its text in place whatever the result was; this builder does not look at the
  // player's place.
  UILabel* winning = MakeMenuLabel("Winning", root, {0, 82}, "tour_winner", 26, 600);
  winning->color = MenuLook::kGold;
  winning->depth = 6;

  UISprite* panel = MakeMenuPanel("Panel", root, {0, -110}, {kPanelWidth, 3 * kFactStep + 40}, 2);
  MakeFact(panel->gameObject(), "Points", kFactStep, "tour_points");
  MakeFact(panel->gameObject(), "Earnings", 0, "tour_prize");
  MakeFact(panel->gameObject(), "Boards", -kFactStep, "tour_boards");
  // The panel's centre is at -110, so the values stand at -48, -110 and -172, level with the
  // captions at 62, 0 and -62 inside it.
  MakeValue(root, "Points", {0, -110 + kFactStep});
  MakeValue(root, "Earnings", {0, -110});
  MakeValue(root, "Boards", {0, -110 - kFactStep});

  // The unlock banner waits off to the right; the result slides it through.
  GameObject* banner = MakeObject("WinMessages", root, {0, -276.93f});
  // The band and its text are siblings with the same x of 1000, so they have to be moved by the
  // same amount or through their parent "WinMessages". Depths 12 and 13 carry them over everything
  // else built here.
  GameObject* unlocked = MakeObject("Ribbon", banner, {1000, 0});
  MakeSprite("Band", unlocked, {0, 0}, 760, 60, "pill", MenuLook::kSecondary, 12);
  UILabel* text = MakeMenuLabel("Unlocked", banner, {1000, 2}, "", 30, 720);
  text->bold = true;
  text->depth = 13;
  // Replaces the hint's usual 96, bringing it close to the lower edge.
  MakeTapHint(root)->anchorOffset = Vec2(0, 30);
}

void BuildSurferRankScene(GameContent& content) {
  BuildMenuManagers(content);
  GameObject* root = MakeMenuRoot();
  MakeMenuBackdrop(root);
  MakeFireworks(root);
  auto* rank = GameObject::Create("SurferRankController")->AddComponent<SurferRankController>();
  MakeTapCatcher(root, [rank] { rank->OnNext(); });
  MakeMenuTitle(root, "rank_title");
  UILabel* champ = MakeRibbon("WorldChamp", root, {0, 0}, 640, 30);
  // A ribbon is made with an empty text, so its key is set afterwards.
  champ->key = "tour_world_champion";
  champ->anchor = UIAnchor::Top;
  champ->anchorOffset = Vec2(0, -128);
  MakeObject("applause", root, {0, 0});
  // Centred on the eight rows: 150 - 182 = -32. With a height of 456 it spans 196 to -260, 24
  // beyond the first and last row.
  MakeMenuPanel("Table", root, {0, 150 - 3.5f * 52}, {2 * 560 + 64, 8 * 52 + 40}, 1);
  for (int n = 1; n <= SurferRankController::kRows; ++n) {
    MakeRankRow(root, n);
    // Places count from 1 and the array from 0. The lookup goes by name, so the string has to
    // match the one MakeRankRow gives the object it has just created.
    rank->rankArray[static_cast<size_t>(n - 1)] = GameObject::Find("SurferRank" + std::to_string(n));
  }
  MakeTapHint(root)->anchorOffset = Vec2(0, 40);
}

void BuildEndingScene(GameContent& content) {
  BuildMenuManagers(content);
  // The sea takes the place of the flat backdrop that the other two screens use.
  BuildMenuSea();
  GameObject* root = MakeMenuRoot();
  auto* ending = GameObject::Create("Ending")->AddComponent<Ending>();
  MakeTapCatcher(root, [ending] { ending->Finish(); });
  MakeFireworks(root);

  GameObject* window = MakeObject("Portrait", root, {-300, -10});
  // The widget has a size and no picture: it marks the window that is later handed to
  // BuildMenuFigure. The frame around it is 6 larger on every side.
  auto* widget = window->AddComponent<UIWidget>();
  widget->width = 360;
  widget->height = 480;
  MakeSprite("Frame", window, {0, 0}, 372, 492, "ring", MenuLook::kGold, 6);

  MakeMenuPanel("Card", root, {220, 30}, {660, 330}, 2);
  UILabel* title = MakeRibbon("Champion", root, {220, 150}, 620, 36);
  title->key = "tour_world_champion";
  UILabel* name = MakeMenuLabel("Name", root, {220, 50}, "", 48, 620);
  name->bold = true;
  UILabel* country = MakeMenuLabel("Country", root, {220, 0}, "", 24, 620);
  country->color = MenuLook::kGold;
  UILabel* line = MakeMenuLabel("Congrats", root, {220, -90}, "tour_ending_line", 24, 600);
  line->color = MenuLook::kTextDim;
  line->height = 90;

  SurfersManager* roster = SurfersManager::Instance();
  // A missing roster and a missing player both end up as null here. The screen is then still
  // complete and can be tapped away, with an empty name, country and portrait.
  if (const Surfers* player = roster ? roster->playerData() : nullptr) {
    name->text = player->nameText();
    // A player without a country leaves the line blank.
    country->text = player->country.value_or("");
    BuildMenuFigure("Champion", *player, MenuFigurePlace(0), window);
  }
  MakeTapHint(root)->anchorOffset = Vec2(0, 40);
}

void RegisterTourResultScenes(const std::shared_ptr<GameContent>& content) {
  // Each scene's lambda keeps its own share of the content.
  Engine::RegisterScene("Result", [content] { BuildResultScene(*content); });
  Engine::RegisterScene("SurferRank", [content] { BuildSurferRankScene(*content); });
  Engine::RegisterScene("Ending", [content] { BuildEndingScene(*content); });
}

}  // namespace kelpa
