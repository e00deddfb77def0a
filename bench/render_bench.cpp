// One frame of a ride scene drawn by the GLES renderer at 1280 x 720 on the offscreen driver,
// against the least any renderer must do for it: clear a frame buffer of the same size and draw
// the same triangles in one call with a trivial shader. Goal: at most 1.5 times the reference.
//
// KELPA_BENCH_SCENE picks the ride scene (Ocean1), KELPA_BENCH_SIZE the frame (WxH, 1280x720),
// KELPA_BENCH_LOW=1 the low graphics level; with KELPA_RENDER_CHECK_DIR set, the measured frame is
// also written there as a PNG.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "content/game_scenes.h"
#include "content/spot_config.h"
#include "frame/global.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/gl_framebuffer.h"
#include "platform/render/gl_program.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/render_components.h"
#include "platform/render/visibility.h"

namespace kelpa {
namespace {

// Read and made once per program, as the game does once per run.
const std::shared_ptr<GameContent>& GameContentOnce() {
  static const std::shared_ptr<GameContent> content = std::make_shared<GameContent>();
  return content;
}

constexpr int kWarmUpFrames = 90;

std::string Env(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

struct FrameSize {
  int width = 1280, height = 720;
};

FrameSize BenchSize() {
  FrameSize s;
  int w = 0, h = 0;
  if (std::sscanf(Env("KELPA_BENCH_SIZE", "").c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0) s = {w, h};
  return s;
}

const FrameSize kSize = BenchSize();
const int kWidth = kSize.width;
const int kHeight = kSize.height;

// The ride scene, run until its wave stands, with the renderer that draws it.
struct RideSetup {
  Engine engine;
  VisibilitySystem visibility;
  GlRenderer renderer{true};
  std::string scene = Env("KELPA_BENCH_SCENE", "Ocean1");
  bool ok = false;

  RideSetup() {
    RendererConfig config;
    config.width = kWidth;
    config.height = kHeight;
    std::string error;
    Global::lowLevel = Env("KELPA_BENCH_LOW", "0") == "1" ? Global::TRUE : Global::FALSE;
    if (const SpotConfig* spot = GameContentOnce()->spots().ForScene(scene)) Global::spotNo = spot->spotNo;
    if (!renderer.Init(config) || !RegisterGameScenes(GameContentOnce(), &error) ||
        !engine.LoadSceneNow(scene)) {
      std::fprintf(stderr, "render_bench: can't set up %s: %s\n", scene.c_str(), error.c_str());
      return;
    }
    engine.AddSystem(&visibility);
    engine.AddSystem(&renderer);
    engine.RunFrames(kWarmUpFrames);
    ok = true;
    const std::string dir = Env("KELPA_RENDER_CHECK_DIR", "");
    if (!dir.empty()) renderer.Screenshot(dir + "/bench_" + scene + ".png");
  }

  ~RideSetup() {
    engine.DestroyAll();
    engine.RemoveSystem(&renderer);
    engine.RemoveSystem(&visibility);
  }

  void DrawFrame() {
    visibility.Render();
    renderer.Render();
    renderer.DrawUI();
    renderer.DrawGUI();
    renderer.Present();
    glFinish();
  }
};

// The process's peak resident memory so far, in MB (Linux; 0 elsewhere): the driver keeps
// buffers and frames in system memory, so a leak or a growing heap shows here.
double PeakRssMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

// Every benchmark here runs on real time; its CPU column is the whole process's, the rasteriser's
// threads included, which a shared machine disturbs less than the time.

// Made on first use and ended by main, before the engine's own statics go.
std::unique_ptr<RideSetup>& SetupSlot() {
  static std::unique_ptr<RideSetup> setup;
  return setup;
}

RideSetup& Setup() {
  std::unique_ptr<RideSetup>& setup = SetupSlot();
  if (!setup) {
    Log::SetEchoToStderr(false);
    setup = std::make_unique<RideSetup>();
  }
  return *setup;
}

void BM_RideFrame(benchmark::State& state) {
  RideSetup& s = Setup();
  if (!s.ok) {
    state.SkipWithError("no GLES context or no ride scene");
    return;
  }
  for (auto _ : state) s.DrawFrame();
}
BENCHMARK(BM_RideFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The same frame while the wave moves: every visible segment's shape changes, so each is deformed
// on the CPU and uploaded again.
void BM_RideFrame_WaveMoving(benchmark::State& state) {
  RideSetup& s = Setup();
  if (!s.ok) {
    state.SkipWithError("no GLES context or no ride scene");
    return;
  }
  std::vector<SkinnedMeshRenderer*> waves;
  for (GameObject* o : s.engine.Objects()) {
    if (auto* w = o->GetComponent<SkinnedMeshRenderer>();
        w && o->ActiveInHierarchy() && w->BlendShapeCount() > 0) {
      waves.push_back(w);
    }
  }
  float t = 0;
  for (auto _ : state) {
    t += 1;
    for (SkinnedMeshRenderer* w : waves) w->SetBlendShapeWeight(0, 50 + 40 * std::sin(t * 0.1f));
    s.DrawFrame();
  }
  state.counters["segments"] = static_cast<double>(waves.size());
  state.counters["peak_rss_MB"] = PeakRssMb();
}
BENCHMARK(BM_RideFrame_WaveMoving)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The reference: the triangles the ride frame draws, in world space, cleared and drawn once.
void BM_Reference_ClearAndOneDraw(benchmark::State& state) {
  RideSetup& s = Setup();
  if (!s.ok) {
    state.SkipWithError("no GLES context or no ride scene");
    return;
  }
  s.visibility.Render();
  std::vector<float> positions;
  std::vector<uint32_t> indices;
  for (GameObject* o : s.engine.Objects()) {
    if (!o->ActiveInHierarchy()) continue;
    const Mesh* mesh = nullptr;
    if (auto* w = o->GetComponent<SkinnedMeshRenderer>(); w && w->isVisible) mesh = &w->DeformedMesh();
    if (auto* r = o->GetComponent<MeshRenderer>(); r && r->isVisible) {
      if (auto* f = o->GetComponent<MeshFilter>()) mesh = f->mesh.get();
    }
    if (!mesh) continue;
    const glm::mat4 m = o->transform.LocalToWorld();
    const auto first = static_cast<uint32_t>(positions.size() / 3);
    for (const Vec3& v : mesh->vertices) {
      const Vec4 w = m * Vec4(v, 1);
      positions.insert(positions.end(), {w.x, w.y, w.z});
    }
    for (const auto& sub : mesh->subMeshes) {
      for (uint32_t i : sub) indices.push_back(first + i);
    }
  }
  Camera* cam = Camera::main();
  const Transform& t = cam->transform();
  const glm::mat4 view =
      glm::scale(glm::mat4(1), Vec3(1, 1, -1)) *
      glm::inverse(glm::translate(glm::mat4(1), t.Position()) * glm::mat4_cast(t.Rotation()));
  const glm::mat4 mvp =
      glm::perspective(cam->fieldOfView * math::kDeg2Rad, static_cast<float>(kWidth) / kHeight,
                       cam->nearClipPlane, cam->farClipPlane) *
      view;

  GlFramebuffer target;
  GlProgram program;
  std::string error;
  if (!target.Create(kWidth, kHeight, true, &error) ||
      !program.Build("reference",
                     "#version 300 es\nuniform mat4 uMvp;\nin vec3 aPosition;\n"
                     "void main() { gl_Position = uMvp * vec4(aPosition, 1.0); }\n",
                     "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = vec4(0.2, "
                     "0.5, 0.6, 1.0); }\n",
                     &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  GLuint vao = 0, buffers[2] = {0, 0};
  glGenVertexArrays(1, &vao);
  glGenBuffers(2, buffers);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(positions.size() * sizeof(float)), positions.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  program.Use();
  glUniformMatrix4fv(program.Uniform("uMvp"), 1, GL_FALSE, &mvp[0][0]);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  for (auto _ : state) {
    target.Bind();
    glClearColor(0.5f, 0.7f, 0.9f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    glFinish();
  }
  glBindVertexArray(0);
  glDeleteVertexArrays(1, &vao);
  glDeleteBuffers(2, buffers);
  state.counters["triangles"] = static_cast<double>(indices.size() / 3);
}
BENCHMARK(BM_Reference_ClearAndOneDraw)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// Prints the ride frame's time as a multiple of the reference's after the table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      // With repetitions the median stands for the benchmark; a single run stands for itself.
      const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if (r.run_type == Run::RT_Aggregate && !median) continue;
      const std::string& name = r.run_name.function_name;
      double* slot = name == "BM_RideFrame"                   ? &ride_
                     : name == "BM_RideFrame_WaveMoving"      ? &moving_
                     : name == "BM_Reference_ClearAndOneDraw" ? &reference_
                                                              : nullptr;
      if (slot && (median || !medians_.contains(name))) *slot = r.GetAdjustedRealTime();
      if (median) medians_.insert(name);
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (reference_ > 0 && ride_ > 0) {
      std::printf("%dx%d: ride frame / reference: %.2f (goal 1.2, bar 1.5); wave moving / reference: %.2f\n",
                  kWidth, kHeight, ride_ / reference_, moving_ / reference_);
    }
  }

 private:
  double ride_ = 0, moving_ = 0, reference_ = 0;
  std::set<std::string> medians_;
};

}  // namespace
}  // namespace kelpa

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  kelpa::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  kelpa::SetupSlot().reset();
  benchmark::Shutdown();
  return 0;
}
