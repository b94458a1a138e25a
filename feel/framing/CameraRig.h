#pragma once
// The component on the gameplay camera that frames the stage for the screen it runs on:
// it turns the camera's aspect, the safe frame, the stage's focus box and the foreground
// anchor into a FramingSolution through the field-of-view chain, moves the camera to the
// solved offset and pitch, renders the solved field of view (plus the transient kick when
// allowed) and raises FramingChanged when the framing changes. Registered as
// ICameraFraming while enabled. Angles in degrees.

#include <limits>
#include <memory>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "feel/contracts/ICameraFraming.h"
#include "feel/contracts/ICameraFramingPose.h"
#include "feel/framing/CameraFramingConfig.h"
#include "feel/framing/IFovPolicy.h"

namespace Quorvel::Feel {

class CameraFovImpulse;
class CameraShaker;

class CameraRig final : public engine::Component, public ICameraFraming, public ICameraFramingPose {
 public:
  static constexpr float ReferenceAspect = 0.46153846f;
  static constexpr float ReferenceVerticalFov = 40.0f;

  // Without an asset the rig keeps the reference horizontal view with its own four fields.
  std::shared_ptr<const CameraFramingConfig> framingConfig;
  float verticalFovAtReferenceAspect = 40.0f;
  float referenceAspect = ReferenceAspect;
  float minVerticalFov = 30.0f;
  float maxVerticalFov = 52.0f;
  bool applyPoseOffset = true;
  // The one gate for every channel that changes the field of view over time.
  bool allowTransientFov = false;
  // Frames after a screen-size change at which the safe area is read again; 0: never.
  int settleFrames = 2;
  bool logFraming = false;

  int ExecutionOrder() const override { return -90; }

  // ICameraFraming
  float BaseVerticalFov() const override { return _solution.VerticalFov; }
  float RenderVerticalFov() const override;
  float MaxRenderVerticalFov() const override;
  float BaseHorizontalFov() const override;
  float Aspect() const override { return _solvedAspect > 0.0f ? _solvedAspect : ReferenceAspect; }
  SafeFrame Safe() const override { return _solvedSafe; }
  engine::Event<>& FramingChanged() override { return _framingChanged; }
  void SetFocus(const engine::Bounds& worldBounds) override;
  void SetFocus(const engine::Bounds& worldBounds, float fireFloorY) override;
  void SetFocus(const engine::Bounds& worldBounds, float fireFloorY, const StageFooting& footing) override;
  void ClearFocus() override { _hasPendingFocus = true, _pendingHasFocus = false; }
  void MarkDirty() override { _dirty = true; }
  // Commits the pending content and solves at once. Called again from a FramingChanged
  // listener, it commits and re-solves once the running solve has finished its event.
  void SolveNow() override;

  // ICameraFramingPose
  engine::Vector3 RestPosition() const override;
  engine::Quaternion RestRotation() const override;
  float NeutralVerticalFov() const override { return _neutralFov; }
  float ForegroundLayoutVerticalFov() const override { return _layoutFov; }
  void SetForeground(const ForegroundAnchor& anchor) override;
  void ClearForeground() override { SetForeground(ForegroundAnchor::None); }

  engine::Vector3 AuthoredPosition();
  const ForegroundAnchor& Foreground() const { return _foreground; }
  const FramingSolution& Solution() const { return _solution; }
  bool IsDirty() const { return _dirty; }
  FramingSolution SolveFor(float aspect, const SafeFrame& safe);
  FramingSolution SolveFor(float aspect, const SafeFrame& safe, bool hasFocus, const engine::Bounds& focus,
                           const ForegroundAnchor& foreground, float fireFloorY, const StageFooting& footing);
  // Solves with force: FramingChanged is raised even when nothing changed.
  void Apply() { SolveAndApply(true); }
  // The tool entry "Re-solve Framing Now".
  void ResolveFromMenu() { SolveNow(); }
  // After editing the settings: the minimum is lowered to the maximum, the chain rebuilt.
  void Validate();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void OnLateUpdate() override { ApplyRenderFov(); }

 private:
  static constexpr float NoFloor = -std::numeric_limits<float>::infinity();

  bool LookUp();
  [[gnu::cold, gnu::noinline]] bool FindNeighbours();
  void BuildPolicy();
  void CaptureAuthoredPose();
  void Commit();
  void SolveAndApply(bool force);
  void ApplyPose(const engine::Vector3& offset, float pitch);
  void ApplyRenderFov();
  void ReadDeviceSafeArea();
  CameraFovImpulse* Kick() const;
  engine::Quaternion AuthoredWorldRotation() const;
  engine::Vector3 AuthoredWorldPosition() const;

  engine::Handle<engine::Camera> _camera;
  std::shared_ptr<const IFovPolicy> _policy;
  engine::Handle<CameraFovImpulse> _impulse;
  engine::Handle<CameraShaker> _restPose;

  engine::Vector3 _authoredLocalPosition;
  engine::Quaternion _authoredLocalRotation;
  bool _authoredCaptured = false;

  FramingSolution _solution{40.0f, engine::Vector3()};
  engine::Vector3 _appliedPoseOffset;
  float _appliedPitch = 0.0f;
  float _solvedAspect = -1.0f;
  SafeFrame _solvedSafe;
  SafeFrame _deviceSafe;
  float _neutralFov = 40.0f;
  float _layoutFov = 40.0f;

  bool _hasFocus = false;
  engine::Bounds _focus;
  float _fireFloorY = NoFloor;
  StageFooting _footing;
  ForegroundAnchor _foreground;

  bool _hasPendingFocus = false;
  bool _pendingHasFocus = false;
  engine::Bounds _pendingFocus;
  float _pendingFireFloorY = NoFloor;
  StageFooting _pendingFooting;
  bool _hasPendingForeground = false;
  ForegroundAnchor _pendingForeground;

  int _lastScreenWidth = 0;
  int _lastScreenHeight = 0;
  int _settleCountdown = 0;
  bool _dirty = true;
  bool _registered = false;

  // Re-entry guard: a SolveNow from inside the solve's own event waits for it to finish.
  bool _solving = false;
  bool _resolveRequested = false;

  engine::Event<> _framingChanged;
};

}  // namespace Quorvel::Feel
