#pragma once
// The wave segment: one stretch of the wave as a mesh whose 18 blend shapes carry it through the
// breaking stages, and the collider wall of a mellow section. X runs along the wave (the segment
// is centred on x = 0, `width` wide), Y up, the face looks towards +Z and the back towards -Z.
//
// Shape kind K (0..8) holds the profile of stage K minus the profile of the stage before it
// (hollow 0 -> 1 -> 2 -> 3 -> 4, mellow 0 -> 5 -> 6 -> 7 -> 8, before 0 the rest swell), because a
// joint leaves each finished stage at weight 100 and adds the next. Shape 2K is that delta faded
// from 1 at the -X edge to 0 at the +X edge, shape 2K+1 the complement, so two neighbouring
// segments driven by the joint between them share their edge exactly. Normals blend too
// (deltaNormals are filled); they leave out the slight slope along X that unequal edge weights
// give a segment, so recomputing them is optional. So does the white water's texture v
// (deltaUv), which tells the foam shader how solid the sheet is at each row.

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/mesh.h"

namespace kelpa {

struct WaveSegmentParams {
  float width = 5;          // along X; 5 at the reference size, wider for the big spots
  float height = 2.5f;      // crest height of the standing face (stage 0), the surfer's waveHeightMax
  int columns = 11;         // vertex columns across X; the blend falloff needs a few to look smooth
  int rows = 72;            // about this many vertex rows along the cross-section
  float frontLength = 3;    // flat water in front of the face reaches z = frontLength * height
  float backLength = 3;     // the back runs down to y = 0 at z = -backLength * height
  float lipThrow = 1;       // forward reach of the pitching lip (stages 1-3); 1 lands it 1.3 heights out
  float faceSuck = 1;       // how far the face under the lip draws back (stages 2-3); more is roomier
  float depth = 1;          // the barrel's reach front to back (stages 2-4), in its tabled widths
  float foamLift = 0.05f;   // units the white water floats above the water where it shows
  float foamDepth = 0.05f;  // units it hides under the water elsewhere
};

// Sub-mesh indices of the segment.
constexpr int kWaveWaterSubMesh = 0;
constexpr int kWaveFoamSubMesh = 1;
constexpr int kWaveShapeKinds = 9;
constexpr int kWaveBlendShapes = 2 * kWaveShapeKinds;

// Height and width for a spot ("snapper", "teahupoo", "jbay", "trestles", "pipeline", "tijuca",
// "peniche", or "reference") and its wave variant (Teahupoo 0-1, Barra da Tijuca 0-2, Peniche 0-3;
// 0 elsewhere; -1 for the spot's template wave, which is variant 0). An unknown spot or variant
// logs a warning and gives the reference or variant 0.
WaveSegmentParams PresetFor(std::string_view spot, int variant);

// Shape kind shown before kind K (-1: the rest shape of the mesh).
int PreviousWaveKind(int kind);

// Weights (0..100, one per blend shape) that show kind K in full on both edges, every stage
// before it along its mode finished; kind -1 gives all zeros. `progress` is the weight of K itself.
std::vector<float> WaveStageWeights(int kind, float progress = 100);

// Where a vertex sits: water column c, row r at c * waterRows + r; then the foam, column c, row f
// at columns * waterRows + c * foamRows + f. Columns run from -X to +X, rows from the front edge
// to the back edge. The foam is two strips, rows 0..foamBreak-1 on the face and foamBreak.. on the
// lip and crest; no triangle joins them (they meet where the foam shows).
struct WaveSegmentLayout {
  int columns = 0;
  int waterRows = 0;
  int foamRows = 0;
  int foamBreak = 0;
  int Water(int c, int r) const { return c * waterRows + r; }
  int Foam(int c, int f) const { return columns * waterRows + c * foamRows + f; }
};
WaveSegmentLayout WaveSegmentLayoutFor(const WaveSegmentParams& params);

MeshPtr BuildWaveSegmentMesh(const WaveSegmentParams& params);

// Near-vertical strip at the crest line, one-sided towards +Z, that stops a surfer at a mellow
// section (the segment's optional "wall" child).
MeshPtr BuildWaveWallMesh(const WaveSegmentParams& params);

}  // namespace kelpa
