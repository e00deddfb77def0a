/*
 * Puts the whole game's scenes in the engine's hands, loading the content they are made from first
 * if that has not happened. Every registration that builds from content gets the same shared_ptr,
 * so all scene builders work on one GameContent.
 */
#include "content/game_scenes.h"

#include "content/game_content.h"
#include "content/materials.h"
#include "content/scenes/area_select_scene.h"
#include "content/scenes/config_scene.h"
#include "content/scenes/heat_screens_scene.h"
#include "content/scenes/launch_scene.h"
#include "content/scenes/opening_scene.h"
#include "content/scenes/ride_scene.h"
#include "content/scenes/save_slots_scene.h"
#include "content/scenes/score_rank_scene.h"
#include "content/scenes/surfer_select_scene.h"
#include "content/scenes/title_scene.h"
#include "content/scenes/tour_rank_scene.h"
#include "content/scenes/tour_result_scene.h"
#include "content/scenes/world_map_scene.h"

namespace kelpa {

bool RegisterGameScenes(const std::shared_ptr<GameContent>& content, std::string* error) {
  // Content that is loaded already is not read again. A failed load returns before anything is
  // registered, so the engine is not left with half the scenes.
  if (!content->Loaded() && !content->Load(error)) return false;
  RegisterMaterialResources();
  RegisterRideScenes(content);
  RegisterConfigScene(content);
  RegisterTitleScene(content);
  RegisterSaveSlotsScene(content);
  RegisterSurferSelectScene(content);
  RegisterTourRankScene(content);
  RegisterWorldMapScene(content);
  RegisterHeatScreenScenes(content);
  RegisterTourResultScenes(content);
  RegisterAreaSelectScene(content);
  RegisterScoreRankScene(content);
  RegisterLaunchScene(content);
  RegisterOpeningScene(content);
  return true;
}

}  // namespace kelpa
