#pragma once

namespace kelpa {

class GameContent;
class GameObject;

// The ride scene's objects that drive the ride without being seen: "InputRecorder" then
// "InputManager" (bound to the ride buttons, so call this after BuildRideHud; the recorder is made
// first because objects step in creation order and it must step before the manager), and one copy
// each of the long-lived managers "Timer", "ScoreManager", "SurfersManager", "SoundManager" and
// "VideoManager", each tagged with its class name. The first ride of a run keeps its copies; the
// copies of every later load remove themselves.
void BuildRideManagers(GameContent& content);

// A menu screen's copies of the long-lived managers it may call: "SurfersManager" (slots, roster),
// "SoundManager" and "VideoManager". The heat's "Timer" and "ScoreManager" come with the rides.
void BuildMenuManagers(GameContent& content);

// The long-lived managers alone, outside any scene (call inside Engine::Build): the menu's, and
// with `heat` the ride's "Timer" and "ScoreManager" too. For a ride played again from its start,
// so the managers it found already there set themselves up (and draw their random numbers) before.
void BuildLongLivedManagers(GameContent& content, bool heat);

// The scene's copy of the sound player, with the game's clips when it is the first of the run.
GameObject* AddSoundManager(GameContent& content);

}  // namespace kelpa
