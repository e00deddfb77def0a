// The services' panels and the alert dialog drawn for real by the GLES renderer on SDL's offscreen
// driver, over a bright stand-in screen, at 1280 x 720 and 800 x 600: the screen dimmed around
// the panel, the blue title bar, the dark body, the gold player row, and the whole panel on the
// screen. The frames go to $KELPA_SERVICES_SHOT_DIR (or the test's temp folder) to look at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "platform/core/gui.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/visibility.h"
#include "platform/services/alert_dialog.h"
#include "platform/services/game_services_pump.h"
#include "platform/services/services_panel.h"
#include "platform/ui/localization.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_sprite.h"
#include "services_fixture.h"

namespace kelpa {
namespace {

namespace fs = std::filesystem;

// Renders panels over a plain menu screen, saves each frame as a PNG, reads it back and judges it
// by the mean colour of small squares at chosen points. SetUp fills the services with players,
// scores and achievements through the TestServices helpers and only then installs them, so the
// panels load real answers through GameServices::Instance. Each test opens a panel, takes a Shot
// at both sizes and hands the image to ExpectPanel, then samples details of its own. One renderer
// serves the whole suite, while the engine, the other systems and the services are new for each
// test.
struct Px {
  float r = 0, g = 0, b = 0;
  float Brightness() const { return (r + g + b) / 3; }
};

// Pixels run row by row from the top left, four bytes each. A width of 0 means the shot could not
// be taken or read.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  // Mean of a 5 x 5 square, so a glyph's edge does not decide a check.
  Px Mean(Vec2 at) const {
    Px sum;
    int n = 0;
    for (int y = static_cast<int>(at.y) - 2; y <= static_cast<int>(at.y) + 2; ++y) {
      for (int x = static_cast<int>(at.x) - 2; x <= static_cast<int>(at.x) + 2; ++x) {
        // Pixels off the image are left out of the mean, so a point at the very corner averages 9
        // instead of 25. With none left the result is black.
        if (x < 0 || y < 0 || x >= width || y >= height) continue;
        // For example, pixel (10, 3) of an image 1280 wide starts at byte (3 * 1280 + 10) * 4 =
        // 15400.
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        sum.r += rgba[i] / 255.0f;
        sum.g += rgba[i + 1] / 255.0f;
        sum.b += rgba[i + 2] / 255.0f;
        ++n;
      }
    }
    return n ? Px{sum.r / n, sum.g / n, sum.b / n} : Px{};
  }
};

fs::path ShotDir() {
  const char* dir = std::getenv("KELPA_SERVICES_SHOT_DIR");
  // A variable that is set but empty counts as not set.
  fs::path p = dir && *dir ? fs::path(dir) : fs::path(::testing::TempDir()) / "kelpa_services_shots";
  fs::create_directories(p);
  return p;
}

class ServicesPanelsRender : public ::testing::Test, public test::TestServices {
 protected:
  static void SetUpTestSuite() {
    renderer_ = std::make_unique<GlRenderer>(true);
    Log::StartCapture();
    if (!renderer_->Init(RendererConfig{})) {
      skipReason_ = "no GLES 3.0 context can be made here";
      // A null renderer_ is what tells SetUp to skip and TearDown that there is no renderer to
      // remove.
      renderer_.reset();
    }
    Log::StopCapture();
  }
  static void TearDownTestSuite() { renderer_.reset(); }

