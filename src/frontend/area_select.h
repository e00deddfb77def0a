#pragma once
// The spot screen (scene "AreaSelect") of score attack, free surf and recording: a row of spot
// cards "AreaParent" browsed with the arrows "Left" and "Right", where a tap on an open card
// loads its ride scene. In free surf the recording button "RecButton" starts the card in view in
// recording mode; on the Pipeline card the dark-side switch picks the other side of the reef.
// Spot taps wait until the row stands still: from scene start until its entry animation calls
// onFinishTween, and while it slides. Everything here runs on button events and the row's tween
// (the presentation clock); no per-frame work.

#include <array>
#include <string>
#include <vector>

#include "frame/global.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace kelpa {

// One spot card: the card's object (a texture, a button and a child "Lock") and its ride scene.
struct AreaData {
  GameObject* obj = nullptr;
  std::string scene;
};

class AreaSelect : public ComponentT<AreaSelect> {
 public:
  static constexpr float kCardSpacing = 1024;  // design pixels from one card to the next in the row
  static constexpr float kSlideTime = 0.5f;
  static inline const Color kLockedTint{0.3f, 0.3f, 0.7f, 1};
  static constexpr const char* kAreaTag = "area";
  // The mode caption in free surf and recording (score attack keeps the scene's own).
  static constexpr const char* kFreeSurfKey = "area_mode_free";
  // The ride scene each spot operation loads, by spot number; Pipeline's other side.
  static constexpr std::array<const char*, Global::SPOT_COUNT> kSpotScenes = {
      "ocean1", "teahupoo", "ocean4", "ocean5", "Pipeline", "BarraDaTijuca", "Peniche"};
  static constexpr const char* kDarkSideScene = "Ocean7";

  std::vector<AreaData> surfArea;  // card k shows spot k
  GameObject* areaParent = nullptr;
  GameObject* left = nullptr;
  GameObject* right = nullptr;
  GameObject* recButton = nullptr;  // free surf and recording only
  int areaEnabled = 0;              // bit n: spot n can be chosen
  int worldChamp = 0;
  std::string sceneName;  // of the card last in view
  int sceneNo = 0;
  bool initCheck = false;  // the mirror toggle has made its first report
  int pos = 0;             // card in view, from 0
  bool moving = true;      // the row slides, or its entry animation has not ended
  int areaNum = 0;         // objects tagged "area"

  void Start() override;

  void onPressLeft();
  void onPressRight();
  void onMirrorToggle();
  void OnSnapper();
  void OnTeahupoo();
  void OnJBay();
  void OnTrestles();
  void OnPipeline();
  void OnBrazil();
  void OnPortugal();
  void onRec();
  void onBack();
  void OnAreaPressed();
  void RecButtonCheck();
  void FinishedMovingAreaImage();
  void onFinishTween();

 private:
  bool FreeOrRecording() const;
  // Pipeline's scene: the other side when the dark-side switch is shown and on.
  static std::string PipelineScene();
  void ChooseSpot(int spot, const std::string& scene);
  void Slide();
};

}  // namespace kelpa
