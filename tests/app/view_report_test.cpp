#include "app/view_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelpa {
namespace {

using view_geometry::CameraPose;
using view_geometry::InView;
using view_geometry::SegmentCrossesTriangle;
using view_geometry::WaveTriangles;

TEST(ViewGeometry, SegmentMeetsATriangleFromEitherSideOnlyWithinIt) {
  const Vec3 p0{0, 0, 0}, p1{2, 0, 0}, p2{0, 0, 2};  // flat, y = 0
  struct Case {
    Vec3 a, b;
    bool crosses;
    float t;
  } cases[] = {
      {{0.5f, 1, 0.5f}, {0.5f, -1, 0.5f}, true, 0.5f},     // from above
      {{0.5f, -1, 0.5f}, {0.5f, 3, 0.5f}, true, 0.25f},    // from below
      {{1.5f, 1, 1.5f}, {1.5f, -1, 1.5f}, false, 0},       // beside the hypotenuse
      {{0.5f, 1, 0.5f}, {0.5f, 0.2f, 0.5f}, false, 0},     // stops short
      {{0.5f, 0.1f, 0.5f}, {1.5f, 0.1f, 0.5f}, false, 0},  // parallel
  };
  for (const Case& c : cases) {
    float t = -1;
    EXPECT_EQ(SegmentCrossesTriangle(c.a, c.b, p0, p1, p2, &t), c.crosses) << c.a.y << " -> " << c.b.y;
    if (c.crosses) EXPECT_NEAR(t, c.t, 1e-5f);
  }
}

TEST(ViewGeometry, InViewKeepsAMarginAndNothingBehindTheCamera) {
  CameraPose cam;  // at the origin looking along +Z, 60 degrees high, 16:9
  const float tanHalf = std::tan(30 * math::kDeg2Rad);
  // At 10 units the view is 2 * 10 * tan(30) high.
  const float halfHeight = 10 * tanHalf;
  EXPECT_TRUE(InView(cam, {0, 0, 10}, 0.1f));
  EXPECT_TRUE(InView(cam, {0, 0.85f * halfHeight, 10}, 0.1f));
  EXPECT_FALSE(InView(cam, {0, 0.95f * halfHeight, 10}, 0.1f));  // inside the frame, not the margin
  EXPECT_TRUE(InView(cam, {0, 0.95f * halfHeight, 10}, 0));
  EXPECT_TRUE(InView(cam, {1.5f * halfHeight, 0, 10}, 0.1f));  // wider than high
  EXPECT_FALSE(InView(cam, {0, 0, -10}, 0.1f));
  EXPECT_FALSE(InView(cam, {0, 0, 0.05f}, 0.1f));  // nearer than the near clip
  // Turned half round, the same point is behind it.
  cam.rotation = math::Euler(0, 180, 0);
  EXPECT_FALSE(InView(cam, {0, 0, 10}, 0.1f));
  EXPECT_TRUE(InView(cam, {0, 0, -10}, 0.1f));
}

// A curl in the X-Y plane seen along Z, wound as the wave mesh winds it (outside out): the flat sea
// in front (y = 0, x from 0 to 4), a vertical face at x = 0 from y = 0 to 3 looking to +X, and a
// lip roof at y = 3 reaching out to x = 2, its underside looking down. The water is the region
// behind the face (x < 0) and the roof's thickness is left out: a point under the roof is in air.
WaveTriangles Curl() {
  // Two triangles a quad, wound so that cross(b - a, c - a) points out of the water.
  std::vector<Vec3> v;
  std::vector<uint32_t> idx;
  auto quad = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d) {  // a b c d around, outside by the right-hand rule
    const auto base = static_cast<uint32_t>(v.size());
    v.insert(v.end(), {a, b, c, d});
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  };
  quad({0, 0, -5}, {0, 0, 5}, {4, 0, 5}, {4, 0, -5});    // sea, up
  quad({0, 0, -5}, {0, 3, -5}, {0, 3, 5}, {0, 0, 5});    // face, +X
  quad({0, 3, -5}, {2, 3, -5}, {2, 3, 5}, {0, 3, 5});    // roof underside, down
  quad({-4, 4, -5}, {-4, 4, 5}, {2, 4, 5}, {2, 4, -5});  // top of the wave, up
  WaveTriangles tris;
  tris.Add(v, idx, Vec3(-100), Vec3(100));
  return tris;
}

