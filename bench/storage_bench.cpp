// Reading prefs.json with many keys, as the first use of the preferences at start does: the time per
// key should stay flat from 10 000 to 100 000 keys (the parse is n log n; a store that looked keys up
// one by one made 200 000 keys take most of a minute).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/prefs.h"

namespace kelpa {
namespace {

void PrefsLoad(benchmark::State& state) {
  const int keys = static_cast<int>(state.range(0));
  std::string dir = (std::filesystem::temp_directory_path() / "kelpa_bench_prefs_XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("no temp folder");
    return;
  }
  {
    std::ofstream out(dir + "/prefs.json");
    out << '{';
    for (int i = 0; i < keys; ++i)
      out << (i ? "," : "") << "\"key" << i << "\":{\"type\":\"int\",\"value\":" << i << '}';
    out << '}';
  }
  Log::SetEchoToStderr(false);
  DataFolder::Set(dir);
  for (auto _ : state) {
    Prefs::Reset();
    benchmark::DoNotOptimize(Prefs::Load());
  }
  state.SetItemsProcessed(state.iterations() * keys);
  Prefs::Reset();
  DataFolder::Set("");
  std::filesystem::remove_all(dir);
}
BENCHMARK(PrefsLoad)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelpa
BENCHMARK_MAIN();
