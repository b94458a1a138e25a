#include "feel/director/SlowMotionInterpolation.h"

#include "engine/core/Object.h"
#include "engine/physics/RigidBody.h"
#include "gameplay/levels/IStageBodies.h"

namespace Quorvel::Feel {

SlowMotionInterpolation::SlowMotionInterpolation(Objects::IStageBodies* bodies, int maxBodies)
    : _bodies(bodies), _maxBodies(maxBodies > 0 ? maxBodies : 0) {
  _collected.reserve(256);
  _touched.reserve(256);
}

void SlowMotionInterpolation::Open() {
  if (_open || !_bodies || _maxBodies < 1) return;
  _bodies->CollectBodies(_collected, _maxBodies);
  _touched.clear();
  for (engine::RigidBody* body : _collected) {
    if (body) _touched.push_back(engine::HandleOf(*body));
  }
  _collected.clear();
  if (_touched.empty()) return;
  _open = true;
  for (const auto& handle : _touched) {
    engine::RigidBody* body = handle.Get();
    if (body && body->Interpolation() == engine::BodyInterpolation::None) {
      body->SetInterpolation(engine::BodyInterpolation::Interpolate);
    }
  }
}

void SlowMotionInterpolation::Close() {
  if (!_open) return;
  _open = false;
  for (const auto& handle : _touched) {
    engine::RigidBody* body = handle.Get();
    if (body && body->Interpolation() != engine::BodyInterpolation::None) {
      body->SetInterpolation(engine::BodyInterpolation::None);
    }
  }
  _touched.clear();
}

}  // namespace Quorvel::Feel
