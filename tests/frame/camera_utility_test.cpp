/*
 * Loads a scene with two cameras for each listed screen size, runs one frame and compares the view
 * rectangle that CameraUtility gave the camera in its fixedCamera list. The camera left off the
 * list has to keep the full view, and the component has to be gone after that frame.
 */
#include "frame/camera_utility.h"

#include "frame/frame_fixture.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"

namespace kelpa::test {
namespace {

struct FitCase {
  const char* name;
  int screenWidth, screenHeight;
  bool portrait;
  Rect expected;
};

class CameraUtilityTest : public FrameTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(CameraUtilityTest, FitsTheListedCamerasAndRemovesItself) {
  const FitCase& c = GetParam();
  Screen::SetSize(c.screenWidth, c.screenHeight);
  Engine::RegisterScene("CameraFit", [portrait = c.portrait] {
    Camera* fitted = GameObject::Create("Fitted")->AddComponent<Camera>();
    GameObject::Create("Free")->AddComponent<Camera>();
    auto* util = GameObject::Create("Util")->AddComponent<CameraUtility>();
    util->portrait = portrait;
    util->fixedCamera = {fitted};
  });
  ASSERT_TRUE(engine.LoadSceneNow("CameraFit"));
  engine.RunFrame();

  const Rect r = GameObject::Find("Fitted")->GetComponent<Camera>()->rect;
  EXPECT_NEAR(r.x, c.expected.x, 1e-5f);
  EXPECT_NEAR(r.y, c.expected.y, 1e-5f);
  EXPECT_NEAR(r.width, c.expected.width, 1e-5f);
  EXPECT_NEAR(r.height, c.expected.height, 1e-5f);
  EXPECT_EQ(GameObject::Find("Free")->GetComponent<Camera>()->rect, (Rect{0, 0, 1, 1}));
  EXPECT_EQ(GameObject::Find("Util")->GetComponent<CameraUtility>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CameraUtilityTest,
    ::testing::Values(FitCase{"WiderBarsAtTheSides", 2400, 1080, false, {0.1f, 0, 0.8f, 1}},
                      FitCase{"NarrowerBarsTopAndBottom", 1024, 768, false, {0, 0.125f, 1, 0.75f}},
                      FitCase{"DesignAspectFillsTheScreen", 1920, 1080, false, {0, 0, 1, 1}},
                      FitCase{"PortraitDesignOnATallScreen", 1080, 2400, true, {0, 0.1f, 1, 0.8f}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelpa::test
