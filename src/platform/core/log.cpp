#include "platform/core/log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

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
  LogState& s = State();
  const char* marker = level == LogLevel::Warning ? "Warning: " : level == LogLevel::Error ? "Error: " : "";
  if (s.echo) {
    std::cerr << marker << line << '\n';
  }
  if (s.file.is_open()) {
    s.file << marker << line << '\n';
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
void Log::StopCapture() {
  State().capture = false;
}
const std::vector<Log::Entry>& Log::Captured() {
  return State().captured;
}
void Log::ClearCaptured() {
  State().captured.clear();
}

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

}  // namespace kelpa
