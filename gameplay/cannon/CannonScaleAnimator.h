#pragma once
// Grows or shrinks the whole rig (the heavy ball makes the cannon bigger): an optional hold
// at the start size, then a smoothstep transition, with an out-back overshoot when growing.
// Sizes are at least 0.01.

namespace Quorvel::Gameplay {

class CannonScaleAnimator {
 public:
  static constexpr float Epsilon = 5e-4f;

  float Current() const { return _current; }
  float Target() const { return _target; }
  bool IsAnimating() const { return _holdLeft > 0.0f || _elapsed < _duration; }
  void Complete();
  void SnapTo(float scale);
  void SetTarget(float target, float duration, float overshoot, float hold);
  void Tick(float deltaTime);

 private:
  float _current = 1.0f;
  float _target = 1.0f;
  float _from = 1.0f;
  float _duration = 0.0f;
  float _elapsed = 0.0f;
  float _overshoot = 0.0f;
  float _holdLeft = 0.0f;
};

}  // namespace Quorvel::Gameplay
