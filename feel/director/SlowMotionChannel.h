#pragma once
// Slow motion: eases the scale from where it is down to a depth, holds it, and eases back
// to 1 (smoothstep curves). Runs merge: the deeper request wins, a longer one extends the
// hold, and a request during the ease-out restarts the run from the current scale.

#include "feel/director/ITimeChannel.h"

namespace Quorvel::Feel {

class SlowMotionChannel final : public ITimeChannel {
 public:
  static constexpr float MinDepth = 0.05f;

  void Request(float scale, float duration, float easeIn, float easeOut);
  // Straight to the ease-out from the current scale (nothing when idle or easing out).
  void Release();
  float Scale() const override { return _scale; }
  bool Active() const override { return _active; }
  bool Holding() const { return _active && _inTotal <= _elapsed && _elapsed < _inTotal + _holdTotal; }
  bool EasingOut() const { return _active && _elapsed >= _inTotal + _holdTotal; }
  void Advance(float unscaledDeltaTime) override;
  void Reset() override;

 private:
  float _depth = 1.0f;
  float _entry = 1.0f;
  float _elapsed = 0.0f;
  float _inTotal = 0.0f;
  float _holdTotal = 0.0f;
  float _outTotal = 0.0f;
  float _scale = 1.0f;
  bool _active = false;
};

// 3t² − 2t³ with t clamped to 0..1.
float SmoothStep01(float t);

}  // namespace Quorvel::Feel
