/*
 * Resolves a child path to an object and applies one change to it; the setters all go through
 * ScreenPart and do nothing when it returns null.
 */
#include "frontend/screen_parts.h"

#include "platform/ui/ui_label.h"

namespace kelpa {

GameObject* ScreenPart(const std::string& path) {
  GameObject* root = GameObject::Find("UI Root");
  Transform* t = root ? root->transform.Find(path) : nullptr;
  return t ? t->gameObject() : nullptr;
}

void SetPartText(const std::string& path, const std::string& text) {
  GameObject* obj = ScreenPart(path);
  if (UILabel* label = obj ? obj->GetComponent<UILabel>() : nullptr) {
    // Drops the localisation key, so the label does not keep naming an entry while it shows plain
    // text.
    label->key.clear();
    label->text = text;
  }
}

void SetPartKey(const std::string& path, const std::string& key) {
  GameObject* obj = ScreenPart(path);
  if (UILabel* label = obj ? obj->GetComponent<UILabel>() : nullptr) {
    label->key = key;
    label->Localize();
  }
}

void ShowPart(const std::string& path, bool shown) {
  if (GameObject* obj = ScreenPart(path)) obj->SetActive(shown);
}

}  // namespace kelpa
