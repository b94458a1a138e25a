#pragma once
// For other modules' tests: the gameplay controller as a flow that hands out only what a test
// gives it (every part null until set), at level 1 unless told otherwise, and that takes no
// taps and ignores state changes. Test code only.

#include "gameplay/loop/IGameplayFlow.h"

namespace Quorvel::Flow::Testing {

class FakeGameplayFlow final : public IGameplayFlow {
 public:
  Gameplay::Cannon* cannon = nullptr;
  StageTracker* tracker = nullptr;
  ShotBudget* budget = nullptr;
  IWinCondition* winCondition = nullptr;
  Core::IEventBus* bus = nullptr;
  const GameplayConfig* config = nullptr;
  Boosters::IBoosterService* boosters = nullptr;
  int level = 1;

  Gameplay::Cannon* Cannon() const override { return cannon; }
  StageTracker* Tracker() override { return tracker; }
  ShotBudget* Budget() override { return budget; }
  IWinCondition* WinCondition() const override { return winCondition; }
  Core::IEventBus* Bus() const override { return bus; }
  const GameplayConfig* Config() const override { return config; }
  Boosters::IBoosterService* Boosters() const override { return boosters; }
  int LevelIndex() const override { return level; }
  bool TryConsumeTap(engine::Vector2&) override { return false; }
  bool HasPendingTap() const override { return false; }
  bool TryConsumeSkipTap() override { return false; }
  void GoToFiring() override {}
  void GoToSettling() override {}
  void GoToWon() override {}
  void GoToLost() override {}
};

}  // namespace Quorvel::Flow::Testing
