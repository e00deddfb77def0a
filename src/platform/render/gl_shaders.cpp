/*
 * Keeps the renderer's GLSL as string pieces and joins them into a vertex and a fragment source
 * for each mesh kind and each of the other passes. Mesh, sky and sprite programs start with a
 * shared header, whose uniform block carries the camera, sun, fog and sky values; the screen, blur
 * and copy programs stand alone. Mesh variants come from the same text, switched by defines placed
 * ahead of it. BuildGlProgram then compiles a pair and ties it to the block binding and texture
 * units that all programs share.
 */
#include "platform/render/gl_shaders.h"

#include "platform/render/gl_program.h"

namespace kelpa {
namespace {

// The version directive has to open the source, so the text starts right after the parenthesis and
// this piece is joined first. Under std140 the matrix fills bytes 0 to 63 and each vec4 the next
// 16, which puts uCameraPos at 64, uFogRange at 144 and the end at 192; the buffer bound to the
// block must follow the same order.
const char* const kHeader = R"(#version 300 es
precision highp float;
precision highp int;
layout(std140) uniform Frame {
  mat4 uViewProj;
  vec4 uCameraPos;      // xyz
  vec4 uSunDir;         // towards the sun
  vec4 uSunColor;
  vec4 uAmbient;
  vec4 uFogColor;
  vec4 uFogRange;       // start, end, 1 / (end - start)
  vec4 uSkyTop;
  vec4 uSkyHorizon;
};
)";

// These functions read the header's block, so they are joined after it and before any code that
// calls them. The sky's square root lifts the top colour quickly: at dir.y = 0.25 the mix is
// already half, and below the horizon it stays at the horizon colour. With fog from 100 to 300,
// uFogRange.z is 0.005 and a distance of 200 gives 0.5. Glint clamps at 0 before squaring, because
// a negative base would turn bright again under an even power.
const char* const kLighting = R"(
// The sky without the sun disc: what the water reflects.
vec3 SkyGradient(vec3 dir) {
  float e = clamp(dir.y, 0.0, 1.0);
  return mix(uSkyHorizon.rgb, uSkyTop.rgb, sqrt(e));
}
float FogAt(float distance) { return clamp((distance - uFogRange.x) * uFogRange.z, 0.0, 1.0); }
float FogFactor(vec3 world) { return FogAt(length(uCameraPos.xyz - world)); }
// pow(s, e) for a large e as (1 - (1 - s) e / 16)^16: four products where pow is a log and an exp.
float Glint(float s, float e) {
  float t = max(1.0 - (1.0 - s) * e * 0.0625, 0.0);
  t *= t;
  t *= t;
  t *= t;
  return t * t;
}
vec3 ApplyFog(vec3 c, vec3 world) { return mix(c, uFogColor.rgb, FogFactor(world)); }
)";

// Few outputs on purpose: a software rasteriser pays for every interpolated value of every
// triangle. Vertex colours are not used by the mesh shaders.
const char* const kMeshVertex = R"(
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uFadeX;  // from, to, length (0: off) of the stretch along X outside which y lies down
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
out vec4 vWorld;  // xyz: world position, w: height in the mesh
out vec3 vNormal;
out vec2 vUv;
#ifdef VIEW_VECTOR
// Towards the camera, not normalised: linear over a triangle, so it is exact however large.
out vec3 vView;
#endif
#ifdef WAVE_FACE
// What varies slowly over the wave's face, per vertex (the mesh is dense): the water's colour
// before the light, how much the reflection sees water (x) and the fresnel's scale (y).
uniform vec4 uColor;
uniform vec4 uParams;
out vec3 vBody;
out vec2 vFace;
#endif
#ifdef FOAM
// The white water's light and its fade towards the sheet's edges (v runs across it, over many
// rows) and its fog vary slowly: per vertex.
uniform vec4 uColor;
out vec4 vFoam;  // rgb: the lit colour, a: 0 at the sheet's edges, 1 inside
out float vFog;
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  if (uFadeX.z > 0.0) {
    world.y *= smoothstep(0.0, 1.0, min(world.x - uFadeX.x, uFadeX.y - world.x) / uFadeX.z);
  }
  vWorld = vec4(world.xyz, aPosition.y);
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
#ifdef VIEW_VECTOR
  vView = uCameraPos.xyz - world.xyz;
