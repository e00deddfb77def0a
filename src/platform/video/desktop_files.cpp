#include "platform/video/desktop_files.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/core/log.h"

namespace kelpa {
namespace {

bool g_headless = false;
std::string g_lastOpened;

bool OpenUrl(const std::string& url) {
  g_lastOpened = url;
  if (g_headless) {
    Log::Info("headless: not opening " + url);
    return true;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Error("cannot open " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

// Falls back to the path as given when it cannot be resolved. Normalising is textual: /a/./b/../c
// becomes /a/c.
std::string Absolute(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  return ec ? path : absolute.lexically_normal().string();
}

}  // namespace

std::string DesktopFiles::FileUrl(const std::string& path) {
  std::string url = "file://";
  for (const unsigned char c : Absolute(path)) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.' || c == '~' || c == '/';
    if (plain) {
      url += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      url += escaped;
    }
  }
  return url;
}

bool DesktopFiles::Open(const std::string& path) {
  return OpenUrl(FileUrl(path));
}

bool DesktopFiles::Reveal(const std::string& path) {
  const std::string absolute = Absolute(path);
  // A clipboard failure is only logged; the result is that of opening the folder.
  if (!g_headless && SDL_SetClipboardText(absolute.c_str()) != 0)
    Log::Warning("the path " + absolute + " could not go to the clipboard: " + SDL_GetError());
  return OpenUrl(FileUrl(std::filesystem::path(absolute).parent_path().string()));
}

void DesktopFiles::SetHeadless(bool headless) {
  g_headless = headless;
}

const std::string& DesktopFiles::LastOpened() {
  return g_lastOpened;
}

}  // namespace kelpa
