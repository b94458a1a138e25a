#pragma once
// What a caller gets back for every submitted request: the transition's phase, the hold
// and ready flags, skip, and the Completed event (raised once, also for a request that
// was dropped or displaced without playing). Never reused.

#include "engine/delegates/Event.h"
#include "kits/presentation/transitions/TransitionTypes.h"

namespace CoreModules::TransitionSystem {

class TransitionHandle {
 public:
  TransitionPhase Phase() const { return phase_; }
  bool Ready() const { return ready_; }
  bool IsHeld() const { return held_; }
  bool SkipRequested() const { return skip_; }
  engine::Event<>& Completed() { return completed_; }

  void MarkReady() { ready_ = true; }
  // Has an effect only before the covering half ends (at the latest inside OnCovered).
  void HoldCovered() { held_ = true; }
  void Skip() { skip_ = true; }
  void CompleteImmediate() {
    ready_ = true;
    skip_ = true;
  }
  void SetPhase(TransitionPhase phase) { phase_ = phase; }
  void ConsumeSkip() { skip_ = false; }
  void RaiseCompleted() { completed_.Invoke(); }
  void ForceComplete() {
    phase_ = TransitionPhase::Done;
    ready_ = true;
    RaiseCompleted();
  }

 private:
  TransitionPhase phase_ = TransitionPhase::Idle;
  bool ready_ = false;
  bool held_ = false;
  bool skip_ = false;
  engine::Event<> completed_;
};

}  // namespace CoreModules::TransitionSystem
