#pragma once
// Everything that outlives a heat: the roster of the sixteen tour surfers with their season
// standings, whom the player surfs as and meets in the current heat, the bracket of the current tour
// stop, and the progress of the open save slot with its two files ("Slot" + n and "surfers_data" + n
// under the storage folder). It decides every heat the player does not surf in and credits tour
// points and prize money.
//
// The two files of a slot are one save: SavePlayData writes both, the roster first and then the slot
// file, which carries a check of the roster's bytes ("surfersCheck"). A reader takes the newest copy
// of the slot file (the file or its .bak) whose roster copy is there, so a slot and a roster from
// different saves are never mixed: a damaged or missing file brings back the save before, both
// files of it.
//
// One copy lives for the run on an object tagged "SurfersManager". Set surfersText (the roster asset,
// see LoadRosterText) on the component before the scene wakes.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "competition/play_data.h"
#include "competition/surfers.h"
#include "frame/global.h"
#include "frame/singleton_behaviour.h"
#include "platform/core/math.h"
#include "platform/core/texture.h"

namespace kelpa {

// What one save slot's two files hold, for showing a slot without opening it.
struct SlotFiles {
  enum class State {
    None,     // neither file nor a backup of it exists: nothing was ever saved in the slot
    Good,     // both read from one save (the last, or the one before it), the player in the roster
    Damaged,  // something is there, but not a save the game can open; message says what
  };
  State state = State::None;
  PlayData playData;
  std::vector<Surfers> roster;  // in its stored order: the draw of the current tour stop
  std::string message;          // Damaged: what is wrong, naming the file
  bool fromBackup = false;      // Good, but the last save could not be used: the one before it was

  // The entry of roster for playData.surferNo; null when there is none.
  const Surfers* player() const;
};

class SurfersManager : public SingletonBehaviour<SurfersManager, "SurfersManager"> {
 public:
  static constexpr int kSurferCount = 16;    // bracket places, ranking rows
  static constexpr int kRoundCount = 4;      // round of 16 .. final
  static constexpr int kRosterColumns = 14;  // columns read from each roster line
  static constexpr int kRndIndexMax = 1999;  // draw keys are 0..kRndIndexMax

  // Tour points by the round lost in; [4] is the winner of the final.
  static constexpr std::array<int, 5> roundPoint = {4000, 5200, 6500, 8000, 10000};
  // Prize money by spot and round lost in ([spot][4]: the winner).
  static constexpr std::array<std::array<int, 5>, Global::SPOT_COUNT> award = {{
      {0, 1000, 2000, 5000, 10000},
      {0, 1000, 3000, 8000, 20000},
      {0, 1000, 3000, 8000, 20000},
      {0, 2000, 5000, 12000, 30000},
      {0, 2000, 5000, 12000, 30000},
      {0, 2000, 4000, 10000, 25000},
      {0, 2500, 4500, 11000, 28000},
  }};

  std::string surfersText;                     // the roster asset's text, set by the scene before it wakes
  std::vector<Surfers> data;                   // the roster; its order is the draw of the current tour stop
  PlayData playData;                           // the open slot's progress
  int playerIndex = 0;                         // index of the player's entry
  int opponentIndex = 1;                       // index of the current opponent
  std::array<int, kSurferCount> tournament{};  // surfer index by bracket position
  std::string storagePath;                     // <data>/storage
  TexturePtr tex;                              // the player's recoloured texture, made by the surfer set-up

  // The last LoadPlayData failure, naming the file; empty after a good load.
  std::string lastLoadError;

  // First entry with index playerIndex / opponentIndex; null when there is none.
  Surfers* playerData();
  Surfers* opponentData();

  // A new world tour for the open slot, surfed as roster entry surferNo. Nothing is written until
  // SavePlayData, after the first draw: the slot's two files are written together.
  void InitSurfer(int surferNo);
  // Season standings of the first sixteen entries back to 0.
  void InitTourPoints();
  // Draws the bracket of a new tour stop (SavePlayData writes it).
  void InitTournament();
  // Opens slot Global::saveSlotNo. False when no save of both files can be read: a damaged file is
  // kept as NAME.corrupt, lastLoadError names it, and nothing in memory changes, so the slot screen
  // can show the slot as damaged. When the last save is damaged the one before it is opened and its
  // two files are put back in place.
  bool LoadPlayData();
  // Slot slotNo as LoadPlayData would find it, leaving the game, the files and the log as they are.
  SlotFiles PeekSlot(int slotNo) const;
  // Copies the shared state into playData and writes the open slot's save (its roster, then its slot
  // file) and the preference "PaidLeft". False, logged, when the save could not be written: the save
  // before it is what the slot then opens with.
  bool SavePlayData();
  // Resolves the heat just surfed with the score board's verdict and, once the player is out, the
  // rest of the tour stop.
  void AdvanceTournament();
  void AdvanceTournament(bool playerWon);

  void setPlayer(int index);
  Surfers& GetData(int arrayIndex);
  Surfers& GetTournamentData(int arrayIndex);
  // List position of the entry with that index; data.size() when none has it.
  int FindIndex(int index) const;
  void SortByPoints();

  // One computer ride of the surfer at bracket position bracketPos, in hundredths.
  int CalcScore(int bracketPos) const;
  void AddPoints(int index, int roundNo);
  void Shuffle();
  void SetTournament();
  void SetOpponent();

  // Write or replace data from storagePath + filename ("/surfers_data0"). SaveSurfers returns false
  // when the file could not be written; LoadSurfers false (data unchanged) when it could not be read.
  bool SaveSurfers(const std::string& filename);
  bool LoadSurfers(const std::string& filename);

  static Color GetWetColor(const std::string& colorName);
  static Color GetPantsColor(const std::string& colorName);

  // The roster asset parsed into entries in file order, or nullopt with *error naming the bad line.
  static std::optional<std::vector<Surfers>> ParseRoster(const std::string& text, std::string* error);
  // Reads and checks the roster asset at path (start-up): its text, or nullopt with *error naming
  // the file and the bad line. A bad roster is a content error that stops the game.
  static std::optional<std::string> LoadRosterText(const std::string& path, std::string* error);

  // The two file names of slot n: "/Slot" + n and "/surfers_data" + n.
  static std::string SlotFileName(int slotNo);
  static std::string SurfersFileName(int slotNo);

  // The slot file's member that ties it to the roster file written with it, and its value for a
  // roster file's bytes: FNV-1a of the bytes, 64 bits, as 16 lower-case hex digits.
  static constexpr const char* kSurfersCheck = "surfersCheck";
  static std::string SurfersCheck(std::string_view rosterBytes);

 protected:
  void SetUp() override;
  void Dropped() override;

 private:
  void ReadRoster();
  bool WriteSave();
  void ResolveRound(int round, bool playerWon);
};

}  // namespace kelpa
