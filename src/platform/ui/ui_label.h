#pragma once
// A line (or lines) of text. With a localisation key the text comes from Localization at Start and
// again whenever the language changes; without one, `text` is whatever the game sets.

#include <cstdint>
#include <string>

#include "platform/core/math.h"
#include "platform/ui/ui_widget.h"

namespace kelpa {

enum class UIAlignment { Left, Center, Right };

class UILabel : public ComponentT<UILabel, UIWidget> {
 public:
  std::string text;
  int fontSize = 24;  // design pixels
  std::string key;    // localisation key; empty: `text` is set directly
  UIAlignment alignment = UIAlignment::Center;
  bool bold = false;
  Color outlineColor = Color::Clear();  // alpha 0: no outline
  Color shadowColor = Color::Clear();   // alpha 0: no shadow
  Vec2 shadowOffset{1, -1};             // design pixels

  // Takes the text for `key` now (no-op without a key).
  void Localize();

  void Start() override;
  void Update() override;

 private:
  std::string localizedKey_;
  uint64_t localizedRevision_ = 0;  // Localization::Revision() of the text shown; 0: never
};

}  // namespace kelpa
