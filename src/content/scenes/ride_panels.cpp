#include "content/scenes/ride_panels.h"

#include "content/scenes/menu_kit.h"
#include "content/scenes/ui_build.h"
#include "frontend/board_buy.h"
#include "frontend/pause.h"
#include "frontend/pause_menu.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_modal.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_widget.h"

namespace kelpa {
namespace {

// The ride screen's widgets reach depth 31; the panels lie in front of all of them (and behind
// the services' own screens and dialogs).
constexpr int kPanelDepth = 100;
const Color kDim{0.0f, 0.03f, 0.08f, 0.62f};
const Color kWarning{0.86f, 0.24f, 0.22f, 1};  // the no-board notice

// The menu kit's depths are those of a screen of its own: lift a whole panel in front of the ride.
void Raise(GameObject* obj, int by) {
  for (UIWidget* w : obj->GetComponentsInChildren<UIWidget>(true)) w->depth += by;
}

// Twice the canvas, so wider and taller windows are dimmed too.
void MakeDim(GameObject* parent) {
  MakeSprite("Dim", parent, {0, 0}, UIRoot::kDesignWidth * 2, UIRoot::kDesignHeight * 2, "white", kDim, -5);
}

// Nearly opaque: the ride screen's gauges must not show through the texts.
GameObject* MakeOpaquePanel(GameObject* parent, Vec2 pos, Vec2 size) {
  UISprite* panel = MakeMenuPanel("Panel", parent, pos, size);
  panel->color.a = 0.97f;
  return panel->gameObject();
}

GameObject* BuildPauseMenu() {
  GameObject* menu = GameObject::Create("PauseMenu");
  menu->tag = PauseMenu::kTag;
  menu->AddComponent<PauseMenu>();
  auto* modal = menu->AddComponent<UIModal>();
  MakeDim(menu);

  GameObject* panel = MakeOpaquePanel(menu, {0, 40}, {560, 380});
  MakeMenuLabel("Title", panel, {0, 122}, "pause_title", 52, 500);
  modal->backButton =
      MakeMenuButton("BtnResume", panel, {0, 14}, {420, 90}, "pause_resume", {}, MenuButtonStyle::Primary);
  MakeMenuButton("BtnExit", panel, {0, -106}, {420, 76}, "pause_exit", {}, MenuButtonStyle::Quiet);
  // Below the panel: hidden outside the tour, the menu stays whole without it.
  MakeMenuButton("BoardShop", menu, {0, PauseMenu::kFirstBelowPanelY}, {420, 76}, "pause_shop", {},
                 MenuButtonStyle::Secondary);
  MakeMenuButton("BtnSaveVideo", menu, {0, PauseMenu::kSecondBelowPanelY}, {420, 76}, "pause_save_video", {},
                 MenuButtonStyle::Secondary);

  Raise(menu, kPanelDepth);
  menu->SetActive(false);
  return menu;
}

GameObject* BuildBoardBuyPanel() {
  GameObject* sheet = GameObject::Create(BoardBuy::kObjectName);
  sheet->AddComponent<BoardBuy>();
  auto* modal = sheet->AddComponent<UIModal>();
  MakeDim(sheet);

  GameObject* panel = MakeOpaquePanel(sheet, {0, -10}, {800, 460});
  // The no-board notice sits on the panel's top edge, so the panel is whole without it.
  UISprite* message = MakeSprite("Message", panel, {0, 230}, 580, 66, "pill", kWarning, 12);
  UILabel* notice = MakeMenuLabel("Label", message->gameObject(), {0, 2}, "board_buy_none_left", 30, 560);
  notice->depth = 13;
  MakeMenuLabel("Title", panel, {0, 150}, "board_buy_title", 46, 740);
  UILabel* offer = MakeMenuLabel("Offer", panel, {0, 74}, "board_buy_offer", 24, 720);
  offer->height = 2 * (24 + 14);
  offer->color = MenuLook::kTextDim;

  MakeMenuButton("BtnWatch", panel, {0, -44}, {520, 96}, "board_buy_watch", {}, MenuButtonStyle::Primary);
  // The cover over the offer while no advert can be had; in front of the button, it takes its taps.
  UISprite* cover =
      MakeSprite("SoldOut", panel, {0, -44}, 540, 108, "pill", Color{0.1f, 0.15f, 0.22f, 1}, 12);
  cover->gameObject()->AddComponent<UIButton>()->pressedColor = cover->color;
  UILabel* soldOut = MakeMenuLabel("Label", cover->gameObject(), {0, 12}, "board_buy_sold_out", 34, 500);
  soldOut->depth = 13;
  soldOut->color = MenuLook::kGold;
  UILabel* why = MakeMenuLabel("Why", cover->gameObject(), {0, -24}, "board_buy_sold_out_why", 20, 500);
  why->depth = 13;
  why->color = MenuLook::kTextDim;

  modal->backButton =
      MakeMenuButton("BtnClose", panel, {0, -164}, {280, 72}, "board_buy_close", {}, MenuButtonStyle::Quiet);

  Raise(sheet, kPanelDepth + 20);
  sheet->SetActive(false);
  return sheet;
}

}  // namespace

RidePanels BuildRidePanels() {
  RidePanels panels;
  panels.pauseMenu = BuildPauseMenu();
  panels.boardBuyPanel = BuildBoardBuyPanel();
  if (GameObject* button = GameObject::Find("UI Root/BtnPause")) {
    auto* pause = button->AddComponent<Pause>();
    pause->pauseMenu = panels.pauseMenu;
    Ref<Pause> ref(pause);
    button->GetComponent<UIButton>()->onClick.Add([ref] {
      if (Pause* p = ref.Get()) p->onPause();
    });
  }
  return panels;
}

}  // namespace kelpa
