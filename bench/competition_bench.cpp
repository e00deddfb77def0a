// The end of a tour stop lost in the round of 16: AdvanceTournament decides all fifteen heats, then
// both files of the slot are written (the roster of the next draw and the slot's progress), as
// the result screen does (the slot save also commits the preferences, for "PaidLeft"). Compared in
// the same run with the bare parts: the fifteen heats alone, and the three atomic file writes of
// the same bytes without building any JSON.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "competition/surfers_manager.h"
#include "content/content_path.h"
#include "frame/global.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/file_io.h"
#include "platform/storage/json_io.h"
#include "platform/storage/prefs.h"

namespace kelpa {
namespace {

// A data folder of its own and the roster manager read from the shipped roster.
class TourStop {
 public:
  TourStop() {
    Log::SetEchoToStderr(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "kelpa_bench_XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    DataFolder::Set(dir_);
    Prefs::Reset();
    Global::ResetForTests();
    Random::Seed(7);
    std::string error;
    const std::optional<std::string> text =
        SurfersManager::LoadRosterText(ContentPath("data/surfers.csv"), &error);
    GameObject* obj = GameObject::Create("SurfersManager");
    obj->tag = SurfersManager::kClassName;
    obj->SetActive(false);
    manager = obj->AddComponent<SurfersManager>();
    manager->surfersText = text.value_or("");
    obj->SetActive(true);
    manager->InitSurfer(2);
    manager->InitTournament();
  }
  ~TourStop() {
    engine_.DestroyAll();
    Prefs::Reset();
    DataFolder::Set("");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    Log::SetEchoToStderr(true);
  }

  // Back to the start of the stop (a fresh draw) without touching the files.
  void NewStop() {
    Global::roundNo = 0;
    manager->InitTourPoints();
    manager->Shuffle();
    manager->SetTournament();
  }

  SurfersManager* manager = nullptr;

 private:
  Engine engine_;
  std::string dir_;
};

void BM_RoundOf16LossAndSlotSave(benchmark::State& state) {
  TourStop stop;
  Log::StartCapture();  // the bracket's log lines stay in memory, as with no --log file
  for (auto _ : state) {
    state.PauseTiming();
    stop.NewStop();
    Log::ClearCaptured();
    state.ResumeTiming();
    stop.manager->AdvanceTournament(false);
    stop.manager->SaveSurfers(SurfersManager::SurfersFileName(Global::saveSlotNo));
    stop.manager->SavePlayData();
  }
  Log::StopCapture();
}
BENCHMARK(BM_RoundOf16LossAndSlotSave)->Unit(benchmark::kMicrosecond);

void BM_RoundOf16LossOnly(benchmark::State& state) {
  TourStop stop;
  Log::StartCapture();
  for (auto _ : state) {
    state.PauseTiming();
    stop.NewStop();
    Log::ClearCaptured();
    state.ResumeTiming();
    stop.manager->AdvanceTournament(false);
    benchmark::DoNotOptimize(stop.manager->tournament);
  }
  Log::StopCapture();
}
BENCHMARK(BM_RoundOf16LossOnly)->Unit(benchmark::kMicrosecond);

// Reference: the atomic writes (write, fsync, keep .bak, rename, fsync folder) of the same bytes.
void BM_ThreeAtomicWritesOnly(benchmark::State& state) {
  TourStop stop;
  nlohmann::ordered_json roster = nlohmann::ordered_json::array();
  for (const Surfers& s : stop.manager->data) roster.push_back(s.ToJson());
  const std::string rosterBytes = DumpCompact(roster);
  const std::string slotBytes = DumpCompact(stop.manager->playData.ToJson());
  stop.manager->SavePlayData();
  const std::string prefsBytes = ReadFileChecked(Prefs::FilePath(), {}).bytes;
  const std::string path = stop.manager->storagePath;
  for (auto _ : state) {
    WriteFileAtomic(path + SurfersManager::SurfersFileName(0), rosterBytes);
    WriteFileAtomic(path + SurfersManager::SlotFileName(0), slotBytes);
    WriteFileAtomic(Prefs::FilePath(), prefsBytes);
  }
}
BENCHMARK(BM_ThreeAtomicWritesOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelpa

BENCHMARK_MAIN();
