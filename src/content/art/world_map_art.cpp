/*
 * Paints the world map through one linear projection, WorldMapPoint, which the grid, the
 * coastlines and the island dots share, so a marker placed with the same function and size lines
 * up with the picture. PaintWorldMap works from back to front: ocean, grid, coast glow and land,
 * island dots, and last the rounded corners. The coastlines and spot places are fixed tables in
 * degrees, longitude first.
 */
#include "content/art/world_map_art.h"

#include <array>
#include <cmath>
#include <vector>

namespace kelpa {
namespace {

constexpr float kWestLon = -170;  // the map's left edge; it spans 360 degrees from here
// The picture covers 133 degrees of latitude and 360 of longitude, so a degree is equally long
// both ways when height is width * 133 / 360. The outlines stay inside, from 74 down to -55.
constexpr float kNorthLat = 75;
constexpr float kSouthLat = -58;

using Outline = std::vector<Vec2>;  // longitude, latitude

// Coarse coastlines: enough to read the continents at a glance, nothing more.
const std::vector<Outline>& Land() {
  // WorldMapPoint wraps point by point, so an outline has to stay within -170 to 190 or it would
  // be torn across the map. Eastern Siberia therefore runs on to 189 instead of jumping to -171.
  static const std::vector<Outline> land = {
      // North America
      {{-168, 66}, {-140, 70}, {-95, 71},  {-80, 68},  {-60, 58},  {-55, 50},  {-67, 45},
       {-76, 35},  {-81, 25},  {-82, 30},  {-90, 29},  {-97, 26},  {-97, 20},  {-87, 21},
       {-83, 10},  {-79, 8},   {-92, 15},  {-105, 20}, {-110, 23}, {-117, 32}, {-124, 40},
       {-124, 48}, {-135, 58}, {-152, 60}, {-165, 60}},
      // Greenland
      {{-55, 60}, {-43, 60}, {-22, 70}, {-20, 73}, {-62, 73}, {-72, 74}, {-55, 68}},
      // South America
      {{-79, 8},
       {-72, 12},
       {-62, 10},
       {-50, 0},
       {-35, -5},
       {-38, -13},
       {-41, -22},
       {-48, -26},
       {-53, -34},
       {-58, -38},
       {-65, -42},
       {-68, -55},
       {-74, -50},
       {-73, -38},
       {-71, -18},
       {-76, -14},
       {-81, -5},
       {-80, 0}},
      // Europe and Asia
      {{-10, 36}, {-9, 43},  {-2, 44},  {-5, 48},  {5, 53},   {8, 57},   {5, 62},   {15, 69},  {30, 71},
       {60, 70},  {80, 72},  {110, 73}, {140, 71}, {180, 68}, {189, 66}, {180, 62}, {160, 60}, {156, 51},
       {142, 53}, {135, 43}, {127, 38}, {122, 31}, {120, 23}, {108, 21}, {105, 10}, {100, 14}, {98, 8},
       {103, 1},  {100, 3},  {94, 17},  {90, 22},  {80, 15},  {77, 8},   {72, 20},  {67, 25},  {57, 25},
       {58, 21},  {52, 16},  {44, 12},  {34, 28},  {32, 31},  {35, 36},  {27, 37},  {26, 40},  {22, 37},
       {18, 40},  {12, 44},  {14, 41},  {16, 38},  {8, 44},   {3, 43},   {-2, 37}},
      // Africa
      {{-17, 21}, {-10, 32}, {-6, 36}, {10, 37},  {20, 32},  {32, 31},  {34, 28},
       {43, 12},  {51, 12},  {40, -2}, {40, -15}, {35, -24}, {32, -29}, {20, -35},
       {18, -32}, {12, -18}, {13, -6}, {9, -1},   {9, 4},    {-8, 4},   {-17, 14}},
      // Australia
      {{114, -22},
       {122, -18},
       {130, -12},
       {137, -12},
       {142, -11},
       {146, -19},
       {153, -25},
       {153.6f, -29},
       {150, -37},
       {141, -38},
       {135, -34},
       {130, -32},
       {115, -34}},
      // New Zealand, Japan, Britain, Madagascar, Borneo, Sumatra, New Guinea
      {{172, -34}, {178, -38}, {174, -42}, {167, -46}, {172, -41}},
      {{130, 31}, {135, 34}, {140, 36}, {142, 41}, {141, 45}, {139, 40}, {133, 35}},
      {{-5, 50}, {1, 51}, {-2, 56}, {-4, 58}, {-6, 56}, {-3, 54}},
      {{44, -25}, {47, -25}, {50, -15}, {49, -12}, {44, -17}},
      {{109, 2}, {117, 7}, {119, 1}, {116, -4}, {110, -3}},
      {{95, 5}, {106, -6}, {102, -4}, {98, 0}},
      {{131, -1}, {141, -3}, {150, -10}, {141, -9}, {135, -4}},
  };
  return land;
}

}  // namespace

// Longitude is first brought into -170 up to but not including 190, so -171 becomes 189 and lands
// near the right edge. Latitude is not clamped: north of 75 gives a negative y. On a map 720 wide,
// longitude 10 falls at (10 + 170) / 360 * 720 = 360, the middle.
Vec2 WorldMapPoint(float lon, float lat, int width, int height) {
  while (lon < kWestLon) lon += 360;
  while (lon >= kWestLon + 360) lon -= 360;
  return {(lon - kWestLon) / 360 * static_cast<float>(width),
          (kNorthLat - lat) / (kNorthLat - kSouthLat) * static_cast<float>(height)};
}

Vec2 SpotLonLat(int spotNo) {
  // By spot number: Snapper Rocks, Teahupoo, Jeffreys Bay, Lower Trestles, Pipeline, Barra da
  // Tijuca, Peniche.
  static constexpr std::array<std::array<float, 2>, 7> kPlaces = {{
      {153.55f, -28.16f},
      {-149.27f, -17.85f},
      {24.93f, -34.05f},
      {-117.59f, 33.38f},
      {-158.05f, 21.66f},
      {-43.4f, -23.0f},
      {-9.38f, 39.36f},
  }};
  // An unknown number gives 0, 0, which is also a valid place on the map, so a caller that needs
  // to know must check the number first.
  if (spotNo < 0 || spotNo >= static_cast<int>(kPlaces.size())) return {0, 0};
  return {kPlaces[static_cast<size_t>(spotNo)][0], kPlaces[static_cast<size_t>(spotNo)][1]};
}

ArtCanvas PaintWorldMap(int width, int height) {
  ArtCanvas map(width, height);
  const Color deep{0.03f, 0.20f, 0.36f, 1}, shallow{0.07f, 0.42f, 0.60f, 1};
  map.Each([&](Vec2 p, Color) {
    const float t = p.y / static_cast<float>(height);
    const float swell = ArtFbm(p * 0.012f, 3, 11) * 0.25f;
    // Before the noise is added the weight is 0 at mid-height and 0.8 at the top and bottom edges,
    // so the water darkens away from the middle.
    return ArtCanvas::Mix(shallow, deep, std::abs(t - 0.5f) * 1.6f + swell);
  });
  // The grid: every 30 degrees.
  const Color grid{0.75f, 0.92f, 1, 0.10f};
  // Twelve lines, -150 to 180; -180 is left out because it would wrap onto 180 and be drawn twice.
  for (float lon = -150; lon <= 180; lon += 30) {
    const float x = WorldMapPoint(lon, 0, width, height).x;
    map.Stroke({{x, 0}, {x, static_cast<float>(height)}}, 0.6f, grid);
  }
  for (float lat = -30; lat <= 60; lat += 30) {
    const float y = WorldMapPoint(0, lat, width, height).y;
    map.Stroke({{0, y}, {static_cast<float>(width), y}}, lat == 0 ? 1.0f : 0.6f, grid);
  }
  const Color shore{0.55f, 0.85f, 0.92f, 0.35f};
  const Color sand{0.93f, 0.84f, 0.62f, 1}, green{0.36f, 0.62f, 0.38f, 1};
  for (const Outline& outline : Land()) {
    std::vector<Vec2> poly;
    poly.reserve(outline.size());
    for (Vec2 ll : outline) poly.push_back(WorldMapPoint(ll.x, ll.y, width, height));
    // A shallow-water glow around every coast, then the land, greener inland.
    std::vector<Vec2> ring = poly;
    // Repeating the first point closes the stroked line. The fill that follows covers the glow's
    // inner half and leaves the rest on the water.
    ring.push_back(poly.front());
    map.Stroke(ring, 5, shore, 4);
    map.FillPolygon(
        poly, [&](Vec2 p) { return ArtCanvas::Mix(sand, green, ArtFbm(p * 0.02f, 3, 5) * 1.3f - 0.15f); });
  }
  // The Pacific islands of the tour, too small for an outline.
  for (int spot : {1, 4}) {
    const Vec2 ll = SpotLonLat(spot);
    map.Ellipse(WorldMapPoint(ll.x, ll.y, width, height), {3.5f, 3.5f}, sand, 1);
  }
  // Comes last so that the corners cut through everything painted before.
  map.RoundCorners(14);
  return map;
}

}  // namespace kelpa
