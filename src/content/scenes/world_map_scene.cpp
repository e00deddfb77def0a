/*
 * Builds the season's map with a pin for every spot, a card for the next stop and a driver
 * component, WorldMap. Pins are placed by turning longitude and latitude into picture points and
 * then into offsets from the map's centre. Numbers and the highlight are read from Global while
 * the scene is built, so the tour's state has to be set before that. The card's texts stay empty
 * here.
 */
#include "content/scenes/world_map_scene.h"

#include <string>

#include "content/art/world_map_art.h"
#include "content/scenes/menu_kit.h"
#include "content/scenes/ride_managers.h"
#include "content/scenes/tour_screen_kit.h"
#include "content/scenes/ui_build.h"
#include "frame/global.h"
#include "frontend/area_indicator.h"
#include "frontend/world_map.h"
#include "platform/core/engine.h"
#include "platform/ui/tween_scale.h"
#include "platform/ui/ui_texture.h"

namespace kelpa {
namespace {

// The picture is painted at this size and the pins are projected with it, so both move together
// when it changes.
constexpr int kMapWidth = 1040;
constexpr int kMapHeight = 384;
constexpr float kMapY = 52;

const TexturePtr& MapPicture() {
  // Painted on the first call and kept until the program ends; building the scene again reuses the
  // same texture.
  static const TexturePtr picture = PaintWorldMap(kMapWidth, kMapHeight).ToTexture("world_map");
  return picture;
}

// "area-...": the stop's pin, its tour number, and "indicator" (the dim cover of the other stops).
void MakeStopPin(GameObject* map, const std::string& name, int spot) {
  const Vec2 ll = SpotLonLat(spot);
  const Vec2 p = WorldMapPoint(ll.x, ll.y, kMapWidth, kMapHeight);
  // The projected point counts from the top left with y downwards, the scene from the centre with
  // y upwards. On the 1040 by 384 map, point (0, 0) becomes (-520, 192) and (520, 192) becomes (0,
  // 0).
  GameObject* pin = MakeObject(name, map, {p.x - kMapWidth / 2.0f, kMapHeight / 2.0f - p.y});
  int stop = 0;
  for (size_t i = 0; i < Global::stageNo.size(); ++i) {
    // The stop's number is its index in the season's order plus one: a spot found at index 2 shows
    // 3. A spot that is not in the list keeps 0, and the last match would win if one were listed
    // twice.
    if (Global::stageNo[i] == spot) stop = static_cast<int>(i) + 1;
  }
  MakeSprite("Dot", pin, {0, 0}, 30, 30, "circle", MenuLook::kPrimary, 6);
  UILabel* number = MakeMenuLabel("Number", pin, {0, 1}, "", 16, 30);
  number->text = std::to_string(stop);
  number->bold = true;
  number->depth = 7;
  number->shadowColor = Color::Clear();
  // Depth 8 lays the cover over both the dot at 6 and the number at 7. It is created on every pin,
  // the next stop's included.
  MakeSprite("indicator", pin, {0, 0}, 30, 30, "circle", Color{0.02f, 0.10f, 0.20f, 0.55f}, 8);
  if (spot != Global::spotNo) return;
  // The next stop: a light that breathes around its pin.
  UISprite* halo = MakeSprite("Current", pin, {0, 0}, 64, 64, "circle", MenuLook::kGold.WithAlpha(0.6f), 5);
  // The halo swings between about 45 and 80 across, so it stays visible around the dot of 30. Halo
  // and glow lie at depths 5 and 4, beneath the dot.
  auto* pulse = halo->gameObject()->AddComponent<TweenScale>();
  pulse->from = Vec3(0.7f, 0.7f, 1);
  pulse->to = Vec3(1.25f, 1.25f, 1);
  pulse->duration = 0.8f;
  pulse->style = UITweenStyle::PingPong;
  pulse->easing = UIEasing::EaseInOutSine;
  MakeSprite("Glow", pin, {0, 0}, 120, 120, "glow", MenuLook::kGold.WithAlpha(0.6f), 4);
}

// The stop's card under the map: its number, name and event, the season's figures, the way on.
void MakeStopCard(GameObject* root, WorldMap* map) {
  constexpr float kY = -232;
  // Card, stop, surfer and facts are siblings under the root with the same origin, so the offsets
  // below can all be read from the card's centre.
  MakeMenuPanel("Card", root, {60, kY}, {900, 128}, 2);
  GameObject* stop = MakeObject("Stop", root, {60, kY});
  UILabel* number = MakeMenuLabel("Number", stop, {-330, 30}, "", 18, 200);
  number->bold = true;
  number->color = MenuLook::kGold;
  // Whose tour it is, beside the stop's number.
  GameObject* surfer = MakeObject("Surfer", root, {60, kY});
  // Its left edge is -80 - 150 = -230, just where the stop number's box ends.
  UILabel* name = MakeMenuLabel("Name", surfer, {-80, 30}, "", 18, 300, UIAlignment::Left);
  name->color = MenuLook::kTextDim;
  name->bold = true;
  MakeMenuLabel("Spot", stop, {-190, -4}, "", 32, 480, UIAlignment::Left)->bold = true;
  UILabel* event = MakeMenuLabel("Event", stop, {-190, -40}, "", 17, 480, UIAlignment::Left);
  event->color = MenuLook::kTextDim;

  GameObject* facts = MakeObject("Facts", root, {60, kY});
  // Names and keys are paired by index and must keep the same order.
  const char* names[] = {"Season", "Boards", "Earnings"};
  const char* keys[] = {"map_season", "map_boards", "map_earnings"};
  for (int i = 0; i < 3; ++i) {
    GameObject* row = MakeObject(names[i], facts, {75, 34 - 32.0f * static_cast<float>(i)});
    UILabel* caption = MakeMenuLabel("Caption", row, {0, 0}, keys[i], 15, 280, UIAlignment::Left);
    caption->color = MenuLook::kTextDim;
    caption->bold = true;
    // Caption and value share one box 280 wide, the first flush left and the second flush right.
    MakeMenuLabel("Value", row, {0, 0}, "", 20, 280, UIAlignment::Right)->bold = true;
  }
  MakeMenuButton(
      "BtnGo", root, {60 + 340, kY}, {160, 64}, "map_go", [map] { map->onMap(); }, MenuButtonStyle::Primary);
}

}  // namespace

void BuildWorldMapScene(GameContent& content) {
  BuildMenuManagers(content);
  GameObject* root = MakeMenuRoot();
  MakeMenuBackdrop(root);
  auto* map = GameObject::Create("WorldMap")->AddComponent<WorldMap>();
  // A tap on the open screen does the same as the card's "BtnGo": both call onMap.
  MakeTapCatcher(root, [map] { map->onMap(); });
  MakeMenuTitle(root, "map_title");

  GameObject* frame = MakeObject("Map", root, {0, kMapY});
  MakeSprite("Shadow", frame, {0, -12}, kMapWidth + 90, kMapHeight + 90, "shadow", Color{0, 0, 0, 0.6f}, 1);
  auto* picture = MakeObject("Picture", frame, {0, 0})->AddComponent<UITexture>();
  picture->texture = MapPicture();
  picture->width = kMapWidth;
  picture->height = kMapHeight;
  picture->depth = 2;
  MakeSprite("Rim", frame, {0, 0}, kMapWidth, kMapHeight, "ring", Color{1, 1, 1, 0.45f}, 3);
  auto* indicator = GameObject::Create("AreaIndicator")->AddComponent<AreaIndicator>();
  for (int spot = 0; spot < Global::SPOT_COUNT; ++spot) {
    // The pins take their names from the indicator's own list, so the component has to exist
    // before this loop and the names cannot drift apart.
    MakeStopPin(frame, indicator->areaName[static_cast<size_t>(spot)], spot);
  }

  // The season's message over the top of the map (second season on, first stop only).
  UISprite* message = MakeMenuPanel("Message", root, {0, kMapY + kMapHeight / 2.0f - 50}, {760, 70}, 9);
  UILabel* text = MakeMenuLabel("Label", message->gameObject(), {0, 0}, "", 22, 720);
  text->color = MenuLook::kGold;
  text->bold = true;
  // Over the message panel at 9, which itself lies above the pins' covers at 8.
  text->depth = 10;

  MakeStopCard(root, map);
  MakeBackButton(root, [map] { map->OnBack(); });
}

void RegisterWorldMapScene(const std::shared_ptr<GameContent>& content) {
  Engine::RegisterScene("WorldMap", [content] { BuildWorldMapScene(*content); });
}

}  // namespace kelpa
