/*
 * Sends each log line through Write, which passes it to stderr, the log file and the capture list,
 * whichever are switched on. The switches, the file and the captured lines live in one LogState,
 * created on first use. Excerpt stands apart: it only turns arbitrary bytes into short printable
 * text for callers to log.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

namespace kelpa {
namespace {

struct LogState {
  std::ofstream file;
  bool echo = true;
  bool capture = false;
  std::vector<Log::Entry> captured;
};

LogState& State() {
  static LogState s;
  return s;
}

void Write(LogLevel level, std::string_view line) {
  // Start-up work on other threads (the sound) may write a line while the game does.
  static std::mutex writing;
  const std::lock_guard<std::mutex> hold(writing);
  LogState& s = State();
  const char* marker = level == LogLevel::Warning ? "Warning: " : level == LogLevel::Error ? "Error: " : "";
  if (s.echo) {
    std::cerr << marker << line << '\n';
  }
  if (s.file.is_open()) {
    s.file << marker << line << '\n';
    // Flushed after each line so that the file is up to date even if the process dies right after.
    s.file.flush();
  }
  if (s.capture) {
    s.captured.push_back({level, std::string(line)});
  }
}

}  // namespace

void Log::Info(std::string_view line) {
  Write(LogLevel::Info, line);
}
void Log::Warning(std::string_view line) {
  Write(LogLevel::Warning, line);
}
void Log::Error(std::string_view line) {
  Write(LogLevel::Error, line);
}

// The current file is closed first in every case, so an empty path just ends file logging and
// counts as success.
bool Log::OpenFile(const std::string& path) {
  LogState& s = State();
  s.file.close();
  if (path.empty()) return true;
  s.file.open(path, std::ios::out | std::ios::trunc);
  return s.file.is_open();
}

void Log::CloseFile() {
  State().file.close();
}
void Log::SetEchoToStderr(bool echo) {
  State().echo = echo;
}

void Log::StartCapture() {
  State().capture = true;
  State().captured.clear();
}
// The captured lines stay readable after this; StartCapture or ClearCaptured empties them.
void Log::StopCapture() {
  State().capture = false;
}
const std::vector<Log::Entry>& Log::Captured() {
  return State().captured;
}
void Log::ClearCaptured() {
  State().captured.clear();
}

// Entries are stored without their marker, so search for the bare message, not for "Warning: " in
// front of it.
bool Log::Contains(std::string_view text) {
  for (const Entry& e : State().captured) {
    if (e.text.find(text) != std::string::npos) return true;
  }
  return false;
}

int Log::Count(std::string_view text) {
  int n = 0;
  for (const Entry& e : State().captured) {
    if (e.text == text) ++n;
  }
  return n;
}

namespace {

// Length of the valid UTF-8 sequence at the start of text, 0 when there is none.
size_t Utf8Length(std::string_view text) {
  // Needs non-empty text, as byte(0) is read unchecked. For C3 A9 the lead gives length 2, A9 & C0
  // is 80, and the result is 2.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
  if (length == 0 || text.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
  }
  if (length == 3 && lead == 0xE0 && byte(1) < 0xA0) return 0;   // overlong
  if (length == 3 && lead == 0xED && byte(1) >= 0xA0) return 0;  // surrogate
  if (length == 4 && lead == 0xF0 && byte(1) < 0x90) return 0;   // overlong
  if (length == 4 && lead == 0xF4 && byte(1) >= 0x90) return 0;  // beyond U+10FFFF
  return length;
}

}  // namespace

std::string Log::Excerpt(std::string_view text, size_t maxBytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  size_t i = 0;
  // The limit is tested before each piece and a piece is never split, so the text can run up to 3
  // bytes over: at 119 of 120, an escape such as \x0A still brings it to 123.
  while (i < text.size() && out.size() < maxBytes) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
      ++i;
    } else if (size_t n = c >= 0x80 ? Utf8Length(text.substr(i)) : 0; n > 0) {
      out.append(text.substr(i, n));
      i += n;
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
      ++i;
    }
  }
  if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace kelpa
