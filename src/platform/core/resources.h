#pragma once
// Assets by path ("Materials/slow snapper"): made on first use by a registered factory, cached
// while something holds them, and released by UnloadUnusedAssets after a scene load.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace kelpa {

class Asset {
 public:
  virtual ~Asset() = default;
  std::string name;
};

using AssetFactory = std::function<std::shared_ptr<Asset>()>;

class Resources {
 public:
  static void RegisterFactory(const std::string& path, AssetFactory factory);
  static std::shared_ptr<Asset> LoadAsset(std::string_view path);
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    return std::dynamic_pointer_cast<T>(LoadAsset(path));
  }
  // Drops cached assets that nothing else holds; returns how many went.
  static int UnloadUnusedAssets();
  static size_t CachedCount();
};

}  // namespace kelpa
