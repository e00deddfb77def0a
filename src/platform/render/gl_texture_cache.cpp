/*
 * Keeps one GL texture per live CPU texture, keyed by address. Get finds or makes the entry and
 * calls Upload when it is new or its version is out of date; Upload converts the pixels to bytes
 * and either refills the GL texture or replaces it through Create. Sweep and Clear delete the GL
 * names, so a name from Get should be fetched again each frame and not stored. All but Size need
 * the GL context current once there are textures.
 */
#include "platform/render/gl_texture_cache.h"

#include <algorithm>

namespace kelpa {
namespace {

bool PowerOfTwo(int v) {
  return v > 0 && (v & (v - 1)) == 0;
}

void SetSampling(bool repeat, bool filtered, bool mipmaps) {
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  // A mipmap filter is chosen only if the levels were generated: without them the texture would be
  // incomplete and sample as black. Magnification has no mipmap modes.
  const GLint minFilter = filtered ? (mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR) : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filtered ? GL_LINEAR : GL_NEAREST);
}

}  // namespace

GlTextureCache::~GlTextureCache() {
  Clear();
}

void GlTextureCache::Clear() {
  for (auto& [key, e] : entries_) {
    if (e.id) glDeleteTextures(1, &e.id);
  }
  entries_.clear();
}

// Leaves the new texture bound on the active unit, and the caller owns the returned name.
GLuint GlTextureCache::Create(int width, int height, const uint8_t* rgba, bool repeat, bool filtered,
                              bool mipmaps) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  SetSampling(repeat, filtered, mipmaps);
  return id;
}

void GlTextureCache::Upload(Entry& e, const Texture& t) {
  const auto& pixels = t.Pixels();
  scratch_.resize(pixels.size() * 4);
  for (size_t i = 0; i < pixels.size(); ++i) {
    const Color& c = pixels[i];
    // Adding 0.5 before the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. The clamp keeps
    // out-of-range colours from overflowing the byte.
    scratch_[i * 4 + 0] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
    scratch_[i * 4 + 1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
    scratch_[i * 4 + 2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
    scratch_[i * 4 + 3] = static_cast<uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255.0f + 0.5f);
  }
  // Mipmaps for repeating power-of-two textures (scrolled and tiled ones seen at a distance).
  const bool mipmaps = t.filtered && PowerOfTwo(t.width()) && PowerOfTwo(t.height());
  // Storage of the same size is refilled in place and keeps its GL name; a new size gets a new
  // texture and a new name.
  if (e.id && e.width == t.width() && e.height == t.height()) {
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width(), t.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                    scratch_.data());
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    SetSampling(t.repeat, t.filtered, mipmaps);
  } else {
    if (e.id) glDeleteTextures(1, &e.id);
    e.id = Create(t.width(), t.height(), scratch_.data(), t.repeat, t.filtered, mipmaps);
    e.width = t.width();
    e.height = t.height();
  }
  e.version = t.version();
}

GLuint GlTextureCache::Get(const TexturePtr& texture, GLuint fallback, int64_t frame) {
  if (!texture) return fallback;
  auto [it, fresh] = entries_.try_emplace(texture.get());
  Entry& e = it->second;
  // The key is a bare address, which a new texture can reuse after the old one is destroyed. The
  // weak pointer tells them apart, and the stale copy is dropped even if the versions happen to
  // match.
  if (!fresh && e.texture.lock() != texture) {
    if (e.id) glDeleteTextures(1, &e.id);
    e = Entry{};
    fresh = true;
  }
  if (fresh) e.texture = texture;
  if (fresh || e.version != texture->version()) Upload(e, *texture);
  e.lastUsed = frame;
  return e.id;
}

void GlTextureCache::Sweep(int64_t oldestFrame) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // An entry last used in oldestFrame itself stays: with 100, one last used in frame 99 goes and
    // one from frame 100 is kept.
    if (it->second.texture.expired() || it->second.lastUsed < oldestFrame) {
      if (it->second.id) glDeleteTextures(1, &it->second.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace kelpa
