/*
 * Converts between Euler angles, axes, directions and quaternions, with a few scalar helpers.
 * Angles enter and leave in degrees; radians exist only inside the functions. Euler and
 * EulerAngles are a pair: the second picks matrix cells that fit the product order of the first,
 * so changing one means changing the other. Inputs too short to have a direction give identity or
 * zero instead of a division by almost nothing.
 */
#include "platform/core/math.h"

#include <cmath>
#include <glm/gtx/euler_angles.hpp>

namespace kelpa::math {

Quat Euler(Vec3 d) {
  const Quat qx = glm::angleAxis(d.x * kDeg2Rad, Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(d.y * kDeg2Rad, Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(d.z * kDeg2Rad, Vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

Quat Euler(float x, float y, float z) {
  return Euler(Vec3(x, y, z));
}

Vec3 EulerAngles(const Quat& q) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[col][row]. For R = Ry * Rx * Rz: R[1][2] (row 1, col 2) = -sin(x).
  const float r12 = m[2][1];
  float x, y, z;
  // Close to x = ±90 the y and z turns share one axis and both atan2 calls would see near-zero
  // arguments. Euler(90, 30, 10) therefore reads back as (90, 20, 0), the same rotation.
  if (std::fabs(r12) < 0.9999999f) {
    x = std::asin(-r12);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put everything into y.
    x = r12 < 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  auto wrap = [](float rad) {
    float deg = rad * kRad2Deg;
    deg = std::fmod(deg, 360.0f);
    if (deg < 0) deg += 360.0f;
    // A tiny negative such as -1e-6 plus 360 rounds to exactly 360 in float, outside the half-open
    // range.
    if (deg >= 360.0f) deg -= 360.0f;
    return deg;
  };
  return Vec3(wrap(x), wrap(y), wrap(z));
}

Quat AngleAxis(float degrees, Vec3 axis) {
  const float len = glm::length(axis);
  if (len < 1e-12f) return Identity();
  return glm::angleAxis(degrees * kDeg2Rad, axis / len);
}

Quat FromToRotation(Vec3 from, Vec3 to) {
  const float lf = glm::length(from), lt = glm::length(to);
  if (lf < 1e-12f || lt < 1e-12f) return Identity();
  from /= lf;
  to /= lt;
  const float d = glm::clamp(glm::dot(from, to), -1.0f, 1.0f);
  if (d > 0.999999f) return Identity();
  // Opposite directions leave the axis open, so any perpendicular serves; Y steps in when `from`
  // lies along X.
  if (d < -0.999999f) {
    Vec3 axis = glm::cross(Vec3(1, 0, 0), from);
    if (glm::length(axis) < 1e-6f) axis = glm::cross(Vec3(0, 1, 0), from);
    return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  return glm::normalize(glm::rotation(from, to));
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
  return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  if (glm::length(forward) < 1e-12f) return Identity();
  const Vec3 f = glm::normalize(forward);
  Vec3 r = glm::cross(up, f);
  // With up parallel to forward the cross product vanishes, so Z and finally X stand in.
  if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, 1), f);
  if (glm::length(r) < 1e-6f) r = Vec3(1, 0, 0);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: local x, y, z in world space
  return glm::normalize(glm::quat_cast(m));
}

float Angle(Vec3 a, Vec3 b) {
  const float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-12f || lb < 1e-12f) return 0;
  return std::acos(glm::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)) * kRad2Deg;
}

float Angle(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, hence the absolute value.
  const float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  return 2.0f * std::acos(glm::min(d, 1.0f)) * kRad2Deg;
}

Vec3 Normalized(Vec3 v) {
  const float l = glm::length(v);
  return l > 1e-12f ? v / l : Vec3(0);
}

// floor wraps negatives upward: Repeat(-1, 5) is 4. The length must not be zero.
float Repeat(float t, float length) {
  return t - std::floor(t / length) * length;
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

int RoundToInt(float v) {
  // nearbyint obeys the current rounding mode; 2.5 gives 2 under the default one.
  return static_cast<int>(std::nearbyint(v));
}

float Clamp01(float v) {
  return v < 0 ? 0 : (v > 1 ? 1 : v);
}

}  // namespace kelpa::math
