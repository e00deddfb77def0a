#pragma once
// GPU copies of meshes: one vertex buffer (position, normal, uv, colour interleaved) and one index
// buffer holding every sub-mesh back to back. A copy is uploaded again only when its mesh's
// version (or a skinned renderer's shape) changed, and freed when its owner goes or it has not
// been drawn for a while.

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/object_id.h"
#include "platform/render/mesh.h"

namespace kelpa {

struct GlMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  struct Range {
    GLsizei first = 0;  // in indices
    GLsizei count = 0;
  };
  std::vector<Range> subMeshes;
  size_t vertexCapacity = 0, indexCapacity = 0;
  uint64_t stamp = 0;
  const void* source = nullptr;
  int64_t lastUsed = 0;
};

class GlMeshCache {
 public:
  GlMeshCache() = default;
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  // The GPU copy of a shared mesh (a MeshFilter's), uploaded when its version changed.
  const GlMesh* Shared(const MeshPtr& mesh, int64_t frame);
  // The GPU copy of a mesh owned by a component (a skinned renderer's deformed mesh); `stamp`
  // changes whenever the shape does.
  const GlMesh* Owned(ObjectId owner, const Mesh& mesh, uint64_t stamp, int64_t frame);
  void ForgetOwner(ObjectId owner);
  // Frees copies whose mesh is gone or that were not drawn since `oldestFrame`.
  void Sweep(int64_t oldestFrame);
  void Clear();
  size_t Size() const { return shared_.size() + owned_.size(); }
  uint64_t Uploads() const { return uploads_; }

  // For geometry the renderer keeps itself (the sky dome): fills or refills `gl` from `mesh`.
  static void Upload(GlMesh& gl, const Mesh& mesh);
  static void Free(GlMesh& gl);

 private:
  struct SharedEntry {
    std::weak_ptr<Mesh> mesh;
    GlMesh gl;
  };

  std::unordered_map<const Mesh*, SharedEntry> shared_;
  std::unordered_map<ObjectId, GlMesh> owned_;
  uint64_t uploads_ = 0;
};

// Interleaved vertex of every mesh and dynamic batch the renderer draws.
struct GlVertex {
  float position[3];
  float normal[3];
  float uv[2];
  uint8_t color[4];
};
// Points attributes 0..3 of the bound VAO at the bound array buffer of GlVertex.
void SetGlVertexLayout();

}  // namespace kelpa
