// WAV files of the clips: the export, reading them back, and the start-up cache built on both.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/audio/audio_clips.h"
#include "content/audio/wav_export.h"
#include "platform/core/log.h"
#include "temp_data_folder.h"

namespace kelpa {
namespace {

namespace fs = std::filesystem;

// Checks WAV writing and reading from single files up to the cache, each test working on real
// files under the fixture's temporary folder. One test writes a tiny clip and inspects its header
// bytes before reading it back; another feeds the reader damaged files and expects a null clip
// plus an error naming the file. The last two run the whole clip set through the export and
// through LoadAudioClips, comparing names or samples. The folder member is declared ahead of the
// path taken from it, because members are initialised in declaration order.
class AudioWavTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return folder_ / name; }

  const test::TempFolder folder_{"kelpa_audio"};
  const fs::path dir_ = folder_.path();
};

// A file that cannot be opened yields an empty vector, so callers check the size before indexing.
std::vector<unsigned char> Bytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Reads a little-endian number by starting at its highest byte: 22 56 00 00 (hex) becomes 0x5622,
// which is 22050. The caller must keep the range inside the buffer and ask for at most four bytes.
uint32_t Le(const std::vector<unsigned char>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<size_t>(i)];
  return v;
}

TEST_F(AudioWavTest, WritesCanonicalPcmAndReadsItBack) {
  // Six samples over two channels make three frames; negative values and both extremes would
  // expose a lost sign or swapped bytes.
  const AudioClip clip("probe", 22050, 2, std::vector<int16_t>{0, -1, 32767, -32767, 1234, -4321});
  std::string error;
  ASSERT_TRUE(WriteWav(Path("probe.wav"), clip, &error)) << error;
  EXPECT_FALSE(fs::exists(Path("probe.wav.tmp")));

  const auto b = Bytes(Path("probe.wav"));
  // A 44-byte header, then six samples of two bytes each.
  ASSERT_EQ(b.size(), 44u + 12u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  // The RIFF size leaves out the first eight bytes, its own tag and size field, hence 36 rather
  // than 44.
  EXPECT_EQ(Le(b, 4, 4), 36u + 12u);
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(Le(b, 20, 2), 1u);  // PCM
  EXPECT_EQ(Le(b, 22, 2), 2u);
  EXPECT_EQ(Le(b, 24, 4), 22050u);
  // Bytes per second: the rate times two channels times two bytes.
  EXPECT_EQ(Le(b, 28, 4), 22050u * 4u);
  EXPECT_EQ(Le(b, 32, 2), 4u);
  EXPECT_EQ(Le(b, 34, 2), 16u);
  EXPECT_EQ(Le(b, 40, 4), 12u);

  const auto back = ReadWav(Path("probe.wav"), "probe", &error);
  ASSERT_NE(back, nullptr) << error;
  EXPECT_EQ(back->sampleRate(), 22050);
  EXPECT_EQ(back->channels(), 2);
  EXPECT_EQ(back->Int16Samples(), clip.Int16Samples());
}

TEST_F(AudioWavTest, RefusesFilesThatAreNotWholePcm) {
  const AudioClip clip("probe", 44100, 1, std::vector<int16_t>(100, 7));
  std::string error;
  ASSERT_TRUE(WriteWav(Path("good.wav"), clip, &error));
  const auto good = Bytes(Path("good.wav"));
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
  };
  // The whole file is 244 bytes, so this keeps the header but only 56 of the 200 data bytes it
  // promises.
  std::vector<unsigned char> cut(good.begin(), good.begin() + 100);
  std::vector<unsigned char> eightBit = good;
  // Offset 34 is the low byte of the bits-per-sample field; the rest of the file stays valid.
  eightBit[34] = 8;
  const std::vector<Case> cases = {{"empty", {}},
                                   {"not RIFF", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}},
                                   {"cut short", cut},
                                   {"8-bit", eightBit}};
  for (const Case& c : cases) {
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before
    // ReadWav opens the file.
    std::ofstream(Path("bad.wav"), std::ios::binary)
        .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
    // Cleared so that a message from the previous case cannot satisfy the check below.
    error.clear();
    EXPECT_EQ(ReadWav(Path("bad.wav"), "bad", &error), nullptr) << c.what;
    EXPECT_NE(error.find("bad.wav"), std::string::npos) << c.what << ": " << error;
  }
  EXPECT_EQ(ReadWav(Path("missing.wav"), "missing", &error), nullptr);
}

