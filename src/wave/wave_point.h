#pragma once
// The wave of a ride: a row of segments along X with a breaking joint between each two, stepped
// on every second fixed step, answering the breaking state code at any X. Spot classes fill the
// joints (BuildWave) and decide when the wave pushes the surfer (AddWaveForce).

#include <array>
#include <string>
#include <vector>

#include "frame/my_behaviour.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "wave/wave_joint.h"
#include "wave/wave_rider.h"

namespace kelpa {

class WaveMove;

class WavePoint : public ComponentT<WavePoint, MyBehaviour> {
 public:
  static constexpr int WAVETYPE_HOLLOW = 0;
  static constexpr int WAVETYPE_MELLOW = 1;

  // Fields in the order the game declares them; "scene" ones come from the ride scene.
  GameObject* wave = nullptr;             // first segment, template of all others (tagged "wave")
  int quantity = 0;                       // segments of this wave, chosen at creation
  int quantityLeft = 0;                   // scene
  int quantityRight = 0;                  // scene
  int spotNo = 0;                         // scene
  std::vector<WaveMove*> waveMoveList;    // segments from the first outward
  std::vector<int> uniformWaveList;       // scene / spot wave sets
  float waveLength = 0;                   // scene / Peniche
  std::vector<WaveJoint> waveJointArray;  // quantity - 1 joints; joint k joins segments k and k+1
  int waveKinds[2][5] = {{0, 1, 2, 3, 4}, {0, 5, 6, 7, 8}};
  bool directionLeft = false;
  float timeSpend = 0;
  float waveBuildScale = 1;  // scene / spot wave sets
  float waveHalfWidth = 0;
  std::vector<float> waveSpeed;   // scene: at least 10 rates, entry mode*5 + k
  WaveCameraLink* cam = nullptr;  // riding camera on "Main Camera"
  int deadLine = 0;
  int counter = 0;
  WaveRider* pf = nullptr;         // the surfer on "Player"
  std::vector<GameObject*> waves;  // scene: variants of the spot wave sets
  std::vector<std::string> slowMaterials = {"slow snapper", "slow teahupoo", "slow jbay",   "slow trestles",
                                            "slow pipe",    "slow tijuca",   "slow peniche"};

  // Engine hooks. Awake: the creation set-up (spot, direction, surfer, segment count, SelectWave).
  // Start: the scene-start set-up (low-level material, SpawnWave, BuildWave, the "!start" line).
  // MyFixedUpdate: every fixed step while not paused; works on every second one (StepJoints).
  void Awake() override;
  void Start() override;
  void MyFixedUpdate() override;
  // Every frame while not paused: tells the segments which stretch of the wave is drawn.
  void MyUpdate() override;

  // Virtual operations in the game's slot order.
  // When the surfer launches into an aerial, with its X. Default: nothing.
  virtual void BeginBreak(float posX);
  // Each step in which the surfer may be pushed; spot classes narrow it. Default: pf->AddWaveForce().
  virtual void AddWaveForce();
  // Once, at the end of Awake; may replace the template. Default: keeps the object tagged "wave".
  virtual void SelectWave(GameObject*& rWave);
  // Once, from Start, after SpawnWave: fills waveJointArray. Default: nothing.
  virtual void BuildWave();
  // Once, from Start: segments along X (towards -X when EffectiveDirectionLeft), waveMoveList,
  // waveHalfWidth, and quantity - 1 empty joints.
  virtual void SpawnWave();
  // Segment number at distance x from the origin: x / template width, halves to even.
  virtual int GetWaveNo(float x);

  // Breaking state code at world X (0 before the build, -1 in the last three joints).
  int GetWaveState(float targetX);
  // The same code without the far-end trigger past deadLine: for readers that must not change the ride.
  int PeekWaveState(float targetX);
  // The segments run towards -X: the wave's own direction, flipped in mirror mode.
  bool EffectiveDirectionLeft() const;
  // Joints built and the scene started (tests, the driver's dump).
  bool Built() const { return built_; }
  // Width along X of the template's world bounds.
  float TemplateWidth() const;

 protected:
  // The whole joint step, called once per fixed step: counts `counter` and works only when it was
  // even (the first step and every second one): one pass over the joints (countdowns, stage
  // progress at doubled rates, StartNeighbours, weights), then timeSpend grows by one fixed step.
  // With firstFiveFixedRates the joints 0..4 rise at 70, 65, 60, 55, 50 whatever their speed;
  // without it every joint uses its own speed.
  void StepJoints(bool firstFiveFixedRates);
  // How joint k starts its neighbours; StepJoints calls it for every moving joint after adding its
  // progress (`progress` is clamped to 100 when a stage just ended). Default: linked joints cap the
  // next countdown at 0.5 (0 across a change of mode), else past nextThreshold the waiting
  // neighbours start and the joint becomes linked. A spot with a rule of its own overrides it.
  virtual void StartNeighbours(int k, float progress);
  // Weight of shape kind shapeKind into the two segments joint k joins (edges swapped when left).
  void WriteWeights(int k, int shapeKind, float weight);
  int StateCode(int segment) const;
  bool built_ = false;
};

}  // namespace kelpa
