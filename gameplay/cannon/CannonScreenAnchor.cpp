/*
 * Placing the cannon runs in steps that can be retried: Resolve finds the cannon and the framing,
 * Capture turns their rest poses into _authored, Subscribe hands the fitted _anchor over and
 * starts listening, and Follow moves the cannon. OnEnable and Initialize run them in that order,
 * because Subscribe and Follow do nothing before a capture. Follow runs again on framing changes
 * and may itself ask for a solve.
 */
#include "gameplay/cannon/CannonScreenAnchor.h"

#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/core/Object.h"

namespace Quorvel::Gameplay {

using Feel::ForegroundAnchor;

CannonScreenAnchor::CannonScreenAnchor(const CannonScreenAnchor& other)
    : engine::Component(other), targetCamera(other.targetCamera), muzzleFloorY(other.muzzleFloorY) {}

void CannonScreenAnchor::RemapReferences(const engine::CloneMap& map) { targetCamera = map.Remap(targetCamera); }

void CannonScreenAnchor::OnCreate() {
  Resolve();
  Capture();
}

void CannonScreenAnchor::OnEnable() {
  Resolve();
  if (!_captured) Capture();
  Subscribe();
  Follow();
}

// _captured stays set, so enabling again reuses the authored anchor instead of measuring a cannon
// that has since been moved.
void CannonScreenAnchor::OnDisable() {
  Unsubscribe();
  if (Feel::ICameraFramingPose* framing = _framing.Get()) framing->ClearForeground();
}

void CannonScreenAnchor::Initialize(engine::Camera* camera) {
  if (camera && camera != targetCamera.Get()) {
    // When the new camera yields the framing already held, the capture and subscription are kept
    // and only the camera handle changes.
    if (camera->GetComponent<Feel::ICameraFramingPose>() != _framing.Get()) {
      Unsubscribe();
      // The old framing must drop the anchor before the reference to it is reset.
      if (Feel::ICameraFramingPose* old = _framing.Get()) old->ClearForeground();
      _framing.Reset();
      _framingSolve.Reset();
      _captured = false;
    }
    targetCamera = engine::HandleOf(*camera);
  }
  Resolve();
  if (!_captured) Capture();
  Subscribe();
  Follow();
}

// Fills only empty references, so a later call can pick up a camera or cannon that was absent
// earlier.
void CannonScreenAnchor::Resolve() {
  if (!_cannon) _cannon.Reset(GetComponent<ICannonPlacement>());
  if (!_framing) {
    engine::Camera* camera = targetCamera.Get();
    if (!camera) camera = engine::Camera::Main();
    if (camera) {
      _framing.Reset(camera->GetComponent<Feel::ICameraFramingPose>());
      _framingSolve.Reset(camera->GetComponent<Feel::ICameraFraming>());
    }
  }
}

void CannonScreenAnchor::Capture() {
  Feel::ICameraFramingPose* framing = _framing.Get();
  ICannonPlacement* cannon = _cannon.Get();
  if (!framing || !cannon) return;
  // A recapture for another camera may find the cannon already moved by Follow, so the depth scale
  // of that placement goes in with its rest position.
  _authored = ForegroundAnchor::Capture(framing->RestPosition(), framing->RestRotation(), cannon->RestPosition(),
                                        cannon->MuzzlePosition(), _placedDepthScale, muzzleFloorY);
  _captured = true;
  FitToDevice();
}

bool CannonScreenAnchor::FitToDevice() {
  const Feel::ICameraFramingPose* framing = _framing.Get();
  if (!framing) return false;
  const float k = ForegroundAnchor::ScaleFor(framing->ForegroundLayoutVerticalFov(), framing->NeutralVerticalFov());
  // A move from 1.0 to 1.00005 still refits _anchor but reports no change, which spares the caller
  // a new solve.
  const bool changed = !_anchor.IsSet || std::fabs(k - _layoutScale) > 1e-4f;
  _layoutScale = k;
  _anchor = _authored.WithDepthScale(k);
  return changed;
}

void CannonScreenAnchor::Subscribe() {
  Feel::ICameraFramingPose* framing = _framing.Get();
  if (_subscribed || !framing || !_captured) return;
  // Without a solver the anchor is still handed over, but no framing change will call Follow.
  if (Feel::ICameraFraming* solve = _framingSolve.Get()) {
    *_framingChanged = solve->FramingChanged().Listen(engine::Action<>(this, &CannonScreenAnchor::Follow));
  }
  framing->SetForeground(_anchor);
  _subscribed = true;
}

void CannonScreenAnchor::Unsubscribe() {
  if (!_subscribed) return;
  _framingChanged->Reset();
  _subscribed = false;
}

void CannonScreenAnchor::Follow() {
  Feel::ICameraFramingPose* framing = _framing.Get();
  ICannonPlacement* cannon = _cannon.Get();
  if (!_captured || !framing || !cannon) return;
  Feel::ICameraFraming* solve = _framingSolve.Get();
  // FitToDevice stands first because it must refit _anchor even when the other tests fail.
  if (FitToDevice() && _subscribed && !_resolving && solve) {
    framing->SetForeground(_anchor);
    // A solve that raises FramingChanged re-enters Follow; the flag lets that inner call place the
    // cannon without solving again.
    _resolving = true;
    try {
      solve->SolveNow();
    } catch (...) {
      // Left set after an exception, the flag would block every later solve.
      _resolving = false;
      throw;
    }
    _resolving = false;
  }
  const float baseFov = solve ? solve->BaseVerticalFov() : framing->NeutralVerticalFov();
  const float k2 = ForegroundAnchor::ScaleFor(framing->NeutralVerticalFov(), baseFov);
  cannon->PlaceRestAt(_anchor.PivotAt(framing->RestPosition(), framing->RestRotation(), k2));
  // Both factors are ratios of half-angle tangents, so the neutral angle cancels and the layout
  // angle is left against the base angle.
  _placedDepthScale = k2 * _layoutScale;
}

// Keeps the authored position and replaces only the muzzle offset; the cannon is not moved and no
// solve is requested here.
void CannonScreenAnchor::RefreshProbe() {
  Feel::ICameraFramingPose* framing = _framing.Get();
  ICannonPlacement* cannon = _cannon.Get();
  if (!_captured || !framing || !cannon) return;
  _authored = ForegroundAnchor(_authored.LocalPosition,
                               engine::Vector3(cannon->MuzzlePosition() - cannon->RestPosition()), muzzleFloorY);
  FitToDevice();
  if (_subscribed) framing->SetForeground(_anchor);
}

}  // namespace Quorvel::Gameplay
