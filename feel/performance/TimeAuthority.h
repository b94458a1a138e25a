#pragma once
// The one writer of the engine's time scale, fixed physics step and maximum frame step
// (see ITimeAuthority). Values are written only when they differ (approximately) from the
// engine's, so the engine is not written every frame. Without a runtime nothing is written
// and the values are only kept. The boot step and the default instance belong to the
// current runtime, made with it, so two runtimes share neither. Main thread only.

#include <memory>
#include <vector>

#include "feel/contracts/ITimeAuthority.h"

namespace Quorvel::Performance {

class TimeAuthority final : public ITimeAuthority {
 public:
  static constexpr float MinStepScale = 0.1f;
  static constexpr float PausedEpsilon = 0.0005f;

  // Clamps the base step to 0.005..0.05 and the steps to 1..8, and writes the maximum
  // frame step (base × steps) at once; the fixed step and the scale are left alone.
  TimeAuthority(float baseFixedDelta, int maxStepsPerFrame);

  // A new instance that becomes the current runtime's default, with the engine's fixed step
  // set to its base.
  static std::shared_ptr<ITimeAuthority> Install(float baseFixedDelta, int maxStepsPerFrame);
  // Remembers the engine's untouched fixed step in the current runtime (0.02 when nothing
  // was captured).
  static void CaptureBootStep();
  // The current runtime's installed instance; before any install, one built lazily from the
  // boot step and 3 steps (which writes only the maximum frame step). Without a runtime a
  // new unkept instance from 0.02 and 3 steps.
  static std::shared_ptr<ITimeAuthority> Default();
  // Forgets the current runtime's default and boot step.
  static void ResetStatics();
  static float BootStep();

  float BaseFixedDelta() const override { return _baseFixedDelta; }
  float Scale() const override { return _scale; }
  bool Suspended() const override { return _suspended; }
  void SetSuspended(bool value) override { _suspended = value; }
  int MaxStepsPerFrame() const override { return _maxSteps; }
  bool StepFollowsScale() const override { return _stepFollowsScale; }
  void SetStepFollowsScale(bool value) override { _stepFollowsScale = value; }
  void SetScale(float scale) override;
  void ResetScale() override;
  void Tick() override;
  int RequestPause() override;
  void ReleasePause(int ticket) override;
  bool IsPaused() const override { return !_pauseTickets.empty(); }

 private:
  void WriteStepFor(float scale);
  void WriteMaxStep(bool always);

  float _baseFixedDelta;
  int _maxSteps;
  float _scale = 1.0f;
  bool _suspended = false;
  bool _stepFollowsScale = true;
  std::vector<int> _pauseTickets;
  int _nextTicket = 1;
  // The engine's scale when the first pause request came.
  float _scaleBeforePause = 1.0f;
};

}  // namespace Quorvel::Performance
