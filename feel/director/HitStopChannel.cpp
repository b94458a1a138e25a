/*
 * Runs one stop as a countdown in two phases, hold and then recovery, moved on by Advance. Request
 * only lengthens the hold, so the scale changes at the next Advance.
 */
#include "feel/director/HitStopChannel.h"

#include <algorithm>

namespace Quorvel::Feel {

HitStopChannel::HitStopChannel(float recoverySeconds) : _recoveryTotal(recoverySeconds > 0.001f ? recoverySeconds : 0.001f) {}

void HitStopChannel::Request(float duration) {
  if (duration > 0.0f) _holdLeft = std::max(_holdLeft, duration);
}

void HitStopChannel::Advance(float dt) {
  if (!(dt > 0.0f)) dt = 0.0f;
  if (_holdLeft > 0.0f) {
    _scale = 0.0f;
    _holdLeft -= dt;
    if (_holdLeft <= 0.0f) {
      // _holdLeft is now 0 or negative, and the overshoot is taken off the recovery: a hold of
      // 0.04 and a step of 0.05 leave 0.05 of a 0.06 recovery.
      _recoverLeft = std::max(0.0f, _recoveryTotal + _holdLeft);
      _holdLeft = 0.0f;
    }
    return;
  }
  if (_recoverLeft > 0.0f) {
    _recoverLeft -= dt;
    if (_recoverLeft <= 0.0f) {
      _recoverLeft = 0.0f;
      _scale = 1.0f;
    } else {
      const float u = std::clamp(_recoverLeft / _recoveryTotal, 0.0f, 1.0f);
      _scale = 1.0f - u * u;
    }
    return;
  }
  _scale = 1.0f;
}

void HitStopChannel::Reset() {
  _holdLeft = 0.0f;
  _recoverLeft = 0.0f;
  _scale = 1.0f;
}

}  // namespace Quorvel::Feel
