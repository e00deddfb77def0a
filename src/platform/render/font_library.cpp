/*
 * Resolves four faces through fontconfig once, when the Library singleton is first used, and
 * records in problem_ what could not be found. After that, Open hands out SDL_ttf fonts from a
 * small least-recently-used cache keyed by face and pixel size. Runs decodes UTF-8, asks FaceFor
 * about each non-blank code point and joins neighbours that share a face. FaceFor itself opens
 * probe fonts through the same cache, so choosing faces can also add entries or evict old ones.
 */
#include "platform/render/font_library.h"

#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "platform/core/log.h"

namespace kelpa {
namespace {

constexpr int kFaceCount = 4;
// Open sizes kept at once; a window being resized asks for a new size every frame.
constexpr size_t kMaxOpenFonts = 32;
// Size of the fonts that answer glyph questions.
constexpr int kProbeSize = 16;
// U+3000 (ideographic space) starts the CJK symbols, kana and ideographs.
constexpr char32_t kFirstJapanese = 0x3000;

struct WantedFace {
  const char* family;   // asked of fontconfig
  const char* pattern;  // fontconfig pattern text
  const char* package;  // the Debian package that carries it
  const char* script;   // what the face draws, for messages
  char32_t sample;      // a code point any substitute must have
  bool bold;
};

// The order must follow FontFace, whose value is the index into the found faces, and each bold
// entry must come right after its regular one, because LookUp falls back to entry i - 1.
const std::array<WantedFace, kFaceCount> kFaces = {{
    {"DejaVu Sans", "DejaVu Sans:weight=regular:lang=en", "fonts-dejavu-core", "Latin text", U'A', false},
    {"DejaVu Sans", "DejaVu Sans:weight=bold:lang=en", "fonts-dejavu-core", "Latin text", U'A', true},
    {"IPAGothic", "IPAGothic:lang=ja", "fonts-ipafont-gothic", "Japanese text", U'\u3042', false},
    {"IPAGothic", "IPAGothic:lang=ja", "fonts-ipafont-gothic", "Japanese text", U'\u3042', true},
}};

struct FoundFace {
  std::string file;
  int index = 0;
  std::string family;          // as fontconfig names it
  bool syntheticBold = false;  // no bold file: SDL_ttf emboldens
};

// Lowercase without blanks, so "IPA Gothic" and "IPAGothic" are one family.
std::string FamilyKey(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c != ' ' && c != '-') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

// A font can list several family names. `first` receives the first of them, then is overwritten by
// a name that matches the wanted one, so messages show the matching name when there is one.
bool HasFamily(FcPattern* match, std::string_view wanted, std::string* first) {
  FcChar8* s = nullptr;
  bool has = false;
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &s) == FcResultMatch; ++i) {
    const std::string name(reinterpret_cast<const char*>(s));
    if (i == 0) *first = name;
    if (FamilyKey(name) == FamilyKey(wanted)) {
      *first = name;
      has = true;
    }
  }
  return has;
}

// fontconfig's best match for a face; a substitute only when it can draw the face's script.
bool Match(const WantedFace& wanted, FoundFace* found, bool* substitute) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(wanted.pattern));
  if (!pattern) return false;
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Both substitution steps have to run before FcFontMatch: they apply the user's configuration
  // and fill in the defaults that matching relies on.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return false;

  bool ok = false;
  FcChar8* file = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    const bool exact = HasFamily(match, wanted.family, &found->family);
    FcCharSet* chars = nullptr;
    const bool covers = FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch &&
                        FcCharSetHasChar(chars, static_cast<FcChar32>(wanted.sample));
    // The right family is accepted without looking at its character set; another family must
    // contain the sample. For Japanese, a substitute without U+3042 is turned down, because it
    // would draw no kana.
    ok = exact || covers;
    *substitute = !exact;
    // `file` points into `match`, so the path is copied before the pattern is destroyed below.
    found->file = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) found->index = index;
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    // A match that states no weight counts as regular and is emboldened when bold was wanted.
    found->syntheticBold = wanted.bold && weight < FC_WEIGHT_BOLD;
  }
  FcPatternDestroy(match);
  return ok;
}

struct CloseFont {
  void operator()(TTF_Font* f) const {
    if (f) TTF_CloseFont(f);
  }
};
using FontHandle = std::unique_ptr<TTF_Font, CloseFont>;

// The process's fonts: looked up once, opened per size on demand.
class Library {
 public:
  static Library& Get() {
    static Library library;
    return library;
  }

