#include "platform/render/gl_batch.h"

#include <algorithm>

namespace kelpa {

GlVertex BatchVertex(Vec3 p, Vec2 uv, Color c) {
  GlVertex v{};
  v.position[0] = p.x;
  v.position[1] = p.y;
  v.position[2] = p.z;
  v.normal[1] = 1;
  v.uv[0] = uv.x;
  v.uv[1] = uv.y;
  v.color[0] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
  v.color[1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
  v.color[2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
  v.color[3] = static_cast<uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255.0f + 0.5f);
  return v;
}

GlBatch::~GlBatch() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
}

void GlBatch::Clear() {
  vertices_.clear();
  indices_.clear();
}

void GlBatch::AddQuad(const GlVertex& a, const GlVertex& b, const GlVertex& c, const GlVertex& d) {
  const auto first = static_cast<uint32_t>(vertices_.size());
  vertices_.push_back(a);
  vertices_.push_back(b);
  vertices_.push_back(c);
  vertices_.push_back(d);
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(first + i);
}

void GlBatch::Fill(GLenum target, const void* data, size_t count, size_t size, size_t& capacity) {
  const auto bytes = static_cast<GLsizeiptr>(count * size);
  // New storage only to grow, by half again. A batch is filled several times a frame with
  // different amounts; fresh storage each time is a heap block of a new size in a driver that
  // keeps buffers in system memory (llvmpipe), and those left the heap fragmented and growing.
  if (count > capacity) {
    capacity = std::max(count, capacity + capacity / 2);
    glBufferData(target, static_cast<GLsizeiptr>(capacity * size), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(target, 0, bytes, data);
}

void GlBatch::Draw() {
  if (indices_.empty()) return;
  if (!vao_) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    SetGlVertexLayout();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  Fill(GL_ARRAY_BUFFER, vertices_.data(), vertices_.size(), sizeof(GlVertex), vertexCapacity_);
  Fill(GL_ELEMENT_ARRAY_BUFFER, indices_.data(), indices_.size(), sizeof(uint32_t), indexCapacity_);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  Clear();
}

}  // namespace kelpa
