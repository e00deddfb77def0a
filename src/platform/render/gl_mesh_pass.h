#pragma once
// Meshes drawn with the scene materials' programs (Lit, Unlit, Water, Foam, Ocean, WaterLow), all sampling
// the pass's own noise texture on unit 1. Runs of draws share a program, a texture and culling;
// the driver re-checks its state on every change, so what is unchanged is not set again.

#include <array>
#include <string>

#include "platform/render/gl_mesh_cache.h"
#include "platform/render/gl_program.h"
#include "platform/render/material.h"

namespace kelpa {

class GlMeshPass {
 public:
  GlMeshPass() = default;
  ~GlMeshPass();
  GlMeshPass(const GlMeshPass&) = delete;
  GlMeshPass& operator=(const GlMeshPass&) = delete;

  // Once, with the context current: the programs and the noise. False with `error` set on failure.
  bool Build(std::string* error);
  // Before a run of draws, with the camera's Frame block filled: binds the noise, forgets what
  // the last run set.
  void Begin();
  // After some other pass drew in the middle of a run (it changed the program, texture or culling).
  void Forget() { state_ = State{}; }
  // One sub-mesh; `texture` is the GL name of the material's main texture, `height` the mesh's
  // (the water shades by depth under it).
  void Draw(const GlMesh& mesh, int subMesh, const Material& material, const glm::mat4& model, float height,
            GLuint texture);

  static constexpr int kPrograms = 6;

 private:
  struct Locations {
    GLint model = -1, normalMatrix = -1, color = -1, uvTransform = -1, params = -1, fadeX = -1;
  };
  struct State {
    GLuint program = 0, texture = 0;
    int cull = -1;
  };

  std::array<GlProgram, kPrograms> programs_;
  std::array<Locations, kPrograms> locations_;
  GLuint noise_ = 0;
  State state_;
};

}  // namespace kelpa
