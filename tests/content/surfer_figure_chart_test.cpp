// Pictures of the surfer figure in its main poses, for checking them by eye: written to
// $KELPA_CHART_DIR when set, else to the test's temporary folder.

#include "surfer_figure_chart.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "content/figure/surfer_figure.h"
#include "content/figure/surfer_pose.h"
#include "platform/core/animator.h"
#include "platform/core/engine.h"

namespace kelpa {
namespace {

// Draws the figure in a list of poses and fails when a picture cannot be written; whether a pose
// looks right is left to whoever opens the files. Each picture follows the same path: build a
// figure, set Animator parameters, step its SurferPose by hand, write the chart, destroy the
// figure. The parameters must be set before the stepping, because the pose moves towards them step
// by step. Single poses are drawn after settling, while the pop-up and the paddle stroke are drawn
// as series between short runs of steps.
std::filesystem::path ChartDir() {
  const char* env = std::getenv("KELPA_CHART_DIR");
  // An empty variable counts as unset, because it would give an empty path to create.
  std::filesystem::path dir =
      env && *env ? std::filesystem::path(env) : std::filesystem::path(testing::TempDir()) / "surfer_check";
  std::filesystem::create_directories(dir);
  return dir;
}

// Advances the pose in fixed steps of a thirtieth of a second without running engine frames, so
// 1.5 s takes about 45 steps. The figure must carry a SurferPose, as the pointer is used
// unchecked.
void Settle(GameObject* figure, float seconds) {
  auto* pose = figure->GetComponent<SurferPose>();
  for (float t = 0; t < seconds; t += 1.0f / 30) pose->Step(1.0f / 30);
}

struct Shot {
  const char* name;
  int body;
  std::function<void(Animator&)> set;
  float seconds = 1.5f;
};

TEST(SurferFigureChart, PosesArePictured) {
  Engine engine;
  const Shot shots[] = {
      {"paddle", 0, [](Animator& a) { a.SetFloat("PaddleSpeed", 1.0f); }, 0.8f},
      {"paddle_rest", 0, [](Animator&) {}},
      {"ride_regular", 0, [](Animator& a) { a.SetBool("TakeOff", true); }},
      {"ride_goofy", 0,
       [](Animator& a) {
         a.SetBool("Goofy", true);
         a.SetBool("TakeOff", true);
       }},
      {"stall", 0,
       [](Animator& a) {
         a.SetBool("TakeOff", true);
         a.SetBool("Stall", true);
       }},
      {"barrel", 0,
       [](Animator& a) {
         a.SetBool("TakeOff", true);
         // Barrel takes effect on top of Stall, so both flags are set.
         a.SetBool("Stall", true);
         a.SetBool("Barrel", true);
       }},
      {"barrel_left", 0,
       [](Animator& a) {
         a.SetBool("TakeOff", true);
         a.SetBool("Stall", true);
         a.SetBool("Barrel", true);
         a.SetBool("TowardLeft", true);
       }},
      {"aerial", 0,
       [](Animator& a) {
         a.SetBool("TakeOff", true);
         a.SetBool("Aerial", true);
       }},
      {"pullout", 0,
       [](Animator& a) {
         a.SetBool("TakeOff", true);
         a.SetTrigger("PullOut");
       }},
      {"failcatch", 0, [](Animator& a) { a.SetBool("FailCatch", true); }},
      {"fall", 0,
       [](Animator& a) {
         // The bool and the trigger share a name but are separate parameters: the bool stands the
         // rider up, the trigger makes him fall.
         a.SetBool("TakeOff", true);
         a.SetTrigger("TakeOff");
       },
       1.0f},
      {"fakie", 0,
       [](Animator& a) {
         a.SetBool("TakeOff", true);
         a.SetBool("Reverse", true);
       }},
      {"body1", 1, [](Animator& a) { a.SetBool("TakeOff", true); }},
      {"body2", 2, [](Animator& a) { a.SetBool("TakeOff", true); }},
      {"body3", 3, [](Animator& a) { a.SetBool("TakeOff", true); }},
  };
  const std::filesystem::path dir = ChartDir();
  for (const Shot& s : shots) {
    GameObject* figure = BuildSurferFigure(s.body);
    s.set(*figure->GetComponent<Animator>());
    Settle(figure, s.seconds);
    const std::string png = (dir / (std::string(s.name) + ".png")).string();
    // ASSERT rather than EXPECT, because file_size throws when the file does not exist.
    ASSERT_TRUE(WriteSurferFigureChart(*figure, png)) << png;
    EXPECT_GT(std::filesystem::file_size(png), 3000u) << png;
    GameObject::Destroy(figure);
  }
  for (int t = 1; t <= 7; ++t) {
    GameObject* figure = BuildSurferFigure(0);
    auto& a = *figure->GetComponent<Animator>();
    a.SetBool("TakeOff", true);
    a.SetInteger("TurnAction", t);
    Settle(figure, 1.5f);
    ASSERT_TRUE(WriteSurferFigureChart(*figure, (dir / ("turn" + std::to_string(t) + ".png")).string()));
    GameObject::Destroy(figure);
  }
  // The pop-up as it plays, and a paddle stroke.
  {
    GameObject* figure = BuildSurferFigure(0);
    auto* pose = figure->GetComponent<SurferPose>();
    figure->GetComponent<Animator>()->SetBool("TakeOff", true);
    // No settling first, so the six pictures catch the movement itself: three steps apart, they
    // show it from 0.1 s to 0.6 s after the bool is set.
    for (int f = 1; f <= 6; ++f) {
      for (int k = 0; k < 3; ++k) pose->Step(1.0f / 30);
      ASSERT_TRUE(WriteSurferFigureChart(*figure, (dir / ("popup" + std::to_string(f) + ".png")).string()));
    }
    GameObject::Destroy(figure);
  }
  {
    GameObject* figure = BuildSurferFigure(0);
    auto* pose = figure->GetComponent<SurferPose>();
    figure->GetComponent<Animator>()->SetFloat("PaddleSpeed", 1.0f);
    Settle(figure, 1.0f);
    // The stroke is already under way here; six steps between pictures put them 0.2 s apart.
    for (int f = 1; f <= 4; ++f) {
      for (int k = 0; k < 6; ++k) pose->Step(1.0f / 30);
      ASSERT_TRUE(WriteSurferFigureChart(*figure, (dir / ("stroke" + std::to_string(f) + ".png")).string()));
    }
    GameObject::Destroy(figure);
  }
  for (int g = 1; g <= 8; ++g) {
    GameObject* figure = BuildSurferFigure(0);
    auto& a = *figure->GetComponent<Animator>();
    a.SetBool("TakeOff", true);
    // The grabs are shown in the air, so Aerial goes with each.
    a.SetBool("Aerial", true);
    a.SetInteger("Grab", g);
    Settle(figure, 1.5f);
    ASSERT_TRUE(WriteSurferFigureChart(*figure, (dir / ("grab" + std::to_string(g) + ".png")).string()));
    GameObject::Destroy(figure);
  }
}

}  // namespace
}  // namespace kelpa
