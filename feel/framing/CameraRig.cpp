/*
 * Keeps the camera framed by running the policy chain whenever the screen, the aspect or the
 * content changes, then writing the resulting pose and field of view to the camera. Focus and
 * foreground arrive as pending values, and only SolveNow commits them; OnUpdate solves with what
 * is already committed. A solve stores its result before it moves the camera and raises the event,
 * so listeners read finished state. Pose changes are always built from the authored pose captured
 * once, never from the current transform. OnLateUpdate writes the field of view again, so a
 * transient kick shows between solves.
 */
#include "feel/framing/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "core/GameServices.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/devices/Screen.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "feel/director/CameraFovImpulse.h"
#include "feel/director/CameraShaker.h"
#include "feel/framing/FramingPolicyFactory.h"
#include "feel/framing/FramingProjection.h"

namespace Quorvel::Feel {

namespace {

// Rounds of re-solving a listener may ask for from inside FramingChanged.
constexpr int MaxResolveRounds = 4;

// The tolerance is one millionth of the larger magnitude, about 5.6e-7 at an aspect of 0.5625. The
// tiny absolute floor lets two zeros compare equal, since the test is strict.
bool ApproximatelyEqual(float a, float b) {
  const float scale = std::max(std::fabs(a), std::fabs(b));
  return std::fabs(a - b) < std::max(1e-6f * scale, 8.0f * std::numeric_limits<float>::min());
}

// Centre and extents must each lie within 0.01 units; the squared length is compared with 1e-4 to
// save the roots.
bool SameBox(const engine::Bounds& a, const engine::Bounds& b) {
  const engine::Vector3 dc(a.center - b.center);
  const engine::Vector3 de(a.extents - b.extents);
  return engine::Vector3::Dot(dc, dc) < 1e-4f && engine::Vector3::Dot(de, de) < 1e-4f;
}

bool SameFloor(float a, float b) {
  // Two missing floors need their own test: minus infinity less minus infinity is NaN, which would
  // fail the comparison below and make the focus look changed at every commit.
  if (std::isinf(a) && a < 0 && std::isinf(b) && b < 0) return true;
  return std::fabs(a - b) < 0.01f;
}

std::string BoxText(const engine::Bounds& box) {
  return engine::Format("centre {0} size {1}", box.center, box.size());
}

}  // namespace

// The authored pose has to be captured before the first solve, because that solve may already move
// the transform. The solve is forced, so listeners get a first event even if the result equals the
// initial values.
void CameraRig::OnCreate() {
  LookUp();
  CaptureAuthoredPose();
  BuildPolicy();
  SolveAndApply(true);
}

void CameraRig::OnEnable() {
  LookUp();
  if (!allowTransientFov) {
    if (CameraFovImpulse* kick = _impulse.Get(); kick != nullptr && kick->Enabled()) kick->SetEnabled(false);
  }
  if (!_registered) {
    // With several bases the interface pointer can differ from this, so the same conversion is
    // used here and in the comparison in OnDisable.
    ICameraFraming* self = this;
    Core::GameServices::Register<ICameraFraming>(self);
    _registered = true;
  }
  _dirty = true;
}

void CameraRig::OnDisable() {
  if (!_registered) return;
  ICameraFraming* current = nullptr;
  // The service is removed only while it still points at this rig; a rig that registered later
  // keeps its place.
  if (Core::GameServices::TryGet(current) && current == static_cast<ICameraFraming*>(this)) {
    Core::GameServices::Unregister<ICameraFraming>();
  }
  _registered = false;
}

bool CameraRig::LookUp() {
  // Twice a frame all three are found: that check stays short, the search apart.
  if (_camera && _impulse && _restPose) [[likely]]
    return true;
  return FindNeighbours();
}

// Fills just the empty handles. The camera alone decides the result: the impulse and the shaker
// are optional, and while either is absent each LookUp comes here and searches again.
bool CameraRig::FindNeighbours() {
  if (!_camera) {
    if (engine::Camera* camera = GetComponent<engine::Camera>()) _camera = camera->HandleAs<engine::Camera>();
  }
  if (!_impulse) {
    if (CameraFovImpulse* kick = GetComponent<CameraFovImpulse>()) _impulse = kick->HandleAs<CameraFovImpulse>();
  }
  if (!_restPose) {
    if (CameraShaker* shaker = GetComponent<CameraShaker>()) _restPose = shaker->HandleAs<CameraShaker>();
  }
  return static_cast<bool>(_camera);
}

// Several stages copy their numbers when they are built, so a changed limit or match value reaches
// the chain only through a rebuild.
void CameraRig::BuildPolicy() {
  _policy = framingConfig ? FramingPolicyFactory::Create(framingConfig)
                          : FramingPolicyFactory::CreateLegacy(1.0f, minVerticalFov, maxVerticalFov);
}

void CameraRig::Validate() {
  if (minVerticalFov > maxVerticalFov) minVerticalFov = maxVerticalFov;
  BuildPolicy();
  _dirty = true;
}

void CameraRig::CaptureAuthoredPose() {
  // A second capture would read a transform that already holds the applied offset, and each later
  // offset would then pile on top of it.
  if (_authoredCaptured) return;
  const engine::Transform& t = Transform();
  _authoredLocalPosition = t.localPosition();
  _authoredLocalRotation = t.localRotation();
  _appliedPoseOffset = engine::Vector3();
  _appliedPitch = 0.0f;
  _authoredCaptured = true;
}

// Goes through the parent at each call, so the authored pose follows a parent that moves.
engine::Vector3 CameraRig::AuthoredWorldPosition() const {
  const engine::Transform* parent = Transform().parent();
  return parent ? parent->TransformPoint(_authoredLocalPosition) : _authoredLocalPosition;
}

engine::Quaternion CameraRig::AuthoredWorldRotation() const {
  const engine::Transform* parent = Transform().parent();
  return parent ? engine::Quaternion(parent->rotation() * _authoredLocalRotation) : _authoredLocalRotation;
}

engine::Vector3 CameraRig::AuthoredPosition() {
  CaptureAuthoredPose();
  return AuthoredWorldPosition();
}

// Computed from the authored pose and the applied offset instead of read from the transform, so
// other movement of the transform does not show in it. Before the capture there is nothing to
// compute from and the live position is returned.
engine::Vector3 CameraRig::RestPosition() const {
  if (!_authoredCaptured) return Transform().position();
  const engine::Vector3 local(_authoredLocalPosition + _authoredLocalRotation * _appliedPoseOffset);
  const engine::Transform* parent = Transform().parent();
  return parent ? parent->TransformPoint(local) : local;
}

engine::Quaternion CameraRig::RestRotation() const {
  if (!_authoredCaptured) return Transform().rotation();
  // The pitch is multiplied on the right, so it turns about the camera's own right axis, as in
  // ApplyPose.
  return AuthoredWorldRotation() * engine::Quaternion::AngleAxis(_appliedPitch, engine::Vector3::right());
}

CameraFovImpulse* CameraRig::Kick() const { return allowTransientFov ? _impulse.Get() : nullptr; }

float CameraRig::RenderVerticalFov() const {
  const engine::Camera* camera = _camera.Get();
  return camera ? camera->fieldOfView : _solution.VerticalFov;
}

float CameraRig::MaxRenderVerticalFov() const {
  const CameraFovImpulse* kick = Kick();
  return kick ? _solution.VerticalFov + kick->MaxOffset() : _solution.VerticalFov;
}

// Uses the aspect of the last solve, not the live one, so that the angle matches the stored
// solution; before the first solve that is the reference aspect.
float CameraRig::BaseHorizontalFov() const { return _solution.HorizontalFov(Aspect()); }

void CameraRig::SetFocus(const engine::Bounds& worldBounds) { SetFocus(worldBounds, NoFloor); }

void CameraRig::SetFocus(const engine::Bounds& worldBounds, float fireFloorY) {
  SetFocus(worldBounds, fireFloorY, StageFooting::None);
}

// Only fills the pending slot, which ClearFocus shares: of several calls before SolveNow the last
// one wins.
void CameraRig::SetFocus(const engine::Bounds& worldBounds, float fireFloorY, const StageFooting& footing) {
  _hasPendingFocus = true;
  _pendingHasFocus = true;
  _pendingFocus = worldBounds;
  _pendingFireFloorY = fireFloorY;
  _pendingFooting = footing;
}

void CameraRig::SetForeground(const ForegroundAnchor& anchor) {
  _hasPendingForeground = true;
  _pendingForeground = anchor;
}

void CameraRig::Commit() {
  if (_hasPendingFocus) {
    _hasPendingFocus = false;
    // The comparison is with the committed focus, not the previous request, so slow drift still
    // gets through: a box creeping 0.004 per commit is ignored at 0.004 and 0.008 and accepted at
    // 0.012. Two absent focuses count as the same whatever their boxes hold.
    const bool same = _pendingHasFocus == _hasFocus &&
                      (!_hasFocus || (SameBox(_pendingFocus, _focus) && SameFloor(_pendingFireFloorY, _fireFloorY) &&
                                      _pendingFooting.Matches(_footing)));
    if (!same) {
      _hasFocus = _pendingHasFocus;
      _focus = _pendingFocus;
      _fireFloorY = _pendingFireFloorY;
      _footing = _pendingFooting;
      _dirty = true;
    }
  }
  // A foreground is not compared with the old one, so each one set leads to a new solve.
  if (_hasPendingForeground) {
    _hasPendingForeground = false;
    _foreground = _pendingForeground;
    _dirty = true;
  }
}

void CameraRig::SolveNow() {
  // Commits before the re-entry test, so the extra round asked for below already reads the new
  // content.
  Commit();
  if (_solving) {
    // A FramingChanged listener asked again: the running solve re-solves after its event.
    _resolveRequested = true;
    return;
  }
  SolveAndApply(false);
}

FramingSolution CameraRig::SolveFor(float aspect, const SafeFrame& safe) {
  return SolveFor(aspect, safe, _hasFocus, _focus, _foreground, _fireFloorY, _footing);
}

// Runs the chain for the given inputs without touching the stored solution, the camera or the
// dirty flag, so other aspects can be tried freely. It does build the policy and capture the pose
// if that has not happened yet.
FramingSolution CameraRig::SolveFor(float aspect, const SafeFrame& safe, bool hasFocus, const engine::Bounds& focus,
                                    const ForegroundAnchor& foreground, float fireFloorY,
                                    const StageFooting& footing) {
  if (!_policy) BuildPolicy();
  CaptureAuthoredPose();
  const float refAspect = framingConfig ? framingConfig->referenceAspect : referenceAspect;
  const float refFov = framingConfig ? framingConfig->referenceVerticalFov : verticalFovAtReferenceAspect;
  // The authored pose goes in, not the current one; otherwise each solve would start from the
  // offset of the one before.
  const FramingContext context(aspect, refAspect, refFov, safe, hasFocus, focus, AuthoredWorldPosition(),
                               AuthoredWorldRotation(), foreground, applyPoseOffset, fireFloorY, footing);
  return _policy->Apply(context, FramingSolution::Unset);
}

// Solves, stores, applies and then raises the event, repeating while a listener asks for more, up
// to MaxResolveRounds. Leaving early for want of a camera or a usable aspect keeps the dirty flag
// as it was, so a pending solve is tried again at a later update.
void CameraRig::SolveAndApply(bool force) {
  _solving = true;
  bool forced = force;
  for (int round = 0; round < MaxResolveRounds; ++round) {
    _resolveRequested = false;
    if (!LookUp()) break;
    engine::Camera& camera = *_camera.Get();
    const float aspect = camera.Aspect();
    // Written as a negation so that a NaN aspect is rejected too.
    if (!(aspect > 0.0001f)) break;

    const SafeFrame safe = framingConfig ? framingConfig->ResolveSafeFrame(_deviceSafe) : SafeFrame::Full;
    const FramingSolution solution = SolveFor(aspect, safe, _hasFocus, _focus, _foreground, _fireFloorY, _footing);
    // The view this screen would get without the focus but with the foreground. With no focus the
    // main solve already is that view and is reused.
    const float neutral =
        _hasFocus ? SolveFor(aspect, safe, false, engine::Bounds(), _foreground, NoFloor, StageFooting::None).VerticalFov
                  : solution.VerticalFov;
    // Solved at the config's fixed layout aspect without focus or foreground, so it does not
    // depend on the anchor or on the current aspect.
    const float layout = framingConfig && framingConfig->foregroundLayoutAspect > 0.05f
                             ? SolveFor(framingConfig->foregroundLayoutAspect, safe, false, engine::Bounds(),
                                        ForegroundAnchor::None, NoFloor, StageFooting::None)
                                   .VerticalFov
                             : neutral;

    // Cleared before the event, so that a MarkDirty or a commit made by a listener survives and
    // brings another solve even after the last allowed round.
    _dirty = false;
    // Must be worked out before the stored values are overwritten below.
    const bool changed = !safe.Matches(_solvedSafe, 0.002f) || !ApproximatelyEqual(aspect, _solvedAspect) ||
                         !solution.Matches(_solution) || std::fabs(neutral - _neutralFov) > 0.0001f ||
                         std::fabs(layout - _layoutFov) > 0.0001f;
    _solvedSafe = safe;
    _solution = solution;
    _solvedAspect = aspect;
    _neutralFov = neutral;
    _layoutFov = layout;
    ApplyPose(solution.LocalOffset, solution.Pitch);
    ApplyRenderFov();

    if (changed || forced) {
      // Force counts for one event only; later rounds raise it just for a real change, which lets
      // a listener that calls SolveNow each time come to rest.
      forced = false;
      if (logFraming) {
        const std::string focus = _hasFocus ? BoxText(_focus) : std::string("khong co");
        engine::Log::Info(
            engine::Format("[Framing] {0}x{1} aspect {2:0.000} -> ", engine::Screen::Width(), engine::Screen::Height(),
                           aspect) +
                engine::Format("FOV doc {0:0.00} / ngang {1:0.00}, ", solution.VerticalFov,
                               solution.HorizontalFov(aspect)) +
                engine::Format("safe [{0}], offset {1}, ", safe.ToString(), solution.LocalOffset) + "focus " + focus,
            this);
      }
      _framingChanged.Invoke();
    }
    if (!_resolveRequested) break;
  }
  _solving = false;
}

void CameraRig::ApplyPose(const engine::Vector3& offset, float pitch) {
  if (!applyPoseOffset) return;
  CaptureAuthoredPose();
  const engine::Vector3 d(offset - _appliedPoseOffset);
  // Moves under about 0.0003 units with a pitch change under 0.0001 degrees are skipped, which
  // also spares a running shake from being stopped for nothing.
  if (engine::Vector3::Dot(d, d) < 1e-7f && std::fabs(pitch - _appliedPitch) < 0.0001f) return;
  CameraShaker* shaker = _restPose.Get();
  // The shaker is stopped before the pose is written and resets its rest pose only afterwards,
  // when the transform holds the new framing.
  if (shaker) shaker->Stop();
  engine::Transform& t = Transform();
  // The offset is in the authored camera's own axes, so z moves along its view direction whatever
  // way it faces.
  t.SetLocalPosition(_authoredLocalPosition + _authoredLocalRotation * offset);
  t.SetLocalRotation(_authoredLocalRotation * engine::Quaternion::AngleAxis(pitch, engine::Vector3::right()));
  _appliedPoseOffset = offset;
  _appliedPitch = pitch;
  if (shaker) shaker->ResetRestPose();
}

void CameraRig::ApplyRenderFov() {
  engine::Camera* camera = _camera.Get();
  if (!camera) return;
  const CameraFovImpulse* kick = Kick();
  float v = _solution.VerticalFov + (kick ? kick->Offset() : 0.0f);
  float lo = framingConfig ? framingConfig->minVerticalFov : minVerticalFov;
  float hi = framingConfig ? framingConfig->maxVerticalFov : maxVerticalFov;
  const float m = kick ? kick->MaxOffset() : 0.0f;
  // The limits are put in order and widened by the largest kick. With 30 to 52 and a kick of up to
  // 5 the range is 25 to 57, so a solved 52 plus a kick of 4 renders as 56 instead of being cut at
  // 52.
  const float low = std::max(std::min(lo, hi) - m, 1.0f);
  const float high = std::min(std::max(lo, hi) + m, 179.0f);
  v = std::max(std::min(v, high), low);
  if (std::fabs(camera->fieldOfView - v) >= 0.001f) camera->fieldOfView = v;
}

void CameraRig::ReadDeviceSafeArea() {
  _deviceSafe = SafeFrame::FromScreen(engine::Screen::SafeArea(), static_cast<float>(engine::Screen::Width()),
                                      static_cast<float>(engine::Screen::Height()));
}

void CameraRig::OnUpdate() {
  if (!LookUp()) return;
  const int width = engine::Screen::Width();
  const int height = engine::Screen::Height();
  // The stored size starts at zero, so the first update on a real screen reads the safe area. With
  // settleFrames at 2 the area is read at the change and again two updates later.
  if (width != _lastScreenWidth || height != _lastScreenHeight) {
    _lastScreenWidth = width;
    _lastScreenHeight = height;
    _settleCountdown = settleFrames;
    ReadDeviceSafeArea();
    _dirty = true;
  } else if (_settleCountdown > 0 && --_settleCountdown == 0) {
    ReadDeviceSafeArea();
    _dirty = true;
  }
  // The aspect is checked besides the dirty flag because the camera's aspect may change while the
  // screen size stays the same.
  if (!_dirty && ApproximatelyEqual(_camera.Get()->Aspect(), _solvedAspect)) return;
  SolveAndApply(false);
}

}  // namespace Quorvel::Feel
