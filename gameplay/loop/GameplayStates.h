#pragma once
// The four states of a level: firing (taps become shots), settling (wait for balls,
// booster effects and the stage to come to rest, then decide), won and lost (announce
// the verdict once). They see the game only through IGameplayFlow; the verdict view, when
// given, hears the decision before the verdict signal goes out.

#include "core/IState.h"
#include "gameplay/loop/IGameplayFlow.h"

namespace Quorvel::Flow {

class FiringState final : public Core::StateBase {
 public:
  explicit FiringState(IGameplayFlow* flow) : _flow(flow) {}
  void Enter() override;
  void Tick(float deltaTime) override;

 private:
  void TryFire();
  IGameplayFlow* _flow;
};

class SettlingState final : public Core::StateBase {
 public:
  explicit SettlingState(IGameplayFlow* flow) : _flow(flow) {}
  void Enter() override { _elapsed = 0.0f; }
  void Tick(float deltaTime) override;
  float Elapsed() const { return _elapsed; }

 private:
  void PublishSettled();
  IGameplayFlow* _flow;
  float _elapsed = 0.0f;
};

// Won and lost announce their verdict once per entry, after a delay on unscaled time.
class VerdictState : public Core::StateBase {
 public:
  void Enter() override {
    _elapsed = 0.0f;
    _announced = false;
  }
  bool Announced() const { return _announced; }

 protected:
  VerdictState(IGameplayFlow* flow, IGameplayVerdict* verdict) : _flow(flow), _verdict(verdict) {}
  IGameplayFlow* _flow;
  IGameplayVerdict* _verdict;
  float _elapsed = 0.0f;
  bool _announced = false;
};

class WonState final : public VerdictState {
 public:
  explicit WonState(IGameplayFlow* flow, IGameplayVerdict* verdict = nullptr) : VerdictState(flow, verdict) {}
  void Tick(float deltaTime) override;
};

class LostState final : public VerdictState {
 public:
  explicit LostState(IGameplayFlow* flow, IGameplayVerdict* verdict = nullptr) : VerdictState(flow, verdict) {}
  void Tick(float deltaTime) override;
};

}  // namespace Quorvel::Flow
