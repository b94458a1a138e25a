#pragma once
// The only writer of the engine's time scale, fixed physics step and maximum frame step.
// Everything that pauses play (settings screens, a proximity pause) asks through a pause
// request instead of writing the scale: the first request freezes the scale at 0 and
// remembers the one in effect, the last release puts it back. While paused or suspended,
// SetScale changes nothing. A scene load (ResetScale) drops every request, so a popup that
// never released cannot keep the next scene frozen. Main thread only.

namespace Quorvel::Performance {

class ITimeAuthority {
 public:
  virtual ~ITimeAuthority() = default;

  // Physics step length at scale 1, seconds.
  virtual float BaseFixedDelta() const = 0;
  // The last scale SetScale accepted.
  virtual float Scale() const = 0;
  virtual bool Suspended() const = 0;
  virtual void SetSuspended(bool value) = 0;
  virtual int MaxStepsPerFrame() const = 0;
  virtual bool StepFollowsScale() const = 0;
  virtual void SetStepFollowsScale(bool value) = 0;
  // Clamped to 0..1; written only when it differs from the engine's value.
  virtual void SetScale(float scale) = 0;
  // Scale 1, not suspended, no pause requests, the base step and the maximum frame step.
  virtual void ResetScale() = 0;
  // Re-asserts the step for the engine's current scale and the maximum frame step.
  virtual void Tick() = 0;

  // A ticket (never 0, never reused) that holds play paused until released.
  virtual int RequestPause() = 0;
  // An unknown or already released ticket (one from before a scene load too) does nothing.
  virtual void ReleasePause(int ticket) = 0;
  virtual bool IsPaused() const = 0;
};

}  // namespace Quorvel::Performance
