#pragma once
// Samples on the two-finger twist component: a basic readout turning a flat object about Z,
// and a photo that snaps to the nearest right angle on release.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/delegates/Subscription.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "input/gestures/RotateInput.h"

namespace CoreModules::InputManagerSystem::Examples {

// Hands the first two touches to a twist component each frame (nothing in the library
// feeds it): a pair that begins starts it, moves update it, a lifted finger ends it.
class TwistFeed : public engine::Component {
 public:
  engine::Handle<RotateInput> _rotateInput;
  int ExecutionOrder() const override { return -50; }

 protected:
  void OnUpdate() override;

 private:
  bool _active = false;
};

class BasicRotateExample : public engine::Component {
 public:
  engine::Handle<RotateInput> _rotateInput;
  engine::Handle<engine::Transform> _targetTransform;
  bool _smoothRotation = true;
  float _smoothSpeed = 10.0f;
  engine::Handle<engine::UiText> _angleText, _velocityText, _statusText;

  float CurrentRotation() const { return _currentRotation; }
  float TargetRotation() const { return _targetRotation; }
  void ResetRotation();
  void HandleRotating(const RotateData& d);

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void Apply();
  float _currentRotation = 0.0f, _targetRotation = 0.0f;
  engine::Subscription _began, _rotating, _ended;
};

class PhotoGalleryController : public engine::Component {
 public:
  engine::Handle<RotateInput> _rotateInput;
  engine::Handle<engine::UiRect> _photoRect;
  float _snapStep = 90.0f;
  float _snapDuration = 0.3f;
  engine::Handle<engine::AudioSource> _audioSource;
  std::shared_ptr<engine::AudioClip> _snapSound;

  float CurrentRotation() const { return _currentRotation; }
  bool Snapping() const { return _snapping; }
  void ResetPhoto();
  void HandleRotation(const RotateData& d);
  void HandleRotationEnd(const RotateData& d);
  // The right angle a release at `angle` snaps to.
  float SnapTarget(float angle) const;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Put(float angle);
  void StopSnap();
  engine::Routine SnapToAngle(float target);
  float _currentRotation = 0.0f;
  engine::RoutineHandle _snap;
  bool _snapping = false;
  engine::Subscription _rotating, _ended;
};

}  // namespace CoreModules::InputManagerSystem::Examples
