#include "content/game_scenes.h"

#include "content/materials.h"
#include "content/scenes/config_scene.h"
#include "content/scenes/ride_scene.h"
#include "content/spot_config.h"

namespace kelpa {

bool RegisterGameScenes(std::string* error) {
  if (!SpotConfigs::Loaded() && !SpotConfigs::LoadDefault(error)) return false;
  RegisterMaterialResources();
  RegisterRideScenes();
  RegisterConfigScene();
  return true;
}

}  // namespace kelpa
