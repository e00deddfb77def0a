#pragma once
// The renderer's GLSL ES 3.00 sources. Every scene program shares the Frame uniform block
// (camera, sun, ambient, fog, sky), filled once per camera.

#include <string>

#include "platform/render/material.h"

namespace kelpa {

class GlProgram;

struct GlShaderSource {
  const char* name;  // for messages: "water", "sky", ...
  std::string vertex;
  std::string fragment;
};

// The program of a scene material's shader kind (Lit, Unlit, Water, Foam, Ocean, WaterLow).
GlShaderSource MeshShaderSource(ShaderKind kind);
GlShaderSource SkyShaderSource();
// World-space vertices built on the CPU: particles and line ribbons.
GlShaderSource SpriteShaderSource();
// Pixel-space quads of the UI and the immediate-mode pass.
GlShaderSource ScreenShaderSource();
GlShaderSource BlurShaderSource();
GlShaderSource CopyShaderSource();

// Binding point of the Frame block.
constexpr unsigned kFrameBlockBinding = 0;

// Builds `program` from `source` (needs a current context) and points it at what every pass
// shares: the Frame block at its binding, uTexture on texture unit 0, uNoise on unit 1.
bool BuildGlProgram(GlProgram& program, const GlShaderSource& source, std::string* error);

}  // namespace kelpa
