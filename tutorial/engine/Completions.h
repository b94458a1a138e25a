#pragma once
// The reusable completions: a tap on the overlay after a shortest time, a timeout of
// unscaled time, and the first of several.

#include <memory>
#include <vector>

#include "engine/delegates/Subscription.h"
#include "engine/tweens/Tween.h"
#include "tutorial/engine/TutorialInterfaces.h"

namespace BaseUI::Tutorial {

// Completes on a tap of the presenter's overlay once minSeconds have passed since Begin;
// a presenter without a tap source completes at once (with a warning).
class OverlayTapCompletion final : public IStepCompletion, public engine::LivenessSource {
 public:
  explicit OverlayTapCompletion(float minSeconds);
  ~OverlayTapCompletion() override;
  void Begin(StepRuntime& runtime, engine::Action<> onComplete) override;
  void End() override;

 private:
  void OnTapped(engine::Vector2 screenPosition);
  void Complete();

  float _minSeconds;
  ITutorialTapSource* _source = nullptr;
  engine::LivenessToken _sourceLiveness;
  bool _sourceTracked = false;
  engine::Action<> _onComplete;
  double _openedAt = 0.0;
};

// Completes after `seconds` of unscaled time; 0 or less never completes.
class TimeoutCompletion final : public IStepCompletion, public engine::LivenessSource {
 public:
  explicit TimeoutCompletion(float seconds) : _seconds(seconds) {}
  ~TimeoutCompletion() override;
  void Begin(StepRuntime& runtime, engine::Action<> onComplete) override;
  void End() override;

 private:
  float _seconds;
  engine::Tween _timer;
  engine::Action<> _onComplete;
};

// The first child to complete wins; the others are ended.
class AnyCompletion final : public IStepCompletion, public engine::LivenessSource {
 public:
  explicit AnyCompletion(std::vector<std::shared_ptr<IStepCompletion>> children);
  void Begin(StepRuntime& runtime, engine::Action<> onComplete) override;
  void End() override;

 private:
  void OnChildComplete();

  std::vector<std::shared_ptr<IStepCompletion>> _children;
  engine::Action<> _onComplete;
  bool _done = false;
};

}  // namespace BaseUI::Tutorial
