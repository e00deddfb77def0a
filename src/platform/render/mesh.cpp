/*
 * Answers questions about a triangle mesh (counts, box, topology), rebuilds its normals and blends
 * its shapes. The box is cached against the version number, so code that edits vertices in place
 * must call MarkChanged or GetBounds may return the old box. ApplyBlendShapes leaves the mesh
 * untouched and writes to the caller's arrays.
 */
#include "platform/render/mesh.h"

#include <algorithm>

namespace kelpa {

void Bounds::Encapsulate(Vec3 p) {
  min = glm::min(min, p);
  max = glm::max(max, p);
}

int Mesh::TriangleCount() const {
  size_t n = 0;
  for (const auto& s : subMeshes) n += s.size() / 3;
  return static_cast<int>(n);
}

// Walks the sub-meshes with a running start index. With sub-meshes of 2 and 3 triangles, t = 2
// lies in sub-mesh 1 and t = 5 is past the end, giving -1.
int Mesh::SubMeshOfTriangle(int t) const {
  if (t < 0) return -1;
  int start = 0;
  for (size_t i = 0; i < subMeshes.size(); ++i) {
    const int n = static_cast<int>(subMeshes[i].size() / 3);
    if (t < start + n) return static_cast<int>(i);
    start += n;
  }
  return -1;
}

Bounds Mesh::GetBounds() const {
  // Renderers ask every frame; a mesh refilled without MarkChanged still shows in a new array or size.
  if (boundsVersion_ == version_ && boundsData_ == vertices.data() && boundsCount_ == vertices.size()) {
    return bounds_;
  }
  Bounds b;
  if (!vertices.empty()) {
    // Starts from a real vertex, since the default box sits at the origin and would stretch to
    // include it. An empty mesh keeps that zero box.
    b.min = b.max = vertices[0];
    for (const Vec3& v : vertices) b.Encapsulate(v);
  }
  bounds_ = b;
  boundsVersion_ = version_;
  boundsData_ = vertices.data();
  boundsCount_ = vertices.size();
  return b;
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vec3(0));
  for (const auto& s : subMeshes) {
    for (size_t i = 0; i + 2 < s.size(); i += 3) {
      const Vec3& a = vertices[s[i]];
      const Vec3& b = vertices[s[i + 1]];
      const Vec3& c = vertices[s[i + 2]];
      // The cross product's length is twice the triangle's area, so large triangles weigh more in
      // the shared sum; normalizing waits until all are added.
      const Vec3 n = glm::cross(b - a, c - a);  // area-weighted
      normals[s[i]] += n;
      normals[s[i + 1]] += n;
      normals[s[i + 2]] += n;
    }
  }
  for (Vec3& n : normals) n = math::Normalized(n);
  MarkChanged();
}

bool Mesh::SameTopology(const Mesh& other) const {
  return vertices.size() == other.vertices.size() && subMeshes == other.subMeshes;
}

void ApplyBlendShapes(const Mesh& base, const std::vector<float>& weights, std::vector<Vec3>& outVertices,
                      std::vector<Vec3>* outNormals, std::vector<Vec2>* outUv) {
  outVertices = base.vertices;
  if (outNormals) *outNormals = base.normals;
  if (outUv) *outUv = base.uv;
  const size_t n = std::min(weights.size(), base.blendShapes.size());
  for (size_t s = 0; s < n; ++s) {
    // Weights are percentages: 50 adds half of each delta. They aren't clamped, so 150 overshoots
    // the shape.
    const float w = weights[s] * 0.01f;
    if (w == 0.0f) continue;
    const BlendShape& shape = base.blendShapes[s];
    const size_t count = std::min(shape.deltaVertices.size(), outVertices.size());
    for (size_t i = 0; i < count; ++i) outVertices[i] += shape.deltaVertices[i] * w;
    // Normal and texture deltas are optional, and a list that doesn't match the output's size is
    // skipped whole.
    if (outNormals && shape.deltaNormals.size() == outNormals->size()) {
      for (size_t i = 0; i < outNormals->size(); ++i) (*outNormals)[i] += shape.deltaNormals[i] * w;
    }
    if (outUv && shape.deltaUv.size() == outUv->size()) {
      for (size_t i = 0; i < outUv->size(); ++i) (*outUv)[i] += shape.deltaUv[i] * w;
    }
  }
  if (outNormals) {
    // Adding deltas changes the length of the normals, so they are normalized once after the last
    // shape.
    for (Vec3& v : *outNormals) v = math::Normalized(v);
  }
}

}  // namespace kelpa
