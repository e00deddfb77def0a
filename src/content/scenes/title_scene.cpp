/*
 * Builds the title screen: logos and a news strip on the left, the mode buttons on the right, a
 * grid of round icons at the bottom left and the version label at the bottom right. A single
 * TitleMenu component receives the taps, through callbacks that hold a plain pointer to it, so it
 * is created before the first logo or button. The mode buttons also go through AddComment, which
 * ties a balloon to press and release, apart from the click that starts the action.
 */
#include "content/scenes/title_scene.h"

#include <algorithm>
#include <functional>
#include <string>

#include "content/art/logos.h"
#include "content/game_content.h"
#include "content/scenes/menu_kit.h"
#include "content/scenes/ride_managers.h"
#include "content/scenes/ui_build.h"
#include "frontend/menu_comment_controller.h"
#include "frontend/title_menu.h"
#include "frontend/version.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_texture.h"

namespace kelpa {
namespace {

constexpr int kIcon = 76;  // the grid's round buttons: they fit its narrowest cells, 82.5 at 4:3

// A logo picture that is also a button (the hidden switches count its taps).
UIButton* MakeLogo(const std::string& name, GameObject* parent, Vec2 pos, TexturePtr texture, int width,
                   std::function<void()> onTap) {
  // The texture must not be null, because its size is read straight away to work out the height.
  auto* picture = MakeObject(name, parent, pos)->AddComponent<UITexture>();
  picture->texture = std::move(texture);
  picture->width = width;
  // Keeps the picture's proportions at the given width. Multiplying before the integer division
  // keeps the precision: a 1024 by 256 texture at width 620 becomes 620 * 256 / 1024 = 155 high.
  // It reads picture->texture because the parameter has already been moved from, and max guards
  // against a zero width.
  picture->height = width * picture->texture->height() / std::max(picture->texture->width(), 1);
  picture->depth = 5;
  auto* button = picture->gameObject()->AddComponent<UIButton>();
  // A logo keeps its colours when pressed: only the hidden switches tint it.
  button->pressedColor = Color::White();
  button->onClick.Add(std::move(onTap));
  return button;
}

// A round icon button of the grid with its caption under it.
void MakeIconButton(const std::string& name, GameObject* grid, const std::string& sprite,
                    const std::string& key, std::function<void()> onClick) {
  // Every icon is made at the origin, as the grid is what spreads them out.
  UISprite* face = MakeSprite(name, grid, {0, 0}, kIcon, kIcon, sprite, Color::White(), 10);
  // The caption's centre is at -76 / 2 - 14 = -52, which is 14 units below the button's lower
  // edge.
  UILabel* caption = MakeMenuLabel("Label", face->gameObject(), {0, -kIcon / 2 - 14}, key, 15, 110);
  caption->bold = true;
  auto* button = face->gameObject()->AddComponent<UIButton>();
  button->onClick.Add(std::move(onClick));
}

// The button's explanation balloon "Comment", to its left, shown while the button is held
// (Japanese interface only).
void AddComment(UIButton* button, const std::string& key) {
  GameObject* obj = button->gameObject();
  // The balloon's right edge is at -420 + 190 = -230. Beside a button 420 wide, whose left edge is
  // at -210, that leaves a gap of 20; beside the 320 wide one it leaves 70.
  UISprite* balloon = MakeSprite("Comment", obj, {-420, 0}, 380, 84, "card", Color{1, 0.98f, 0.9f, 1}, 40);
  // Starts fully transparent, so the balloon is not seen before its controller shows it.
  balloon->alpha = 0;
  UILabel* text = MakeMenuLabel("Label", balloon->gameObject(), {0, 0}, key, 19, 350);
  text->color = MenuLook::kDeep;
  text->shadowColor = Color::Clear();
  text->bold = true;
  text->height = 70;
  // One above the balloon's depth of 40, so that the text is drawn over it.
  text->depth = 41;
  auto* comment = balloon->gameObject()->AddComponent<MenuCommentController>();
  // Press and release come as a pair: without the release handler nothing here would hide the
  // balloon again. Both act on the component of the button's own child.
  button->onPress.Add([comment] { comment->Show(); });
  button->onRelease.Add([comment] { comment->Hide(); });
}

}  // namespace

void BuildTitleScene(GameContent& content) {
  BuildMenuManagers(content);
  GameObject* root = MakeMenuRoot();
  MakeMenuBackdrop(root);
  auto* menu = GameObject::Create("TitleMenu")->AddComponent<TitleMenu>();

  // The logos on the left, the modes on the right.
  MakeLogo("makopresents", root, {-560, 275}, MakerLogoTexture(), 120, [menu] { menu->OnMako(); });
  MakeLogo("KELPA", root, {-300, 110}, ProductLogoTexture(), 620, [menu] { menu->OnKelpa(); });
  UISprite* news = MakeSprite("update", root, {-300, -110}, 560, 64, "card", MenuLook::kPanel, 4);
  news->gameObject()->AddComponent<BoxExtender>();
  MakeMenuLabel("Label", news->gameObject(), {0, 0}, "title_update", 20, 640)->color = MenuLook::kTextDim;

  // The positions below are relative to this object. With heights of 96, 90, 90 and 64, the four
  // buttons have gaps of 17, 15 and 23 between them.
  GameObject* modes = MakeObject("Modes", root, {340, 20});
  AddComment(MakeMenuButton(
                 "BtnWorldTour", modes, {0, 150}, {420, 96}, "title_world_tour",
                 [menu] { menu->onWorldTour(); }, MenuButtonStyle::Primary),
             "comment_world_tour");
  AddComment(MakeMenuButton("BtnScoreAttack", modes, {0, 40}, {420, 90}, "title_score_attack",
                            [menu] { menu->onScoreAttack(); }),
             "comment_score_attack");
  AddComment(MakeMenuButton("BtnFreeSurf", modes, {0, -65}, {420, 90}, "title_free_surf",
                            [menu] { menu->onFree(); }),
             "comment_free_surf");
  AddComment(MakeMenuButton(
                 "BtnTourRank", modes, {0, -165}, {320, 64}, "title_tour_rank",
                 [menu] { menu->onTutorial(); }, MenuButtonStyle::Quiet),
             "comment_tour_rank");

  GameObject* corner = MakeObject("AnchorLeftBottom", root, {0, 0});
  auto* cornerWidget = corner->AddComponent<UIWidget>();
  // With no size of its own the widget is just a point, pinned 90 right of and 95 above the
  // screen's bottom left corner. The grid hangs from it and so stays in that corner whatever the
  // screen's shape.
  cornerWidget->width = cornerWidget->height = 0;
  cornerWidget->anchor = UIAnchor::BottomLeft;
  cornerWidget->anchorOffset = Vec2(90, 95);
  GameObject* gridObj = MakeObject("Grid", corner, {0, 0});
  auto* grid = gridObj->AddComponent<UIGrid>();
  grid->cellHeight = 130;
  MakeIconButton("BtnLeaderboard", gridObj, "icon_trophy", "title_leaderboards",
                 [menu] { menu->onShowLeaderboard(); });
  MakeIconButton("BtnAchievements", gridObj, "icon_star", "title_achievements",
                 [menu] { menu->onShowAchievements(); });
  MakeIconButton("BtnConfig", gridObj, "icon_gear", "title_settings", [menu] { menu->OnConfig(); });
  MakeIconButton("BtnInformation", gridObj, "icon_info", "title_information",
                 [menu] { menu->OnInformation(); });

  UILabel* version = MakeMenuLabel("Version", root, {0, 0}, "", 18, 240, UIAlignment::Right);
  // Anchored to the corner, so the offset counts from there: 140 units to the left and 30 up.
  version->anchor = UIAnchor::BottomRight;
  version->anchorOffset = Vec2(-140, 30);
  version->color = MenuLook::kTextDim;
  // The component sits on the label's own object, and no text is set here.
  version->gameObject()->AddComponent<Version>();
}

void RegisterTitleScene(const std::shared_ptr<GameContent>& content) {
  // The captured shared_ptr keeps the content alive for as long as the builder stays registered;
  // the dereference inside needs it to be non-null.
  Engine::RegisterScene("Title", [content] { BuildTitleScene(*content); });
}

}  // namespace kelpa
