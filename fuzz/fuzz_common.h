#pragma once
// What the fuzzers share: a scratch folder of their own and a way to stop on a broken promise.

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/log.h"

namespace kelpa::fuzz {

// A fresh folder under the temp folder, made once per process; the log is kept off stderr.
inline const std::string& ScratchFolder() {
  static const std::string dir = [] {
    Log::SetEchoToStderr(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "kelpa_fuzz_XXXXXX").string();
    if (!mkdtemp(pattern.data())) abort();
    return pattern;
  }();
  return dir;
}

inline void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The file and whatever a read made of it (.bak, .corrupt) gone, so each input starts alike.
inline void RemoveWithCopies(const std::string& path) {
  for (const char* ext : {"", ".bak", ".corrupt", ".tmp"}) std::filesystem::remove(path + ext);
}

// A promise of the reader broken by this input: libFuzzer keeps the input as a crash.
[[noreturn]] inline void Broken(const std::string& what) {
  std::fprintf(stderr, "broken: %s\n", what.c_str());
  abort();
}

// A line a reader wrote into an error: safe to print (no control bytes a terminal would act on).
inline bool Printable(std::string_view text) {
  for (unsigned char c : text) {
    if (c < 0x20 && c != '\n') return false;
    if (c == 0x7F) return false;
  }
  return true;
}

inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace kelpa::fuzz
