// Start-up cost of the game's sound: synthesising every effect and music track, against loading
// the same clips from the cache an earlier start wrote.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "content/audio/audio_clips.h"

namespace {

void BM_BuildEffectClips(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(kelpa::BuildEffectClips());
}
BENCHMARK(BM_BuildEffectClips)->Unit(benchmark::kMillisecond);

void BM_BuildMusicClips(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(kelpa::BuildMusicClips());
}
BENCHMARK(BM_BuildMusicClips)->Unit(benchmark::kMillisecond);

// One track alone, the menu theme: what a lazily built track would cost.
void BM_BuildMusicClipMenu(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(kelpa::BuildMusicClip(5));
}
BENCHMARK(BM_BuildMusicClipMenu)->Unit(benchmark::kMillisecond);

// What a first start waits for: the effects and the music together, as LoadAudioClips makes them
// without a cache folder.
void BM_MakeAudioClips(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(kelpa::LoadAudioClips(""));
}
BENCHMARK(BM_MakeAudioClips)->Unit(benchmark::kMillisecond);

// What a start costs once the cache exists: reading 21 WAV files (about 45 MB).
void BM_LoadAudioClipsFromCache(benchmark::State& state) {
  const std::string dir = (std::filesystem::temp_directory_path() / "kelpa_audio_bench_cache").string();
  std::filesystem::remove_all(dir);
  kelpa::LoadAudioClips(dir);  // the first start fills the cache
  for (auto _ : state) benchmark::DoNotOptimize(kelpa::LoadAudioClips(dir));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadAudioClipsFromCache)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
