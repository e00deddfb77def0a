#pragma once
// Peniche's riding camera: the side marker moves to the wave variant's own place, the tube view
// follows close behind the surfer and lingers a moment after the tube, a long tube ride arms the
// spit that blows out of the tube on the first normal frame, and near the end of the wave the
// target stops being renewed so the camera settles.

#include <vector>

#include "camera/cam_controller.h"

namespace kelpa {

class TubeSpit;
class WavePeniche;

class CamPeniche : public ComponentT<CamPeniche, CamController> {
 public:
  static constexpr int SPIT_NONE = 0;  // no spit yet
  static constexpr int SPIT_DUE = 1;   // armed by a long, fast tube ride
  static constexpr int SPIT_BLOWN = 2;

  int waveSize = 0;                   // the wave variant (the wave point's waveObjectNo)
  std::vector<Vec3> tubeCamPosition;  // scene: where the side marker goes, per variant
  TubeSpit* bj = nullptr;             // the spray on "Blow"
  int spitout = SPIT_NONE;
  float changeWaitTube = 1;  // time left of the lingering tube view
  float WaitTube = 1;        // seconds the tube view lingers after the tube
  float WaitNormal = 1;      // kept with the tube wait; the behaviour does not use it
  WavePeniche* wpp = nullptr;

  // The riding camera's start, then the spit, the variant and the side marker's new place.
  void Start() override;
  void CamUpdate() override;

  void CamMoveOut();
  void CamMoveNormal();
  void CamMoveTube();

 private:
  // Targets beyond this distance from the origin are not taken (12 short of the wave's end).
  bool Renewable(const Vec3& target) const;
  float TubeLimitMin() const;
};

}  // namespace kelpa