#endif
#ifdef WAVE_FACE
  // The wave's flats lie level like the sea they run into; a normal tilted by the shapes' blending
  // would show their edge as a seam.
  float h = clamp(aPosition.y / max(uParams.y, 0.001), 0.0, 1.0);
  vec3 g = normalize(mix(vec3(0.0, 1.0, 0.0), normalize(vNormal), smoothstep(0.0, 0.04, h)));
  vNormal = g;
  vec3 v = normalize(vView);
  vec3 l = uSunDir.xyz;
  vec3 base = uColor.rgb;
  vec3 body = base * 0.9;
  float steep = 1.0 - clamp(g.y, 0.0, 1.0);
  float under = clamp(-g.y, 0.0, 1.0);
  vec3 deep = base * vec3(0.3, 0.4, 0.52);
  vec3 lip = mix(base, vec3(0.30, 0.88, 0.72), 0.55) * 1.3;
  // Only the face stands in front of deep water. What faces down is the lip's underside or the
  // curtain it throws, thin water with the light behind it however low it reaches; shaded as the
  // face it showed as dark slabs hanging off the lip.
  float curtain = smoothstep(0.0, 0.3, under);
  body = mix(body, deep, clamp(steep * (1.0 - h) * 1.8, 0.0, 1.0) * (1.0 - curtain));
  float backlit = 0.6 + 0.4 * max(dot(-v, l), 0.0);
  float thin = max(smoothstep(0.45, 0.95, h) * clamp(max(steep, under) * 1.5, 0.0, 1.0), curtain);
  vBody = mix(body, lip, thin * backlit);
  // Under the lip the reflected ray meets water, not sky; and a steep face seen edge-on (the lip's
  // rim) would sparkle with interpolated normals, so it keeps its own colour there.
  vFace = vec2(clamp(under * 4.0, 0.0, 1.0), mix(1.0, smoothstep(0.0, 0.2, dot(g, v)), steep));
#endif
#ifdef FOAM
  float ndl = max(dot(normalize(vNormal), uSunDir.xyz), 0.0);
  // White water scatters the whole sky's light: bright even facing away from the sun.
  vec3 light = 0.9 + 0.1 * uAmbient.rgb + 0.2 * uSunColor.rgb * ndl;
  vFoam = vec4(uColor.rgb * light, smoothstep(0.0, 0.22, aUv.y) * smoothstep(1.0, 0.78, aUv.y));
  vFog = FogAt(length(uCameraPos.xyz - world.xyz));
#endif
  gl_Position = uViewProj * world;
}
)";

// The inputs under each define mirror the vertex shader's outputs, so both stages must be built
// with the same defines or the program won't link. SurfaceNormal normalises again because
// interpolation between vertices shortens the vector, and turns it round only on the back faces of
// a double-sided mesh, so that side is lit as if it faced the viewer.
const char* const kMeshFragmentHead = R"(
uniform vec4 uColor;
uniform vec4 uUvTransform;  // scale xy, offset zw
uniform vec4 uParams;       // glossiness, height of the mesh, double-sided
uniform sampler2D uTexture;
uniform sampler2D uNoise;
in vec4 vWorld;
in vec3 vNormal;
in vec2 vUv;
#ifdef VIEW_VECTOR
in vec3 vView;
#endif
#ifdef WAVE_FACE
in vec3 vBody;
in vec2 vFace;
#endif
#ifdef FOAM
in vec4 vFoam;
in float vFog;
#endif
out vec4 fragColor;
vec3 SurfaceNormal() {
  vec3 n = normalize(vNormal);
  return (uParams.z > 0.5 && !gl_FrontFacing) ? -n : n;
}
)";

// The highlight compares the normal with the half vector between sun and camera. Glossiness sets
// both its tightness and its strength: 0.5 gives an exponent of 68 and a factor of 0.25, while 0
// removes it altogether. It is added after the albedo has been multiplied in, so it takes the
// sun's colour and not the surface's. Both dot products are clamped at 0, since pow is undefined
// for a negative base and light from behind must not subtract.
const char* const kLitFragment = R"(
void main() {
  vec4 albedo = uColor * texture(uTexture, vUv * uUvTransform.xy + uUvTransform.zw);
  vec3 n = SurfaceNormal();
  vec3 l = uSunDir.xyz;
  vec3 v = normalize(uCameraPos.xyz - vWorld.xyz);
  float ndl = max(dot(n, l), 0.0);
  float gloss = uParams.x;
  float spec = pow(max(dot(n, normalize(l + v)), 0.0), mix(8.0, 128.0, gloss)) * gloss * 0.5;
  vec3 c = albedo.rgb * (uAmbient.rgb + uSunColor.rgb * ndl) + uSunColor.rgb * spec;
  fragColor = vec4(ApplyFog(c, vWorld.xyz), albedo.a);
}
)";

