/*
 * Scans SDL's locale list in order and copies the first match into a string, so the list can be
 * freed before returning.
 */
#include "platform/services/system_language.h"

#include <SDL.h>

#include <cstring>

namespace kelpa {

std::string SystemLanguage() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  std::string language = "en";
  for (const SDL_Locale* l = locales; l && l->language; ++l) {
    if (std::strcmp(l->language, "ja") == 0 || std::strcmp(l->language, "en") == 0) {
      language = l->language;
      break;
    }
  }
  SDL_free(locales);
  return language;
}

}  // namespace kelpa
