#pragma once
#include "content/spot_config.h"

namespace kelpa {

// The side view of a ride: in front of the face (+z), a little back along the wave and above the
// surfer's start (the surfer mirrors it in x for a wave running left).
inline const Vec3 kSideCamOffset{-6, 2.5f, 9};

// The ride screen of a ride scene, laid out for a phone held sideways and anchored to the edges of
// any window: "UI Root" with the ride buttons "BtnLeft", "BtnRight", "BtnA", "BtnB" and "BtnPause",
// the gauges "PowerGauge" (a progress bar) and "DamageGauge" (with its BoardDamage), the clock
// "TimeAndRound" ("TimeLeft", "RoundName"), the heat boards "ScoreBoardPlayer" and
// "ScoreBoardOpponent", the score attack board "ScoreBoard" ("TotalScore"), "BigScore", the
// rating banner "HeatResult", "WinLoseBG" ("WIN", "LOSE"), "BrokenBoardMessage" and the prompts
// "InstA", "InstLeft", "InstRight", "InstB", "InstATurn", "InstPower". Everything is built shown:
// the game's own code finds these by name and hides what it should at the ride's start.
// Also the side camera's marker "SideCamPos", where the spot's camera values put it (else at the
// surfer's start + kSideCamOffset).
void BuildRideHud(const SpotConfig& spot);

}  // namespace kelpa