// Neither light nor fog is applied, so such a mesh keeps its own colour at any distance.
const char* const kUnlitFragment = R"(
void main() {
  vec4 c = uColor * texture(uTexture, vUv * uUvTransform.xy + uUvTransform.zw);
  fragColor = c;
}
)";

// Water, shared by the wave and the flat sea so the two meet without a seam: ripples of noise in
// world space (scrolled by the texture offset), the sky's reflection at grazing angles (water
// where the reflected ray points down, under the lip) and the sun's glint. On the wave's face
// (WAVE_FACE) it darkens low on a steep face, where deep water stands behind it, and turns
// lighter and greener where the water is thin: high on the face and under the throwing lip,
// more so against the sun.
const char* const kWaterFragment = R"(
void main() {
  vec2 q = vec2(vWorld.x, vWorld.z - vWorld.y) * 0.15 * uUvTransform.xy + uUvTransform.zw;
  // One sample: the texture holds the coarse and the finer grain summed (r, g) and the brightness (b).
  vec4 nz = texture(uNoise, q);
  // Unit length per vertex and dense enough to stay near it: the noise's normalize is the only one.
  vec3 g = (uParams.z > 0.5 && !gl_FrontFacing) ? -vNormal : vNormal;
#ifdef LOW_GRAPHICS
  // The low graphics level's ripples tilt the normal without normalising it: near enough to unit
  // length for the light and the fresnel, and no glint follows that would show it.
  vec3 n = g + vec3(nz.r - 0.5, 0.0, nz.g - 0.5) * 0.44;
#else
  vec3 n = normalize(g + vec3(nz.r - 0.5, 0.0, nz.g - 0.5) * 0.44);
#endif
  float viewLength2 = dot(vView, vView);
  float invViewLength = inversesqrt(viewLength2);
  vec3 v = vView * invViewLength;
  vec3 l = uSunDir.xyz;
  vec3 body = uColor.rgb * 0.9;
#ifdef WAVE_FACE
  body = vBody;
#endif
  float ndl = max(dot(n, l), 0.0);
  vec3 c = body * (0.55 + 0.35 * uAmbient.rgb + 0.3 * uSunColor.rgb * ndl);
  c *= 0.94 + 0.12 * nz.b;
  vec3 r = reflect(-v, n);
  float f = 1.0 - max(dot(n, v), 0.0);
  float fresnel = 0.02 + 0.98 * f * f * f * f * f;
  vec3 mirrored = SkyGradient(r);
#ifdef WAVE_FACE
  mirrored = mix(mirrored, body * 0.5, vFace.x * smoothstep(0.05, -0.1, r.y));
  fresnel *= vFace.y;
#endif
  c = mix(c, mirrored, min(fresnel, 0.75));
#ifndef LOW_GRAPHICS
  float gloss = uParams.x;
  c += uSunColor.rgb * Glint(max(dot(r, l), 0.0), mix(30.0, 300.0, gloss)) * (0.3 + gloss);
#endif
  fragColor = vec4(mix(c, uFogColor.rgb, FogAt(viewLength2 * invViewLength)), uColor.a);
}
)";

// White water: bright, bubbly white, see-through in patches towards the edges of the sheet
// (v runs across it), so it thins out into the water rather than ending at a line.
const char* const kFoamFragment = R"(
void main() {
  vec2 q = vec2(vWorld.x, vWorld.z - vWorld.y) * 0.45 * uUvTransform.xy + uUvTransform.zw;
  float nz = texture(uNoise, q).a;  // its two grains, summed in the texture
  float edge = vFoam.a;
  float alpha = clamp(edge * 1.3 - 0.3 + (nz - 0.5) * 1.8 * (1.2 - edge), 0.0, 1.0) * uColor.a;
  vec3 c = vFoam.rgb * mix(vec3(0.86, 0.9, 0.93), vec3(1.0), smoothstep(0.3, 0.75, nz));
  fragColor = vec4(mix(c, uFogColor.rgb, vFog), alpha);
}
)";

