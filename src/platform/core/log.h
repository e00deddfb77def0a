#pragma once
// The engine log: plain lines to stderr and, with --log FILE, to a file.
// Warnings and errors carry a marker so people and tests can tell them apart.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kelpa {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  static void Info(std::string_view line);
  static void Warning(std::string_view line);  // written as "Warning: " + line
  static void Error(std::string_view line);    // written as "Error: " + line

  // text made safe to quote in a line: control bytes and bytes that are not UTF-8 written as \xNN,
  // and cut after about maxBytes with the full length said, so a huge or binary value stays one short
  // line.
  static std::string Excerpt(std::string_view text, size_t maxBytes = 120);

  // Also write every line to this file, emptied first (an empty path closes it).
  static bool OpenFile(const std::string& path);
  static void CloseFile();
  static void SetEchoToStderr(bool echo);

  // Every line logged since the last Capture/Clear, without markers; for tests and the driver.
  struct Entry {
    LogLevel level;
    std::string text;
  };
  static void StartCapture();
  static void StopCapture();
  static const std::vector<Entry>& Captured();
  static void ClearCaptured();
  static bool Contains(std::string_view text);  // any captured line containing text
  static int Count(std::string_view text);      // captured lines equal to text
};

}  // namespace kelpa
