#include "competition/surfers_manager.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

#include "competition/score_manager.h"
#include "frame/stored_keys.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/file_io.h"
#include "platform/storage/json_io.h"

namespace kelpa {
namespace {

constexpr int kTopRideScore = 1000;    // a perfect ride; computer rides stop there
constexpr int kRideSpreadBelow = 100;  // a computer ride goes this far below its average
constexpr int kRideSpreadTop = 1050;   // ... and up to (not including) this, less the average

// Checked member by member, so a file of the right shape but the wrong content ({} or a damage of
// -100) counts as damaged like a torn one, and its good .bak is used rather than pushed out.
bool IsSlotObject(const nlohmann::ordered_json& v, std::string* why) {
  *why = PlayData::Problem(v);
  return why->empty();
}

bool IsRosterArray(const nlohmann::ordered_json& v, std::string* why) {
  if (!v.is_array()) {
    *why = "not an array";
    return false;
  }
  std::vector<bool> seen;
  for (size_t i = 0; i < v.size(); ++i) {
    *why = Surfers::Problem(v[i]);
    if (!why->empty()) {
      *why = "entry " + std::to_string(i) + ": " + *why;
      return false;
    }
    // An index names one surfer: two entries with one index would share a bracket place.
    const size_t index = static_cast<size_t>(Surfers::FromJson(v[i]).index);
    if (index >= seen.size()) seen.resize(index + 1);
    if (seen[index]) {
      *why = "entry " + std::to_string(i) + ": index " + std::to_string(index) + " is used twice";
      return false;
    }
    seen[index] = true;
  }
  return true;
}

// A slot's roster must fill the bracket its draw is rebuilt from.
bool IsSlotRosterArray(const nlohmann::ordered_json& v, std::string* why) {
  if (!IsRosterArray(v, why)) return false;
  if (v.size() < static_cast<size_t>(SurfersManager::kSurferCount)) {
    *why = std::to_string(v.size()) + " entries, " + std::to_string(SurfersManager::kSurferCount) + " needed";
    return false;
  }
  return true;
}

std::vector<Surfers> RosterOf(const nlohmann::ordered_json& array) {
  std::vector<Surfers> data;
  data.reserve(array.size());
  for (const auto& e : array) data.push_back(Surfers::FromJson(e));
  return data;
}

// why: what the validator found wrong with the last copy it saw.
std::string ReadProblem(const JsonReadResult& read, const std::string& path, const std::string& why) {
  if (read.status == ReadStatus::Missing) return path + " is missing";
  return why.empty() ? read.message : read.message + " (" + why + ")";
}

// One copy of a save file (the file itself or its .bak): its bytes, and what they hold when they
// are a record of the kind the file must hold.
struct SaveCopy {
  bool exists = false;
  std::optional<std::string> bytes;
  std::optional<nlohmann::ordered_json> value;
  std::string why;  // what is wrong with bytes that hold no such record
};

struct SaveCopies {
  std::string path;
  SaveCopy copy[2];  // 0 the file, 1 its backup

  bool AnyExists() const { return copy[0].exists || copy[1].exists; }
  bool AnyGood() const { return copy[0].value || copy[1].value; }

