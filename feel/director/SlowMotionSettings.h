#pragma once
// How the time service runs slow motion: ease times, whether hit-stops are ignored while it
// runs, and whether the physics step follows the scale when only a hit-stop runs.

namespace Quorvel::Feel {

struct SlowMotionSettings {
  float EaseIn = 0.06f;
  float EaseOut = 0.18f;
  bool SuppressStops = true;
  bool StepFollowsHitStop = false;

  SlowMotionSettings() = default;
  SlowMotionSettings(float easeIn, float easeOut, bool suppressStops)
      : SlowMotionSettings(easeIn, easeOut, suppressStops, false) {}
  SlowMotionSettings(float easeIn, float easeOut, bool suppressStops, bool stepFollowsHitStop)
      : EaseIn(easeIn > 0.0f ? easeIn : 0.0f),
        EaseOut(easeOut > 0.0f ? easeOut : 0.0f),
        SuppressStops(suppressStops),
        StepFollowsHitStop(stepFollowsHitStop) {}

  // Ease in 0.06 s, out 0.18 s, stops suppressed, the step follows only slow motion.
  static SlowMotionSettings Default() { return SlowMotionSettings(); }
};

}  // namespace Quorvel::Feel
