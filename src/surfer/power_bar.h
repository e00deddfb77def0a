#pragma once
// The power gauge on "PowerGauge": the resource the power turns consume. Each use drains it and
// holds the refill back for a moment; it refills on every second fixed step while it rests, up to
// Global::powerMax, which itself sinks slowly during real (non-practice) rides.
//
// Fixed-step clock: uses come from the surfer's steering step and the refill is per step, so both
// run on the 0.02 s step.

#include "frame/my_behaviour.h"

namespace kelpa {

class UIProgressBar;

class PowerBar : public ComponentT<PowerBar, MyBehaviour> {
 public:
  UIProgressBar* bar = nullptr;  // on this object or a child; its value 0..1 is the power
  float recoverSpeed = 0.5f;     // refill rate (twice this per second of the steps that refill)
  float usedWait = 0;            // seconds before refilling, set by each use
  float dulability = 0.5f;       // drain per second of use; the surfer sets 0.3, 0.4 or 0.5
  int counter = 0;               // fixed steps seen; the gauge acts on every second one

  // At creation: finds the bar, so the surfer can read and set the gauge from its own start.
  void Awake() override;
  // Scene start: the gauge full to Global::powerMax.
  void Start() override;
  // Every fixed step while not paused: the ceiling's decline and the refill, every second step.
  void MyFixedUpdate() override;

  // One step of use (each steering step with A held): drains dulability * dt and answers whether
  // enough power is left for a power turn (at least 0.05).
  bool UsePower();
  float getValue() const;
  void setValue(float value);
};

}  // namespace kelpa
