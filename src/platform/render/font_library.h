#pragma once
// The game's fonts, found through fontconfig and opened with SDL2_ttf: DejaVu Sans (regular and
// bold) for Latin text, IPA Gothic for Japanese. Fonts are opened on demand at the pixel sizes the
// UI asks for and kept by (face, size). Main thread only.

#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace kelpa {

// Japanese has no bold file: JapaneseBold is IPA Gothic emboldened by SDL_ttf.
enum class FontFace { Latin, LatinBold, Japanese, JapaneseBold };

// A stretch of one line drawn with one face.
struct FontRun {
  FontFace face;
  std::string text;  // UTF-8
};

class FontLibrary {
 public:
  // True when every face was found and opens; otherwise `why` (if given) names what is missing and
  // what to install. The first call looks the fonts up; later calls answer from that look-up.
  static bool Available(std::string* why = nullptr);
  // The face that draws a code point: Japanese from U+3000 up (and for what the Latin face lacks
  // and the Japanese face has), else Latin; bold picks the bold one.
  static FontFace FaceFor(char32_t codePoint, bool bold);
  // A line of UTF-8 text cut where the face changes; blanks stay with the run before them, so
  // "Round 2 ラウンド" is "Round 2 " in DejaVu Sans and "ラウンド" in IPA Gothic.
  static std::vector<FontRun> Runs(std::string_view line, bool bold);
  // The family fontconfig gave for a face ("DejaVu Sans", "IPAGothic"); empty when it is missing.
  static std::string Family(FontFace face);
  // The face opened at a pixel size (em height); null when the face is missing.
  static TTF_Font* Open(FontFace face, int pixelSize);
};

// The check the application makes at start: false, with the reason and the fix in `why`, when the
// fonts the game needs are not installed.
bool FontsAvailable(std::string* why);

}  // namespace kelpa
