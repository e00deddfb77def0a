/*
 * Keeps named parameters in maps and the states of four layers; a getter for a name that was not
 * set returns false or 0 and adds no entry, while a trigger stays set until consumed or reset.
 */
#include "platform/core/animator.h"

namespace kelpa {

bool Animator::GetBool(std::string_view name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

int Animator::GetInteger(std::string_view name) const {
  auto it = ints_.find(name);
  return it == ints_.end() ? 0 : it->second;
}

float Animator::GetFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

void Animator::SetTrigger(std::string_view name) {
  triggers_[std::string(name)] = true;
  // The count goes up even when the trigger is already set, and consuming or resetting does not
  // lower it.
  ++triggerCounts_[std::string(name)];
}

void Animator::ResetTrigger(std::string_view name) {
  triggers_[std::string(name)] = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  auto it = triggers_.find(name);
  return it != triggers_.end() && it->second;
}

bool Animator::ConsumeTrigger(std::string_view name) {
  auto it = triggers_.find(name);
  if (it == triggers_.end() || !it->second) return false;
  it->second = false;
  return true;
}

int Animator::TriggerCount(std::string_view name) const {
  auto it = triggerCounts_.find(name);
  return it == triggerCounts_.end() ? 0 : it->second;
}

const Animator::StateInfo& Animator::GetCurrentAnimatorStateInfo(int layer) const {
  // A layer outside 0..3 falls back to layer 0; SetCurrentState does the same.
  return layers_[(layer >= 0 && layer < 4) ? layer : 0];
}

void Animator::SetCurrentState(std::string name, std::string tag, int layer) {
  StateInfo& s = layers_[(layer >= 0 && layer < 4) ? layer : 0];
  // Setting the same name again keeps the time; the test must come before name is moved from.
  if (s.name != name) s.normalizedTime = 0;
  s.name = std::move(name);
  s.tag = std::move(tag);
}

}  // namespace kelpa
