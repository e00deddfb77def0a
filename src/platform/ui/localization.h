#pragma once
// The game's texts by key, one table per language ("en", "ja"), and the language in use.
// Labels with a key take their text from here at Start and again whenever the language or a
// table changes (they compare Revision()).

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace kelpa {

class Localization {
 public:
  // Adds entries to a language's table; a key loaded again takes the new text.
  static void LoadTable(const std::string& language, const std::map<std::string, std::string>& entries);
  static void SetLanguage(std::string_view language);
  static const std::string& Language();  // "en" until set
  // The text of a key in the current language; the key itself when it has none.
  static std::string Get(std::string_view key);
  static bool Has(std::string_view key);
  // Changes with every SetLanguage and LoadTable.
  static uint64_t Revision();
  // Forgets every table and goes back to "en".
  static void Clear();
};

}  // namespace kelpa
