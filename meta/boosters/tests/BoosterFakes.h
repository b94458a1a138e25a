#pragma once
// The gate and the gameplay flow as the boosters read them, driven by the test (no test
// framework here, so the benchmarks use them too).

#include "gameplay/loop/IGameplayFlow.h"
#include "meta/contracts/IBoosterService.h"

namespace boosters_test {

class TestGate : public Quorvel::Boosters::IBoosterGate {
 public:
  bool allowed = true;
  bool canTakeShots = true;
  int level = 1;
  bool BoostersAllowed() const override { return allowed; }
  bool CanTakeShots() const override { return canTakeShots; }
  int PlayerProgressLevel() override { return level; }
};

// The gameplay flow as the boosters read it: a cannon (none by default) and little else.
class FakeFlow : public Quorvel::Flow::IGameplayFlow {
 public:
  Quorvel::Gameplay::Cannon* cannon = nullptr;
  Quorvel::Flow::StageTracker* tracker = nullptr;
  Quorvel::Gameplay::Cannon* Cannon() const override { return cannon; }
  Quorvel::Flow::StageTracker* Tracker() override { return tracker; }
  Quorvel::Flow::ShotBudget* Budget() override { return nullptr; }
  Quorvel::Flow::IWinCondition* WinCondition() const override { return nullptr; }
  Quorvel::Core::IEventBus* Bus() const override { return nullptr; }
  const Quorvel::Flow::GameplayConfig* Config() const override { return nullptr; }
  Quorvel::Boosters::IBoosterService* Boosters() const override { return nullptr; }
  int LevelIndex() const override { return 1; }
  bool TryConsumeTap(engine::Vector2&) override { return false; }
  bool TryConsumeSkipTap() override { return false; }
  void GoToFiring() override {}
  void GoToSettling() override {}
  void GoToWon() override {}
  void GoToLost() override {}
};

}  // namespace boosters_test
