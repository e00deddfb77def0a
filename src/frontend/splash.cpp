/*
 * Start hides the logo and MakoEnd shows it; both tolerate an empty Ref, but only Start logs it.
 */
#include "frontend/splash.h"

#include "platform/core/log.h"

namespace kelpa {

void Splash::Start() {
  GameObject* logo = tideway.Get();
  if (!logo) {
    Log::Error("Splash: no \"UI Root (3D)\" to show after the maker's logo");
    return;
  }
  logo->SetActive(false);
}

void Splash::MakoEnd() {
  if (GameObject* logo = tideway.Get()) logo->SetActive(true);
}

}  // namespace kelpa
