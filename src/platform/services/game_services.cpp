/*
 * Keeps the installed implementation in a function static and hands out a built-in fallback while
 * none is set. Sign-in listeners belong to the instance, so they don't follow when SetInstance
 * replaces it.
 */
#include "platform/services/game_services.h"

#include <cassert>
#include <utility>
#include <vector>

#include "platform/services/null_game_services.h"

namespace kelpa {
namespace {

std::unique_ptr<GameServices>& Installed() {
  static std::unique_ptr<GameServices> services;
  return services;
}

GameServices& Null() {
  static NullGameServices services;
  return services;
}

}  // namespace

GameServices& GameServices::Instance() {
  auto& installed = Installed();
  return installed ? *installed : Null();
}

void GameServices::SetInstance(std::unique_ptr<GameServices> services) {
  Installed() = std::move(services);
}

int GameServices::SubscribeSignIn(Listener succeeded, Listener failed) {
  const int handle = nextListener_++;
  listeners_[handle] = Listeners{std::move(succeeded), std::move(failed)};
  return handle;
}

void GameServices::UnsubscribeSignIn(int handle) {
  listeners_.erase(handle);
}

void GameServices::NotifySignIn(bool succeeded) {
  // A listener may unsubscribe itself or others while we walk.
  std::vector<int> handles;
  // Listeners added during the walk aren't in this snapshot and wait for the next result; removed
  // ones are skipped.
  for (const auto& [handle, l] : listeners_) handles.push_back(handle);
  for (int handle : handles) {
    auto it = listeners_.find(handle);
    if (it == listeners_.end()) continue;
    // Copied, since a listener that unsubscribes itself would destroy the function while it runs.
    const Listener l = succeeded ? it->second.succeeded : it->second.failed;
    if (l) l();
  }
}

}  // namespace kelpa
