// The cost of recording: a whole frame of a ride scene at 1280 x 720 (game, drawing, the GPU
// scaling and read-back, the queue) with the recorder running against the same frame without it
// (goal at most 1.15 times, bar 1.3), and the encoder's throughput on one core: H.264 frames of
// 640 x 360 (the video of a 1280 x 720 screen) a second, from frames of the ride.
//
// The recording here drops frames the encoder cannot take, as the game on a real clock does;
// the count is reported. llvmpipe's threads (LP_NUM_THREADS) draw the frames on the CPU too.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "content/game_scenes.h"
#include "frame/global.h"
#include "platform/audio/null_audio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/visibility.h"
#include "platform/storage/data_folder.h"
#include "platform/video/ffmpeg_video_recorder.h"
#include "platform/video/mp4_writer.h"

namespace kelpa {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kWarmUpFrames = 90;
constexpr int kRideFrames = 30;  // distinct pictures the encoder benchmark cycles through

std::string TempDir() {
  const char* t = std::getenv("TMPDIR");
  return std::string(t && *t ? t : "/tmp") + "/kelpa_video_bench";
}

struct RideRun {
  Engine engine;
  VisibilitySystem visibility;
  GlRenderer renderer{true};
  NullAudioBackend audio;
  FfmpegVideoRecorder recorder{renderer, audio, false};
  std::shared_ptr<GameContent> content = std::make_shared<GameContent>();
  std::vector<std::vector<uint8_t>> pictures;  // of the video's size, bottom row first
  bool ok = false;

  RideRun() {
    Log::SetEchoToStderr(false);
    DataFolder::Set(TempDir());
    content->silentMusic = true;
    RendererConfig config;
    config.width = kWidth;
    config.height = kHeight;
    std::string error;
    Random::Seed(1);
    Global::GameMode = Global::GAMEMODE_FREE;
    if (!renderer.Init(config) || !RegisterGameScenes(content, &error)) {
      std::fprintf(stderr, "video_bench: can't set up: %s\n", error.c_str());
      return;
    }
    engine.AddSystem(&visibility);
    engine.AddSystem(&renderer);
    engine.AddSystem(&audio);
    engine.AddSystem(&recorder);
    if (!engine.LoadSceneNow("Ocean1")) return;
    engine.RunFrames(kWarmUpFrames);
    for (int i = 0; i < kRideFrames; ++i) {
      engine.RunFrame();
      std::vector<uint8_t> rgba;
      renderer.RequestFrame(kWidth / 2, kHeight / 2);
      if (renderer.TakeFrame(rgba, true)) pictures.push_back(std::move(rgba));
    }
    ok = pictures.size() == kRideFrames;
  }
  ~RideRun() {
    recorder.WaitUntilFinished();
    engine.DestroyAll();
    engine.RemoveSystem(&recorder);
    engine.RemoveSystem(&audio);
    engine.RemoveSystem(&renderer);
    engine.RemoveSystem(&visibility);
  }
};

std::unique_ptr<RideRun>& RunSlot() {
  static std::unique_ptr<RideRun> run;
  return run;
}

RideRun& Run() {
  if (!RunSlot()) RunSlot() = std::make_unique<RideRun>();
  return *RunSlot();
}

void BM_RideFrame_NotRecording(benchmark::State& state) {
  RideRun& r = Run();
  if (!r.ok) {
    state.SkipWithError("no GLES context or no ride scene");
    return;
  }
  for (auto _ : state) r.engine.RunFrame();
}
BENCHMARK(BM_RideFrame_NotRecording)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_RideFrame_Recording(benchmark::State& state) {
  RideRun& r = Run();
  std::string error;
  if (!r.ok || !r.recorder.Start(TempDir() + "/bench.mp4", &error)) {
    state.SkipWithError(("cannot record: " + error).c_str());
    return;
  }
  for (auto _ : state) r.engine.RunFrame();
  // After the timed loop: the file's end is not a frame's cost.
  r.recorder.Finish(nullptr);
  r.recorder.WaitUntilFinished();
  state.counters["encoded"] = static_cast<double>(r.recorder.EncodedFrames());
  state.counters["dropped"] = static_cast<double>(r.recorder.DroppedFrames());
}
BENCHMARK(BM_RideFrame_Recording)->Unit(benchmark::kMillisecond)->MinTime(3);

// One thread of H.264 encoding, the way the recorder's worker runs it.
void BM_EncodeFrame_OneCore(benchmark::State& state) {
  RideRun& r = Run();
  Mp4Writer writer;
  VideoFormat format =
      VideoFormat::ForScreen(kWidth, kHeight, AudioBackend::kMixRate, AudioBackend::kMixChannels);
  format.encoderThreads = 1;
  if (!r.ok || !writer.Open(TempDir() + "/encode.mp4", format, false)) {
    state.SkipWithError(("cannot encode: " + writer.error()).c_str());
    return;
  }
  int64_t pts = 0;
  for (auto _ : state) {
    const std::vector<uint8_t>& picture = r.pictures[static_cast<size_t>(pts % kRideFrames)];
    writer.WriteVideo(picture.data(), true, pts++);
  }
  writer.Finish();
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(writer.VideoEncoderName());
}
BENCHMARK(BM_EncodeFrame_OneCore)->Unit(benchmark::kMillisecond)->MinTime(3);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      const std::string name = r.benchmark_name();
      if (name.rfind("BM_RideFrame_NotRecording", 0) == 0) plain_ = r.GetAdjustedRealTime();
      if (name.rfind("BM_RideFrame_Recording", 0) == 0) recording_ = r.GetAdjustedRealTime();
      if (name.rfind("BM_EncodeFrame_OneCore", 0) == 0) encode_ = r.GetAdjustedRealTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (plain_ > 0 && recording_ > 0)
      std::printf("ride frame recording / not recording: %.2f (goal at most 1.15, bar 1.3)\n",
                  recording_ / plain_);
    if (encode_ > 0)
      std::printf("encoding on one core: %.0f frames a second (the video needs 30)\n", 1000 / encode_);
  }

 private:
  double plain_ = 0, recording_ = 0, encode_ = 0;
};

}  // namespace
}  // namespace kelpa

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  kelpa::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  kelpa::RunSlot().reset();
  benchmark::Shutdown();
  return 0;
}
