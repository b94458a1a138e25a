/*
 * Squashes a visual by scaling it away from the scale recorded in Bind. Punch picks the axis and
 * starts the timer, Tick eases the scale back, and Reset restores it exactly.
 */
#include "gameplay/levels/VisualDeform.h"

#include <algorithm>
#include <cmath>

namespace Quorvel::Objects {

engine::Transform* VisualDeform::Target() const {
  engine::Object* o = _target.Get();
  return o ? &o->Transform() : nullptr;
}

void VisualDeform::Bind(engine::Transform* visual, const engine::Transform* body) {
  _target = (visual && visual != body) ? visual->Owner().GetHandle() : engine::Handle<engine::Object>();
  engine::Transform* t = Target();
  _authoredScale = t ? t->localScale() : engine::Vector3(1.0f, 1.0f, 1.0f);
  _timer = 0.0f;
}

void VisualDeform::Punch(const engine::Vector3& worldDirection, float strength, float seconds) {
  engine::Transform* t = Target();
  // Written as negated comparisons so that NaN is rejected too.
  if (!(seconds > 0.0f) || !(strength > 0.0f) || !t) return;
  _timer = _duration = seconds;
  _strength = std::min(strength, 0.9f);
  const engine::Vector3 local = t->InverseTransformDirection(worldDirection);
  const float ax = std::fabs(local.x), ay = std::fabs(local.y), az = std::fabs(local.z);
  // Ties go to x first, then to y over z.
  if (ax >= az && ax >= ay) {
    _axis = 0;
  } else if (az <= ay) {
    _axis = 1;
  } else {
    _axis = 2;
  }
}

void VisualDeform::Tick(float deltaTime) {
  if (!(_timer > 0.0f)) return;
  _timer -= deltaTime;
  engine::Transform* t = Target();
  if (_timer <= 0.0f || !t) {
    Reset();
    return;
  }
  const float progress = _duration > 0.0f ? _timer / _duration : 0.0f;
  // Halfway through a punch of strength 0.6, k is 0.25 * 0.6 = 0.15, so the struck axis scales by
  // 0.85 and the other two by 1.075.
  const float k = progress * progress * _strength;
  engine::Vector3 scale = _authoredScale;
  for (int i = 0; i < 3; ++i) scale[i] *= (i == _axis) ? (1.0f - k) : (1.0f + k / 2.0f);
  t->SetLocalScale(scale);
}

void VisualDeform::Reset() {
  _timer = 0.0f;
  if (engine::Transform* t = Target()) t->SetLocalScale(_authoredScale);
}

}  // namespace Quorvel::Objects
