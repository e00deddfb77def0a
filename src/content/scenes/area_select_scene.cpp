/*
 * Builds the screen where a surf spot is picked: a row of cards that slides sideways, with arrows,
 * page dots, switches and video buttons around it. BuildAreaSelectScene sets up the managers, then
 * the AreaSelect controller, then the widgets. The callbacks hold plain pointers to that
 * controller or to RecordingButtons, so each must exist before the widgets that call it. Cards are
 * made in spot order and handed to the controller with their scenes, and the end of the row's
 * entry glide is reported to it.
 */
#include "content/scenes/area_select_scene.h"

#include <array>
#include <functional>
#include <string>

#include "content/art/spot_card_art.h"
#include "content/scenes/menu_kit.h"
#include "content/scenes/ride_managers.h"
#include "content/scenes/ui_build.h"
#include "frame/global.h"
#include "frontend/area_pager.h"
#include "frontend/area_row_fit.h"
#include "frontend/area_select.h"
#include "frontend/dark_side_button.h"
#include "frontend/inst_button.h"
#include "frontend/recording_buttons.h"
#include "frontend/scene_setter.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/tween_alpha.h"
#include "platform/ui/tween_position.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_texture.h"
#include "platform/ui/ui_toggle.h"

namespace kelpa {
namespace {

constexpr int kCardWidth = 860;
constexpr int kCardHeight = 452;
constexpr float kRowY = -6;           // the cards' middle; the row itself slides along y = 0
constexpr float kEntryFrom = 520;     // the row glides in from the right
constexpr float kEntryDelay = 0.15f;  // past the first frames of the fade in
constexpr float kEntryTime = 0.6f;

// The parts of a card that do not follow from the spot's number. `op` is called on the screen when
// the card is clicked.
struct CardSpec {
  const char* name;  // the card's object
  void (AreaSelect::*op)();
  const char* kindKey;  // how the spot breaks
};

// The index is the spot's number, which also picks the picture, the scene and the name and place
// texts. The order here must therefore match Global::scenes and AreaSelect::kSpotScenes.
const std::array<CardSpec, Global::SPOT_COUNT> kCards = {{
    {"Snapper", &AreaSelect::OnSnapper, "area_kind_point"},
    {"Teahupoo", &AreaSelect::OnTeahupoo, "area_kind_reef"},
    {"JBay", &AreaSelect::OnJBay, "area_kind_point"},
    {"Trestles", &AreaSelect::OnTrestles, "area_kind_beach"},
    {"Pipeline", &AreaSelect::OnPipeline, "area_kind_reef"},
    {"Brazil", &AreaSelect::OnBrazil, "area_kind_beach"},
    {"Portugal", &AreaSelect::OnPortugal, "area_kind_beach"},
}};

UILabel* CardLabel(const std::string& name, GameObject* parent, Vec2 pos, const std::string& key, int size,
                   int width, UIAlignment alignment, int depth) {
  UILabel* label = MakeMenuLabel(name, parent, pos, key, size, width, alignment);
  // Set afterwards, as MakeMenuLabel is given no depth; it puts the text above the tile it belongs
  // to.
  label->depth = depth;
  return label;
}

// Over a closed card: the padlock on a dark tile and how to open it.
void MakeLock(GameObject* card) {
  // Depths 9 to 11 put the lock over the card's picture (5), rim (7) and name (8). The dark-side
  // switch, from 12 up, stays above it.
  GameObject* lock = MakeObject("Lock", card, {0, 40});
  MakeSprite("Badge", lock, {0, 30}, 132, 132, "card", Color{0.02f, 0.06f, 0.14f, 0.62f}, 9);
  MakeSprite("Ring", lock, {0, 30}, 132, 132, "ring", Color{1, 1, 1, 0.35f}, 10);
  MakeSprite("Icon", lock, {0, 32}, 56, 66, "lock", Color::White(), 11);
  CardLabel("Text", lock, {0, -62}, "area_locked", 30, 600, UIAlignment::Center, 11);
  UILabel* hint = CardLabel("Hint", lock, {0, -96}, "area_locked_hint", 22, 700, UIAlignment::Center, 11);
  hint->color = MenuLook::kTextDim;
}

// The Pipeline card's switch: "DARK SIDE" with its state "ON" or "OFF".
void MakeDarkSideButton(GameObject* card) {
  // With half sizes of 430 and 226 this is x = 280, y = 180 from the card's middle: the upper
  // right corner, across from the "Kind" pill at x = -304.
  UISprite* face = MakeSprite("DarkSideButton", card, {kCardWidth / 2 - 150, kCardHeight / 2 - 46}, 256, 58,
                              "pill", Color{0.04f, 0.10f, 0.20f, 0.88f}, 12);
  GameObject* obj = face->gameObject();
  auto* darkSide = obj->AddComponent<DarkSideButton>();
  auto* button = obj->AddComponent<UIButton>();
  button->pressedColor = Color{0.3f, 0.4f, 0.5f, 1};
  button->onClick.Add([darkSide] { darkSide->OnButton(); });
  CardLabel("Label", obj, {-34, 2}, "area_darkside", 22, 170, UIAlignment::Center, 13);
  // "ON" and "OFF" are both made here in the same place, so just one of them may be visible at a
  // time.
  UILabel* on = CardLabel("ON", obj, {82, 2}, "area_on", 24, 70, UIAlignment::Center, 13);
  on->color = MenuLook::kGold;
  UILabel* off = CardLabel("OFF", obj, {82, 2}, "area_off", 24, 70, UIAlignment::Center, 13);
  off->color = MenuLook::kTextDim;
}

GameObject* MakeCard(AreaSelect* screen, GameObject* row, int spot) {
  const CardSpec& spec = kCards[static_cast<size_t>(spot)];
  // Spot 0 sits at x = 0 and each further card one kCardSpacing to the right, so moving the row
  // left by one spacing brings the next card to the middle.
  GameObject* card = MakeObject(spec.name, row, {static_cast<float>(spot) * AreaSelect::kCardSpacing, kRowY});
  card->tag = AreaSelect::kAreaTag;
  auto* picture = card->AddComponent<UITexture>();
  picture->texture = SpotCardPictures(kCardWidth, kCardHeight)[static_cast<size_t>(spot)];
  picture->width = kCardWidth;
  picture->height = kCardHeight;
  picture->depth = 5;
  auto* button = card->AddComponent<UIButton>();
  button->pressedColor = Color{0.80f, 0.84f, 0.90f, 1};
  // The member pointer is copied into the callback and called on `screen`, which must therefore
  // live as long as the card.
  button->onClick.Add([screen, op = spec.op] { (screen->*op)(); });
  auto* setter = card->AddComponent<SceneSetter>();
  setter->SceneName = Global::scenes[static_cast<size_t>(spot)];
  setter->SceneNo = spot;

  // 100 larger in both directions and 12 lower, so the shadow reaches 50 past the sides, 38 past
  // the top and 62 past the bottom.
  MakeSprite("Shadow", card, {0, -12}, kCardWidth + 100, kCardHeight + 100, "shadow", Color{0, 0, 0, 0.75f},
             3);
  MakeSprite("Rim", card, {0, 0}, kCardWidth, kCardHeight, "ring", Color{1, 1, 1, 0.55f}, 7);

  GameObject* kind = MakeSprite("Kind", card, {-kCardWidth / 2 + 126, kCardHeight / 2 - 40}, 200, 42, "pill",
                                Color{0.02f, 0.08f, 0.16f, 0.72f}, 8)
                         ->gameObject();
  CardLabel("Label", kind, {0, 2}, spec.kindKey, 18, 180, UIAlignment::Center, 9)->bold = true;

  const std::string n = std::to_string(spot);
  // The 700 wide box has its middle at x = -40, so its left edge is at -390, 40 inside the card's
  // edge at -430. "Place" uses the same x to line up with it.
  CardLabel("Name", card, {-kCardWidth / 2 + 390, -kCardHeight / 2 + 84}, "area_name_" + n, 48, 700,
            UIAlignment::Left, 8);
  UILabel* place = CardLabel("Place", card, {-kCardWidth / 2 + 390, -kCardHeight / 2 + 38}, "area_place_" + n,
                             24, 700, UIAlignment::Left, 8);
  place->color = MenuLook::kTextDim;

  if (spot == Global::SPOT_PIPELINE) MakeDarkSideButton(card);
  // Added to every card, whether its spot is open or not; this builder does not decide which locks
  // show.
  MakeLock(card);
  return card;
}

// The dots under the cards, one a card.
void MakePager(GameObject* parent) {
  // At y = -6 - 226 - 24 = -256, which is 24 below the cards' lower edge.
  GameObject* pager = MakeObject("Pager", parent, {0, kRowY - kCardHeight / 2 - 24});
  for (int k = 0; k < Global::SPOT_COUNT; ++k) {
    // Subtracting 3 centres seven dots, 26 apart, from x = -78 to 78. Another number of spots
    // would need another middle.
    MakeSprite("Dot" + std::to_string(k), pager, {(static_cast<float>(k) - 3) * 26, 0}, 11, 11, "circle",
               Color::White(), 12);
  }
  pager->AddComponent<AreaPager>();
}

// The mirror-mode switch at the bottom right, beside the recording button.
void MakeMirrorToggle(GameObject* root, AreaSelect* screen) {
  UISprite* box = MakeSprite("MirrorModeToggle", root, {0, 0}, 104, 52, "toggle_off", Color::White(), 12);
  box->anchor = UIAnchor::BottomRight;
  box->anchorOffset = Vec2(-364, 60);
  GameObject* obj = box->gameObject();
  // Same place and size as the box but one depth higher, so the "on" picture covers the "off" one
  // while it shows.
  MakeSprite("Check", obj, {0, 0}, 104, 52, "toggle_on", Color::White(), 13);
  MakeMenuLabel("Label", obj, {-150, 0}, "area_mirror", 26, 180, UIAlignment::Right);
  auto* toggle = obj->AddComponent<UIToggle>();
  toggle->activeSprite = "Check";
  // Its first report (at Start) shows the mode as it is; only clicks change it.
  toggle->value = Global::mirror;
  toggle->onChange.Add([screen] { screen->onMirrorToggle(); });
}

void MakeRecButton(GameObject* root, RecordingButtons* buttons) {
  UIButton* rec = MakeMenuButton(
      "RecButton", root, {0, 0}, {226, 72}, "area_rec", [buttons] { buttons->OnRec(); },
      MenuButtonStyle::Primary);
  GameObject* obj = rec->gameObject();
  auto* face = obj->GetComponent<UISprite>();
  face->anchor = UIAnchor::BottomRight;
  face->anchorOffset = Vec2(-146, 60);
  // The red dot of a camera that is about to roll.
  MakeSprite("DotRim", obj, {-74, 2}, 28, 28, "circle", Color::White(), 11);
  MakeSprite("Dot", obj, {-74, 2}, 22, 22, "circle", Color{0.85f, 0.06f, 0.10f, 1}, 12);
  // Moves the caption right to clear the dot, whose rim ends at x = -60. The lookup depends on the
  // button's caption being called "Label".
  obj->transform.Find("Label")->localPosition = Vec3(18, 2, 0);
}

// Replay and share of the last finished video, stacked above the recording button.
void MakeVideoFileButtons(GameObject* root, RecordingButtons* buttons) {
  // The buttons are given no position of their own, as the corner anchor places them. At 64 high
  // and 80 apart they leave a gap of 16, and the lower one's bottom edge at 124 clears the
  // recording button's top at 96.
  const auto place = [root](const char* name, const char* key, float y, std::function<void()> onClick) {
    UIButton* button = MakeMenuButton(name, root, {0, 0}, {180, 64}, key, std::move(onClick));
    auto* face = button->gameObject()->GetComponent<UISprite>();
    face->anchor = UIAnchor::BottomRight;
    face->anchorOffset = Vec2(-110, y);
  };
  place("ReplayButton", "area_replay", 236, [buttons] { buttons->OnReplay(); });
  place("UploadButton", "area_share", 156, [buttons] { buttons->OnUpload(); });
}

// The prompts' switch: "ON" or "OFF" shows on it.
void MakeInstButton(GameObject* root) {
  // Made without a click handler, because the InstButton it has to call is added only further
  // down.
  UIButton* button = MakeMenuButton("InstButton", root, {0, 0}, {200, 56}, "", {}, MenuButtonStyle::Quiet);
  GameObject* obj = button->gameObject();
  auto* face = obj->GetComponent<UISprite>();
  face->anchor = UIAnchor::TopRight;
  face->anchorOffset = Vec2(-130, -60);
  // The button's own caption would lie under the "ON" and "OFF" labels that take its place.
  if (Transform* caption = obj->transform.Find("Label")) caption->gameObject()->SetActive(false);
  MakeMenuLabel("ON", obj, {0, 1}, "area_tips_on", 22, 190)->bold = true;
  MakeMenuLabel("OFF", obj, {0, 1}, "area_tips_off", 22, 190)->bold = true;
  auto* inst = obj->AddComponent<InstButton>();
  button->onClick.Add([inst] { inst->OnButton(); });
}

UISprite* MakeArrow(const std::string& name, GameObject* root, UIAnchor anchor, float x,
                    std::function<void()> onClick) {
  // Any name but "Left" gets the right-hand picture. Depth 30 keeps the arrow above the cards,
  // whose parts go up to 13, as they slide past.
  UISprite* arrow = MakeSprite(name, root, {0, 0}, 96, 96, name == "Left" ? "arrow_left" : "arrow_right",
                               Color::White(), 30);
  arrow->anchor = anchor;
  arrow->anchorOffset = Vec2(x, kRowY);
  auto* button = arrow->gameObject()->AddComponent<UIButton>();
  button->pressedColor = Color{0.7f, 0.8f, 0.9f, 1};
  button->onClick.Add(std::move(onClick));
  return arrow;
}

}  // namespace

void BuildAreaSelectScene(GameContent& content) {
  // The spot screen serves score attack, free surf and recording; started with no mode chosen,
  // it is the free-surf one.
  if (Global::GameMode == Global::GAMEMODE_TOUR) Global::GameMode = Global::GAMEMODE_FREE;
  BuildMenuManagers(content);

  auto* screen = GameObject::Create("AreaSelect")->AddComponent<AreaSelect>();
  GameObject* root = MakeMenuRoot();
  MakeMenuBackdrop(root);

  UILabel* mode = MakeMenuLabel("ModeLabel", root, {0, 0}, "area_mode_score", 52, 1000);
  mode->anchor = UIAnchor::Top;
  mode->anchorOffset = Vec2(0, -58);
  mode->shadowOffset = Vec2(0, -4);
  UILabel* hint = MakeMenuLabel("Hint", root, {0, 0}, "area_hint", 24, 800);
  hint->anchor = UIAnchor::Top;
  hint->anchorOffset = Vec2(0, -104);
  hint->color = MenuLook::kTextDim;

  // The row: it glides in and fades up, and spot taps wait for the end of that entry. Its holder
  // grows it on taller screens.
  GameObject* holder = MakeObject("Cards", root, {0, 0});
  holder->AddComponent<AreaRowFit>();
  // Starts where the glide starts, and with alpha 0 like the fade, so that nothing shows or jumps
  // during the delay before the two tweens begin.
  GameObject* row = MakeObject("AreaParent", holder, {kEntryFrom, 0});
  // A widget without size: it is here for its alpha, which fades the row as a whole.
  auto* rowPanel = row->AddComponent<UIWidget>();
  rowPanel->width = 0;
  rowPanel->height = 0;
  rowPanel->alpha = 0;
  for (int spot = 0; spot < Global::SPOT_COUNT; ++spot) {
    // Added in spot order, so that an index into surfArea is the spot's number.
    screen->surfArea.push_back(
        {MakeCard(screen, row, spot), AreaSelect::kSpotScenes[static_cast<size_t>(spot)]});
  }
  auto* glide = row->AddComponent<TweenPosition>();
  glide->from = Vec3(kEntryFrom, 0, 0);
  glide->to = Vec3(0, 0, 0);
  glide->duration = kEntryTime;
  glide->delay = kEntryDelay;
  glide->easing = UIEasing::EaseOutCubic;
  // Hooked to the glide because it ends last, at 0.15 + 0.6 = 0.75 s; the fade is over at 0.15 +
  // 0.42 = 0.57 s.
  glide->onFinished.Add([screen] { screen->onFinishTween(); });
  auto* fadeUp = row->AddComponent<TweenAlpha>();
  fadeUp->from = 0;
  fadeUp->to = 1;
  fadeUp->duration = kEntryTime * 0.7f;
  fadeUp->delay = kEntryDelay;

  // A child of the holder and not of the row, so the dots stay put while the cards slide.
  MakePager(holder);
  MakeArrow("Left", root, UIAnchor::Left, 78, [screen] { screen->onPressLeft(); });
  MakeArrow("Right", root, UIAnchor::Right, -78, [screen] { screen->onPressRight(); });
  MakeMirrorToggle(root, screen);
  auto* recording = GameObject::Create("RecordingButtons")->AddComponent<RecordingButtons>();
  MakeRecButton(root, recording);
  MakeVideoFileButtons(root, recording);
  MakeInstButton(root);
  MakeBackButton(root, [screen] { screen->onBack(); });
}

void RegisterAreaSelectScene(const std::shared_ptr<GameContent>& content) {
  // The builder keeps its own shared_ptr, so the content lives at least as long as this
  // registration. The scene is built when the engine runs the builder, not here.
  Engine::RegisterScene("AreaSelect", [content] { BuildAreaSelectScene(*content); });
}

}  // namespace kelpa
