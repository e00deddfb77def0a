#pragma once
// Vector and rotation helpers. Rotations follow the convention the game's physics is written in:
// Euler angles in degrees applied Z, then X, then Y about the world axes (q = Ry * Rx * Rz),
// read back in 0..360; `R * q` applies R on the world side. X runs right, Y up, Z forward
// (into the screen): the renderer flips Z when it builds its view.

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace kelpa {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
  static Color White() { return {1, 1, 1, 1}; }
  static Color Black() { return {0, 0, 0, 1}; }
  static Color Clear() { return {0, 0, 0, 0}; }
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// Screen or view rectangle: x, y of the lower-left corner, width, height.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

namespace math {

constexpr float kDeg2Rad = 0.017453292519943295f;
constexpr float kRad2Deg = 57.29577951308232f;

inline Quat Identity() {
  return Quat(1, 0, 0, 0);
}
Quat Euler(Vec3 degrees);
Quat Euler(float x, float y, float z);
// Euler angles in degrees, each in [0, 360).
Vec3 EulerAngles(const Quat& q);
Quat AngleAxis(float degrees, Vec3 axis);
// Shortest rotation taking direction `from` onto direction `to`.
Quat FromToRotation(Vec3 from, Vec3 to);
Quat Slerp(const Quat& a, const Quat& b, float t);
Quat LookRotation(Vec3 forward, Vec3 up = Vec3(0, 1, 0));
// Angle in degrees between two directions (0..180).
float Angle(Vec3 a, Vec3 b);
float Angle(const Quat& a, const Quat& b);
Vec3 Normalized(Vec3 v);  // zero stays zero
float Repeat(float t, float length);
// Moves current towards target by at most maxDelta, never past it.
float MoveTowards(float current, float target, float maxDelta);
// Rounds to the nearest integer, halves to the even neighbour.
int RoundToInt(float v);
float Clamp01(float v);

}  // namespace math
}  // namespace kelpa
