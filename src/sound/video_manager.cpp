#include "sound/video_manager.h"

#include "platform/core/game_object.h"

namespace kelpa {

VideoManager* VideoManager::Existing() {
  if (!instance) instance = GameObject::FindObjectOfType<VideoManager>();
  return instance.Get();
}

}  // namespace kelpa
