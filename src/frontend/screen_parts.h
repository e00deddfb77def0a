#pragma once
// Looking up the parts of a screen under "UI Root" by child path, shown or hidden (hidden objects
// are not found by name), and the few things the tour's screens do with them. A missing part is
// skipped: the screens stay usable when a scene leaves one out.

#include <string>

#include "platform/core/game_object.h"

namespace kelpa {

GameObject* ScreenPart(const std::string& path);
void SetPartText(const std::string& path, const std::string& text);
// The label shows the text of a localisation key.
void SetPartKey(const std::string& path, const std::string& key);
void ShowPart(const std::string& path, bool shown);

}  // namespace kelpa
