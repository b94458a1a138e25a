#pragma once
// Fires after a delay of unscaled time; with a condition, it waits (retrying every
// retrySeconds) until the condition holds. A delay of 0 or less checks at once, inside Arm.

#include <functional>

#include "engine/tweens/Tween.h"
#include "tutorial/engine/TutorialInterfaces.h"

namespace BaseUI::Tutorial {

class DelayTrigger final : public IStepTrigger, public engine::LivenessSource {
 public:
  DelayTrigger(float seconds, std::function<bool()> condition = {}, float retrySeconds = 0.2f);
  ~DelayTrigger() override;
  DelayTrigger(const DelayTrigger&) = delete;
  DelayTrigger& operator=(const DelayTrigger&) = delete;

  void Arm(StepRuntime& runtime, engine::Action<> onFire) override;
  void Disarm() override;

  float Seconds() const { return _seconds; }
  float RetrySeconds() const { return _retrySeconds; }

 private:
  void Schedule(float seconds);
  void Tick();

  float _seconds;
  std::function<bool()> _condition;
  float _retrySeconds;
  engine::Tween _timer;
  engine::Action<> _onFire;
};

}  // namespace BaseUI::Tutorial