  bool Available(std::string* why) const {
    // Written on success too, which clears whatever text the caller's string held.
    if (why) *why = problem_;
    return problem_.empty();
  }

  const FoundFace* Face(FontFace face) const {
    const auto& f = faces_[static_cast<size_t>(face)];
    return f.file.empty() ? nullptr : &f;
  }

  // The cache keeps ownership of the returned font. The pointer holds until its entry is evicted,
  // which can happen once enough other sizes are opened, so callers should ask again rather than
  // store it.
  TTF_Font* Open(FontFace face, int pixelSize) {
    const FoundFace* found = Face(face);
    if (!found) return nullptr;
    // Clamped before the key is made, so sizes 0 and 1 share one entry, as do 1024 and 5000.
    pixelSize = std::clamp(pixelSize, 1, 1024);
    const auto key = std::make_pair(static_cast<int>(face), pixelSize);
    auto it = open_.find(key);
    if (it == open_.end()) {
      if (open_.size() >= kMaxOpenFonts) EvictOldest();
      FontHandle font(TTF_OpenFontIndex(found->file.c_str(), pixelSize, found->index));
      if (!font) {
        Log::Error("Font " + found->file + " at " + std::to_string(pixelSize) +
                   " px does not open: " + TTF_GetError());
        return nullptr;
      }
      TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
      if (found->syntheticBold) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
      it = open_.emplace(key, Entry{std::move(font), 0}).first;
    }
    // Counts uses rather than time. The new entry's 0 is replaced here at once, so the font just
    // asked for is always the newest.
    it->second.lastUse = ++uses_;
    return it->second.font.get();
  }

 private:
  struct Entry {
    FontHandle font;
    uint64_t lastUse;
  };

  Library() {
    if (TTF_Init() != 0) {
      problem_ = std::string("SDL2_ttf does not start (") + TTF_GetError() + "): install libsdl2-ttf-2.0-0";
      Log::Error(problem_);
      return;
    }
    ttfStarted_ = true;
    fcStarted_ = FcInit();
    if (!fcStarted_) {
      problem_ = "fontconfig does not start: install fontconfig, fonts-dejavu-core and fonts-ipafont-gothic";
      Log::Error(problem_);
      return;
    }
    LookUp();
  }

  ~Library() {
    // Fonts must be closed while SDL_ttf is still running. Left to the member's own destructor,
    // they would be closed after TTF_Quit.
    open_.clear();
    if (ttfStarted_) TTF_Quit();
    if (fcStarted_) FcFini();
  }

  // Fills faces_ in table order. Only regular faces add to the problem text: a bold face borrows
  // from its regular one, and when that is missing too, the regular entry has already reported it.
  void LookUp() {
    std::string missing;
    std::string packages;
    std::string aptNames;
    for (size_t i = 0; i < kFaces.size(); ++i) {
      const WantedFace& wanted = kFaces[i];
      FoundFace found;
      bool substitute = false;
      bool ok = Match(wanted, &found, &substitute);
      if (ok) {
        // Opens the file once, since fontconfig may list a file that SDL_ttf cannot read. The
        // handle closes it again at the end of the block.
        FontHandle probe(TTF_OpenFontIndex(found.file.c_str(), kProbeSize, found.index));
        if (!probe) {
          Log::Error("Font file " + found.file + " (" + found.family + ") does not open: " + TTF_GetError());
          ok = false;
        }
      }
      if (!ok) {
        // A missing bold face is drawn emboldened from the regular one.
        if (wanted.bold && !faces_[i - 1].file.empty()) {
          // i - 1 stays in range because the first table entry is not bold.
          faces_[i] = faces_[i - 1];
          faces_[i].syntheticBold = true;
          continue;
        }
        if (!wanted.bold) {
          missing +=
              (missing.empty() ? "" : " and ") + std::string(wanted.script) + " (" + wanted.family + ")";
          packages += (packages.empty() ? "" : " and ") + std::string(wanted.package);
          aptNames += std::string(" ") + wanted.package;
        }
        continue;
      }
      if (substitute && !wanted.bold) {
        Log::Warning(std::string("Font ") + wanted.family + " not found; using " + found.family + " (" +
                     found.file + ") instead: install " + wanted.package);
      }
      faces_[i] = std::move(found);
    }
    if (!missing.empty()) {
      problem_ = "No font found for " + missing + " through fontconfig: install " + packages +
                 " (sudo apt-get install" + aptNames + ", or run tools/install-deps)";
      Log::Error(problem_);
    }
  }

