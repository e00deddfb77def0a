#pragma once
// The wave chart: one column per joint, one row per tenth of a second, each cell coloured by the
// band of the joint's state code, so a spot's take-off zone, peaks and peeling show at a glance.

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/image_canvas.h"

namespace kelpa {

class WaveChart : public EngineSystem {
 public:
  explicit WaveChart(std::string pngPath) : path_(std::move(pngPath)) {}
  // Samples the scene's wave point every 0.1 s of game time.
  void Present() override;
  // Writes the picture; false (with a log line) when there was no wave or the file can't be written.
  bool Write() const;
  // Colour of a state code's band.
  static ImageCanvas::Rgba BandColor(float code);

 private:
  std::string path_;
  std::vector<std::vector<float>> rows_;
  double nextSample_ = 0;
};

}  // namespace kelpa
