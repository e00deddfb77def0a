#include "content/stand_ins.h"

#include "frame/global.h"
#include "platform/core/game_object.h"
#include "wave/wave_point.h"

namespace kelpa {
namespace {
// The scene is laid out for a wave running right; a left-hand wave mirrors the start in X.
bool WaveRunsLeft() {
  const WavePoint* wp = GameObject::FindObjectOfType<WavePoint>();
  return wp && (Global::mirror != wp->directionLeft);
}

void MirrorX(Transform& t) {
  Vec3 p = t.Position();
  p.x = -p.x;
  t.SetPosition(p);
}
}  // namespace

void RiderStandIn::Awake() { surferPos = transform().Position(); }

void RiderStandIn::Start() {
  if (WaveRunsLeft()) MirrorX(transform());
  surferPos = transform().Position();
}

void RiderStandIn::FixedUpdate() { surferPos = transform().Position(); }

void CameraLinkStandIn::Start() {
  if (!WaveRunsLeft()) return;
  MirrorX(transform());
  // Look at the mirrored point the scene aimed at.
  const Vec3 f = transform().Forward();
  transform().LookAt(transform().Position() + Vec3(-f.x, f.y, f.z));
}

}  // namespace kelpa
