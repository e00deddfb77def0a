/*
 * Turns the running game into JSON, one section for each part of it. A section finds its object by
 * type at the moment of the call and copies the members it shows into a fresh value, so nothing is
 * kept between dumps. Where there is no such object the section is null, which keeps its key in
 * the full dump. The JSON type is the ordered one: keys come out in the order they are assigned
 * here, so moving a line moves a key in the output.
 */
#include "app/dump_sections.h"

#include "app/global_fields.h"
#include "app/object_path.h"
#include "competition/score_manager.h"
#include "competition/surfers_manager.h"
#include "competition/timer.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/ui_label.h"
#include "surfer/player_physic.h"
#include "wave/wave_move.h"
#include "wave/wave_point.h"
#include "wave/wave_sets.h"

namespace kelpa {

DumpSections::Json DumpSections::Scene() {
  Engine* e = Engine::Current();
  return e ? Json(e->ActiveSceneName()) : Json(nullptr);
}

DumpSections::Json DumpSections::Frame() {
  // Qualified, because inside this class the plain name Time means the member function below.
  return kelpa::Time::frameCount();
}

DumpSections::Json DumpSections::Time() {
  return kelpa::Time::timeAsDouble();
}

DumpSections::Json DumpSections::Global() {
  Json out = Json::object();
  // read() gives the value as it stands now, not as it was when the list of fields was built.
  for (const GlobalFields::Field& f : GlobalFields::All()) out[std::string(f.name)] = f.read();
  return out;
}

// The ride's objects arrive with their own subsystems; until then there is nothing to show.
// The managers are looked up without Instance(), which would log an error line where none exists.
DumpSections::Json DumpSections::Timer() {
  const kelpa::Timer* t = GameObject::FindObjectOfType<kelpa::Timer>();
  if (!t) return nullptr;
  Json j = Json::object();
  j["timeLeft"] = t->timeLeft();
  j["min"] = t->min;
  j["sec"] = t->sec;
  j["timerStarted"] = t->timerStarted;
  j["timeIsUp"] = t->timeIsUp;
  return j;
}

DumpSections::Json DumpSections::Score() {
  const ScoreManager* s = GameObject::FindObjectOfType<ScoreManager>();
  if (!s) return nullptr;
  Json j = Json::object();
  j["playerScoreTotal"] = s->playerScoreTotal;
  j["playerScore1st"] = s->playerScore1st;
  j["playerScore2nd"] = s->playerScore2nd;
  j["opponentScoreTotal"] = s->opponentScoreTotal;
  j["opponentScore1st"] = s->opponentScore1st;
  j["opponentScore2nd"] = s->opponentScore2nd;
  j["nextOpponentScoreTime"] = s->nextOpponentScoreTime;
  j["playerWin"] = s->playerWin;
  j["playerScoreDelay"] = s->playerScoreDelay;
  j["hiscores"] = Json(s->hiscores);
  return j;
}

DumpSections::Json DumpSections::Roster() {
  const SurfersManager* m = GameObject::FindObjectOfType<SurfersManager>();
  if (!m) return nullptr;
  Json j = Json::object();
  j["playerIndex"] = m->playerIndex;
  j["opponentIndex"] = m->opponentIndex;
  j["tournament"] = Json(m->tournament);
  j["playData"] = m->playData.ToJson();
  return j;
}
DumpSections::Json DumpSections::Wave() {
  WavePoint* wp = GameObject::FindObjectOfType<WavePoint>();
  if (!wp) return nullptr;
  Json w = Json::object();
  w["spotNo"] = wp->spotNo;
  w["quantity"] = wp->quantity;
  w["directionLeft"] = wp->directionLeft;
  // Stays null for a wave of a class other than the three tried below, so the key is there for
  // each wave.
  Json variant = nullptr;
  if (auto* p = dynamic_cast<WavePeniche*>(wp)) variant = p->waveObjectNo;
  if (auto* t = dynamic_cast<WaveTijuca*>(wp)) variant = t->waveObjectNo;
  if (auto* t = dynamic_cast<WaveTeahupooNew*>(wp)) variant = t->waveObjectNo;
  w["waveObjectNo"] = variant;
  Json joints = Json::array();
  for (const WaveJoint& j : wp->waveJointArray) joints.push_back(j.totalValue);
  w["joints"] = std::move(joints);
  // Peek: asking past deadLine would start the far end breaking, and a dump must not change the ride.
  Json states = Json::array();
  // One entry for each entry of the list, with 0 for a null one, so an index in states is also the
  // index in waveMoveList.
  for (WaveMove* m : wp->waveMoveList) {
    states.push_back(m ? wp->PeekWaveState(m->transform().Position().x) : 0);
  }
  w["states"] = std::move(states);
  return w;
}
DumpSections::Json DumpSections::Surfer() {
  const PlayerPhysic* pp = GameObject::FindObjectOfType<PlayerPhysic>();
  if (!pp) return nullptr;
  auto vec = [](const Vec3& v) { return Json::array({v.x, v.y, v.z}); };
  Json j = Json::object();
  j["surferState"] = pp->surferState;
  j["stallState"] = pp->stallState;
  j["airState"] = pp->airState;
  j["surferPos"] = vec(pp->surferPos);
  j["surferVel"] = vec(pp->surferVel);
  j["waveState"] = pp->waveState;
  j["myScore"] = pp->myScore;
  j["variety"] = pp->variety;
  j["airTimes"] = pp->airTimes;
  j["tube"] = pp->tube;
  j["tubeTime"] = pp->tubeTime;
  j["landing"] = pp->landing;
  j["pullout"] = pp->pullout;
  j["wipeout"] = pp->wipeout;
  j["takeoff"] = pp->takeoff;
  return j;
}

DumpSections::Json DumpSections::Texts() {
  Json out = Json::object();
  // Unlike the sections that look for one object, this one is an empty object, not null, when
  // there is no engine.
  Engine* e = Engine::Current();
  if (!e) return out;
  for (GameObject* o : e->Objects()) {
    if (o->IsDestroyed() || !o->ActiveInHierarchy()) continue;
    for (const auto& c : o->Components()) {
      auto* label = dynamic_cast<const UILabel*>(c.get());
      // A disabled label is passed over without ending the search, so an enabled one after it on
      // the same object still counts. The break below then takes one label per object.
      if (!label || !label->IsActiveAndEnabled()) continue;
      // Two labels on one path: the first one made is the one a script's path finds.
      const std::string path = ObjectPath(o);
      if (!out.contains(path)) out[path] = label->text;
      break;
    }
  }
  return out;
}

// Each section does its own lookup, so a scene without a wave still gives all ten keys, with null
// under wave.
DumpSections::Json DumpSections::All() {
  Json out = Json::object();
  out["scene"] = Scene();
  out["frame"] = Frame();
  out["time"] = Time();
  out["global"] = Global();
  out["timer"] = Timer();
  out["score"] = Score();
  out["roster"] = Roster();
  out["wave"] = Wave();
  out["surfer"] = Surfer();
  out["texts"] = Texts();
  return out;
}

}  // namespace kelpa