TEST(ViewGeometry, DepthBelowTheSurfaceTellsWaterFromTheAirUnderALip) {
  const WaveTriangles tris = Curl();
  ASSERT_EQ(tris.size(), 8u);
  struct Case {
    const char* where;
    Vec3 p;
    float depth;
  } cases[] = {
      {"over the sea", {3, 0.5f, 0}, 0},
      {"under the sea", {3, -0.5f, 0}, 0.5f},
      {"in the tube, under the roof", {1, 1, 0}, 0},
      {"inside the face: nearer the face than the top", {-1, 1, 0}, 1},
      {"just inside the face, far below the top", {-0.05f, 1, 0}, 0.05f},
      {"inside the lip, near its underside", {1, 3.1f, 0}, 0.1f},
      {"beyond the wave, under sea level", {8, -0.2f, 0}, 0.2f},
      {"beyond the wave, in the air", {8, 0.2f, 0}, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(tris.DepthBelowSurface(c.p, 0), c.depth, 1e-4f) << c.where;
}

TEST(ViewGeometry, CrossingsNearTheEndCountApart) {
  const WaveTriangles tris = Curl();
  const Vec3 camera{3, 1, 0};
  EXPECT_FALSE(tris.Crosses(camera, {1, 1, 0}));              // a surfer in the tube
  EXPECT_TRUE(tris.Crosses(camera, {-1, 1, 0}));              // behind the face
  EXPECT_TRUE(tris.Crosses(camera, {-0.05f, 1, 0}));          // just inside it...
  EXPECT_FALSE(tris.Crosses(camera, {-0.05f, 1, 0}, 0.12f));  // ...which the figure's own part spares
  EXPECT_TRUE(tris.Crosses({1, 5, 0}, {1, 1, 0}, 0.12f));     // seen through the roof from above
  EXPECT_FALSE(tris.Crosses(camera, {2.95f, 1, 0}, 0.12f));   // shorter than the spare part
}

// The report's counting, fed frame by frame as Render feeds it (30 frames a second).
struct Feed {
  ViewReport report;
  double at = 0;
  void Frames(int n, ViewReport::Phase phase, ViewReport::Cause hidden, const std::string& wet = "") {
    ViewReport::Frame f;
    f.phase = phase;
    f.hidden = hidden;
    f.wetBone = wet;
    f.wetDepth = wet.empty() ? 0 : 0.2f;
    for (int i = 0; i < n; ++i) {
      report.Count(f, at, at, 1, 1.0f / 30);
      at += 1.0 / 30;
    }
  }
};

TEST(ViewReport, SummaryLineCountsRideFramesAndTheLongestHiddenStretch) {
  using P = ViewReport::Phase;
  using C = ViewReport::Cause;
  Feed feed;
  feed.Frames(30, P::Paddle, C::None);
  feed.Frames(60, P::Ride, C::None);
  feed.Frames(6, P::Ride, C::BehindWave);  // 0.2 s from 3.00 s
  feed.Frames(60, P::Ride, C::None, "hand.R");
  feed.Frames(12, P::Ride, C::OutOfFrame);  // 0.4 s from 5.20 s: the longest
  feed.Frames(12, P::Ride, C::None);
  // After the ride ends its frames are counted apart and close the open stretches.
  feed.Frames(90, P::AfterPullOut, C::BehindWave);
  const std::vector<std::string> lines = feed.report.Lines();
  ASSERT_GE(lines.size(), 4u);
  // 180 frames of paddling and riding, 18 hidden: 90.0 %; 60 of the 150 riding frames wet: 40.0 %.
  EXPECT_EQ(lines[0],
            "view: scene= frames=180 visible=90.0% in_water=40.0% longest_hidden=0.40s worst_at=5.20s");
  EXPECT_NE(lines[1].find("after_pullout=90/0.0%"), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find("behind_wave=3.3%"), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find("in_water_bones: hand.R=40.0%"), std::string::npos) << lines[1];
  // The worst stretches, longest first, with their start times.
  EXPECT_NE(lines[2].find("view hidden: scene= at=5.20s for=0.40s"), std::string::npos) << lines[2];
  EXPECT_NE(lines[2].find("why=out_of_frame"), std::string::npos) << lines[2];
  EXPECT_NE(lines[3].find("at=3.00s for=0.20s"), std::string::npos) << lines[3];
  EXPECT_NE(lines.back().find("view in_water: scene= at=3.20s for=2.00s"), std::string::npos) << lines.back();
}

TEST(ViewReport, NoRideNoLinesAndAPaddlerIsNeverWet) {
  using P = ViewReport::Phase;
  using C = ViewReport::Cause;
  Feed none;
  none.Frames(30, P::AfterWipeOut, C::None);
  EXPECT_TRUE(none.report.Lines().empty());

  Feed paddle;
  paddle.Frames(30, P::Paddle, C::None, "foot.L");
  const std::vector<std::string> lines = paddle.report.Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("visible=100.0% in_water=-"), std::string::npos) << lines[0];
  // A stretch still open when the run ends is listed too.
  Feed open;
  open.Frames(45, P::Ride, C::BehindWave);
  EXPECT_NE(open.report.Lines()[0].find("longest_hidden=1.50s worst_at=0.00s"), std::string::npos);
}

}  // namespace
}  // namespace kelpa
