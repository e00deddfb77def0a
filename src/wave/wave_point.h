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
  GameObject* wave = nullptr;            // first segment, template of all others (tagged "wave")
  int quantity = 0;                      // segments of this wave, chosen at creation
  int quantityLeft = 0;                  // scene
  int quantityRight = 0;                 // scene
  int spotNo = 0;                        // scene
  std::vector<WaveMove*> waveMoveList;   // segments from the first outward
  std::vector<int> uniformWaveList;      // scene / spot wave sets
  float waveLength = 0;                  // scene / Peniche
  std::vector<WaveJoint> waveJointArray; // quantity - 1 joints; joint k joins segments k and k+1
  int waveKinds[2][5] = {{0, 1, 2, 3, 4}, {0, 5, 6, 7, 8}};
  bool directionLeft = false;
  float timeSpend = 0;
  float waveBuildScale = 1;              // scene / spot wave sets
  float waveHalfWidth = 0;
  std::vector<float> waveSpeed;          // scene: at least 10 rates, entry mode*5 + k
  WaveCameraLink* cam = nullptr;         // riding camera on "Main Camera"
  int deadLine = 0;
  int counter = 0;
  WaveRider* pf = nullptr;               // the surfer on "Player"
  std::vector<GameObject*> waves;        // scene: variants of the spot wave sets
  std::vector<std::string> slowMaterials = {"slow snapper", "slow teahupoo", "slow jbay", "slow trestles",
                                            "slow pipe",    "slow tijuca",   "slow peniche"};

  // Engine hooks: creation set-up, scene-start set-up, the joint step.
  void Awake() override;
  void Start() override;
  void MyFixedUpdate() override;

  // Virtual operations in the game's slot order.
  virtual void BeginBreak(float posX);
  virtual void AddWaveForce();
  virtual void SelectWave(GameObject*& rWave);
  virtual void BuildWave();
  virtual void SpawnWave();
  virtual int GetWaveNo(float x);

  int GetWaveState(float targetX);
  // Mirror mode flips every wave: the side segments are laid towards.
  bool EffectiveDirectionLeft() const;
  // Joints built and the scene started (tests, the driver's dump).
  bool Built() const { return built_; }
  // Width along X of the template's world bounds.
  float TemplateWidth() const;

 protected:
  // The joint step with the per-joint rate rule; Peniche replaces both.
  void StepJoints(bool firstFiveFixedRates, bool penicheNeighbourRule);
  void WriteWeights(int k, int shapeKind, float weight);
  bool built_ = false;
};

}  // namespace kelpa
