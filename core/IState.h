#pragma once
// One state of a StateMachine, and a base whose four calls do nothing.

namespace Quorvel::Core {

class IState {
 public:
  virtual ~IState() = default;
  virtual void Enter() = 0;
  virtual void Tick(float deltaTime) = 0;
  virtual void FixedTick(float fixedDeltaTime) = 0;
  virtual void Exit() = 0;
};

class StateBase : public IState {
 public:
  void Enter() override {}
  void Tick(float /*deltaTime*/) override {}
  void FixedTick(float /*fixedDeltaTime*/) override {}
  void Exit() override {}

 protected:
  StateBase() = default;
};

}  // namespace Quorvel::Core
