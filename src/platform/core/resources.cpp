/*
 * Keeps factories and made assets in two maps keyed by path. LoadAsset tries the cache first, so
 * callers of one path share one object until UnloadUnusedAssets drops it. Registering a path again
 * replaces its factory but not an asset already cached.
 */
#include "platform/core/resources.h"

namespace kelpa {
namespace {
struct Store {
  std::map<std::string, AssetFactory, std::less<>> factories;
  std::map<std::string, std::shared_ptr<Asset>, std::less<>> cache;
};
Store& S() {
  static Store s;
  return s;
}
}  // namespace

void Resources::RegisterFactory(const std::string& path, AssetFactory factory) {
  S().factories[path] = std::move(factory);
}

std::shared_ptr<Asset> Resources::LoadAsset(std::string_view path) {
  Store& s = S();
  if (auto it = s.cache.find(path); it != s.cache.end()) return it->second;
  auto f = s.factories.find(path);
  if (f == s.factories.end()) return nullptr;
  std::shared_ptr<Asset> a = f->second();
  // A null result is not cached, so the next load asks the factory again.
  if (a) {
    a->name = std::string(path);
    s.cache[std::string(path)] = a;
  }
  return a;
}

int Resources::UnloadUnusedAssets() {
  int n = 0;
  auto& c = S().cache;
  for (auto it = c.begin(); it != c.end();) {
    // A count of 1 is the cache's own reference.
    if (it->second.use_count() == 1) {
      it = c.erase(it);
      ++n;
    } else {
      ++it;
    }
  }
  return n;
}

size_t Resources::CachedCount() {
  return S().cache.size();
}

}  // namespace kelpa
