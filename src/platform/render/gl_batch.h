#pragma once
// Geometry made on the CPU each frame (particle billboards, line ribbons, UI and immediate-mode
// quads), collected as quads and drawn in one call per texture.

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "platform/render/gl_mesh_cache.h"

namespace kelpa {

class GlBatch {
 public:
  GlBatch() = default;
  ~GlBatch();
  GlBatch(const GlBatch&) = delete;
  GlBatch& operator=(const GlBatch&) = delete;

  void Clear();
  // Corners in order around the quad.
  void AddQuad(const GlVertex& a, const GlVertex& b, const GlVertex& c, const GlVertex& d);
  bool Empty() const { return indices_.empty(); }
  // Uploads what was added and draws it as triangles with the bound program, then clears.
  void Draw();

 private:
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  std::vector<GlVertex> vertices_;
  std::vector<uint32_t> indices_;
};

}  // namespace kelpa