  // A linear scan is enough, as the map holds at most kMaxOpenFonts entries.
  void EvictOldest() {
    auto oldest = std::min_element(open_.begin(), open_.end(), [](const auto& a, const auto& b) {
      return a.second.lastUse < b.second.lastUse;
    });
    if (oldest != open_.end()) open_.erase(oldest);
  }

  bool ttfStarted_ = false;
  bool fcStarted_ = false;
  std::string problem_;  // empty: every face is there
  std::array<FoundFace, kFaceCount> faces_;
  std::map<std::pair<int, int>, Entry> open_;
  uint64_t uses_ = 0;
};

// Next code point of UTF-8 text; malformed bytes read as U+FFFD.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  // Needs i < s.size(). The lead byte gives the number of continuation bytes and the top bits of
  // the code point.
  const unsigned char c = byte(i);
  int extra = 0;
  char32_t cp = 0;
  if (c < 0x80) {
    ++i;
    return c;
  } else if ((c & 0xE0) == 0xC0) {
    extra = 1;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3;
    cp = c & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    // Stops at the byte that breaks the sequence without consuming it, so it is decoded afresh
    // next time. E3 81 41 gives U+FFFD and then 'A'.
    if (i + static_cast<size_t>(k) >= s.size() || (byte(i + static_cast<size_t>(k)) & 0xC0) != 0x80) {
      i += static_cast<size_t>(k);
      return 0xFFFD;
    }
    // Each continuation byte adds six bits: E3 81 82 goes 0x3, 0xC1, 0x3042.
    cp = (cp << 6) | (byte(i + static_cast<size_t>(k)) & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

}  // namespace

bool FontLibrary::Available(std::string* why) {
  return Library::Get().Available(why);
}

FontFace FontLibrary::FaceFor(char32_t cp, bool bold) {
  const FontFace latin = bold ? FontFace::LatinBold : FontFace::Latin;
  const FontFace japanese = bold ? FontFace::JapaneseBold : FontFace::Japanese;
  // Decided by range alone, with no glyph check; the U+FFFD that stands for malformed bytes lands
  // here as well.
  if (cp >= kFirstJapanese) return japanese;
  // Plain ASCII is answered without opening a font.
  if (cp < 0x80) return latin;
  // Beyond ASCII the Latin face may lack a glyph the Japanese face has (some symbols and arrows).
  TTF_Font* latinProbe = Open(latin, kProbeSize);
  if (latinProbe && TTF_GlyphIsProvided32(latinProbe, static_cast<Uint32>(cp))) return latin;
  TTF_Font* japaneseProbe = Open(japanese, kProbeSize);
  if (japaneseProbe && TTF_GlyphIsProvided32(japaneseProbe, static_cast<Uint32>(cp))) return japanese;
  // Neither face has the glyph, or neither opens: Latin is the fallback.
  return latin;
}

// The runs put together give back the line byte for byte, malformed bytes included. An empty line
// gives no runs.
std::vector<FontRun> FontLibrary::Runs(std::string_view line, bool bold) {
  std::vector<FontRun> runs;
  std::string blanks;  // leading blanks wait for the face of what follows them
  for (size_t i = 0; i < line.size();) {
    const size_t start = i;
    const char32_t cp = NextCodePoint(line, i);
    const std::string_view bytes = line.substr(start, i - start);
    if (cp == U' ' || cp == U'\t') {
      if (runs.empty()) {
        blanks += bytes;
      } else {
        runs.back().text += bytes;
      }
      continue;
    }
    const FontFace face = FaceFor(cp, bold);
    // Leading blanks can only be waiting before the first run, so "  A" becomes one run with both
    // blanks in front. The clear afterwards gives the moved-from string a known empty state.
    if (runs.empty() || runs.back().face != face) runs.push_back({face, std::move(blanks)});
    blanks.clear();
    runs.back().text += bytes;
  }
  // A line of blanks alone still gives one run, so its width can be measured.
  if (runs.empty() && !blanks.empty()) runs.push_back({bold ? FontFace::LatinBold : FontFace::Latin, blanks});
  return runs;
}

std::string FontLibrary::Family(FontFace face) {
  const FoundFace* found = Library::Get().Face(face);
  return found ? found->family : std::string();
}

TTF_Font* FontLibrary::Open(FontFace face, int pixelSize) {
  return Library::Get().Open(face, pixelSize);
}

bool FontsAvailable(std::string* why) {
  return FontLibrary::Available(why);
}

}  // namespace kelpa
