/*
 * Fetches a label's text again when its key or the localization revision differs from the last
 * fetch, replacing whatever text was set directly.
 */
#include "platform/ui/ui_label.h"

#include "platform/ui/localization.h"

namespace kelpa {

void UILabel::Localize() {
  if (key.empty()) return;
  text = Localization::Get(key);
  localizedKey_ = key;
  localizedRevision_ = Localization::Revision();
}

void UILabel::Start() {
  UIWidget::Start();
  Localize();
}

void UILabel::Update() {
  UIWidget::Update();
  if (!key.empty() && (key != localizedKey_ || localizedRevision_ != Localization::Revision())) Localize();
}

}  // namespace kelpa