TEST_F(AudioWavTest, ExportWritesEveryClipUnderItsName) {
  std::string error;
  ASSERT_TRUE(ExportAudioClips(Path("export/nested"), &error)) << error;
  for (int i = 0; i < kEffectClipCount; ++i) {
    EXPECT_TRUE(fs::exists(Path(std::string("export/nested/") + EffectClipName(i) + ".wav"))) << i;
  }
  for (int i = 0; i < kMusicClipCount; ++i) {
    EXPECT_TRUE(fs::exists(Path(std::string("export/nested/") + MusicClipName(i) + ".wav"))) << i;
  }
  // Spelled out because the loops take their names from the code under test and would follow a
  // renaming.
  EXPECT_TRUE(fs::exists(Path("export/nested/se0_horn_start.wav")));
  EXPECT_TRUE(fs::exists(Path("export/nested/bgm05_menu.wav")));

  std::ofstream(Path("blocker")) << "a file where the folder should go";
  // A regular file cannot hold a subfolder, so creating the target fails.
  EXPECT_FALSE(ExportAudioClips(Path("blocker/sub"), &error));
  EXPECT_NE(error.find("blocker"), std::string::npos) << error;
}

// The cache: the first start stores what it synthesised, the next reads it back unchanged,
// other builds' folders go, and a damaged file makes it synthesise again rather than play junk.
TEST_F(AudioWavTest, CacheStoresOnceAndReadsBackTheSameClips) {
  fs::create_directories(dir_ / "audio-0-stale");
  fs::create_directories(dir_ / "keep-me");
  const AudioClipSet first = LoadAudioClips(dir_.string());
  const fs::path folder = dir_ / ("audio-" + AudioCacheKey());
  ASSERT_TRUE(fs::exists(folder / "bgm07_ending.wav"));
  EXPECT_FALSE(fs::exists(dir_ / "audio-0-stale"));
  EXPECT_TRUE(fs::exists(dir_ / "keep-me"));

  const AudioClipSet second = LoadAudioClips(dir_.string());
  ASSERT_EQ(second.effects.size(), first.effects.size());
  ASSERT_EQ(second.music.size(), first.music.size());
  for (size_t i = 0; i < first.effects.size(); ++i) {
    EXPECT_EQ(second.effects[i]->name, first.effects[i]->name);
    EXPECT_EQ(second.effects[i]->channels(), first.effects[i]->channels());
    EXPECT_EQ(second.effects[i]->ToInt16(), first.effects[i]->ToInt16()) << first.effects[i]->name;
  }
  for (size_t i = 0; i < first.music.size(); ++i) {
    EXPECT_EQ(second.music[i]->ToInt16(), first.music[i]->ToInt16()) << first.music[i]->name;
  }

  // Truncating leaves four bytes under a valid cache name, so only reading the contents can reveal
  // the damage.
  std::ofstream(folder / "se4_lip.wav", std::ios::trunc) << "junk";
  Log::StartCapture();
  const AudioClipSet third = LoadAudioClips(dir_.string());
  Log::StopCapture();
  EXPECT_TRUE(Log::Contains("se4_lip.wav"));
  Log::ClearCaptured();
  EXPECT_EQ(third.effects[4]->ToInt16(), first.effects[4]->ToInt16());
  std::string error;
  // Reading the file directly shows that the third load also replaced the junk on disk, not just
  // in memory.
  EXPECT_NE(ReadWav((folder / "se4_lip.wav").string(), "se4_lip", &error), nullptr) << "rewritten: " << error;
}

}  // namespace
}  // namespace kelpa
