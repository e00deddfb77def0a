/*
 * Turns meshes into vertex and index buffers and keeps them by mesh address or by owner id. A
 * lookup through Shared or Owned uploads when the stamp no longer matches, marks the entry with
 * the frame number and returns a pointer into the map. Such a pointer survives the adding of other
 * entries, because unordered_map doesn't move its elements, but not the removal of its own by
 * Sweep, ForgetOwner or Clear. The GL context must be current throughout.
 */
#include "platform/render/gl_mesh_cache.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace kelpa {
namespace {

uint8_t ToByte(float v) {
  return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

void SetGlVertexLayout() {
  const GLsizei stride = sizeof(GlVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(GlVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(GlVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(GlVertex, uv)));
  glEnableVertexAttribArray(3);
  // Normalized, so a byte of 255 reaches the shader as 1.0.
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(GlVertex, color)));
}

GlMeshCache::~GlMeshCache() {
  Clear();
}

void GlMeshCache::Free(GlMesh& gl) {
  if (gl.vao) glDeleteVertexArrays(1, &gl.vao);
  if (gl.vbo) glDeleteBuffers(1, &gl.vbo);
  if (gl.ibo) glDeleteBuffers(1, &gl.ibo);
  gl = GlMesh{};
}

void GlMeshCache::Clear() {
  for (auto& [key, e] : shared_) Free(e.gl);
  for (auto& [key, gl] : owned_) Free(gl);
  shared_.clear();
  owned_.clear();
}

void GlMeshCache::Upload(GlMesh& gl, const Mesh& mesh) {
  // Kept between calls: uploads happen every frame while a wave moves.
  static thread_local std::vector<uint8_t> scratch;
  static thread_local std::vector<uint32_t> indexScratch;
  if (!gl.vao) {
    glGenVertexArrays(1, &gl.vao);
    glGenBuffers(1, &gl.vbo);
    glGenBuffers(1, &gl.ibo);
    glBindVertexArray(gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
    SetGlVertexLayout();
    // The VAO records the index buffer binding, so this has to happen while gl.vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.ibo);
  } else {
    // The array buffer binding is not part of the VAO, so it is bound again for the refill below.
    glBindVertexArray(gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
  }

  const size_t n = mesh.vertices.size();
  scratch.resize(n * sizeof(GlVertex));
  auto* out = reinterpret_cast<GlVertex*>(scratch.data());
  // An optional array whose length differs from the vertex count is ignored as a whole: the
  // normals then point up, the uv is zero and the colour white.
  const bool hasNormals = mesh.normals.size() == n;
  const bool hasUv = mesh.uv.size() == n;
  const bool hasColors = mesh.colors.size() == n;
  for (size_t i = 0; i < n; ++i) {
    GlVertex& v = out[i];
    const Vec3& p = mesh.vertices[i];
    v.position[0] = p.x;
    v.position[1] = p.y;
    v.position[2] = p.z;
    const Vec3 nn = hasNormals ? mesh.normals[i] : Vec3(0, 1, 0);
    v.normal[0] = nn.x;
    v.normal[1] = nn.y;
    v.normal[2] = nn.z;
    const Vec2 t = hasUv ? mesh.uv[i] : Vec2(0);
    v.uv[0] = t.x;
    v.uv[1] = t.y;
    const Color c = hasColors ? mesh.colors[i] : Color::White();
    v.color[0] = ToByte(c.r);
    v.color[1] = ToByte(c.g);
    v.color[2] = ToByte(c.b);
    v.color[3] = ToByte(c.a);
  }
  const auto bytes = static_cast<GLsizeiptr>(scratch.size());
  // Storage is replaced only to grow or for an empty mesh. After 100 vertices, a mesh of 80
  // overwrites the first 80 and the capacity stays 100.
  if (n > gl.vertexCapacity || n == 0) {
    glBufferData(GL_ARRAY_BUFFER, bytes, scratch.data(), GL_DYNAMIC_DRAW);
    gl.vertexCapacity = n;
  } else {
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, scratch.data());
  }

  // Indices change only with the topology; a deformed mesh keeps its index lists.
  size_t total = 0;
  // Indices left over after the last full triangle are dropped: 8 count as 6.
  for (const auto& s : mesh.subMeshes) total += s.size() - s.size() % 3;
  bool sameIndices = gl.subMeshes.size() == mesh.subMeshes.size() && total == gl.indexCapacity;
  if (sameIndices) {
    for (size_t s = 0; s < mesh.subMeshes.size(); ++s) {
      if (gl.subMeshes[s].count !=
          static_cast<GLsizei>(mesh.subMeshes[s].size() - mesh.subMeshes[s].size() % 3)) {
        sameIndices = false;
      }
    }
  }
  if (!sameIndices || gl.source != &mesh) {
    indexScratch.clear();
    indexScratch.reserve(total);
    gl.subMeshes.clear();
    for (const auto& s : mesh.subMeshes) {
      GlMesh::Range r;
      // Sub-meshes of 6 and 9 indices start at 0 and 6 in the common buffer.
      r.first = static_cast<GLsizei>(indexScratch.size());
      const size_t count = s.size() - s.size() % 3;
      for (size_t i = 0; i < count; ++i) {
        // An index past the vertices would read outside the buffer: point it at vertex 0.
        indexScratch.push_back(s[i] < n ? s[i] : 0);
      }
      r.count = static_cast<GLsizei>(count);
      gl.subMeshes.push_back(r);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexScratch.size() * sizeof(uint32_t)),
                 indexScratch.data(), GL_STATIC_DRAW);
    gl.indexCapacity = total;
  }
  gl.source = &mesh;
  // Unbound so that a later index buffer binding can't change this mesh's VAO.
  glBindVertexArray(0);
}

// Returns null for a missing or empty mesh, so callers must check. The weak pointer keeps the
// cache from holding the mesh alive.
const GlMesh* GlMeshCache::Shared(const MeshPtr& mesh, int64_t frame) {
  if (!mesh || mesh->vertices.empty()) return nullptr;
  auto [it, fresh] = shared_.try_emplace(mesh.get());
  SharedEntry& e = it->second;
  // The address may be a new mesh where a freed one lived: the weak pointer tells.
  if (!fresh && e.mesh.lock() != mesh) {
    Free(e.gl);
    fresh = true;
  }
  if (fresh) e.mesh = mesh;
  if (fresh || e.gl.stamp != mesh->version()) {
    ++uploads_;
    Upload(e.gl, *mesh);
    e.gl.stamp = mesh->version();
  }
  e.gl.lastUsed = frame;
  return &e.gl;
}

// The address is compared as well as the stamp, since an owner may switch to another mesh that
// carries the same stamp.
const GlMesh* GlMeshCache::Owned(ObjectId owner, const Mesh& mesh, uint64_t stamp, int64_t frame) {
  if (mesh.vertices.empty()) return nullptr;
  auto [it, fresh] = owned_.try_emplace(owner);
  GlMesh& gl = it->second;
  if (fresh || gl.stamp != stamp || gl.source != &mesh) {
    ++uploads_;
    Upload(gl, mesh);
    gl.stamp = stamp;
  }
  gl.lastUsed = frame;
  return &gl;
}

void GlMeshCache::ForgetOwner(ObjectId owner) {
  auto it = owned_.find(owner);
  if (it == owned_.end()) return;
  Free(it->second);
  owned_.erase(it);
}

// An entry last used in oldestFrame itself stays. Owned copies hold no weak pointer, so here only
// their age counts.
void GlMeshCache::Sweep(int64_t oldestFrame) {
  for (auto it = shared_.begin(); it != shared_.end();) {
    if (it->second.mesh.expired() || it->second.gl.lastUsed < oldestFrame) {
      Free(it->second.gl);
      it = shared_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = owned_.begin(); it != owned_.end();) {
    if (it->second.lastUsed < oldestFrame) {
      Free(it->second);
      it = owned_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace kelpa
