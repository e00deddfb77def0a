#pragma once
// GPU copies of textures, uploaded again when the texture's version changes and freed when the
// texture is gone or unused for a while.

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/texture.h"

namespace kelpa {

class GlTextureCache {
 public:
  GlTextureCache() = default;
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // The GL name of the texture's copy; `fallback` when there is no texture.
  GLuint Get(const TexturePtr& texture, GLuint fallback, int64_t frame);
  void Sweep(int64_t oldestFrame);
  void Clear();
  size_t Size() const { return entries_.size(); }

  // Makes a texture from 8-bit RGBA rows (top row first); for the renderer's own textures.
  static GLuint Create(int width, int height, const uint8_t* rgba, bool repeat, bool filtered, bool mipmaps);

 private:
  struct Entry {
    std::weak_ptr<Texture> texture;
    GLuint id = 0;
    uint64_t version = 0;
    int width = 0, height = 0;
    int64_t lastUsed = 0;
  };
  void Upload(Entry& e, const Texture& t);

  std::unordered_map<const Texture*, Entry> entries_;
  std::vector<uint8_t> scratch_;
};

}  // namespace kelpa
