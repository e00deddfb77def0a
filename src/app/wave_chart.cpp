#include "app/wave_chart.h"

#include <stb_image_write.h>

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "wave/wave_point.h"

namespace kelpa {
namespace {
constexpr int kCellWidth = 6;
constexpr int kRowHeight = 2;
constexpr int kLegendHeight = 14;
}  // namespace

void WaveChart::BandColor(float code, unsigned char rgb[3]) {
  auto set = [&](int r, int g, int b) {
    rgb[0] = static_cast<unsigned char>(r);
    rgb[1] = static_cast<unsigned char>(g);
    rgb[2] = static_cast<unsigned char>(b);
  };
  if (code <= 0) return set(40, 44, 52);      // not started
  if (code < 100) return set(120, 190, 240);  // hollow stage 0 (and mellow stage 0)
  if (code < 200) return set(40, 110, 220);   // 1: the lip pitches
  if (code < 300) return set(120, 60, 200);   // 2: the barrel
  if (code < 400) return set(220, 50, 80);    // 3: the lip lands
  if (code < 500) return set(245, 150, 40);   // 4: collapse
  if (code < 600) return set(250, 250, 235);  // hollow finished
  if (code < 700) return set(150, 230, 140);  // mellow 1
  if (code < 800) return set(80, 190, 90);    // mellow 2
  if (code < 900) return set(40, 140, 60);    // mellow 3
  if (code < 1000) return set(20, 95, 40);    // mellow 4
  return set(175, 180, 175);                  // mellow finished
}

void WaveChart::Present() {
  if (Time::timeAsDouble() + 1e-9 < nextSample_) return;
  WavePoint* wp = GameObject::FindObjectOfType<WavePoint>();
  if (!wp || !wp->Built()) return;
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
  size_t joints = 0;
  for (const auto& r : rows_) joints = std::max(joints, r.size());
  const int w = static_cast<int>(joints) * kCellWidth;
  const int h = kLegendHeight + static_cast<int>(rows_.size()) * kRowHeight;
  std::vector<unsigned char> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 3, 0);
  auto put = [&](int x, int y, const unsigned char c[3]) {
    unsigned char* p = &px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3];
    p[0] = c[0];
    p[1] = c[1];
    p[2] = c[2];
  };
  // Legend: the bands in order along the top.
  const float legend[] = {0, 50, 150, 250, 350, 450, 500, 650, 750, 850, 950, 1000};
  const int bands = static_cast<int>(sizeof(legend) / sizeof(legend[0]));
  for (int x = 0; x < w; ++x) {
    unsigned char c[3];
    BandColor(legend[std::min(bands - 1, x * bands / std::max(1, w))], c);
    for (int y = 0; y < kLegendHeight - 2; ++y) put(x, y, c);
  }
  for (size_t r = 0; r < rows_.size(); ++r) {
    for (size_t j = 0; j < joints; ++j) {
      unsigned char c[3];
      BandColor(j < rows_[r].size() ? rows_[r][j] : 0, c);
      for (int dy = 0; dy < kRowHeight; ++dy) {
        for (int dx = 0; dx < kCellWidth - 1; ++dx) {
          put(static_cast<int>(j) * kCellWidth + dx, kLegendHeight + static_cast<int>(r) * kRowHeight + dy,
              c);
        }
      }
    }
  }
  if (!stbi_write_png(path_.c_str(), w, h, 3, px.data(), w * 3)) {
    Log::Error("wave chart: cannot write " + path_);
    return false;
  }
  Log::Info("wave chart: " + std::to_string(joints) + " joints x " + std::to_string(rows_.size()) +
            " rows written to " + path_);
  return true;
}

}  // namespace kelpa
