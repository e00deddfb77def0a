#pragma once
// Animation parameters by name (bool, int, float, trigger) and the current state with its tag.
// The figure's pose logic reads the parameters and sets the state; game code and tests read both.

#include <map>
#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace kelpa {

class Animator : public ComponentT<Animator> {
 public:
  void SetBool(std::string_view name, bool v) { bools_[std::string(name)] = v; }
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int v) { ints_[std::string(name)] = v; }
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float v) { floats_[std::string(name)] = v; }
  float GetFloat(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  // Reads and clears a trigger: the pose logic consumes it once.
  bool ConsumeTrigger(std::string_view name);
  int TriggerCount(std::string_view name) const;  // times fired since creation

  // The state playing on a layer, as set by the pose logic.
  struct StateInfo {
    std::string name;
    std::string tag;
    float normalizedTime = 0;
    bool IsTag(std::string_view t) const { return tag == t; }
    bool IsName(std::string_view n) const { return name == n; }
  };
  const StateInfo& GetCurrentAnimatorStateInfo(int layer = 0) const;
  void SetCurrentState(std::string name, std::string tag, int layer = 0);

  // Name of the animator set-up in use (the scene's `animController`).
  std::string controller;

 private:
  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, int, std::less<>> ints_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, bool, std::less<>> triggers_;
  std::map<std::string, int, std::less<>> triggerCounts_;
  StateInfo layers_[4];
};

}  // namespace kelpa
