// The wave segment as a mesh: seams between neighbouring segments, winding and normals that the
// single-sided ray casts rely on, sane deltas, the size presets, the wall and the profile chart.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "content/wave_mesh_test_util.h"
#include "platform/core/log.h"
#include "temp_data_folder.h"
#include "wave_profile_chart.h"

namespace kelpa {
namespace {

using wave_test::ColumnAt;
using wave_test::InWater;

const std::pair<const char*, int> kSpots[] = {
    {"reference", 0}, {"tijuca", 0}, {"peniche", 3}, {"teahupoo", 1}};

// The last finished stage and the one in progress of a joint.
struct JointState {
  int kind;        // shape kind in progress
  float progress;  // its weight
};

// Weights of one segment: the joint on its -X edge drives shapes 2K, the one on its +X edge 2K+1.
std::vector<float> SegmentWeights(JointState left, JointState right) {
  const std::vector<float> l = WaveStageWeights(left.kind, left.progress);
  const std::vector<float> r = WaveStageWeights(right.kind, right.progress);
  std::vector<float> w(l.size());
  for (size_t s = 0; s < w.size(); ++s) w[s] = s % 2 == 0 ? l[s] : r[s];
  return w;
}

TEST(WaveMeshBuild, NeighboursMeetWithoutACrackAtEveryStageAndWeight) {
  // The two segments' far edges belong to other joints, in states unrelated to the shared one.
  const JointState others[] = {{-1, 0}, {2, 60}, {7, 100}, {4, 30}};
  for (auto [spot, variant] : kSpots) {
    const WaveSegmentParams p = PresetFor(spot, variant);
    const MeshPtr mesh = BuildWaveSegmentMesh(p);
    const WaveSegmentLayout layout = WaveSegmentLayoutFor(p);
    for (int kind = 0; kind < kWaveShapeKinds; ++kind) {
      for (float w : {0.0f, 12.5f, 50.0f, 81.0f, 100.0f}) {
        const JointState shared{kind, w};
        const JointState farA = others[static_cast<size_t>(kind) % 4];
        const JointState farB = others[static_cast<size_t>(kind + 1) % 4];
        std::vector<Vec3> a, b, na, nb;
        ApplyBlendShapes(*mesh, SegmentWeights(farA, shared), a, &na);  // A's +X edge is the joint
        ApplyBlendShapes(*mesh, SegmentWeights(shared, farB), b, &nb);  // B's -X edge is the joint
        const int last = layout.columns - 1;
        auto check = [&](int ia, int ib) {
          const Vec3 pb = b[static_cast<size_t>(ib)] + Vec3(p.width, 0, 0);
          ASSERT_LT(glm::length(a[static_cast<size_t>(ia)] - pb), 1e-5f)
              << spot << variant << " kind " << kind << " weight " << w << " vertex " << ia;
          ASSERT_LT(glm::length(na[static_cast<size_t>(ia)] - nb[static_cast<size_t>(ib)]), 1e-5f);
        };
        for (int r = 0; r < layout.waterRows; ++r) check(layout.Water(last, r), layout.Water(0, r));
        for (int f = 0; f < layout.foamRows; ++f) check(layout.Foam(last, f), layout.Foam(0, f));
      }
    }
  }
}

TEST(WaveMeshBuild, EdgeShapesOfAKindAddUpToTheWholeStage) {
  const WaveSegmentParams p = PresetFor("reference", 0);
  const MeshPtr mesh = BuildWaveSegmentMesh(p);
  ASSERT_EQ(mesh->SubMeshCount(), 2);
  ASSERT_EQ(mesh->blendShapes.size(), static_cast<size_t>(kWaveBlendShapes));
  const WaveSegmentLayout layout = WaveSegmentLayoutFor(p);
  for (int k = 0; k < kWaveShapeKinds; ++k) {
    const BlendShape& lo = mesh->blendShapes[static_cast<size_t>(2 * k)];
    const BlendShape& hi = mesh->blendShapes[static_cast<size_t>(2 * k + 1)];
    EXPECT_EQ(lo.name, "k" + std::to_string(k) + "L");
    EXPECT_EQ(hi.name, "k" + std::to_string(k) + "R");
    ASSERT_EQ(lo.deltaVertices.size(), mesh->vertices.size());
    ASSERT_EQ(hi.deltaNormals.size(), mesh->vertices.size());
    float moved = 0;
    for (int c = 0; c < layout.columns; ++c) {
      for (int r = 0; r < layout.waterRows; ++r) {
        const auto i = static_cast<size_t>(layout.Water(c, r));
        const auto mid = static_cast<size_t>(layout.Water(layout.columns / 2, r));
        // Every column carries the same full delta, split between the two edges.
        EXPECT_LT(glm::length(lo.deltaVertices[i] + hi.deltaVertices[i] - lo.deltaVertices[mid] -
                              hi.deltaVertices[mid]),
                  1e-5f);
        EXPECT_EQ(lo.deltaVertices[i].x, 0.0f);
        moved = std::max(moved, glm::length(lo.deltaVertices[mid] + hi.deltaVertices[mid]));
      }
    }
    // The -X edge shape is all there at the -X edge and gone at the +X edge; the other the reverse.
    const int r = layout.waterRows / 2;
    EXPECT_EQ(glm::length(lo.deltaVertices[static_cast<size_t>(layout.Water(layout.columns - 1, r))]), 0.0f);
    EXPECT_EQ(glm::length(hi.deltaVertices[static_cast<size_t>(layout.Water(0, r))]), 0.0f);
    EXPECT_GT(moved, 0.05f * p.height) << "kind " << k << " does not change the wave";
  }
}

TEST(WaveMeshBuild, EveryDeltaIsFinite) {
  for (auto [spot, variant] : kSpots) {
    const MeshPtr mesh = BuildWaveSegmentMesh(PresetFor(spot, variant));
    for (const BlendShape& s : mesh->blendShapes) {
      for (size_t i = 0; i < s.deltaVertices.size(); ++i) {
        ASSERT_TRUE(std::isfinite(s.deltaVertices[i].y) && std::isfinite(s.deltaVertices[i].z))
            << s.name << " " << i;
        ASSERT_TRUE(std::isfinite(s.deltaNormals[i].y) && std::isfinite(s.deltaNormals[i].z))
            << s.name << " " << i;
      }
    }
  }
}

TEST(WaveMeshBuild, TrianglesWindTheSameWayAcrossTheMesh) {
  const MeshPtr mesh = BuildWaveSegmentMesh(PresetFor("reference", 0));
  for (const auto& sub : mesh->subMeshes) {
    // Consistent winding: each directed edge once, each shared edge used both ways round.
    std::map<std::pair<uint32_t, uint32_t>, int> edges;
    for (size_t t = 0; t + 2 < sub.size(); t += 3) {
      for (int e = 0; e < 3; ++e)
        ++edges[{sub[t + static_cast<size_t>(e)], sub[t + static_cast<size_t>((e + 1) % 3)]}];
    }
    for (const auto& [edge, count] : edges) {
      ASSERT_EQ(count, 1) << "edge " << edge.first << "-" << edge.second << " runs the same way twice";
    }
  }
}

// Outward means: a step along the normal leaves the water, a step against it enters.
TEST(WaveMeshBuild, NormalsAndWindingPointOutOfTheWaterAtEveryStage) {
  for (auto [spot, variant] : kSpots) {
    const WaveSegmentParams p = PresetFor(spot, variant);
    const MeshPtr mesh = BuildWaveSegmentMesh(p);
    const WaveSegmentLayout layout = WaveSegmentLayoutFor(p);
    const float step = 0.004f * p.height;
    for (int kind = -1; kind < kWaveShapeKinds; ++kind) {
      SCOPED_TRACE(std::string(spot) + std::to_string(variant) + " kind " + std::to_string(kind));
      const auto col = ColumnAt(*mesh, layout, WaveStageWeights(kind), layout.columns / 2);
      // The edge rows lie on the closing sides of the section; their neighbours stand for them.
      for (size_t r = 1; r + 1 < col.water.size(); ++r) {
        const Vec2 q = col.water[r], n = col.waterNormals[r];
        EXPECT_FALSE(InWater(col.water, q + n * step)) << "row " << r;
        EXPECT_TRUE(InWater(col.water, q - n * step)) << "row " << r;
      }

      std::vector<Vec3> v, vn;
      ApplyBlendShapes(*mesh, WaveStageWeights(kind), v, &vn);
      // White water hidden inside the water is never the first thing a ray meets; its facing
      // does not matter until it shows.
      std::vector<std::vector<Vec2>> sections;
      for (int c = 0; c < layout.columns; ++c)
        sections.push_back(ColumnAt(*mesh, layout, WaveStageWeights(kind), c).water);
      const auto hidden = [&](uint32_t i) {
        const int foam = static_cast<int>(i) - layout.columns * layout.waterRows;
        if (foam < 0) return false;
        const Vec3 q = v[i];
        return InWater(sections[static_cast<size_t>(foam / layout.foamRows)], Vec2(q.z, q.y));
      };
      for (const auto& sub : mesh->subMeshes) {
        for (size_t t = 0; t + 2 < sub.size(); t += 3) {
          const Vec3 a = v[sub[t]], b = v[sub[t + 1]], c = v[sub[t + 2]];
          const Vec3 face = glm::cross(b - a, c - a);
          if (glm::length(face) < 1e-6f * p.height * p.height) continue;
          if (hidden(sub[t]) && hidden(sub[t + 1]) && hidden(sub[t + 2])) continue;
          const Vec3 mean = vn[sub[t]] + vn[sub[t + 1]] + vn[sub[t + 2]];
          ASSERT_GT(glm::dot(face, mean), 0.0f) << "triangle " << t / 3 << " faces into the water";
        }
      }
    }
    // The plain cases by name: up on the flats, the face towards +Z, the back towards -Z.
    std::vector<Vec3> v;
    ApplyBlendShapes(*mesh, WaveStageWeights(0), v, nullptr);
    const auto& water = mesh->subMeshes[kWaveWaterSubMesh];
    for (size_t t = 0; t + 2 < water.size(); t += 3) {
      const Vec3 a = v[water[t]], b = v[water[t + 1]], c = v[water[t + 2]];
      const Vec3 n = math::Normalized(glm::cross(b - a, c - a));
      const Vec3 mid = (a + b + c) / 3.0f;
      if (mid.z > 2.5f * p.height || mid.z < -2.5f * p.height) {
        EXPECT_GT(n.y, 0.99f);
      }
      if (mid.y > 0.3f * p.height && mid.y < 0.8f * p.height) {
        EXPECT_NE(n.z > 0, mid.z < 0) << "z " << mid.z;
      }
    }
  }
}

TEST(WaveMeshBuild, PresetsCarryTheSpotsWaveHeights) {
  struct Case {
    const char* spot;
    int variant;
    float height;
  };
  const Case cases[] = {{"peniche", 0, 2.36f}, {"peniche", 1, 2.79f},  {"peniche", 2, 4.09f},
                        {"peniche", 3, 4.71f}, {"tijuca", 0, 2.14f},   {"tijuca", 1, 2.24f},
                        {"tijuca", 2, 2.58f},  {"teahupoo", 0, 5.68f}, {"teahupoo", 1, 11.9f}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(PresetFor(c.spot, c.variant).height, c.height) << c.spot << c.variant;
  EXPECT_EQ(PresetFor("peniche", 0).width, 5.0f);
  EXPECT_GT(PresetFor("teahupoo", 1).width, PresetFor("teahupoo", 0).width);
  EXPECT_GT(PresetFor("teahupoo", 0).width, 5.0f);
  for (const char* spot : {"snapper", "jbay", "trestles", "pipeline"}) {
    const WaveSegmentParams p = PresetFor(spot, 0);
    EXPECT_EQ(p.width, 5.0f) << spot;
    EXPECT_GT(p.height, 1.5f) << spot;
  }

  // A segment is the preset's width, centred on its own origin.
  const Bounds b = BuildWaveSegmentMesh(PresetFor("teahupoo", 0))->GetBounds();
  EXPECT_FLOAT_EQ(b.min.x, -5.0f);
  EXPECT_FLOAT_EQ(b.max.x, 5.0f);

  Log::StartCapture();
  Log::ClearCaptured();
  const WaveSegmentParams unknown = PresetFor("bells", 0);
  const WaveSegmentParams badVariant = PresetFor("peniche", 7);
  EXPECT_TRUE(Log::Contains("bells"));
  EXPECT_TRUE(Log::Contains("variant 7"));
  Log::ClearCaptured();
  // The scene's template wave asks for variant -1: the spot's first, and no complaint.
  const WaveSegmentParams templateWave = PresetFor("teahupoo", -1);
  EXPECT_TRUE(Log::Captured().empty());
  Log::StopCapture();
  EXPECT_EQ(unknown.height, WaveSegmentParams{}.height);
  EXPECT_FLOAT_EQ(badVariant.height, 2.36f);
  EXPECT_FLOAT_EQ(templateWave.height, 5.68f);
}

TEST(WaveMeshBuild, WallStandsAtTheCrestLineFacingTheFace) {
  const WaveSegmentParams p = PresetFor("jbay", 0);
  const MeshPtr wall = BuildWaveWallMesh(p);
  ASSERT_EQ(wall->SubMeshCount(), 1);
  ASSERT_GT(wall->TriangleCount(), 0);
  const Bounds b = wall->GetBounds();
  EXPECT_FLOAT_EQ(b.min.x, -0.5f * p.width);
  EXPECT_FLOAT_EQ(b.max.x, 0.5f * p.width);
  EXPECT_LE(b.min.y, 0.0f);
  EXPECT_GT(b.max.y, p.height);
  EXPECT_LT(std::abs(b.Center().z), 0.2f * p.height);
  const auto& tris = wall->subMeshes[0];
  for (size_t t = 0; t + 2 < tris.size(); t += 3) {
    const Vec3 a = wall->vertices[tris[t]], c1 = wall->vertices[tris[t + 1]],
               c2 = wall->vertices[tris[t + 2]];
    const Vec3 n = math::Normalized(glm::cross(c1 - a, c2 - a));
    EXPECT_GT(n.z, std::cos(15 * math::kDeg2Rad)) << "not a near-vertical wall facing +Z";
    EXPECT_GT(glm::dot(n, wall->normals[tris[t]]), 0.99f);
  }
}

TEST(WaveMeshBuild, ProfileChartIsWrittenAsAPicture) {
  const test::TempFolder folder("kelpa_wave_chart");
  const std::filesystem::path dir = folder.path();
  const std::string png = (dir / "reference.png").string();
  ASSERT_TRUE(WriteWaveProfileChart(PresetFor("reference", 0), png));
  std::FILE* f = std::fopen(png.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  unsigned char sig[8] = {};
  EXPECT_EQ(std::fread(sig, 1, 8, f), 8u);
  std::fclose(f);
  EXPECT_EQ(sig[1], 'P');
  EXPECT_EQ(sig[2], 'N');
  EXPECT_EQ(sig[3], 'G');
  EXPECT_GT(std::filesystem::file_size(png), 2000u);

  Log::StartCapture();
  EXPECT_FALSE(WriteWaveProfileChart(PresetFor("reference", 0), (dir / "missing" / "x.png").string()));
  Log::StopCapture();
}

}  // namespace
}  // namespace kelpa
