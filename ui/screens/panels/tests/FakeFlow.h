#pragma once
// A gameplay flow that only carries a configuration: registering it switches the coin
// economy on or off for the screens.

#include "gameplay/loop/IGameplayFlow.h"

namespace paneltest {

class FakeFlow final : public Quorvel::Flow::IGameplayFlow {
 public:
  Quorvel::Flow::GameplayConfig config;

  Quorvel::Gameplay::Cannon* Cannon() const override { return nullptr; }
  Quorvel::Flow::StageTracker* Tracker() override { return nullptr; }
  Quorvel::Flow::ShotBudget* Budget() override { return nullptr; }
  Quorvel::Flow::IWinCondition* WinCondition() const override { return nullptr; }
  Quorvel::Core::IEventBus* Bus() const override { return nullptr; }
  const Quorvel::Flow::GameplayConfig* Config() const override { return &config; }
  Quorvel::Boosters::IBoosterService* Boosters() const override { return nullptr; }
  int LevelIndex() const override { return 1; }
  bool TryConsumeTap(engine::Vector2&) override { return false; }
  bool TryConsumeSkipTap() override { return false; }
  void GoToFiring() override {}
  void GoToSettling() override {}
  void GoToWon() override {}
  void GoToLost() override {}
};

}  // namespace paneltest
