#pragma once
// The movie player and the share sheet of the desktop: a file opened in the default player, or
// the file manager opened on its folder with the file's path on the clipboard. Both go through
// SDL_OpenURL with a file:// address (never a shell), so no character of a path is ever run.
// A headless run opens nothing: it logs what it would open.

#include <string>

namespace kelpa {

class DesktopFiles {
 public:
  static bool Open(const std::string& path);
  static bool Reveal(const std::string& path);

  // The file:// address of a path, every byte outside the unreserved set and '/' escaped.
  static std::string FileUrl(const std::string& path);

  static void SetHeadless(bool headless);
  // What the last call opened (the address), for the headless run and tests.
  static const std::string& LastOpened();
};

}  // namespace kelpa
