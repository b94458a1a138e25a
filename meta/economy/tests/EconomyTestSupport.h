#pragma once
// A fresh in-memory preference store for each test, with the log captured.

#include <gtest/gtest.h>

#include "core/GameServices.h"
#include "engine/log/Log.h"
#include "engine/storage/StoredPreferences.h"

namespace meta_test {

class EconomyTest : public ::testing::Test {
 protected:
  EconomyTest() {
    engine::Log::SetEchoToStderr(false);
    engine::StoredPreferences::UseMemoryBackend();
    engine::StoredPreferences::DeleteAll();
    Quorvel::Core::GameServices::Clear();
  }
  ~EconomyTest() override {
    Quorvel::Core::GameServices::Clear();
    engine::StoredPreferences::DeleteAll();
    engine::Log::SetEchoToStderr(true);
  }

  engine::LogCapture log;
};

}  // namespace meta_test

#include "gameplay/loop/IGameplayFlow.h"

namespace meta_test {

// The gameplay flow as the economy reads it: a configuration and a level.
class FakeFlow final : public Quorvel::Flow::IGameplayFlow {
 public:
  Quorvel::Gameplay::Cannon* Cannon() const override { return nullptr; }
  Quorvel::Flow::StageTracker* Tracker() override { return nullptr; }
  Quorvel::Flow::ShotBudget* Budget() override { return nullptr; }
  Quorvel::Flow::IWinCondition* WinCondition() const override { return nullptr; }
  Quorvel::Core::IEventBus* Bus() const override { return bus; }
  const Quorvel::Flow::GameplayConfig* Config() const override { return config; }
  Quorvel::Boosters::IBoosterService* Boosters() const override { return nullptr; }
  int LevelIndex() const override { return level; }
  bool TryConsumeTap(engine::Vector2&) override { return false; }
  bool TryConsumeSkipTap() override { return false; }
  void GoToFiring() override {}
  void GoToSettling() override {}
  void GoToWon() override {}
  void GoToLost() override {}

  const Quorvel::Flow::GameplayConfig* config = nullptr;
  Quorvel::Core::IEventBus* bus = nullptr;
  int level = 1;
};

}  // namespace meta_test