// The sky dome (uParams.x = 0: colour from the direction, per vertex, and the sun's disc) and
// the spot's distant land (uParams.x = 1: a ring of vertices along the horizon with the land's
// colour and its haze in alpha). Both lie just inside the far plane, behind everything.
const char* const kSkyVertex = R"(
uniform vec4 uParams;
in vec3 aPosition;
in vec4 aColor;
out vec3 vDir;
out vec3 vColor;
void main() {
  vec3 dir = normalize(aPosition);
  vDir = dir;
  if (uParams.x > 0.5) {
    vColor = mix(aColor.rgb, uFogColor.rgb, aColor.a);
  } else {
    vec3 c = SkyGradient(dir);
    float s = max(dot(dir, uSunDir.xyz), 0.0);
    c += uSunColor.rgb * (pow(s, 8.0) * 0.12 + pow(s, 64.0) * 0.2);
    vColor = mix(c, uFogColor.rgb, smoothstep(0.0, -0.01, dir.y));
  }
  vec4 p = uViewProj * vec4(uCameraPos.xyz + dir * 10.0, 1.0);
  gl_Position = vec4(p.xy, p.w * 0.99999, p.w);
}
)";

const char* const kSkyFragment = R"(
uniform vec4 uParams;
in vec3 vDir;
in vec3 vColor;
out vec4 fragColor;
void main() {
  vec3 c = vColor;
  if (uParams.x < 0.5) c += uSunColor.rgb * smoothstep(0.99955, 0.99975, dot(normalize(vDir), uSunDir.xyz)) * 1.2;
  fragColor = vec4(c, 1.0);
}
)";

// Positions arrive in world space, so there is no model matrix, and vWorld can pass them on
// unchanged for the fog.
const char* const kSpriteVertex = R"(
in vec3 aPosition;
in vec2 aUv;
in vec4 aColor;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
  vWorld = aPosition;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// The light is capped at 1.15 so a strong sun can't wash sprites out; ambient 0.5 and sun 1 give
// 0.9. At uParams.x = 0 the sprite ignores it and keeps its own colour. Fog also thins the sprite,
// down to 40 percent of its alpha in full fog, besides tinting it.
const char* const kSpriteFragment = R"(
uniform vec4 uColor;
uniform vec4 uParams;  // x: how much the sun and ambient light it (0..1)
uniform sampler2D uTexture;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  vec4 c = uColor * vColor * texture(uTexture, vUv);
  vec3 light = min(uAmbient.rgb * 0.7 + uSunColor.rgb * 0.55, vec3(1.15));
  c.rgb *= mix(vec3(1.0), light, uParams.x);
  fragColor = vec4(ApplyFog(c.rgb, vWorld), c.a * (1.0 - 0.6 * FogFactor(vWorld)));
}
)";

// Maps pixels with the origin at the top left to clip space, whose y runs up, hence the flipped
// sign on y. On a 1280 x 720 target, (0, 0) becomes (-1, 1) and (320, 180) becomes (-0.5, 0.5).
const char* const kScreenVertex = R"(#version 300 es
precision highp float;
uniform vec2 uScreenSize;
in vec3 aPosition;
in vec2 aUv;
in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreenSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreenSize.y * 2.0, 0.0, 1.0);
}
)";

const char* const kScreenFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// Covers the target with one triangle made from gl_VertexID alone, so the draw call needs three
// vertices and no attributes. Ids 0, 1 and 2 give p = (0, 0), (2, 0) and (0, 2), which land at
// (-1, -1), (3, -1) and (-1, 3) in clip space. What sticks out is clipped, and vUv runs from 0 to
// 1 across the visible part.
const char* const kPostVertex = R"(#version 300 es
precision highp float;
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Nine taps of a gaussian along one axis; run twice (across, then down) at half size.
const char* const kBlurFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uTexture;
uniform vec2 uStep;  // texel step along the blur axis
in vec2 vUv;
out vec4 fragColor;
void main() {
  const float w0 = 0.2270270, w1 = 0.1945946, w2 = 0.1216216, w3 = 0.0540541, w4 = 0.0162162;
  vec3 c = texture(uTexture, vUv).rgb * w0;
  c += (texture(uTexture, vUv + uStep).rgb + texture(uTexture, vUv - uStep).rgb) * w1;
  c += (texture(uTexture, vUv + 2.0 * uStep).rgb + texture(uTexture, vUv - 2.0 * uStep).rgb) * w2;
  c += (texture(uTexture, vUv + 3.0 * uStep).rgb + texture(uTexture, vUv - 3.0 * uStep).rgb) * w3;
  c += (texture(uTexture, vUv + 4.0 * uStep).rgb + texture(uTexture, vUv - 4.0 * uStep).rgb) * w4;
  fragColor = vec4(c, 1.0);
}
)";