  void SetUp() override {
    // The skip leaves SetUp here and the test body does not run, but TearDown still does.
    if (!renderer_) GTEST_SKIP() << skipReason_;
    renderer_->SetUiSource(UiDrawList::Collect);
    engine.AddSystem(&visibility);
    engine.AddSystem(renderer_.get());
    engine.AddSystem(&pump);
    Localization::Clear();
    BuildScreen();
    // Open makes a new services object, so everything registered or reported below has to come
    // after it.
    Open();
    // A game's worth of names, with Japanese titles for some, so the lists fill up and page.
    S().RegisterLeaderboards({"SnapperRocks", "Teahupoo", "JeffreysBay", "LowerTrestles", "Rio", "Peniche"});
    std::vector<std::string> achievements;
    for (const char* who : {"Kaito", "Tavi", "Nils", "Ruben"}) {
      for (const char* where :
           {"SnapperRocks", "Teahupoo", "JBay", "LowerTrestles", "Pipeline", "Rio", "Peniche"}) {
        achievements.push_back(std::string(who) + "Wins" + where);
      }
    }
    // These 28 names include KaitoWinsPipeline, which Open has registered already.
    S().RegisterAchievements(achievements);
    Localization::LoadTable("ja", {{"gs_title_Pipeline", "パイプライン"},
                                   {"gs_title_CareerEarnings", "生涯獲得賞金"},
                                   {"gs_title_KaitoWinsPipeline", "カイト、パイプラインで優勝"},
                                   {"gs_title_TaviWorldChampion", "タヴィ、世界チャンピオン"}});
    const char* names[] = {"Kai",   "Mara", "Jonah", "Ines", "Tomás", "Leilani",
                           "Bruno", "Aiko", "Finn",  "Sol",  "Noa"};
    // Eleven players score from 25640 down in steps of 1730, the last 8340. Ann's 3120 then puts
    // her twelfth, outside the top ten, so her row is the pinned one.
    int64_t value = 25640;
    for (const char* name : names) {
      SignIn(name);
      Report("Pipeline", value);
      value -= 1730;
    }
    // Ann signs in last, which makes her the player the panels show.
    SignIn("Ann");
    Report("Pipeline", 3120);
    Report("CareerEarnings", 1250000);
    for (auto [name, percent] : {std::pair{"KaitoWinsPipeline", 75.0}, std::pair{"KaitoWinsTeahupoo", 100.0},
                                 std::pair{"TaviWinsRio", 25.0}, std::pair{"NilsWinsJBay", 50.0}}) {
      S().ReportProgress(name, percent);
      // No frame runs during SetUp, so the pump can't deliver these answers and it is done by
      // hand.
      S().DeliverAnswers();
    }
    S().UnlockAchievement("TaviWorldChampion");
    S().DeliverAnswers();
    // Ownership passes to GameServices here. The panels find the services through its Instance,
    // and the TestServices destructor takes them out again.
    Install();
  }
  // The objects go first, then the systems in the reverse order of adding. The engine is declared
  // before visibility and pump, so it outlives them and must not keep their addresses, and the
  // renderer goes on to the next test.
  void TearDown() override {
    engine.DestroyAll();
    engine.RemoveSystem(&pump);
    if (renderer_) engine.RemoveSystem(renderer_.get());
    engine.RemoveSystem(&visibility);
    Localization::Clear();
    // The last shot leaves the screen at 800 x 600, which would otherwise carry over into later
    // tests.
    Screen::SetSize(1280, 720);
  }

  // A bright menu screen standing in for the game's, so the panel's dimming shows.
  static void BuildScreen() {
    GameObject* root = GameObject::Create("UI Root");
    root->AddComponent<UIRoot>();
    auto sprite = [&](const char* name, Vec2 pos, Vec2 size, const char* kind, Color c) {
      GameObject* o = GameObject::Create(name, &root->transform);
      o->transform.localPosition = Vec3(pos, 0);
      auto* s = o->AddComponent<UISprite>();
      s->spriteName = kind;
      s->width = static_cast<int>(size.x);
      s->height = static_cast<int>(size.y);
      s->color = c;
    };
    // The sky's brightness is (0.42 + 0.74 + 0.95) / 3, about 0.70, well above the 0.45 that
    // ExpectPanel allows once it is dimmed.
    sprite("Sky", {0, 0}, {2560, 1440}, "white", {0.42f, 0.74f, 0.95f, 1});
    sprite("Sea", {0, -460}, {2560, 600}, "white", {0.05f, 0.45f, 0.62f, 1});
    for (int i = 0; i < 4; ++i)
      sprite("Menu", {-420.0f + i * 280, -250}, {240, 90}, "button", Color::White());
  }

  // The file carries name and size, such as leaderboard_800x600.png, so the two sizes don't
  // overwrite each other. A failed screenshot returns an empty image, which ExpectPanel reports by
  // its width.
  Image Shot(const std::string& name, int w, int h) {
    renderer_->Resize(w, h);
    engine.RunFrames(20);  // the answers, and the pop-in done
    const fs::path path = ShotDir() / (name + "_" + std::to_string(w) + "x" + std::to_string(h) + ".png");
    Image img;
    if (!renderer_->Screenshot(path.string())) return img;
    int channels = 0;
    // Asking for 4 channels gives RGBA whatever the file holds, as Mean steps four bytes a pixel.
    // The buffer belongs to stb and is freed once copied.
    stbi_uc* data = stbi_load(path.string().c_str(), &img.width, &img.height, &channels, 4);
    if (data) {
      img.rgba.assign(data, data + static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4);
      stbi_image_free(data);
    }
    return img;
  }

  void CloseAll() {
    for (GameObject* o : engine.Objects()) {
      if (auto* p = o->GetComponent<ServicesPanel>()) p->Close();
    }
    // Gives the engine a frame after closing before the test opens the next panel.
    engine.RunFrame();
  }

  // Screen pixels of a design point of the panel object at `path`.
  static Vec2 At(const std::string& path, Vec2 offset = {0, 0}) {
    GameObject* o = GameObject::Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? UIRoot::DesignToScreen(UIRoot::WorldDesignPosition(o->transform) + offset) : Vec2(0, 0);
  }

