// A save slot's two files (the input is Slot0, a NUL byte, then surfers_data0): looked at and opened
// as the slot screen does, and when one opens, a whole tour stop decided on it and saved, which must
// open again.

#include <memory>

#include "competition/surfers_manager.h"
#include "frame/global.h"
#include "fuzz_common.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/prefs.h"

using namespace kelpa;

namespace {

SurfersManager* Manager() {
  static SurfersManager* manager = [] {
    DataFolder::Set(fuzz::ScratchFolder());
    static Engine engine;
    std::string error;
    const auto text =
        SurfersManager::LoadRosterText(std::string(KELPA_SOURCE_DIR) + "/data/surfers.csv", &error);
    if (!text) fuzz::Broken(error);
    GameObject* obj = GameObject::Create("SurfersManager");
    obj->tag = SurfersManager::kClassName;
    obj->SetActive(false);
    auto* m = obj->AddComponent<SurfersManager>();
    m->surfersText = *text;
    obj->SetActive(true);
    return m;
  }();
  return manager;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SurfersManager* manager = Manager();
  const std::string_view input = fuzz::AsText(data, size);
  const size_t split = std::min(input.find('\0'), input.size());
  const std::string slot = manager->storagePath + SurfersManager::SlotFileName(0);
  const std::string roster = manager->storagePath + SurfersManager::SurfersFileName(0);
  fuzz::RemoveWithCopies(slot);
  fuzz::RemoveWithCopies(roster);
  fuzz::WriteFile(slot, input.substr(0, split));
  fuzz::WriteFile(roster, split < input.size() ? input.substr(split + 1) : std::string_view());
  Random::Seed(size);
  Global::saveSlotNo = 0;

  const SlotFiles peek = manager->PeekSlot(0);
  const bool opened = manager->LoadPlayData();
  if (opened != (peek.state == SlotFiles::State::Good)) fuzz::Broken("a look and an open disagree");
  if (!opened) return 0;
  if (manager->playerData() == nullptr) fuzz::Broken("an opened slot without its player");
  manager->AdvanceTournament(false);  // the player out: the rest of the stop is decided and credited
  Global::roundNo = 0;
  manager->InitTournament();
  manager->SavePlayData();
  if (!manager->LoadPlayData()) fuzz::Broken("a saved slot does not open: " + manager->lastLoadError);
  return 0;
}
