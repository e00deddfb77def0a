#include "content/game_scenes.h"

#include "content/game_content.h"
#include "content/materials.h"
#include "content/scenes/config_scene.h"
#include "content/scenes/launch_scene.h"
#include "content/scenes/opening_scene.h"
#include "content/scenes/ride_scene.h"

namespace kelpa {

bool RegisterGameScenes(const std::shared_ptr<GameContent>& content, std::string* error) {
  if (!content->Loaded() && !content->Load(error)) return false;
  RegisterMaterialResources();
  RegisterRideScenes(content);
  RegisterConfigScene(content);
  RegisterLaunchScene(content);
  RegisterOpeningScene(content);
  return true;
}

}  // namespace kelpa
