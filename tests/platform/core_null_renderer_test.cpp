// The null renderer: screen size, frame count and plain screenshots.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/core/engine.h"
#include "platform/core/gui.h"
#include "platform/core/log.h"
#include "platform/render/null_renderer.h"
#include "temp_data_folder.h"

namespace kelpa {
namespace {

namespace fs = std::filesystem;

// Width and height from a PNG's IHDR chunk; {0, 0} when the file is not a PNG.
std::array<uint32_t, 2> PngSize(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // 24 bytes reach just past the two sizes: 8 of signature, 4 of chunk length, 4 of chunk type,
  // then 4 each for width and height.
  std::array<unsigned char, 24> head{};
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  const std::array<unsigned char, 8> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // A missing file or one shorter than 24 bytes sets the stream's fail state, so it ends here too.
  if (!in || !std::equal(signature.begin(), signature.end(), head.begin())) return {0, 0};
  // PNG stores numbers high byte first: 00 00 05 00 is 5 << 8, or 1280. The casts keep a high byte
  // of 0x80 or more from overflowing a signed int.
  auto be32 = [&](size_t at) {
    return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 |
           head[at + 3];
  };
  return {be32(16), be32(20)};
}

TEST(CoreNullRenderer, KeepsTheScreenCountsFramesAndWritesPlainScreenshots) {
  const test::TempFolder folder("kelpa_shot");
  const fs::path dir = folder.path();

  Engine engine;
  NullRenderer renderer;
  // A different size first, so the checks below prove that Init sets the screen.
  Screen::SetSize(10, 10);
  ASSERT_TRUE(renderer.Init(RendererConfig{}));
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(Screen::height(), 720);
  engine.AddSystem(&renderer);
  engine.RunFrames(3);
  EXPECT_EQ(renderer.FramesPresented(), 3);

  ASSERT_TRUE(renderer.Screenshot((dir / "shot.png").string()));
  EXPECT_EQ(PngSize(dir / "shot.png"), (std::array<uint32_t, 2>{1280, 720}));

  Log::StartCapture();
  EXPECT_FALSE(renderer.Screenshot((dir / "missing" / "shot.png").string()));
  EXPECT_TRUE(Log::Contains("missing"));
  Log::StopCapture();

  renderer.Resize(640, 360);
  EXPECT_EQ(renderer.Width(), 640);
  EXPECT_EQ(Screen::height(), 360);
  // Screen is static, so the usual size is put back for whatever runs next.
  renderer.Resize(1280, 720);
  engine.RemoveSystem(&renderer);
}

}  // namespace
}  // namespace kelpa
