#pragma once
// Every key the game keeps in the preference store, each named once with its type and the value
// read when it was never written. Readers and writers go through these, never a bare key string;
// Commit() writes the store (the writers that must commit at once call it themselves).

#include <span>
#include <string>
#include <vector>

namespace kelpa {

struct StoredInt {
  const char* key;
  int absent;  // read when the key was never written
  int Get() const;
  int Get(int absentNow) const;  // for a key whose default is a value of the moment
  void Set(int value) const;
};

struct StoredFloat {
  const char* key;
  float absent;
  float Get() const;
  void Set(float value) const;
};

struct StoredString {
  const char* key;
  const char* absent;
  std::string Get() const;
  void Set(const std::string& value) const;
};

// An empty array when absent.
struct StoredStrings {
  const char* key;
  std::vector<std::string> Get() const;
  void Set(std::span<const std::string> values) const;
};

// `absentLength` copies of `absentValue` when absent.
struct StoredInts {
  std::string key;
  int absentValue;
  int absentLength;
  std::vector<int> Get() const;
  void Set(std::span<const int> values) const;
};

namespace Stored {

inline constexpr StoredInt SavedSlots{"SavedSlots", 0};        // bit n: save slot n holds a tour
inline constexpr StoredStrings SlotNames{"SlotNames"};         // caption of each of the four slots
inline constexpr StoredInt PaidLeft{"PaidLeft", 0};            // reserve boards, shared by all slots
inline constexpr StoredInt FreeBoardUsed{"FreeBoardUsed", 0};  // advert boards since the world map
inline constexpr StoredFloat Music{"Music", 1};                // music volume 0..1
inline constexpr StoredFloat SE{"SE", 1};                      // effect volume 0..1
inline constexpr StoredInt LowLevel{"LowLevel", 0};            // low graphics; absent: Global::lowLevel
inline constexpr StoredInt ShowPractice{"ShowPractice", 1};    // instruction prompts shown
inline constexpr StoredInt AreaEnabled{"AreaEnabled", 1};      // bit n: spot n open outside the tour
inline constexpr StoredInt WorldChamp{"WorldChamp", 0};        // world titles won
inline constexpr StoredInt NotRookie{"NotRookie", 0};          // a whole tour year completed
inline constexpr StoredInt TeahupooWon{"TeahupooWon", 0};      // the Teahupoo event won
inline constexpr StoredInt Launched{"Launched", 0};            // the first-launch notice was shown
inline constexpr StoredInt RateThisApp{"RateThisApp", 0};      // the rating prompt was answered
// The name the game services sign in with; empty: the system user's.
inline constexpr StoredString ProfileName{"ProfileName", ""};

// The local five best score-attack totals of a spot, highest first: "hiscores" + spot number.
StoredInts Hiscores(int spotNo);
inline constexpr int kHiscoreCount = 5;

// Writes the store; false (with an error in the log) when it cannot be written.
bool Commit();

}  // namespace Stored

}  // namespace kelpa