  // The panel wholly on the screen, its title bar blue, its body dark, the screen dimmed around it.
  void ExpectPanel(const Image& img, const std::string& panel, const std::string& label) {
    // Comes first because an empty image reads as black, which would pass the dark checks below.
    // The assertion leaves only this function, and the calling test goes on.
    ASSERT_EQ(img.width, Screen::width()) << label;
    const Rect r = GameObject::Find(panel + "/Panel")->GetComponent<UISprite>()->ScreenRect();
    EXPECT_GE(r.x, 0) << label;
    EXPECT_GE(r.y, 0) << label;
    EXPECT_LE(r.x + r.width, img.width) << label;
    EXPECT_LE(r.y + r.height, img.height) << label;
    // A quarter of the way across and 12 design pixels below the panel's top edge, scaled to the
    // screen size.
    const Px bar = img.Mean({r.x + r.width * 0.25f, r.y + 12 * UIRoot::Scale()});
    EXPECT_GT(bar.b, 0.6f) << label << ": the title bar";
    EXPECT_GT(bar.b, bar.r + 0.3f) << label;
    // Close to the left edge, 8 design pixels in, and a little below the middle.
    const Px body = img.Mean({r.x + 8 * UIRoot::Scale(), r.y + r.height * 0.55f});
    EXPECT_LT(body.Brightness(), 0.3f) << label << ": the panel's body";
    // Covers screen pixels 2 to 6 each way in the top left corner. The upper limit shows the
    // dimming is there, the lower one on blue that the sky still comes through.
    const Px sky = img.Mean({4, 4});
    EXPECT_LT(sky.Brightness(), 0.45f) << label << ": the screen below, dimmed (bright sky when not)";
    EXPECT_GT(sky.b, 0.1f) << label << ": dimmed, not blacked out";
  }

  Engine engine;
  VisibilitySystem visibility;
  GameServicesPump pump;
  static std::unique_ptr<GlRenderer> renderer_;
  static std::string skipReason_;
};

// Static, because SetUpTestSuite runs before a fixture object exists and the renderer has to last
// from one test to the next.
std::unique_ptr<GlRenderer> ServicesPanelsRender::renderer_;
std::string ServicesPanelsRender::skipReason_;

// One wide 16:9 screen and one 4:3, where a panel has less room across.
constexpr std::pair<int, int> kSizes[] = {{1280, 720}, {800, 600}};

TEST_F(ServicesPanelsRender, OneLeaderboardWithThePlayersRowInGold) {
  // Opened once for both sizes, so the second shot shows the same panel after a resize. The scores
  // arrive during the frames the first Shot runs.
  GameServices::Instance().ShowLeaderboard("Pipeline");
  for (auto [w, h] : kSizes) {
    const Image img = Shot("leaderboard", w, h);
    ExpectPanel(img, "Leaderboard", "leaderboard " + std::to_string(w));
    const Px row = img.Mean(At("Leaderboard/Panel/PlayerRow", {-200, 0}));
    // Gold is told from the panel's blues by red exceeding blue, which holds whatever the exact
    // shade.
    EXPECT_GT(row.r, row.b + 0.1f) << w << ": the player's row is gold";
    const Px medal = img.Mean(At("Leaderboard/Panel/Rows/Row1/Medal", {-10, 0}));
    EXPECT_GT(medal.r, 0.7f) << w << ": the gold medal of rank 1";
  }
}

TEST_F(ServicesPanelsRender, TheListTheAchievementsAndAlertsInBothLanguages) {
  for (const char* language : {"en", "ja"}) {
    // Set before the panels open, so their texts are looked up in this language.
    Localization::SetLanguage(language);
    GameServices::Instance().ShowLeaderboards();
    for (auto [w, h] : kSizes)
      ExpectPanel(Shot(std::string("leaderboards_") + language, w, h), "Leaderboards", language);
    CloseAll();
    GameServices::Instance().ShowAchievements();
    for (auto [w, h] : kSizes) {
      const Image img = Shot(std::string("achievements_") + language, w, h);
      ExpectPanel(img, "Achievements", language);
      // SetUp unlocks TaviWorldChampion, the second name in kAchievements, so the second card's
      // badge should be gold.
      const Px badge = img.Mean(At("Achievements/Panel/Cards/Card2/Badge", {0, -14}));
      EXPECT_GT(badge.r, 0.7f) << language << " " << w << ": the unlocked badge in gold";
    }
    CloseAll();
    const bool ja = std::string(language) == "ja";
    // Japanese takes a message with a line break and a single button, English one line and the
    // full three buttons, so both layouts are drawn.
    AlertDialog::Show(
        ja ? "ご案内" : "Rate KELPA Pro Surf",
        ja ? "各メニューをタッチすると\n説明が表示されます。" : "How would you rate KELPA Pro Surf?",
        ja ? std::vector<std::string>{"OK"}
           : std::vector<std::string>{"Not Now", "Don't Ask Again", "Rate Now!"});
    for (auto [w, h] : kSizes) ExpectPanel(Shot(std::string("alert_") + language, w, h), "Alert", language);
    CloseAll();
  }
}

}  // namespace
}  // namespace kelpa
