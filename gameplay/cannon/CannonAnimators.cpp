/*
 * Runs two time-driven curves: the entrance, which yields a scale and a downward offset, and the
 * rig size, which moves between targets. A start call (Play or SetTarget) stores bounded
 * parameters; Tick then adds up elapsed time and computes the output from the stored start value,
 * not from the last frame's result, so the curve's shape does not depend on frame rate. Complete
 * jumps to the end state.
 */
#include <algorithm>
#include <cmath>

#include "gameplay/cannon/CannonEntranceAnimator.h"
#include "gameplay/cannon/CannonMath.h"
#include "gameplay/cannon/CannonScaleAnimator.h"

namespace Quorvel::Gameplay {

// --- entrance -------------------------------------------------------------------------------

void CannonEntranceAnimator::Play(float delay, float seconds, float fromScale, float overshoot, float riseDistance) {
  _elapsed = 0.0f;
  _fromScale = std::clamp(fromScale, 0.0f, 1.0f);
  _overshoot = std::max(0.0f, overshoot);
  _riseDistance = std::max(0.0f, riseDistance);
  _delay = std::max(0.0f, delay);
  _duration = std::max(0.01f, seconds);
  _playing = true;
  _scale = _fromScale;
  _rise = -_riseDistance;
}

void CannonEntranceAnimator::Complete() {
  _playing = false;
  _scale = 1.0f;
  _rise = 0.0f;
}

void CannonEntranceAnimator::Tick(float deltaTime) {
  if (!_playing) return;
  _elapsed += std::max(0.0f, deltaTime);
  if (_elapsed < _delay) {
    _scale = _fromScale;
    _rise = -_riseDistance;
    return;
  }
  // Time past the delay already counts, so a long frame starts part-way along the curve.
  const float u = std::clamp((_elapsed - _delay) / _duration, 0.0f, 1.0f);
  if (u >= 1.0f) {
    Complete();
    return;
  }
  // With the default 0.72 and overshoot 1.5 the scale peaks near 1.022 at u = 0.6.
  _scale = _fromScale + (1.0f - _fromScale) * CannonMath::OutBack(u, _overshoot);
  const float q = std::clamp(u / RiseShare, 0.0f, 1.0f);
  const float left = 1.0f - q;
  // Cubic ease-out: at u = 0.4, q is 0.5 and a 1.8 rise has 0.225 left.
  _rise = -_riseDistance * left * left * left;
}

// --- rig size -------------------------------------------------------------------------------

void CannonScaleAnimator::Complete() {
  _current = _target;
  _holdLeft = 0.0f;
  _duration = 0.0f;
  _elapsed = 0.0f;
}

void CannonScaleAnimator::SnapTo(float scale) {
  _overshoot = 0.0f;
  _holdLeft = 0.0f;
  _duration = 0.0f;
  _elapsed = 0.0f;
  _current = _from = _target = std::max(0.01f, scale);
}

void CannonScaleAnimator::SetTarget(float target, float duration, float overshoot, float hold) {
  const float next = std::max(0.01f, target);
  // Repeating the target during a run must not restart it, or a caller setting it every frame
  // would hold the size at its start.
  if (std::fabs(next - _target) <= Epsilon) {
    if (IsAnimating()) return;
    if (std::fabs(_current - next) <= Epsilon) return;
  }
  const bool growing = next > _current;
  _target = next;
  _from = _current;
  _elapsed = 0.0f;
  _duration = std::max(0.0f, duration);
  // Shrinking gets no overshoot, so Tick uses Smoothstep and never dips below the target.
  _overshoot = growing ? std::max(0.0f, overshoot) : 0.0f;
  _holdLeft = std::max(0.0f, hold);
  // With a hold but no duration, the jump is left to Tick once the hold runs out.
  if (_duration <= 0.0f && _holdLeft <= 0.0f) _current = _target;
}

void CannonScaleAnimator::Tick(float deltaTime) {
  if (!(deltaTime > 0.0f)) return;
  float delta = deltaTime;
  if (_holdLeft > 0.0f) {
    const float used = std::min(_holdLeft, delta);
    _holdLeft -= used;
    delta -= used;
    // A hold that ends this frame goes straight on into the transition.
    if (_holdLeft > 0.0f) return;
  }
  if (_elapsed >= _duration) {
    _current = _target;
    return;
  }
  _elapsed += delta;
  const float a = _duration > 0.0f ? std::clamp(_elapsed / _duration, 0.0f, 1.0f) : 1.0f;
  const float eased = _overshoot > 0.0f ? CannonMath::OutBack(a, _overshoot) : CannonMath::Smoothstep(a);
  _current = _from + (_target - _from) * eased;
}

}  // namespace Quorvel::Gameplay
