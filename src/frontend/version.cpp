/*
 * Writes the application's version name into the label on its own object and, for a Japanese
 * interface, widens a sprite found by name, each in its Start.
 */
#include "frontend/version.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/services/app_version.h"
#include "platform/ui/localization.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_widget.h"

namespace kelpa {

std::string BundleVersionManager::GetAppVersionName() {
  return AppVersionName();
}

void Version::Start() {
  if (auto* label = gameObject()->GetComponent<UILabel>()) {
    label->text = "Ver. " + BundleVersionManager::GetAppVersionName();
  } else {
    Log::Warning("Version: no label on " + gameObject()->name);
  }
}

void BoxExtender::Start() {
  if (Localization::Language() != "ja") return;
  GameObject* box = GameObject::Find("update");
  auto* widget = box ? box->GetComponent<UIWidget>() : nullptr;
  // Added to the width the scene gave the sprite, so 400 becomes 500.
  if (widget) widget->width += kExtraWidth;
}

}  // namespace kelpa
