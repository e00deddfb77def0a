#pragma once
// Shared state of one run: the mode, spot, round and season, the open save slot, the board stock,
// settings and flags the menus set and the ride scenes read, and the fixed name tables. Static
// fields only; they keep their values across scene changes and are read and written directly.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace kelpa {

class Global {
 public:
  Global() = delete;

  static constexpr int HEAT_TIME = 30;  // heat length in minutes of the heat clock

  static constexpr int GAMEMODE_TOUR = 0;
  static constexpr int GAMEMODE_SCORE = 1;
  static constexpr int GAMEMODE_FREE = 2;
  static constexpr int GAMEMODE_REC = 3;  // free surf filmed as a video

  static constexpr int SPOT_SNAPPER = 0;
  static constexpr int SPOT_TEAHUPOO = 1;
  static constexpr int SPOT_JBAY = 2;
  static constexpr int SPOT_TRESTLES = 3;
  static constexpr int SPOT_PIPELINE = 4;
  static constexpr int SPOT_BRAZIL = 5;
  static constexpr int SPOT_PORTUGAL = 6;

  static constexpr int FALSE = 0;  // integer flag values
  static constexpr int TRUE = 1;

  static constexpr int SPOT_COUNT = 7;

  static int GameMode;           // one of GAMEMODE_*
  static int roundNo;            // 0 round of 16 .. 3 final; index into roundName
  static int spotNo;             // one of SPOT_*; index into areaInfo, tournaments, scenes
  static float boardDamage;      // 0 new .. 1 broken
  static int boardLeft;          // always freeLeft + paidLeft once either is loaded or shown
  static int freeLeft;           // the open slot's own boards
  static int paidLeft;           // boards shared by all slots (stored preference "PaidLeft")
  static bool brokeLastTime;     // the last damaging wipe-out took the full formula
  static float powerMax;         // power gauge ceiling, 0.3 .. 1
  static bool firstCall;         // no ride scene has started yet in this heat or mode
  static int years;              // completed seasons of the open slot
  static int saveSlotNo;         // 0 .. 3
  static int lowLevel;           // 1 with the low graphics level
  static bool cheatUnlock;       // every spot open in the spot selection
  static bool cheatMirror;       // mirror toggle offered before the world title
  static bool cheatNoGameOver;   // an empty board stock gets one board instead of game over
  static int practice;           // practice rides left before a heat
  static int showPractice;       // instruction prompts on (1) or off (0)
  static int freerideRepeatNum;  // waves ridden since the spot selection was last shown
  static bool mirror;            // every wave breaks towards the other side
  static std::string lastScene;  // scene shown before the last fader scene change; empty = none

  static const std::array<std::string, 5> roundName;  // by roundNo; [4] titles score attack
  static const std::array<std::string, SPOT_COUNT> areaInfo;
  static const std::array<std::string, SPOT_COUNT> tournaments;  // stored with their quotes
  static const std::array<std::string, SPOT_COUNT> scenes;       // ride scene of each spot
  static const std::array<int, SPOT_COUNT> stageNo;              // spot of each tour stop, in order

  // A field by the name the dump and the scripts' `expect global` know it by.
  struct Field {
    std::string_view name;
    std::variant<int*, float*, bool*, std::string*> value;
  };
  // Every field above, in the order the dump lists them.
  static std::span<const Field> Fields();

  // 1-based tour stop of spotNo (its position in stageNo plus one); 0 for an unknown spot.
  static int GetTourNumber();

  // Restores every initial value. Tests only: the game never resets Global as a whole.
  static void ResetForTests();
};

}  // namespace kelpa
