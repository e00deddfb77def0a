/*
 * Keeps a table of named addresses and an optional opener in one static state. Load fills the
 * table and admits only addresses that pass IsSafe. Open looks a name up and passes the address on
 * without checking it again, so Load must have run first, and any new way into the table needs the
 * same check.
 */
#include "platform/services/links.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include "platform/core/log.h"
#include "platform/storage/json_io.h"

namespace kelpa {
namespace {

struct State {
  // std::less<> lets find take a string_view without building a string.
  std::map<std::string, std::string, std::less<>> addresses;
  Links::Opener opener;
};

State& S() {
  static State s;
  return s;
}

// Length first, as std::equal reads as many characters of s as the prefix has.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

bool SystemOpen(const std::string& address) {
  if (SDL_OpenURL(address.c_str()) == 0) return true;
  Log::Warning("Links: the system couldn't open " + address + ": " + SDL_GetError());
  return false;
}

}  // namespace

bool Links::IsSafe(std::string_view address) {
  // Printable ASCII only: anything else is percent-encoded in a real address.
  if (address.empty() ||
      std::any_of(address.begin(), address.end(), [](char c) { return c <= ' ' || c >= 0x7f; })) {
    return false;
  }
  if (StartsWithNoCase(address, "mailto:")) return address.find('@') != std::string_view::npos;
  for (std::string_view scheme : {"http://", "https://"}) {
    if (!StartsWithNoCase(address, scheme)) continue;
    const std::string_view rest = address.substr(scheme.size());
    // The host ends at the first slash, question mark or hash, or at the end of the text: "a/b?c"
    // gives "a". An @ after that point is allowed.
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    return !host.empty() && host.find('@') == std::string_view::npos;  // no "user@" to disguise the host
  }
  return false;
}

bool Links::Load(const std::string& path) {
  // Cleared first, so a failed load leaves no addresses from an earlier file.
  S().addresses.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Warning("Links: " + path + " can't be read; no web or mail link will open (reinstall the game)");
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const auto json = ParseJson(text.str());
  if (!json || !json->is_object()) {
    Log::Warning("Links: " + path + " is not a JSON object of names and addresses; no link will open");
    return false;
  }
  for (const auto& [name, value] : json->items()) {
    // The type is tested first because reading a number as a string would throw. A refused entry
    // doesn't fail the load, so true can come with an empty table.
    if (!value.is_string() || !IsSafe(value.get<std::string>())) {
      Log::Warning("Links: " + path + ": \"" + name + "\" is " + value.dump() +
                   ", not an http, https or mailto address; it is left out");
      continue;
    }
    S().addresses[name] = value.get<std::string>();
  }
  return true;
}

std::string Links::Address(std::string_view name) {
  auto it = S().addresses.find(name);
  return it == S().addresses.end() ? std::string() : it->second;
}

bool Links::Open(std::string_view name) {
  const std::string address = Address(name);
  if (address.empty()) {
    Log::Warning("Links: no address named \"" + std::string(name) + "\" in the links file; nothing opened");
    return false;
  }
  Log::Info("Links: opening " + address);
  return S().opener ? S().opener(address) : SystemOpen(address);
}

void Links::SetOpener(Opener opener) {
  S().opener = std::move(opener);
}

// Leaves the opener in place.
void Links::Clear() {
  S().addresses.clear();
}

}  // namespace kelpa
