#pragma once
// The look every menu screen shares: the sea behind, dark glass panels, pill buttons, the title
// bar and the back button, in one palette. Screens are laid out on the 1280 x 720 canvas; what
// must stay at an edge on wider or taller screens is anchored.

#include <functional>
#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"

namespace kelpa {

namespace MenuLook {
inline const Color kDeep{0.02f, 0.09f, 0.19f, 1};       // the sea's depth, screen bottoms
inline const Color kSea{0.04f, 0.33f, 0.52f, 1};        // open water
inline const Color kSky{0.47f, 0.80f, 0.93f, 1};        // the sky at the horizon
inline const Color kPanel{0.02f, 0.10f, 0.20f, 0.86f};  // glass panels
inline const Color kRim{0.60f, 0.88f, 1.0f, 0.35f};
inline const Color kPrimary{1.0f, 0.50f, 0.27f, 1};     // the main action: sunset coral
inline const Color kSecondary{0.16f, 0.70f, 0.86f, 1};  // other actions: lagoon blue
inline const Color kQuiet{0.30f, 0.40f, 0.50f, 1};      // back, cancel
inline const Color kDanger{0.88f, 0.22f, 0.26f, 1};     // erase
inline const Color kText{1, 1, 1, 1};
inline const Color kTextDim{0.72f, 0.84f, 0.92f, 1};
inline const Color kGold{1.0f, 0.82f, 0.30f, 1};
}  // namespace MenuLook

enum class MenuButtonStyle { Primary, Secondary, Quiet, Danger };

// "UI Root" with its UIRoot: the top of a screen's widgets.
GameObject* MakeMenuRoot();
// The sea behind a menu (sky, horizon glow, water and swell bands), covering any screen shape.
void MakeMenuBackdrop(GameObject* root);
// A dark glass panel with a soft shadow and a light rim; `depth` is the panel's own, its parts go
// just behind it.
UISprite* MakeMenuPanel(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, int depth = 1);
// A label of the menu font: white, bold for sizes 30 and up, with a soft shadow. `key` is a text
// key (see data/texts); an empty key leaves `text` to the caller.
// The slow fade up and down of a "tap" hint.
void AddBreathingFade(GameObject* obj);

UILabel* MakeMenuLabel(const std::string& name, GameObject* parent, Vec2 pos, const std::string& key,
                       int fontSize, int width = 600, UIAlignment alignment = UIAlignment::Center);
// A pill button "<name>" with its caption "<name>/Label".
UIButton* MakeMenuButton(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size,
                         const std::string& key, std::function<void()> onClick,
                         MenuButtonStyle style = MenuButtonStyle::Secondary);
// The screen's heading "Title", held at the top of the visible area.
UILabel* MakeMenuTitle(GameObject* root, const std::string& key);
// "BtnBack", held at the bottom left of the visible area.
UIButton* MakeBackButton(GameObject* root, std::function<void()> onClick,
                         const std::string& key = "menu_back");

}  // namespace kelpa
