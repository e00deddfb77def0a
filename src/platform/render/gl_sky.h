#pragma once
// The sky pass: the dome of the sky's colours with the sun's disc, and the spot's distant land
// along the horizon. Drawn after the opaque meshes at the far plane, so it fills only what no
// surface covered.

#include <string>

#include "platform/render/gl_mesh_cache.h"
#include "platform/render/gl_program.h"

namespace kelpa {

class GlSky {
 public:
  GlSky() = default;
  ~GlSky();
  GlSky(const GlSky&) = delete;
  GlSky& operator=(const GlSky&) = delete;

  // Once, with the context current: the program and the dome. False with `error` set on failure.
  bool Build(std::string* error);
  // Draws into the bound frame buffer with the camera's Frame block already filled. The land's
  // mesh is made again only when `backdropKind` (0 none, 1..SkyBackdrop::kKinds) changes.
  void Draw(int backdropKind);

 private:
  void SetBackdrop(int kind);

  GlProgram program_;
  GLint params_ = -1;
  GlMesh dome_, backdrop_;
  int backdropKind_ = 0;
};

}  // namespace kelpa