// The source's own alpha is ignored and uAlpha written instead, so with alpha blending on it sets
// how strongly the copied picture covers what is already there.
const char* const kCopyFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uTexture;
uniform float uAlpha;
in vec2 vUv;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uTexture, vUv).rgb, uAlpha); }
)";

}  // namespace

GlShaderSource MeshShaderSource(ShaderKind kind) {
  // Lit is the starting choice, so a kind without a case below falls back to it.
  const char* body = kLitFragment;
  const char* name = "lit";
  switch (kind) {
    case ShaderKind::Unlit:
      body = kUnlitFragment;
      name = "unlit";
      break;
    case ShaderKind::Water:
      body = kWaterFragment;
      name = "water";
      break;
    case ShaderKind::Foam:
      body = kFoamFragment;
      name = "foam";
      break;
    case ShaderKind::Ocean:
      // The sea uses the wave's fragment text but gets no WAVE_FACE below, so its body colour
      // comes straight from uColor and its reflection is all sky.
      body = kWaterFragment;
      name = "ocean";
      break;
    case ShaderKind::WaterLow:
      body = kWaterFragment;
      name = "water_low";
      break;
    default:
      break;
  }
  std::string defines;
  const bool face = kind == ShaderKind::Water || kind == ShaderKind::WaterLow;
  // The water fragment reads vView, and so does the vertex shader's WAVE_FACE part; any kind given
  // that fragment therefore has to be in this condition, or it won't compile.
  if (face || kind == ShaderKind::Ocean) defines += "#define VIEW_VECTOR\n";
  if (kind == ShaderKind::Foam) defines += "#define FOAM\n";
  if (face) defines += "#define WAVE_FACE\n";
  if (kind == ShaderKind::WaterLow) defines += "#define LOW_GRAPHICS\n";
  // The order matters: the header holds the version directive, which no define may precede, the
  // defines must come before the #ifdef lines that test them, and GLSL needs the lighting
  // functions declared ahead of their callers. Both stages get the same defines so that their
  // outputs and inputs match.
  return {name, std::string(kHeader) + defines + kLighting + kMeshVertex,
          std::string(kHeader) + defines + kLighting + kMeshFragmentHead + body};
}

GlShaderSource SkyShaderSource() {
  // The gradient is evaluated per vertex, so only the vertex stage needs the lighting functions;
  // the fragment stage takes just the sun from the header.
  return {"sky", std::string(kHeader) + kLighting + kSkyVertex, std::string(kHeader) + kSkyFragment};
}

GlShaderSource SpriteShaderSource() {
  // The reverse of the sky: fog is computed per pixel here, so the lighting functions go into the
  // fragment stage.
  return {"sprite", std::string(kHeader) + kSpriteVertex, std::string(kHeader) + kLighting + kSpriteFragment};
}

GlShaderSource ScreenShaderSource() {
  return {"screen", kScreenVertex, kScreenFragment};
}

GlShaderSource BlurShaderSource() {
  return {"blur", kPostVertex, kBlurFragment};
}

GlShaderSource CopyShaderSource() {
  return {"copy", kPostVertex, kCopyFragment};
}

bool BuildGlProgram(GlProgram& program, const GlShaderSource& source, std::string* error) {
  // On failure nothing below runs, so the block and samplers are set only on a program that
  // linked.
  if (!program.Build(source.name, source.vertex, source.fragment, error)) return false;
  // GLSL ES 3.00 can't give a block's binding in the shader text, so it is set here after linking.
  // The screen, blur and copy programs have no Frame block and get GL_INVALID_INDEX, which
  // glUniformBlockBinding would reject with an error.
  const GLuint block = glGetUniformBlockIndex(program.id(), "Frame");
  if (block != GL_INVALID_INDEX) glUniformBlockBinding(program.id(), block, kFrameBlockBinding);
  // glUniform1i writes to the program in use, so this has to come before the two sampler calls.
  // The program stays current when the function returns.
  program.Use();
  glUniform1i(program.Uniform("uTexture"), 0);
  // Sampler values stay with the program, so setting them once is enough as long as drawing code
  // binds the colour texture to unit 0 and the noise to unit 1. For a program without uNoise, GL's
  // location is -1, which glUniform1i ignores.
  glUniform1i(program.Uniform("uNoise"), 1);
  return true;
}

}  // namespace kelpa
