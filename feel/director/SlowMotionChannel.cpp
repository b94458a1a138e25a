/*
 * Runs slow motion as one clock, _elapsed, measured against three lengths: ease in, hold and ease
 * out. Request starts or merges a run, Advance moves the clock and derives the scale from it, and
 * Reset ends the run at scale 1.
 */
#include "feel/director/SlowMotionChannel.h"

#include <algorithm>

namespace Quorvel::Feel {

float SmoothStep01(float t) {
  t = t > 0.0f ? std::min(t, 1.0f) : 0.0f;
  return t * t * (3.0f - 2.0f * t);
}

void SlowMotionChannel::Request(float scale, float duration, float easeIn, float easeOut) {
  if (!(duration > 0.0f)) return;
  scale = scale > MinDepth ? std::min(scale, 1.0f) : MinDepth;
  easeIn = easeIn > 0.0f ? easeIn : 0.0f;
  easeOut = easeOut > 0.0f ? easeOut : 0.0f;
  if (!_active) {
    _inTotal = easeIn;
    _holdTotal = duration;
    _outTotal = easeOut;
    _depth = scale;
    _entry = _scale;
    _elapsed = 0.0f;
    _active = true;
    return;
  }
  _depth = std::min(_depth, scale);
  _outTotal = std::max(_outTotal, easeOut);
  if (_elapsed >= _inTotal + _holdTotal) {
    _inTotal = easeIn;
    _holdTotal = duration;
    _elapsed = 0.0f;
    _entry = _scale;
    return;
  }
  // With ease in 0.1, hold 0.5 and 0.3 elapsed, 0.3 of the hold is left. A request for 0.4 raises
  // the hold to 0.6, so exactly 0.4 remains.
  const float holdLeft = _inTotal + _holdTotal - std::max(_inTotal, _elapsed);
  if (duration > holdLeft) _holdTotal += duration - holdLeft;
}

void SlowMotionChannel::Release() {
  if (!_active || _elapsed >= _inTotal + _holdTotal) return;
  _holdTotal = 0.0f;
  _elapsed = 0.0f;
  _inTotal = 0.0f;
  // Starting the ease-out at the present scale avoids a jump when the release comes during the
  // ease-in.
  _depth = _entry = _scale;
}

void SlowMotionChannel::Advance(float dt) {
  if (!_active) return;
  _elapsed += dt > 0.0f ? dt : 0.0f;
  if (_elapsed >= _inTotal + _holdTotal + _outTotal) {
    Reset();
    return;
  }
  if (_elapsed < _inTotal) {
    _scale = _entry + SmoothStep01(_elapsed / _inTotal) * (_depth - _entry);
  } else if (_elapsed - _inTotal < _holdTotal) {
    _scale = _depth;
  } else {
    _scale = _depth + SmoothStep01((_elapsed - _inTotal - _holdTotal) / _outTotal) * (1.0f - _depth);
  }
}

void SlowMotionChannel::Reset() {
  _active = false;
  _scale = 1.0f;
  _elapsed = _inTotal = _holdTotal = _outTotal = 0.0f;
  _depth = _entry = 1.0f;
}

}  // namespace Quorvel::Feel
