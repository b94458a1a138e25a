#pragma once
// The feel layer's time service: the hit-stop channel and the slow-motion channel, whose
// product it writes through the time authority every frame (on unscaled time). Slow motion
// waits while a freeze holds. While suspended, or while the time authority holds a pause
// request, neither channel moves and new hit-stops are dropped. Main thread only.

#include <memory>

#include "engine/delegates/Event.h"
#include "feel/contracts/ITimeAuthority.h"
#include "feel/contracts/TimeBudgets.h"
#include "feel/director/HitStopChannel.h"
#include "feel/director/SlowMotionChannel.h"
#include "feel/director/SlowMotionSettings.h"

namespace Quorvel::Feel {

class HitStopService {
 public:
  // Null time: the default time authority; null budget: the unbounded one.
  HitStopService(float recovery, const SlowMotionSettings& settings, std::shared_ptr<Performance::ITimeAuthority> time,
                 const Performance::ISlowMotionBudget* budget);
  HitStopService(float recovery, std::shared_ptr<Performance::ITimeAuthority> time);
  HitStopService(const HitStopService&) = delete;
  HitStopService& operator=(const HitStopService&) = delete;

  // Ignored for 0 or less, while slow motion runs with stops suppressed, and while paused.
  void Request(float duration);
  // Budgeted by the tier; depth clamped to 0.05..1; 0.98 or shallower is ignored.
  void RequestSlowMotion(float scale, float duration);
  void ReleaseSlowMotion() { _slow.Release(); }
  void Tick(float unscaledDeltaTime);
  // Both channels idle, scale 1 written; a slow motion cut short is reported as ended.
  void Reset();

  float Scale() const { return _scale; }
  bool IsFrozen() const { return _stop.Holding(); }
  bool SlowMotionActive() const { return _slow.Active(); }
  bool Suspended() const { return _suspended; }
  // Also suspends the time authority.
  void SetSuspended(bool value);
  engine::Event<bool>& SlowMotionChanged() { return _slowMotionChanged; }
  SlowMotionChannel& SlowMotion() { return _slow; }
  HitStopChannel& Stop() { return _stop; }
  Performance::ITimeAuthority& Time() const { return *_time; }

 private:
  bool Paused() const { return _suspended || _time->IsPaused(); }
  void ReportEdge();

  std::shared_ptr<Performance::ITimeAuthority> _time;
  const Performance::ISlowMotionBudget* _budget;
  SlowMotionSettings _settings;
  HitStopChannel _stop;
  SlowMotionChannel _slow;
  bool _suspended = false;
  bool _slowMotionWasActive = false;
  float _scale = 1.0f;
  engine::Event<bool> _slowMotionChanged;
};

}  // namespace Quorvel::Feel
