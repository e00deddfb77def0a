/*
 * Records the state codes of a wave's joints during a run and draws them as a PNG with time
 * running downwards. Present appends one row of codes per sample to rows_, and Write later turns
 * those rows into coloured cells under a legend strip. Both the cells and the legend take their
 * colours from BandColor, so they always agree.
 */
#include "app/wave_chart.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/image_canvas.h"
#include "wave/wave_point.h"

namespace kelpa {
namespace {
constexpr int kCellWidth = 6;
constexpr int kRowHeight = 2;
constexpr int kLegendHeight = 14;
}  // namespace

ImageCanvas::Rgba WaveChart::BandColor(float code) {
  auto rgb = [](int r, int g, int b) {
    return ImageCanvas::Rgba{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
  };
  // The tests run upwards, so each needs only its upper bound, and a code on a boundary belongs to
  // the band above: 100 is already the pitching lip, 600 already mellow 1.
  if (code <= 0) return rgb(40, 44, 52);      // not started
  if (code < 100) return rgb(120, 190, 240);  // hollow stage 0 (and mellow stage 0)
  if (code < 200) return rgb(40, 110, 220);   // 1: the lip pitches
  if (code < 300) return rgb(120, 60, 200);   // 2: the barrel
  if (code < 400) return rgb(220, 50, 80);    // 3: the lip lands
  if (code < 500) return rgb(245, 150, 40);   // 4: collapse
  if (code < 600) return rgb(250, 250, 235);  // hollow finished
  if (code < 700) return rgb(150, 230, 140);  // mellow 1
  if (code < 800) return rgb(80, 190, 90);    // mellow 2
  if (code < 900) return rgb(40, 140, 60);    // mellow 3
  if (code < 1000) return rgb(20, 95, 40);    // mellow 4
  return rgb(175, 180, 175);                  // mellow finished
}

void WaveChart::Present() {
  // The tiny tolerance keeps rounding in the summed times from putting a due sample off by a
  // frame.
  if (Time::timeAsDouble() + 1e-9 < nextSample_) return;
  WavePoint* wp = GameObject::FindObjectOfType<WavePoint>();
  if (!wp || !wp->Built()) return;
  // Set only once a built wave was found, so until then each call looks again. Frames longer than
  // 0.1 s give one row each, with no catching up.
  nextSample_ = Time::timeAsDouble() + 0.1;
  std::vector<float> row;
  row.reserve(wp->waveJointArray.size());
  for (const WaveJoint& j : wp->waveJointArray) row.push_back(j.totalValue);
  rows_.push_back(std::move(row));
}

bool WaveChart::Write() const {
  if (rows_.empty()) {
    Log::Error("wave chart: no wave point ran in the scene; nothing written to " + path_);
    return false;
  }
  // The longest row sets the width; shorter rows are filled up with code 0, the "not started"
  // colour.
  size_t joints = 0;
  for (const auto& r : rows_) joints = std::max(joints, r.size());
  const int w = static_cast<int>(joints) * kCellWidth;
  // For example, 600 rows give 14 + 600 * 2 = 1214 pixels.
  const int h = kLegendHeight + static_cast<int>(rows_.size()) * kRowHeight;
  ImageCanvas canvas(w, h);
  // Legend: the bands in order along the top.
  const float legend[] = {0, 50, 150, 250, 350, 450, 500, 650, 750, 850, 950, 1000};
  const int bands = static_cast<int>(sizeof(legend) / sizeof(legend[0]));
  for (int x = 0; x < w; ++x) {
    canvas.FillRect(x, 0, 1, kLegendHeight - 2,
                    BandColor(legend[std::min(bands - 1, x * bands / std::max(1, w))]));
  }
  for (size_t r = 0; r < rows_.size(); ++r) {
    for (size_t j = 0; j < joints; ++j) {
      // One pixel of the background between the columns.
      canvas.FillRect(static_cast<int>(j) * kCellWidth, kLegendHeight + static_cast<int>(r) * kRowHeight,
                      kCellWidth - 1, kRowHeight, BandColor(j < rows_[r].size() ? rows_[r][j] : 0));
    }
  }
  if (!canvas.WritePng(path_)) {
    Log::Error("wave chart: cannot write " + path_);
    return false;
  }
  Log::Info("wave chart: " + std::to_string(joints) + " joints x " + std::to_string(rows_.size()) +
            " rows written to " + path_);
  return true;
}

}  // namespace kelpa
