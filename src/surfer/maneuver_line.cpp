#include "surfer/maneuver_line.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/render_components.h"
#include "surfer/player_physic.h"

namespace kelpa {
namespace {

constexpr float kLaySpacing = 0.1f;  // between the laid points, toward -z
constexpr float kLeadAhead = 0.1f;   // the newest point sits this far toward +z of the line object
constexpr float kRollOffset = 0.1f;  // sideways shift of the newest point with the figure's lean
constexpr float kLift = 0.01f;       // each frame's rise along the stored normal
// Wave state codes during which the face stands at full height.
constexpr int kStandingStateFirst = 200;
constexpr int kStandingStateLast = 499;

}  // namespace

void ManeuverLine::Start() {
  surfer = GameObject::Find("Player");
  playerPhysic = surfer ? surfer->GetComponent<PlayerPhysic>() : nullptr;
  if (!playerPhysic)
    Log::Warning("ManeuverLine on \"" + gameObject()->name + "\": no PlayerPhysic on \"Player\"");
  lineRenderer = gameObject()->GetComponent<LineRenderer>();
  if (arrayLength < 1) {
    Log::Warning("ManeuverLine on \"" + gameObject()->name + "\": arrayLength " +
                 std::to_string(arrayLength) + " must be at least 1; no trail is drawn");
    linePos.clear();
    lineNormal.clear();
    return;
  }
  const auto n = static_cast<size_t>(arrayLength);
  linePos.assign(n, Vec3(0));
  lineNormal.assign(n, Vec3(0, 1, 0));
  if (lineRenderer) lineRenderer->SetPositionCount(arrayLength);
  bufferPos = 0;
  ResetPosition();
  StartCoroutine(StepBuffer());
}

void ManeuverLine::ResetPosition() {
  if (!surfer) return;
  const Vec3 origin = surfer->transform.Position();
  for (size_t i = 0; i < linePos.size(); ++i) {
    linePos[i] = origin + Vec3(0, 0, -kLaySpacing * static_cast<float>(i));
    lineNormal[i] = Vec3(0, 1, 0);
    if (lineRenderer) lineRenderer->SetPosition(static_cast<int>(i), linePos[i]);
  }
}

void ManeuverLine::MyUpdate() {
  if (!playerPhysic || linePos.empty()) return;
  const int n = static_cast<int>(linePos.size());
  if (playerPhysic->landing) {
    Vec3 head = transform().Position() + Vec3(0, 0, kLeadAhead);
    const Vec3 r = transform().Rotation() * Vec3(1, 0, 0);
    if (playerPhysic->roll > 0) {
      head += kRollOffset * r;
    } else if (playerPhysic->roll < 0) {
      head -= kRollOffset * r;
    }
    linePos[bufferPos] = head;
    lineNormal[bufferPos] = playerPhysic->lastNormal;
  }

  const int state = playerPhysic->waveState;
  const float limit = state >= kStandingStateFirst && state <= kStandingStateLast ? maxHeight : minHeight;
  const Vec3 drift(0, 0, waveSpeed * Time::deltaTime());
  for (int i = 0, k = bufferPos; i < n; ++i, k = k + 1 == n ? 0 : k + 1) {
    if (lineRenderer) lineRenderer->SetPosition(i, linePos[k]);
    const Vec3 nor = lineNormal[k];
    const Vec3 p = linePos[k] + PlayerPhysic::MakeSlide(drift, nor) + kLift * nor;
    // A point the drift would carry over the crest stays where it is.
    if (p.y <= limit) linePos[k] = p;
  }
}

// Stepped against a running schedule, so rounding each wait up to a whole frame does not stretch
// the interval.
Routine ManeuverLine::StepBuffer() {
  double next = Time::timeAsDouble();
  for (;;) {
    next += updateInterval;
    co_await WaitForSeconds(static_cast<float>(next - Time::timeAsDouble()));
    if (playerPhysic && playerPhysic->landing && !linePos.empty()) {
      bufferPos = bufferPos == 0 ? static_cast<int>(linePos.size()) - 1 : bufferPos - 1;
    }
  }
}

}  // namespace kelpa
