#pragma once
// Geometry made on the CPU each frame (particle billboards, line ribbons, UI and immediate-mode
// quads), collected as quads and drawn in one call per texture.

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "platform/render/gl_mesh_cache.h"

namespace kelpa {

// A batch vertex facing up (+Y normal), its colour clamped to 0..1 and rounded to bytes.
GlVertex BatchVertex(Vec3 position, Vec2 uv, Color color);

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
  static void Fill(GLenum target, const void* data, size_t count, size_t size, size_t& capacity);

  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  size_t vertexCapacity_ = 0, indexCapacity_ = 0;  // of the GL buffers, in elements
  std::vector<GlVertex> vertices_;
  std::vector<uint32_t> indices_;
};

}  // namespace kelpa
