/*
 * Lays out a wave as an array of joints, each with a delay, a mode and a speed, following one
 * recipe per wave class. A recipe first fills joints in sequence through the cursor i, start
 * joints and then runs of normal break, and afterwards sets peaks at absolute indices. That order
 * matters: a peak overwrites delays, and a run placed over it later would put them back to -1.
 * Random draws shift the peaks from wave to wave. The AddWaveForce overrides let WavePoint's own
 * force through only while the surfer is low enough.
 */
#include "wave/wave_builder.h"

#include <string>

#include "frame/global.h"
#include "frame/stored_keys.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

namespace kelpa {

// ---------------------------------------------------------------- recipe operations

WaveJoint* WaveBuilder::JointAt(int p) {
  // Null off either end, so a peak near the edge just loses its outer joints and callers need no
  // range check of their own.
  if (p < 0 || p >= JointCount()) return nullptr;
  return &waveJointArray[static_cast<size_t>(p)];
}

void WaveBuilder::StartJoint(float speed) {
  if (WaveJoint* j = JointAt(i)) {
    j->delay = 0;
    j->move = true;
    j->mode = WAVETYPE_HOLLOW;
    j->speed = speed;
  }
  // Advances even past the end: the cursor counts the joints asked for, not those written.
  ++i;
}

void WaveBuilder::StartJoints(int a, int b, float countdownPerJoint, int mode, float speed) {
  for (int k = a; k <= b; ++k) {
    if (WaveJoint* j = JointAt(k)) {
      // Grows with the absolute index, not the distance from a: at 0.5 per joint, joints 4 to 6
      // get 2, 2.5 and 3.
      j->delay = countdownPerJoint * static_cast<float>(k);
      j->move = true;
      j->mode = mode;
      j->speed = speed;
    }
  }
  // The cursor only moves forward; a range that ends before it leaves it alone.
  if (i <= b) i = b + 1;
}

void WaveBuilder::SetNormalBreak(int length, int mode) {
  // Each mode reads the first of its five entries, so mode 2 takes waveSpeed[10]. A negative mode
  // turns into a huge index and gets speed 0, like one past the end.
  const size_t rateIndex = static_cast<size_t>(mode * 5);
  const float speed = rateIndex < waveSpeed.size() ? waveSpeed[rateIndex] : 0.0f;
  for (int n = 0; n < length; ++n) {
    if (WaveJoint* j = JointAt(i)) {
      j->delay = -1;
      j->move = true;
      j->mode = mode;
      j->speed = speed;
    }
    ++i;
  }
}

// The peak's delay is its index less the offset: peakPos 20 with offset 7 gives 13 at joint 20 and
// 13.5 at joints 19 and 21. Joints further out keep the delay they had.
void WaveBuilder::SetPeakA(int peakPos, int peakHalfWidth, float delayOffset, int endMode, int baseMode) {
  const float d = static_cast<float>(peakPos) - delayOffset;
  if (WaveJoint* j = JointAt(peakPos)) j->delay = d;
  if (WaveJoint* j = JointAt(peakPos - 1)) j->delay = d + 0.5f;
  if (WaveJoint* j = JointAt(peakPos + 1)) j->delay = d + 0.5f;
  ApplyPeakModes(peakPos, peakHalfWidth, endMode, baseMode);
}

// A lopsided peak over five joints. With peakPos 26 and offset 20, d is 6 and joints 24 to 28 get
// 4.5, 5.25, 6, 5.5 and 6.5.
void WaveBuilder::SetPeakB(int peakPos, int peakHalfWidth, float delayOffset, int endMode, int baseMode) {
  const float d = static_cast<float>(peakPos) - delayOffset;
  if (WaveJoint* j = JointAt(peakPos)) j->delay = d;
  if (WaveJoint* j = JointAt(peakPos + 1)) j->delay = d - 0.5f;
  if (WaveJoint* j = JointAt(peakPos - 1)) j->delay = d - 0.75f;
  if (WaveJoint* j = JointAt(peakPos + 2)) j->delay = d + 0.5f;
  if (WaveJoint* j = JointAt(peakPos - 2)) j->delay = d - 1.5f;
  // Counted from the start of the wave, not around the peak.
  for (int k = 1; k <= peakHalfWidth; ++k) {
    if (WaveJoint* j = JointAt(k)) j->nextThreshold = 40;
  }
  ApplyPeakModes(peakPos, peakHalfWidth, endMode, baseMode);
}

// A negative mode leaves its joints as they were; the recipes below pass -1 for both, so their
// peaks keep the mode of the run beneath. With peakPos 20 and half width 4, endMode goes to joints
// 16 and 24 and baseMode to 17 through 23.
void WaveBuilder::ApplyPeakModes(int peakPos, int peakHalfWidth, int endMode, int baseMode) {
  if (endMode >= 0) {
    if (WaveJoint* j = JointAt(peakPos - peakHalfWidth)) j->mode = endMode;
    if (WaveJoint* j = JointAt(peakPos + peakHalfWidth)) j->mode = endMode;
  }
  if (baseMode >= 0) {
    if (WaveJoint* j = JointAt(peakPos)) j->mode = baseMode;
    for (int k = 1; k < peakHalfWidth; ++k) {
      if (WaveJoint* j = JointAt(peakPos - k)) j->mode = baseMode;
      if (WaveJoint* j = JointAt(peakPos + k)) j->mode = baseMode;
    }
  }
}

float WaveBuilder::Rate(int index) const {
  return index >= 0 && index < static_cast<int>(waveSpeed.size()) ? waveSpeed[static_cast<size_t>(index)]
                                                                  : 0.0f;
}

// No surfer means no push. The comparison is strict, and a larger margin lets the force act higher
// up the wave.
bool WaveBuilder::PushAllowed(float margin) const {
  return pf && pf->surferPos.y < pf->waveHeightMin + margin;
}

// ---------------------------------------------------------------- recipes
// Every draw is taken into a local first: argument evaluation order is unspecified, the recipes'
// order of draws is not.

namespace {

struct PeakDraw {
  int pos, halfWidth, offset;
};

// (pos + R(posLo..posHi), width + R(widthLo..widthHi), offset + R(offsetLo..offsetHi)), drawn in
// that order.
PeakDraw DrawPeak(int pos, int posLo, int posHi, int width, int widthLo, int widthHi, int offset,
                  int offsetLo, int offsetHi) {
  const int p = pos + Random::Range(posLo, posHi);
  const int w = width + Random::Range(widthLo, widthHi);
  const int o = offset + Random::Range(offsetLo, offsetHi);
  return {p, w, o};
}

// The same with a fixed delay offset of 3 (two draws only).
PeakDraw DrawPeak(int pos, int posLo, int posHi, int width, int widthLo, int widthHi) {
  const int p = pos + Random::Range(posLo, posHi);
  const int w = width + Random::Range(widthLo, widthHi);
  return {p, w, 3};
}

constexpr int H = WavePoint::WAVETYPE_HOLLOW;
constexpr int M = WavePoint::WAVETYPE_MELLOW;

}  // namespace

void WaveSnapper::BuildWave() {
  // The draw happens only when NotRookie is 1, so the same random sequence gives different peaks
  // in the two cases.
  if (Stored::NotRookie.Get() == 1 && Random::Range(0, 1) == 0 && waveSpeed.size() > 1) waveSpeed[1] = 105;
  for (int n = 0; n < 4; ++n) StartJoint(Rate(0));
  SetNormalBreak(50, H);
  SetNormalBreak(10, M);
  // Takes whatever is left after 4 + 50 + 10 = 64 joints. With fewer joints than that the length
  // is negative and the loop does nothing.
  SetNormalBreak(JointCount() - 64, H);
  // A braced list is evaluated left to right, so the peaks draw in the order written, and all
  // draws are done before the first peak is set.
  const PeakDraw peaks[] = {DrawPeak(20, -3, 6, 4, -4, 3, 7, -3, 2), DrawPeak(38, -5, 4, 4, -2, 1, 4, -2, 1),
                            DrawPeak(55, -5, 4, 4, -2, 1, 4, -2, 1), DrawPeak(85, -5, 4, 6, -2, 1, 6, -2, 1)};
  for (const PeakDraw& p : peaks) SetPeakA(p.pos, p.halfWidth, static_cast<float>(p.offset), -1, -1);
}

void WaveSnapper::AddWaveForce() {
  // The qualified name reaches the base version; a plain AddWaveForce() would call this override
  // again without end.
  if (PushAllowed(0.8f)) WavePoint::AddWaveForce();
}

void WaveTeahupoo::BuildWave() {
  for (int n = 0; n < 5; ++n) StartJoint(Rate(0));
  SetNormalBreak(JointCount() - 5, H);
  // The first two peaks have fixed delay offsets: nothing is drawn for them.
  const PeakDraw peaks[] = {DrawPeak(10, -5, 4, 2, -2, 1), DrawPeak(20, -5, 4, 3, -2, 1),
                            DrawPeak(30, -5, 4, 4, -2, 1, 4, -2, 1), DrawPeak(40, -5, 4, 4, -2, 1, 3, -2, 1)};
  for (const PeakDraw& p : peaks) SetPeakA(p.pos, p.halfWidth, static_cast<float>(p.offset), -1, -1);
  Log::Info("i=" + std::to_string(i));
}

void WaveTeahupoo::AddWaveForce() {
  if (PushAllowed(0.5f)) WavePoint::AddWaveForce();
}

void WaveJbay::BuildWave() {
  for (int n = 0; n < 3; ++n) StartJoint(Rate(0));
  SetNormalBreak(35, H);
  SetNormalBreak(5, M);
  SetNormalBreak(10, H);
  SetNormalBreak(5, M);
  SetNormalBreak(JointCount() - 58, H);
  const int a = Random::Range(-3, 6);
  const int b = Random::Range(-3, 2);
  const int o = Random::Range(-2, 1);
  const int c = Random::Range(0, 7);
  // Later rounds make the early-sectioning wave more likely.
  const bool forgiving = c > Global::roundNo;
  SetPeakA(8 + a, 4 + b, static_cast<float>((forgiving ? 6 : 7) + o), -1, -1);
  // A larger offset means a smaller delay. Before the draws, the peak at 30 gets 30 - 4 = 26 when
  // forgiving and 30 - 30 = 0 otherwise; the last peak uses 6 either way.
  const int offsets[] = {forgiving ? 4 : 13, forgiving ? 4 : 30, forgiving ? 6 : 46, 6};
  const int positions[] = {15, 30, 45, 50};
  const int widths[] = {3, 3, 6, 6};
  for (int n = 0; n < 4; ++n) {
    const PeakDraw p = DrawPeak(positions[n], -5, 4, widths[n], -2, 1, offsets[n], -2, 1);
    SetPeakA(p.pos, p.halfWidth, static_cast<float>(p.offset), -1, -1);
  }
}

void WaveJbay::AddWaveForce() {
  if (PushAllowed(0.5f)) WavePoint::AddWaveForce();
}

void WaveTrestles::BuildWave() {
  // The recipe follows the wave's own direction; mirror mode only flips how it is laid out.
  if (directionLeft) {
    for (int n = 0; n < 4; ++n) StartJoint(Rate(0));
    SetNormalBreak(JointCount() - 4, H);
    const PeakDraw peaks[] = {DrawPeak(15, -5, 4, 4, -2, 1, 6, -2, 1),
                              DrawPeak(35, -5, 4, 3, -2, 1, 5, -2, 1),
                              DrawPeak(45, -5, 4, 6, -2, 1, 8, -2, 1)};
    for (const PeakDraw& p : peaks) SetPeakA(p.pos, p.halfWidth, static_cast<float>(p.offset), -1, -1);
  } else {
    for (int n = 0; n < 3; ++n) StartJoint(Rate(0));
    SetNormalBreak(10, H);
    SetNormalBreak(20, M);
    SetNormalBreak(5, H);
    SetNormalBreak(10, M);
    SetNormalBreak(5, H);
    SetNormalBreak(10, M);
    // The runs above have placed 3 + 10 + 20 + 5 + 10 + 5 + 10 = 63 joints; change one of them and
    // this number must follow.
    SetNormalBreak(JointCount() - 63, H);
    const PeakDraw peaks[] = {
        DrawPeak(12, -3, 6, 4, -4, 3, 7, -3, 2), DrawPeak(28, -5, 4, 3, -2, 1, 4, -2, 1),
        DrawPeak(40, -5, 4, 3, -2, 1, 4, -2, 1), DrawPeak(65, -5, 4, 6, -2, 1, 6, -2, 1)};
    for (const PeakDraw& p : peaks) SetPeakA(p.pos, p.halfWidth, static_cast<float>(p.offset), -1, -1);
  }
}

void WaveTrestles::AddWaveForce() {
  if (PushAllowed(0.5f)) WavePoint::AddWaveForce();
}

void WavePipeline::BuildWave() {
  // Added to the value already there, so a second build on the same object would add a second
  // draw.
  if (waveSpeed.size() > 1) waveSpeed[1] += static_cast<float>(Random::Range(0, 10));
  if (directionLeft) {
    for (int n = 0; n < 6; ++n) StartJoint(100);
    SetNormalBreak(JointCount() - 6, H);
    const int w = Random::Range(-2, 1);
    const int p = Random::Range(-1, 0);
    const int o = Random::Range(-1, 0);
    // The draw counts by halves: -1 makes the offset 19.5 and the peak's delay 6.5 instead of 6.
    SetPeakB(26, 6, 20 + 0.5f * static_cast<float>(o), -1, -1);
    Log::Info("first peak: pos=" + std::to_string(p) + " width=" + std::to_string(w) +
              " ofs=" + std::to_string(o));
    // Less likely as roundNo grows, and impossible once it reaches 4. The extra draw inside is
    // taken only when this peak is built.
    if (Random::Range(0, 4) > Global::roundNo) {
      const int f = Random::Range(-1, 0);
      SetPeakB(35, 8, 26 + 0.3f * static_cast<float>(f), -1, -1);
      Log::Info("second peak: ofs=" + std::to_string(f));
    }
  } else {
    for (int n = 0; n < 8; ++n) StartJoint(Rate(0));
    SetNormalBreak(JointCount() - 8, H);
    const int pos1 = 15 + Random::Range(-1, 0);
    const int ofs1 = 13 + Random::Range(-1, 0);
    SetPeakB(pos1, 8, static_cast<float>(ofs1), -1, -1);
    const int pos2 = 25 + Random::Range(-1, 0);
    const int ofs2 = 20 + Random::Range(-1, 0);
    // The half width of 10 also sets nextThreshold on joints 1 to 10, extending the 1 to 8 set by
    // the first peak.
    SetPeakB(pos2, 10, static_cast<float>(ofs2), -1, -1);
  }
}

void WavePipeline::AddWaveForce() {
  // A surfer at waveHeightMin + 0.6 still gets the force here, while the margin of 0.5 used by
  // three of the other waves would refuse it.
  if (PushAllowed(0.7f)) WavePoint::AddWaveForce();
}

}  // namespace kelpa