  // Why no copy can be used, naming the files.
  std::string Problem() const {
    const std::string bak = path + ".bak";
    if (!copy[0].exists && !copy[1].exists) return path + " is missing";
    if (!copy[1].exists) return path + " is damaged and has no backup" + Reasons();
    return (copy[0].exists ? path + " is damaged" : path + " is missing") + " and its backup " + bak +
           " is damaged too" + Reasons();
  }
  // What the checks found wrong, file by file.
  std::string Reasons() const {
    std::string why;
    for (const SaveCopy& c : copy) {
      if (!c.why.empty()) why += (why.empty() ? "" : "; ") + c.why;
    }
    return why.empty() ? "" : " (" + why + ")";
  }
};

SaveCopies ReadCopies(const std::string& path, bool (*accept)(const nlohmann::ordered_json&, std::string*)) {
  SaveCopies copies;
  copies.path = path;
  const FileCopies files = ReadFileCopies(path);
  const std::optional<std::string>* bytes[2] = {&files.current, &files.backup};
  const bool exists[2] = {files.currentExists, files.backupExists};
  for (int i = 0; i < 2; ++i) {
    SaveCopy& c = copies.copy[i];
    c.exists = exists[i];
    c.bytes = *bytes[i];
    if (!c.bytes) continue;
    std::optional<nlohmann::ordered_json> parsed = ParseJson(*c.bytes);
    if (!parsed) {
      c.why = "not valid JSON";
    } else if (accept(*parsed, &c.why)) {
      c.value = std::move(parsed);
    }
  }
  return copies;
}

// The roster copy that belongs to slot copy `slot`: the one whose bytes it names, or, for a slot
// file written before slots named their roster, the newest good one.
int PairedRoster(const SaveCopy& slot, const SaveCopies& roster) {
  const auto it = slot.value->find(SurfersManager::kSurfersCheck);
  const bool named = it != slot.value->end() && it->is_string();
  for (int r = 0; r < 2; ++r) {
    const SaveCopy& copy = roster.copy[r];
    if (!copy.value) continue;
    if (!named || SurfersManager::SurfersCheck(*copy.bytes) == it->get<std::string>()) return r;
  }
  return -1;
}

// What slot slotNo's save holds. With `restore` (opening the slot) files that cannot be read are
// moved aside and, when the save before is used, both its files are put back in place; without it
// (a look at the slot) nothing is touched or logged.
SlotFiles ReadSlotFiles(const std::string& storagePath, int slotNo, bool restore) {
  const SaveCopies slot = ReadCopies(storagePath + SurfersManager::SlotFileName(slotNo), IsSlotObject);
  const SaveCopies roster =
      ReadCopies(storagePath + SurfersManager::SurfersFileName(slotNo), IsSlotRosterArray);
  SlotFiles files;
  // Both files are looked at before anything is decided, so a slot with only one of them counts as
  // damaged, not as never saved.
  if (!slot.AnyExists() && !roster.AnyExists()) return files;
  files.state = SlotFiles::State::Damaged;

  if (restore) {
    for (const SaveCopies* f : {&slot, &roster}) {
      const SaveCopy& current = f->copy[0];
      if (current.exists && !current.value) {
        MoveFileAside(f->path, current.bytes ? "is damaged (" + current.why + ")" : "could not be read");
      }
    }
  }

  int s = -1, r = -1;
  for (int i = 0; i < 2 && r < 0; ++i) {
    if (!slot.copy[i].value) continue;
    s = i;
    r = PairedRoster(slot.copy[i], roster);
  }
  if (r < 0) {
    if (!slot.AnyGood()) {
      files.message = slot.Problem();
    } else if (!roster.AnyGood()) {
      files.message = roster.Problem();
    } else {
      files.message = slot.path + " and " + roster.path +
                      " are not from the same save, and no earlier save of both is left";
    }
    return files;
  }

  files.playData = PlayData::FromJson(*slot.copy[s].value);
  files.roster = RosterOf(*roster.copy[r].value);
  if (!files.player()) {
    files.message = slot.path + " names surfer " + std::to_string(files.playData.surferNo) +
                    ", who is not in " + roster.path;
    files.roster.clear();
    return files;
  }
  files.state = SlotFiles::State::Good;
  files.fromBackup = s == 1 || r == 1;
  if (restore) {
    const std::pair<const SaveCopies*, int> chosen[] = {{&slot, s}, {&roster, r}};
    for (const auto& [f, which] : chosen) {
      if (which == 1) RestoreFromBackup(f->path, *f->copy[1].bytes, "is not part of the save restored");
    }
  }
  return files;
}

}  // namespace

void SurfersManager::Dropped() {
  Log::Info("surfersmanger destroy");
}

void SurfersManager::SetUp() {
  Log::Info("surfersmanager do not destroy");
  playerIndex = 0;
  opponentIndex = 1;
  storagePath = DataFolder::StoragePath();
  Log::Info("storagepath=" + storagePath);
  ReadRoster();
  tournament.fill(0);
  tex.reset();
}

void SurfersManager::ReadRoster() {
  std::string error;
  std::optional<std::vector<Surfers>> roster = ParseRoster(surfersText, &error);
  if (!roster) {
    // The app checks the asset at start-up (LoadRosterText); this is a scene set up without it.
    Log::Error("SurfersManager: the roster text " + error);
    data.clear();
    return;
  }
  data = std::move(*roster);
  for (Surfers& s : data) {
    s.rndIndex = Random::Range(0, kRndIndexMax);
    Log::Info(s.nameText() + " id=" + std::to_string(s.index) + " " + std::to_string(s.avgScore) + " " +
              std::to_string(s.body));
  }
}

Surfers* SurfersManager::playerData() {
  const int pos = FindIndex(playerIndex);
  return pos < static_cast<int>(data.size()) ? &data[pos] : nullptr;
}

Surfers* SurfersManager::opponentData() {
  const int pos = FindIndex(opponentIndex);
  return pos < static_cast<int>(data.size()) ? &data[pos] : nullptr;
}

std::string SurfersManager::SlotFileName(int slotNo) {
  return "/Slot" + std::to_string(slotNo);
}

std::string SurfersManager::SurfersFileName(int slotNo) {
  return "/surfers_data" + std::to_string(slotNo);
}

void SurfersManager::InitSurfer(int surferNo) {
  playData = PlayData{};
  playData.surferNo = surferNo;
  playData.freeLeft = 2;
  Global::paidLeft = Stored::PaidLeft.Get();
  Global::freeLeft = playData.freeLeft;
  Global::boardLeft = Global::freeLeft + Global::paidLeft;
  Global::boardDamage = 0;
  Global::spotNo = 0;
  Global::years = 0;
  Global::roundNo = 0;
  setPlayer(surferNo);
}

void SurfersManager::InitTourPoints() {
  const size_t n = std::min(data.size(), static_cast<size_t>(kSurferCount));
  for (size_t i = 0; i < n; ++i) {
    data[i].points = 0;
    data[i].earnings = 0;
  }
}

void SurfersManager::InitTournament() {
  Shuffle();
  SetTournament();
  Global::brokeLastTime = false;
}

bool SurfersManager::LoadPlayData() {
  SlotFiles files = ReadSlotFiles(storagePath, Global::saveSlotNo, true);
  if (files.state != SlotFiles::State::Good) {
    lastLoadError = files.state == SlotFiles::State::None
                        ? storagePath + SlotFileName(Global::saveSlotNo) + " is missing"
                        : std::move(files.message);
    Log::Error("Save slot " + std::to_string(Global::saveSlotNo + 1) + " cannot be opened: " + lastLoadError);
    return false;
  }

  playData = files.playData;
  Global::paidLeft = Stored::PaidLeft.Get();
  Global::freeLeft = playData.freeLeft;
  Global::boardLeft = Global::freeLeft + Global::paidLeft;
  Global::boardDamage = static_cast<float>(playData.damage) * 0.01f;
  Global::spotNo = playData.spot;
  Global::years = playData.year;
  Global::roundNo = playData.round;
  setPlayer(playData.surferNo);
  data = std::move(files.roster);
  SetTournament();
  lastLoadError.clear();
  return true;
}

SlotFiles SurfersManager::PeekSlot(int slotNo) const {
  return ReadSlotFiles(storagePath, slotNo, false);
}

const Surfers* SlotFiles::player() const {
  const auto it = std::find_if(roster.begin(), roster.end(),
                               [this](const Surfers& s) { return s.index == playData.surferNo; });
  return it == roster.end() ? nullptr : &*it;
}

bool SurfersManager::SavePlayData() {
  playData.damage = static_cast<int>(std::floor(Global::boardDamage * 100.0f));
  playData.surferNo = playerIndex;
  playData.freeLeft = Global::freeLeft;
  playData.spot = Global::spotNo;
  playData.year = Global::years;
  playData.round = Global::roundNo;
  const bool saved = WriteSave();
  if (!saved) Log::Error("Save slot " + std::to_string(Global::saveSlotNo + 1) + " could not be saved");
  Stored::PaidLeft.Set(Global::paidLeft);
  Stored::Commit();
  return saved;
}

bool SurfersManager::WriteSave() {
  // The roster first, then the slot file naming it: a save cut short between the two leaves the
  // slot file of the save before, which names that save's roster, now the roster's backup.
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (const Surfers& s : data) array.push_back(s.ToJson());
  const std::string rosterBytes = DumpCompact(array);
  if (!WriteFileAtomic(storagePath + SurfersFileName(Global::saveSlotNo), rosterBytes)) return false;
  nlohmann::ordered_json slot = playData.ToJson();
  slot[kSurfersCheck] = SurfersCheck(rosterBytes);
  return WriteJsonFile(storagePath + SlotFileName(Global::saveSlotNo), slot);
}

std::string SurfersManager::SurfersCheck(std::string_view rosterBytes) {
  uint64_t hash = 0xcbf29ce484222325ull;  // FNV-1a's offset basis and prime
  for (const char c : rosterBytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text(16, '0');
  for (int i = 15; i >= 0; --i, hash >>= 4) text[static_cast<size_t>(i)] = kHex[hash & 0xf];
  return text;
}

void SurfersManager::AdvanceTournament() {
  ScoreManager* score = ScoreManager::Instance();
  AdvanceTournament(score != nullptr && score->GetPlayerWin());
}

void SurfersManager::AdvanceTournament(bool playerWon) {
  int r = Global::roundNo;
  if (r < 0 || r >= kRoundCount) {
    Log::Error("AdvanceTournament: no heat to resolve in round " + std::to_string(r));
    return;
  }
  while (true) {
    ResolveRound(r, playerWon);
    if (playerWon) SetOpponent();
    ++r;
    if (r < kRoundCount && !playerWon) continue;  // the player is out: decide the rest of the stop now
    break;
  }
  if (r == kRoundCount) AddPoints(tournament[0], kRoundCount);
  if (playerWon) Global::roundNo = r;
}

void SurfersManager::ResolveRound(int round, bool playerWon) {
  const int heats = (kSurferCount / 2) >> round;
  for (int j = 0; j < heats; ++j) {
    const int a = tournament[2 * j];
    const int b = tournament[2 * j + 1];
    int winner, loser;
    if (a == playerIndex || b == playerIndex) {
      const int other = a == playerIndex ? b : a;
      winner = playerWon ? playerIndex : other;
      loser = playerWon ? other : playerIndex;
    } else {
      const int totalA = CalcScore(2 * j) + CalcScore(2 * j);
      const int totalB = CalcScore(2 * j + 1) + CalcScore(2 * j + 1);
      const bool aWins = totalA > totalB;  // a tie goes to the odd position
      winner = aWins ? a : b;
      loser = aWins ? b : a;
    }
    AddPoints(loser, round);
    tournament[j] = winner;
  }
}

int SurfersManager::CalcScore(int bracketPos) const {
  const int pos = FindIndex(tournament[bracketPos]);
  const int a = pos < static_cast<int>(data.size()) ? data[pos].avgScore : 0;
  const int ride = a + Random::RangeExclusive(-kRideSpreadBelow, kRideSpreadTop - a);
  return std::min(ride, kTopRideScore);
}

void SurfersManager::AddPoints(int index, int roundNo) {
  const int pos = FindIndex(index);
  if (pos >= static_cast<int>(data.size())) {
    Log::Error("AddPoints: no surfer with index " + std::to_string(index));
    return;
  }
  data[pos].points += roundPoint[roundNo];
  data[pos].earnings += award[Global::spotNo][roundNo];
}

void SurfersManager::setPlayer(int index) {
  playerIndex = index;
}

Surfers& SurfersManager::GetData(int arrayIndex) {
  assert(arrayIndex >= 0 && arrayIndex < static_cast<int>(data.size()));
  return data[arrayIndex];
}

Surfers& SurfersManager::GetTournamentData(int arrayIndex) {
  return GetData(FindIndex(tournament[arrayIndex]));
}

int SurfersManager::FindIndex(int index) const {
  const auto it =
      std::find_if(data.begin(), data.end(), [index](const Surfers& s) { return s.index == index; });
  return static_cast<int>(it - data.begin());
}

void SurfersManager::SortByPoints() {
  std::stable_sort(data.begin(), data.end(),
                   [](const Surfers& l, const Surfers& r) { return l.points > r.points; });
}

void SurfersManager::Shuffle() {
  for (Surfers& s : data) s.rndIndex = Random::Range(0, kRndIndexMax);
  std::stable_sort(data.begin(), data.end(),
                   [](const Surfers& l, const Surfers& r) { return l.rndIndex > r.rndIndex; });
}

void SurfersManager::SetTournament() {
  if (data.size() < static_cast<size_t>(kSurferCount)) {
    Log::Error("SetTournament: the roster holds " + std::to_string(data.size()) + " surfers, " +
               std::to_string(kSurferCount) + " needed");
    return;
  }
  for (int i = 0; i < kSurferCount; ++i) tournament[i] = data[i].index;
  SetOpponent();
}

void SurfersManager::SetOpponent() {
  for (int p = 0; p < kSurferCount; ++p) {
    Log::Info("tournament[" + std::to_string(p) + "]=" + std::to_string(tournament[p]) +
              " playerIndex=" + std::to_string(playerIndex));
    if (tournament[p] != playerIndex) continue;
    Log::Info("player pos=" + std::to_string(p));
    opponentIndex = p % 2 == 1 ? tournament[p - 1] : tournament[p + 1];
    return;
  }
  Log::Error("SetOpponent: the player (index " + std::to_string(playerIndex) + ") is not in the bracket");
}

bool SurfersManager::SaveSurfers(const std::string& filename) {
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (const Surfers& s : data) array.push_back(s.ToJson());
  return WriteJsonFile(storagePath + filename, array);
}

bool SurfersManager::LoadSurfers(const std::string& filename) {
  const std::string path = storagePath + filename;
  std::string why;
  const JsonReadResult read = ReadJsonFile(path, [&](const auto& v) { return IsRosterArray(v, &why); });
  if (read.status != ReadStatus::Ok) {
    Log::Error("LoadSurfers: " + ReadProblem(read, path, why));
    return false;
  }
  data = RosterOf(read.value);
  return true;
}

Color SurfersManager::GetWetColor(const std::string& colorName) {
  if (colorName == "Gray") return {0.4f, 0.4f, 0.4f, 1};
  if (colorName == "Yellow") return {0.6f, 0.6f, 0, 1};
  if (colorName == "Green") return {0, 0.6f, 0, 1};
  if (colorName == "Blue") return {0, 0, 0.6f, 1};
  if (colorName == "Azuki") return {0.4f, 0, 0.1f, 1};
  return {0, 0, 0, 1};
}

Color SurfersManager::GetPantsColor(const std::string& colorName) {
  if (colorName == "Blue") return {0, 0, 0.3f, 1};
  if (colorName == "Green") return {0, 0.5f, 0, 1};
  if (colorName == "Black") return {0, 0, 0, 1};
  if (colorName == "White") return {0.7f, 0.7f, 0.7f, 1};
  if (colorName == "Red") return {0.6f, 0, 0, 1};
  if (colorName == "Yellow") return {0.6f, 0.6f, 0, 1};
  return {0.3f, 0.4f, 0.7f, 1};
}

}  // namespace kelpa
