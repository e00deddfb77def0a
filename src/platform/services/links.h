#pragma once
// The game's own web and mail addresses, by name, from one settings file shipped in data/
// (links.json: {"information": "https://...", "support": "mailto:..."}), opened in the system's
// browser or mail program. Only http, https and mailto addresses are taken, and only from that
// file: there is no way to open an address the game was handed at run time.

#include <functional>
#include <string>
#include <string_view>

namespace kelpa {

class Links {
 public:
  // Replaces the addresses with those of the file; a missing or bad file, or a bad entry, is
  // logged with its name and left out. False when the file could not be used at all.
  static bool Load(const std::string& path);
  // The address under `name`; empty when there is none.
  static std::string Address(std::string_view name);
  // Opens the address under `name`; false (logged) when there is none or the system refused.
  static bool Open(std::string_view name);
  // The game's information page ("information").
  static bool OpenInformationPage() { return Open("information"); }

  // http:// or https:// with a host, or mailto: with an address; no blanks or control characters.
  static bool IsSafe(std::string_view address);

  // Where addresses go; SDL_OpenURL unless a test puts a recorder here (empty: SDL_OpenURL again).
  using Opener = std::function<bool(const std::string& address)>;
  static void SetOpener(Opener opener);
  // Forgets every address (tests).
  static void Clear();
};

}  // namespace kelpa
