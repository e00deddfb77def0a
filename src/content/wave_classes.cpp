/*
 * Maps class names from the spot data to functions that attach the matching component to a game
 * object. Two constant tables hold the entries and two linear searches read them; the wave entries
 * also carry the joint minimums that spot validation compares with the segment counts.
 */
#include "content/wave_classes.h"

#include "platform/core/game_object.h"
#include "wave/wave_builder.h"
#include "wave/wave_move.h"
#include "wave/wave_sets.h"

namespace kelpa {
namespace {

// Gives every wave class the same function signature, returning the new component as its base
// type, so a plain function pointer fits in the table.
template <class T>
WavePoint* AddPoint(GameObject* obj) {
  return obj->AddComponent<T>();
}
template <class T>
WaveMove* AddSegment(GameObject* obj) {
  return obj->AddComponent<T>();
}

constexpr WaveClass kWaveClasses[] = {
    {"WaveSnapper", {91, 91}, AddPoint<WaveSnapper>},
    {"WaveTeahupoo", {46, 46}, AddPoint<WaveTeahupoo>},
    {"WaveJbay", {58, 58}, AddPoint<WaveJbay>},
    {"WaveTrestles", {51, 71}, AddPoint<WaveTrestles>},
    {"WavePipeline", {38, 28}, AddPoint<WavePipeline>},
    {"WavePeniche", {85, 85}, AddPoint<WavePeniche>},
    {"WaveTijuca", {44, 44}, AddPoint<WaveTijuca>},
    // The big variant keeps its last 34 segments normal.
    {"WaveTeahupooNew", {36, 36}, AddPoint<WaveTeahupooNew>},
    {"WaveNewPipeline", {38, 38}, AddPoint<WaveNewPipeline>},
};

constexpr SegmentClass kSegmentClasses[] = {
    {"WaveMove", AddSegment<WaveMove>},
    {"WavePMove", AddSegment<WavePMove>},
    {"WaveTMove", AddSegment<WaveTMove>},
};

}  // namespace

// The match is exact, including case. The result points into a constant table, so it stays valid
// for the whole run and must not be freed.
const WaveClass* FindWaveClass(std::string_view name) {
  for (const WaveClass& c : kWaveClasses) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

const SegmentClass* FindSegmentClass(std::string_view name) {
  for (const SegmentClass& c : kSegmentClasses) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

}  // namespace kelpa
