#pragma once
// The gameplay controller as the states and other services see it.

#include "engine/math/Vector.h"
#include "gameplay/levels/config/GameplayConfig.h"
#include "meta/contracts/IBoosterService.h"

namespace Quorvel::Core {
class IEventBus;
}

namespace Quorvel::Gameplay {
class Cannon;
}

namespace Quorvel::Flow {

class StageTracker;
class ShotBudget;
class IWinCondition;

class IGameplayFlow {
 public:
  virtual ~IGameplayFlow() = default;
  virtual Gameplay::Cannon* Cannon() const = 0;
  virtual StageTracker* Tracker() = 0;
  virtual ShotBudget* Budget() = 0;
  virtual IWinCondition* WinCondition() const = 0;
  virtual Core::IEventBus* Bus() const = 0;
  virtual const GameplayConfig* Config() const = 0;
  virtual Boosters::IBoosterService* Boosters() const = 0;
  virtual int LevelIndex() const = 0;
  virtual bool TryConsumeTap(engine::Vector2& screenPosition) = 0;
  // False when TryConsumeTap would find no tap and change nothing.
  virtual bool HasPendingTap() const = 0;
  virtual bool TryConsumeSkipTap() = 0;
  virtual void GoToFiring() = 0;
  virtual void GoToSettling() = 0;
  virtual void GoToWon() = 0;
  virtual void GoToLost() = 0;
};

// What the won and lost states tell the controller before they announce the verdict, so
// that progress never depends on the order of the verdict signals' subscribers.
class IGameplayVerdict {
 public:
  virtual ~IGameplayVerdict() = default;
  virtual void DecideLevelWon(int levelIndex) = 0;
  virtual void DecideLevelLost() = 0;
};

}  // namespace Quorvel::Flow
