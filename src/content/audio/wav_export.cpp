/*
 * Turns clips into 16-bit PCM WAV bytes and back again. Writing builds the whole file in memory
 * with the little-endian put helpers, then puts it on disk under a temporary name. Reading loads
 * the file in one go and walks its chunks until it meets the samples. Failures pass through one
 * helper that fills in the caller's reason, and exporting the full set of clips stops at the first
 * of them.
 */
#include "content/audio/wav_export.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "content/audio/audio_clips.h"
#include "platform/core/log.h"

namespace kelpa {
namespace {

// RIFF is little-endian whatever the machine.
void Put16(std::vector<char>& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::vector<char>& out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// Copies exactly four characters and no terminator, so a three-letter tag needs its padding space,
// as in "fmt ".
void PutTag(std::vector<char>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

bool Fail(std::string* error, const std::string& reason) {
  if (error != nullptr) *error = reason;
  return false;
}

}  // namespace

bool WriteWav(const std::string& path, const AudioClip& clip, std::string* error) {
  if (clip.channels() <= 0 || clip.sampleRate() <= 0) {
    return Fail(error, "clip \"" + clip.name + "\" has no channels or no sample rate");
  }
  const std::vector<int16_t> pcm = clip.ToInt16();
  const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * sizeof(int16_t));
  const uint16_t channels = static_cast<uint16_t>(clip.channels());
  const uint32_t rate = static_cast<uint32_t>(clip.sampleRate());

  std::vector<char> bytes;
  bytes.reserve(44 + dataBytes);
  PutTag(bytes, "RIFF");
  // Counts what follows this field: 4 bytes for WAVE, 24 for the fmt chunk and 8 for the data
  // header make 36.
  Put32(bytes, 36 + dataBytes);
  PutTag(bytes, "WAVE");
  PutTag(bytes, "fmt ");
  Put32(bytes, 16);
  Put16(bytes, 1);  // PCM
  Put16(bytes, channels);
  Put32(bytes, rate);
  // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
  Put32(bytes, rate * channels * 2u);
  Put16(bytes, static_cast<uint16_t>(channels * 2u));
  Put16(bytes, 16);
  PutTag(bytes, "data");
  Put32(bytes, dataBytes);
  for (int16_t s : pcm) Put16(bytes, static_cast<uint16_t>(s));

  // Written aside and renamed, so a half-written file never carries the real name.
  const std::string temp = path + ".tmp";
  {
    // The enclosing block closes the stream before the rename.
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    if (!file) return Fail(error, "cannot write " + temp);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) return Fail(error, "cannot write " + temp);
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    // Reusing ec replaces the rename's error code, so the message names just the two paths.
    std::filesystem::remove(temp, ec);
    return Fail(error, "cannot rename " + temp + " to " + path);
  }
  return true;
}

std::shared_ptr<AudioClip> ReadWav(const std::string& path, const std::string& name, std::string* error) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) {
    Fail(error, "cannot read " + path);
    return nullptr;
  }
  // In one read: the cache loads some 45 MB of these at start-up.
  std::vector<unsigned char> bytes(static_cast<size_t>(std::max<std::streamoff>(0, file.tellg())));
  file.seekg(0);
  file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file) {
    Fail(error, "cannot read " + path);
    return nullptr;
  }
  // These three lambdas check no bounds: the size tests on the file and on each chunk have to come
  // first.
  auto u16 = [&](size_t at) { return static_cast<uint32_t>(bytes[at] | (bytes[at + 1] << 8)); };
  auto u32 = [&](size_t at) { return u16(at) | (u16(at + 2) << 16); };
  auto tag = [&](size_t at, const char* t) {
    return std::equal(t, t + 4, bytes.begin() + static_cast<long>(at));
  };
  if (bytes.size() < 12 || !tag(0, "RIFF") || !tag(8, "WAVE")) {
    Fail(error, path + " is not a WAV file");
    return nullptr;
  }
  uint32_t channels = 0, rate = 0, bits = 0, format = 0;
  // Walk the chunks: "fmt " describes the samples, "data" holds them; others are skipped.
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const uint32_t size = u32(at + 4);
    const size_t body = at + 8;
    // The loop condition keeps body within the file, so this subtraction cannot wrap, while body +
    // size could where size_t has 32 bits. A chunk that claims more than is left ends the walk and
    // reaches the error at the bottom.
    if (size > bytes.size() - body) break;
    if (tag(at, "fmt ") && size >= 16) {
      format = u16(body);
      channels = u16(body + 2);
      rate = u32(body + 4);
      bits = u16(body + 14);
    } else if (tag(at, "data")) {
      // Format is still 0 when data comes before fmt, so that order is refused too.
      if (format != 1 || bits != 16 || channels == 0 || rate == 0) {
        Fail(error, path + " is not 16-bit PCM");
        return nullptr;
      }
      // An odd last byte is dropped: 5 bytes give 2 samples.
      std::vector<int16_t> samples(size / 2);
      const unsigned char* data = bytes.data() + body;
      for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<int16_t>(static_cast<uint16_t>(data[2 * i] | (data[2 * i + 1] << 8)));
      }
      return std::make_shared<AudioClip>(name, static_cast<int>(rate), static_cast<int>(channels),
                                         std::move(samples));
    }
    at = body + size + (size & 1u);  // chunks are padded to an even length
  }
  Fail(error, path + " has no sample data or is cut short");
  return nullptr;
}

bool ExportAudioClips(const std::string& dir, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // A folder that already exists makes create_directories return false with ec clear, so ec
  // decides, not the result.
  if (ec) return Fail(error, "cannot create the folder " + dir + ": " + ec.message());
  std::vector<std::shared_ptr<AudioClip>> clips = BuildEffectClips();
  for (auto& clip : BuildMusicClips()) clips.push_back(std::move(clip));
  for (const auto& clip : clips) {
    const std::string path = (std::filesystem::path(dir) / (clip->name + ".wav")).string();
    // Clips written before a failure stay on disk.
    if (!WriteWav(path, *clip, error)) return false;
    Log::Info("Exported " + path);
  }
  return true;
}

}  // namespace kelpa
