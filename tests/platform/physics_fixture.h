#pragma once
// Shared by the physics tests: an engine to run, and height-field grids as wave stand-ins.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace kelpa::physics_test {

// A grid of n x n quads over [0, size] in X and Z, heights from height(x, z), facing +Y (wound
// counter-clockwise seen from above). Quads alternate between two sub-meshes in a checker
// pattern, so concatenated triangle indices differ from the order of the quads.
inline MeshPtr MakeGrid(int n, float size, const std::function<float(float, float)>& height) {
  auto m = std::make_shared<Mesh>();
  m->name = "grid";
  const float step = size / static_cast<float>(n);
  for (int j = 0; j <= n; ++j) {
    for (int i = 0; i <= n; ++i) {
      const float x = static_cast<float>(i) * step, z = static_cast<float>(j) * step;
      m->vertices.emplace_back(x, height(x, z), z);
    }
  }
  m->subMeshes.assign(2, {});
  auto at = [&](int i, int j) { return static_cast<uint32_t>(j * (n + 1) + i); };
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      auto& sub = m->subMeshes[static_cast<size_t>((i + j) % 2)];
      sub.insert(sub.end(), {at(i, j), at(i, j + 1), at(i + 1, j)});
      sub.insert(sub.end(), {at(i + 1, j), at(i, j + 1), at(i + 1, j + 1)});
    }
  }
  return m;
}

inline MeshPtr MakeFlatGrid(int n, float size, float y = 0) {
  return MakeGrid(n, size, [y](float, float) { return y; });
}

class PhysicsTest : public ::testing::Test {
 protected:
  // Frames at 60 per second: 50 fixed steps every 60 frames.
  void RunSeconds(float s) { engine.RunFrames(static_cast<int>(s * 60.0f + 0.5f)); }

  Engine engine;
};

}  // namespace kelpa::physics_test
