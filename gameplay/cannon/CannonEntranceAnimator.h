#pragma once
// Scales and raises the cannon into place when a level is presented: after a delay the
// size springs from its start value past 1 and back (out-back), and the cannon rises from
// below within the first 80 % of the duration.

namespace Quorvel::Gameplay {

class CannonEntranceAnimator {
 public:
  static constexpr float RiseShare = 0.8f;

  void Play(float delay, float seconds, float fromScale, float overshoot, float riseDistance);
  void Complete();
  void Tick(float deltaTime);

  bool IsAnimating() const { return _playing; }
  float Scale() const { return _scale; }
  float Rise() const { return _rise; }  // 0 or below: how far under the rest position

 private:
  float _delay = 0.0f;
  float _duration = 0.45f;
  float _fromScale = 0.72f;
  float _overshoot = 1.5f;
  float _riseDistance = 1.8f;
  float _elapsed = 0.0f;
  bool _playing = false;
  float _scale = 1.0f;
  float _rise = 0.0f;
};

}  // namespace Quorvel::Gameplay
