#pragma once
// The version label of the title screen: "Ver. " and the application's version name.

#include <string>

#include "platform/core/component.h"

namespace kelpa {

class BundleVersionManager {
 public:
  static std::string GetAppVersionName();
};

class Version : public ComponentT<Version> {
 public:
  // Scene start: the label on this object shows the version.
  void Start() override;
};

// A Japanese interface needs more room for the same news: the sprite "update" is made 100 wider.
class BoxExtender : public ComponentT<BoxExtender> {
 public:
  static constexpr int kExtraWidth = 100;
  void Start() override;
};

}  // namespace kelpa
