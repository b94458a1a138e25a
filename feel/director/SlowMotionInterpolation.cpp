/*
 * Switches the stage's bodies to interpolated motion on Open and back on Close, remembering only
 * those it changed. A second Open does nothing until Close has run.
 */
#include "feel/director/SlowMotionInterpolation.h"

#include "engine/core/Object.h"
#include "engine/physics/RigidBody.h"

#include <utility>

namespace Quorvel::Feel {

SlowMotionInterpolation::SlowMotionInterpolation(BodyCollector bodies, int maxBodies)
    : _bodies(std::move(bodies)), _maxBodies(maxBodies > 0 ? maxBodies : 0) {
  _collected.reserve(256);
  _touched.reserve(256);
}

void SlowMotionInterpolation::Open() {
  if (_open || !_bodies || _maxBodies < 1) return;
  _collected.clear();
  _bodies(_collected, _maxBodies);
  _touched.clear();
  bool any = false;
  for (engine::RigidBody* body : _collected) {
    if (!body) continue;
    any = true;
    // Only the bodies switched here are put back; one that interpolated already keeps it.
    if (body->Interpolation() == engine::BodyInterpolation::None) {
      body->SetInterpolation(engine::BodyInterpolation::Interpolate);
      _touched.push_back(engine::HandleOf(*body));
    }
  }
  // The raw pointers are dropped at once, since a body may be destroyed before Close; only handles
  // are kept.
  _collected.clear();
  // With no body found it stays closed, so a later Open collects again.
  _open = any;
}

void SlowMotionInterpolation::Close() {
  if (!_open) return;
  _open = false;
  for (const auto& handle : _touched) {
    engine::RigidBody* body = handle.Get();
    // A body already set to None in the meantime is left alone.
    if (body && body->Interpolation() != engine::BodyInterpolation::None) {
      body->SetInterpolation(engine::BodyInterpolation::None);
    }
  }
  _touched.clear();
}

}  // namespace Quorvel::Feel
