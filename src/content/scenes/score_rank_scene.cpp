/*
 * Registers the builder of the "ScoreRank2" scene, which lays out a title, two lines of text,
 * three value cards and the buttons. The menu managers come first, then the root and the ScoreRank
 * component, and the widgets are hung under that root. The button callbacks hold a plain pointer
 * to the component, so it has to exist before them and live as long as they can be clicked.
 */
#include "content/scenes/score_rank_scene.h"

#include "content/scenes/menu_kit.h"
#include "content/scenes/ride_managers.h"
#include "content/scenes/ui_build.h"
#include "frontend/score_rank.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace kelpa {
namespace {

// Measured centre to centre: cards 350 wide at a step of 380 leave 30 units between neighbours.
constexpr float kCardStep = 380;
constexpr Vec2 kCardSize{350, 190};

void MakeCard(GameObject* root, const char* name, float x, const char* captionKey, bool highlight) {
  GameObject* card = MakeMenuPanel(name, root, {x, -10}, kCardSize)->gameObject();
  UILabel* caption = MakeMenuLabel("Caption", card, {0, 50}, captionKey, 24, 320);
  caption->color = MenuLook::kTextDim;
  caption->bold = true;
  UILabel* value = MakeMenuLabel("Label", card, {0, -22}, "", 50, 330);
  value->color = highlight ? MenuLook::kGold : MenuLook::kText;
  // A dash holds the place of the value until the label's text is replaced.
  value->text = "-";
}

}  // namespace

void BuildScoreRankScene(GameContent& content) {
  BuildMenuManagers(content);

  GameObject* root = MakeMenuRoot();
  auto* rank = GameObject::Create("ScoreRank")->AddComponent<ScoreRank>();
  MakeMenuBackdrop(root);
  MakeMenuTitle(root, "score_rank_title");
  UILabel* location = MakeMenuLabel("Location", root, {0, 212}, "", 34, 1000);
  location->color = MenuLook::kGold;
  location->bold = true;
  MakeMenuLabel("LastScore", root, {0, 150}, "", 38, 1100);

  MakeCard(root, "PB", -kCardStep, "score_rank_pb", true);
  MakeCard(root, "WR", 0, "score_rank_wr", false);
  MakeCard(root, "WEEKLY", kCardStep, "score_rank_weekly", false);

  MakeMenuButton(
      "BtnRetry", root, {-210, -196}, {380, 92}, "score_rank_retry", [rank] { rank->OnRetry(); },
      MenuButtonStyle::Primary);
  MakeMenuButton("BtnRanking", root, {210, -196}, {380, 92}, "score_rank_ranking",
                 [rank] { rank->OnRanking(); });
  MakeBackButton(
      root, [rank] { rank->OnScreen(); }, "score_rank_title_button");
}

void RegisterScoreRankScene(const std::shared_ptr<GameContent>& content) {
  // The lambda owns a shared_ptr copy, so the content lives at least as long as the registered
  // builder.
  Engine::RegisterScene("ScoreRank2", [content] { BuildScoreRankScene(*content); });
}

}  // namespace kelpa
