/*
 * Turns text into textures and keeps them in one process-wide map. Get looks up a key made from
 * all four arguments and calls Rasterise on a miss, which measures every line first and then draws
 * the runs onto a shared baseline. Each Get stamps the entry with the current frame number;
 * EndFrame advances that number and drops stale entries, so it has to be called once per frame for
 * the ageing to work.
 */
#include "platform/render/font_text_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/font_library.h"

namespace kelpa {
namespace {

// GL textures are not made wider than this on the phones we aim at.
constexpr int kMaxTextureSide = 4096;

struct Entry {
  TexturePtr texture;
  int64_t lastFrame = 0;
};

struct Cache {
  std::unordered_map<std::string, Entry> entries;
  int64_t frame = 0;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

// The zero byte keeps text and size apart: without it, "A1" at 6 and "A" at 16 would both begin
// "A16".
std::string Key(std::string_view text, int pixelSize, bool bold, UIAlignment alignment) {
  std::string key(text);
  key += '\0';
  key += std::to_string(pixelSize);
  key += bold ? 'b' : 'r';
  key += static_cast<char>('0' + static_cast<int>(alignment));
  return key;
}

// Gives at least one line even for empty text, and "a\n" gives "a" and "". Rasterise relies on
// this for max_element and for lines.size() - 1.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\n', start);
    lines.emplace_back(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

// Copies the coverage of a rendered line into the texture at (left, top).
void CopyCoverage(SDL_Surface* line, Texture& into, int left, int top) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return;
  SDL_LockSurface(rgba);
  const auto* bytes = static_cast<const uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y) {
    const uint8_t* row = bytes + static_cast<ptrdiff_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      // RGBA32 fixes the byte order in memory as R, G, B, A on any machine, so alpha is the fourth
      // byte.
      const uint8_t a = row[x * 4 + 3];
      // Clear pixels are skipped so that the empty part of one run's box does not wipe out glyph
      // pixels already drawn by its neighbour.
      if (a) into.SetPixel(left + x, top + y, Color{1, 1, 1, a / 255.0f});
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
}

// A line cut into runs, each with its font and advance.
struct PlacedRun {
  TTF_Font* font;
  std::string text;
  int width;
};

TexturePtr Rasterise(std::string_view text, int pixelSize, bool bold, UIAlignment alignment) {
  std::vector<std::vector<PlacedRun>> lines;
  std::vector<int> widths;
  std::vector<FontFace> faces;  // each face used once, in order of use
  for (const std::string& line : SplitLines(text)) {
    std::vector<PlacedRun> placed;
    int lineWidth = 0;
    for (FontRun& run : FontLibrary::Runs(line, bold)) {
      // Stored in PlacedRun and used again below. One call needs at most two faces at this size
      // plus two probes, far below the library's limit, so none is evicted meanwhile.
      TTF_Font* font = FontLibrary::Open(run.face, pixelSize);
      // One missing face gives up the whole text rather than leaving gaps in it.
      if (!font) return nullptr;
      if (std::find(faces.begin(), faces.end(), run.face) == faces.end()) faces.push_back(run.face);
      int w = 0, h = 0;
      if (TTF_SizeUTF8(font, run.text.c_str(), &w, &h) != 0) w = 0;
      placed.push_back({font, std::move(run.text), w});
      lineWidth += w;
    }
    lines.push_back(std::move(placed));
    widths.push_back(lineWidth);
  }
  // One baseline for every face on a line; lines as far apart as the widest-spaced face wants.
  int ascent = 0, descent = 0, lineSkip = 0;
  std::string families;
  for (FontFace face : faces) {
    TTF_Font* font = FontLibrary::Open(face, pixelSize);
    ascent = std::max(ascent, TTF_FontAscent(font));
    // SDL_ttf reports descent as a negative number, hence the sign change.
    descent = std::max(descent, -TTF_FontDescent(font));
    lineSkip = std::max(lineSkip, TTF_FontLineSkip(font));
    families += (families.empty() ? "" : "+") + FontLibrary::Family(face);
  }
  const int width = std::clamp(*std::max_element(widths.begin(), widths.end()), 1, kMaxTextureSide);
  // The last line needs its full height but no skip after it: two lines with skip 19, ascent 15
  // and descent 4 make 19 + 15 + 4 = 38.
  const int height =
      std::clamp(lineSkip * static_cast<int>(lines.size() - 1) + ascent + descent, 1, kMaxTextureSide);

  // Clear texels are white too, so filtering at glyph edges does not pull in a dark fringe.
  auto texture = std::make_shared<Texture>(width, height, Color{1, 1, 1, 0});
  texture->name = "text " + families + " " + std::to_string(pixelSize);
  texture->repeat = false;
  texture->filtered = true;
  for (size_t i = 0; i < lines.size(); ++i) {
    // A line of 60 in a width of 100 has slack 40, so centred it starts at 20. Slack is zero when
    // the line is wider than the clamped texture.
    const int slack = std::max(0, width - widths[i]);
    int x = alignment == UIAlignment::Left ? 0 : alignment == UIAlignment::Right ? slack : slack / 2;
    for (const PlacedRun& run : lines[i]) {
      SDL_Surface* surface =
          TTF_RenderUTF8_Blended(run.font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
      if (!surface) {
        Log::Warning("Text \"" + run.text + "\" does not render: " + TTF_GetError());
        continue;
      }
      // Lowers a run whose font has the smaller ascent: with a line ascent of 15 and a font ascent
      // of 13 it starts 2 pixels down, and the baselines meet.
      CopyCoverage(surface, *texture, x, lineSkip * static_cast<int>(i) + ascent - TTF_FontAscent(run.font));
      SDL_FreeSurface(surface);
      x += run.width;
    }
  }
  return texture;
}

bool Blank(std::string_view text) {
  return text.find_first_not_of(" \n") == std::string_view::npos;
}

}  // namespace

TexturePtr FontTextCache::Get(std::string_view text, int pixelSize, bool bold, UIAlignment alignment) {
  if (Blank(text) || pixelSize <= 0) return nullptr;
  Cache& cache = TheCache();
  const std::string key = Key(text, pixelSize, bold, alignment);
  auto it = cache.entries.find(key);
  if (it == cache.entries.end()) {
    TexturePtr texture = Rasterise(text, pixelSize, bold, alignment);
    // Failures are not cached, so the next Get tries again.
    if (!texture) return nullptr;
    it = cache.entries.emplace(key, Entry{std::move(texture), 0}).first;
  }
  it->second.lastFrame = cache.frame;
  return it->second.texture;
}

void FontTextCache::EndFrame() {
  Cache& cache = TheCache();
  ++cache.frame;
  // An entry last used in frame 10 survives while the counter reads 70 and goes at 71. Callers
  // still holding the shared pointer keep their texture.
  std::erase_if(cache.entries, [&](const auto& e) { return cache.frame - e.second.lastFrame > kKeepFrames; });
}

size_t FontTextCache::Size() {
  return TheCache().entries.size();
}

void FontTextCache::Clear() {
  TheCache().entries.clear();
}

}  // namespace kelpa
