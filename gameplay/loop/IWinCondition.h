#pragma once
// How a level is decided: won, lost, and the share of objects cleared.

#include "gameplay/loop/ShotBudget.h"
#include "gameplay/loop/StageTracker.h"

namespace Quorvel::Flow {

class IWinCondition {
 public:
  virtual ~IWinCondition() = default;
  virtual bool IsWon(const StageTracker& tracker, const ShotBudget& budget) const = 0;
  virtual bool IsLost(const StageTracker& tracker, const ShotBudget& budget) const = 0;
  virtual float GetProgress(const StageTracker& tracker) const = 0;
};

// Won when no object remains in play; lost when objects remain and no ball is left.
class ClearAllObjectsWinCondition final : public IWinCondition {
 public:
  // Asked every frame: the answer stops at the first object still in play.
  bool IsWon(const StageTracker& tracker, const ShotBudget&) const override { return !tracker.AnyRemaining(); }
  bool IsLost(const StageTracker& tracker, const ShotBudget& budget) const override {
    return tracker.AnyRemaining() && !budget.HasShots();
  }
  float GetProgress(const StageTracker& tracker) const override {
    const int total = tracker.TotalAtStart();
    if (total < 1) return 1.0f;
    return static_cast<float>(total - tracker.RemainingCount()) / static_cast<float>(total);
  }
};

}  // namespace Quorvel::Flow
