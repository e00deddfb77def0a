#pragma once
// The view report of --view-report: whether a player sees the surfer. Every drawn frame of a ride
// it asks, from the main camera's transform and the wave's triangles as they are drawn (the
// segments' current blend shapes, both sides of every triangle), whether the surfer's head and
// chest are inside the view with a margin and not hidden behind the wave, and whether a bone of
// the figure (or the board) is inside the water. It draws nothing and casts no engine ray, so it
// works with --no-render and does not change the ride.
//
// Frames counted: from the scene's start to the end of the ride (paddling and the take-off
// included), apart from the frames after a pull-out or a wipe-out, which are counted on their own.
// The water is asked about on the frames the surfer stands (from the take-off on): a paddler lies
// low in the water on purpose.
// At the end of the run, one line for the run's scene:
//   view: scene=Ocean1 frames=5400 visible=98.7% in_water=0.4% longest_hidden=0.32s worst_at=41.20s
// a line of detail (phases, causes, the share of riding frames each bone was the deepest in the
// water), and the worst hidden and in-water stretches, each with the run's time (`at`, the game
// seconds a script waits for to take a screenshot there), the wave and the seconds into that wave.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace kelpa {

class Camera;
class PlayerPhysic;
class SkinnedMeshRenderer;

namespace view_geometry {

// Where the segment a..b crosses the triangle p0 p1 p2 from either side: the share t of the way
// from a (0..1); false when it does not.
bool SegmentCrossesTriangle(Vec3 a, Vec3 b, Vec3 p0, Vec3 p1, Vec3 p2, float* t);

// A camera as the renderer sets it up.
struct CameraPose {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};  // looks along its +Z
  float fieldOfView = 60;     // vertical, degrees
  float aspect = 16.0f / 9.0f;
  float nearClip = 0.1f;
};
// Whether p is in front of the camera and inside the view, each of its screen coordinates (-1 at
// one edge, +1 at the other) at most 1 - margin.
bool InView(const CameraPose& cam, Vec3 p, float margin);

// The drawn wave's triangles in world space near what one frame asks about.
class WaveTriangles {
 public:
  // Triangles of `vertices` (world space, as triples in `indices`) that meet the box; call for
  // each drawn mesh, after Clear.
  void Add(const std::vector<Vec3>& vertices, const std::vector<uint32_t>& indices, const Vec3& boxMin,
           const Vec3& boxMax);
  void Clear() { tris_.clear(); }
  size_t size() const { return tris_.size() / 3; }
  // Whether a..b crosses any of them, short of the last `spareAtB` units before b.
  bool Crosses(Vec3 a, Vec3 b, float spareAtB = 0) const;
  // How deep p lies in the water: the distance to the nearest surface when the first surface
  // straight above is seen from the water's side; 0 in the air (under a lip's underside, or with
  // nothing above and p over `seaLevel`).
  float DepthBelowSurface(Vec3 p, float seaLevel) const;

 private:
  std::vector<Vec3> tris_;  // three corners a triangle, wound as the mesh winds them
};

}  // namespace view_geometry

class ViewReport : public EngineSystem {
 public:
  // Screen coordinates beyond this are too near the edge to count as in view.
  static constexpr float kMargin = 0.1f;
  // A bone counts as in the water this far under the nearest surface, units.
  static constexpr float kWetDepth = 0.05f;
  // Hidden and in-water stretches listed at the end of the run.
  static constexpr int kWorstListed = 5;

  // Systems' Render: after LateUpdate has placed the camera for the frame that is drawn.
  void Render() override;
  void OnSceneLoaded() override;

  // The report's lines for the run; empty when no ride frame was seen.
  std::vector<std::string> Lines() const;

  // What one frame showed.
  enum class Phase { Paddle, Ride, AfterPullOut, AfterWipeOut };
  // BehindWave: the wave lies between the camera and the surfer (the camera's fault); FigureInWave:
  // the head or chest is itself in the water, or only its last few centimetres cross the wave
  // (the figure's).
  enum class Cause { None, OutOfFrame, BehindWave, CameraInWater, FigureInWave, NoFigure };
  static constexpr int kCauses = 6;
  // How far short of the head's and chest's middles a crossing of the wave still counts as the
  // figure's own: about a head's radius.
  static constexpr float kSkin = 0.12f;
  // How far short of the head's middle the wave may cross and the head still count as seen while
  // the chest is: the head touching the lip, the top of his head at most behind it.
  static constexpr float kHeadTouch = 0.25f;
  struct Frame {
    Phase phase = Phase::Ride;
    Cause hidden = Cause::None;
    std::string wetBone;  // empty when no bone is in the water
    float wetDepth = 0;
    bool boardWet = false;
  };
  // Counts one frame at the run's time `at`, `sinceStart` seconds into wave `wave`, lasting `dt`.
  void Count(const Frame& f, double at, double sinceStart, int wave, float dt);

 private:
  struct Stretch {
    double at = 0;
    double sinceStart = 0;
    int wave = 0;
    double seconds = 0;
    Phase phase = Phase::Ride;
    std::string why;
  };
  struct Counts {
    int64_t frames = 0;
    int64_t visible = 0;
  };

  bool FindRide();
  void BindFigure();
  Frame Look();
  void EndStretch(Stretch& s, std::vector<Stretch>& list);
  static void Keep(std::vector<Stretch>& list, const Stretch& s);

  // The ride in this scene.
  bool searched_ = false;
  Ref<PlayerPhysic> pp_;
  std::vector<Ref<GameObject>> bones_;  // by SurferBone, found once the figure exists
  Ref<GameObject> board_;
  std::vector<Ref<SkinnedMeshRenderer>> segments_;
  float seaLevel_ = 0;
  double sceneStart_ = -1;
  int wave_ = 0;
  std::string scene_;
  float limbLength_[4] = {0.29f, 0.26f, 0.44f, 0.43f};  // upper and lower arm, upper and lower leg
  float handLength_ = 0.17f, toeLength_ = 0.18f;
  view_geometry::WaveTriangles tris_;

  // The run.
  Counts live_, paddle_, ride_, afterPullOut_, afterWipeOut_;
  int64_t wet_ = 0, boardWet_ = 0;
  std::map<std::string, int64_t> wetBones_;  // riding frames in the water, by the deepest bone
  int64_t causes_[kCauses] = {};
  Stretch hidden_, wetRun_;
  bool inHidden_ = false, inWet_ = false;
  std::vector<Stretch> worstHidden_, worstWet_;
  double longestHidden_ = 0, longestHiddenAt_ = 0;
  std::string scenes_;
};

}  // namespace kelpa
