/*
 * Keeps a rotary angle for each of two components and offers it wrapped to a circle or as a
 * fraction of a turn. Drags come in through the press, drag and release hooks, while the absolute
 * setters lead to SetAngle. With inertia on, the angle can go on changing after the release, so
 * readers must not take IsDragging() being false to mean that the dial is at rest. The two classes
 * have no common state, only helper functions such as the wrapping.
 */
#pragma once
// The on-screen rotary control: dragging a pointer around the element's centre turns an
// angle (optionally limited), with angular inertia after release and snapping to equal
// steps; a visual turns with it, an image is tinted by state, rotate and snap clips play.
// The lean twin has code events, immediate snapping and no look or sound.

#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "input/controls/ControlSupport.h"
#include "input/controls/PointerControl.h"

namespace CoreModules::InputManagerSystem::UI {

// The stored angle may lie outside one turn and is wrapped only on reading, which is why
// RawAngle() and CurrentAngle() can differ. Code that counts turns or compares with the limits
// needs the raw one.
class VirtualDial : public engine::Component,
                    public GestureSwitch,
                    public iRotateInput,
                    public InspectorEventSource,
                    public PointerDragControl {
 public:
  VirtualDial() : PointerDragControl(true) {}

  static constexpr float MIN_SNAP_ANGLE = 1.0f;
  static constexpr float MAX_SNAP_ANGLE = 90.0f;
  static constexpr float MIN_DAMPING = 0.0f;
  static constexpr float MAX_DAMPING = 0.99f;
  static constexpr float FULL_CIRCLE = 360.0f;
  static constexpr float HALF_CIRCLE = 180.0f;

  std::string _dialId = "Dial1";
  float _initialAngle = 0.0f;
  bool _freeRotation = true;
  // The default limits are signed while CurrentAngle() is wrapped: a raw angle of -90 lies within
  // -180..180 but reads as 270.
  float _minAngle = -180.0f;
  float _maxAngle = 180.0f;
  float _sensitivity = 1.0f;
  bool _invertRotation = false;
  bool _snapToAngles = false;
  // Distance between neighbouring steps in degrees; 15 gives 360 / 15 = 24 positions in a full
  // turn.
  float _snapAngleStep = 15.0f;
  float _snapThreshold = 5.0f;
  bool _useInertia = false;
  float _inertiaDamping = 0.95f;
  float _stopVelocityThreshold = 0.1f;
  engine::Handle<engine::UiRect> _dialVisual;
  engine::Handle<engine::UiImage> _dialImage;
  engine::Handle<engine::UiRect> _pointer;
  engine::Color _activeColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _inactiveColor{1.0f, 1.0f, 1.0f, 0.7f};
  engine::Color _disabledColor{0.5f, 0.5f, 0.5f, 0.5f};
  std::shared_ptr<engine::AudioClip> _rotateSound, _snapSound;
  engine::Handle<engine::AudioSource> _audioSource;

  struct SceneEvents {
    engine::Event<float> OnAngleChanged, OnValueChanged;
    engine::Event<int> OnSnapped;
    engine::Event<> OnDragBegan, OnDragEnded;
  } Events;

  // These three satisfy the rotate interface; code that wants to follow the dial has to listen to
  // Events instead.
  PayloadEvent<RotateData>& OnRotateBegan() override { return _onRotateBegan; }  // never raised
  PayloadEvent<RotateData>& OnRotating() override { return _onRotating; }        // never raised
  PayloadEvent<RotateData>& OnRotateEnded() override { return _onRotateEnded; }  // never raised

  const std::string& DialId() const { return _dialId; }
  void SetDialId(std::string id) { _dialId = std::move(id); }
  float CurrentAngle() const { return WrapAngle360(_currentAngle); }
  float RawAngle() const { return _currentAngle; }
  // A fraction of the full circle and not of the span between the limits: 270 degrees gives 0.75
  // whatever _minAngle and _maxAngle are.
  float NormalizedValue() const { return CurrentAngle() / FULL_CIRCLE; }
  bool IsDragging() const { return _isDragging; }
  float AngularVelocity() const { return _angularVelocity; }
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool value);
  void SetAngleValue(float angle) { SetAngle(angle); }
  // Maps over the full circle as well: 0.25 asks for 90 degrees, while 1.5 is first clamped to 1
  // and asks for 360.
  void SetNormalizedValue(float value) { SetAngle(Clamp01(value) * FULL_CIRCLE); }
  void ResetToInitial();
  // Goes through RotateBy and not SetAngle, because the step is relative to the present angle and
  // repeated calls add up.
  void IncrementAngle(float step) { RotateBy(step); }
  bool IsGestureEnabled() const override { return _interactable; }
  void EnableGesture() override;
  void DisableGesture() override;
  void OnValidate();

 protected:
  // Reports the drag and not the movement, so a dial still turning by inertia does not count as
  // held.
  bool PointerHeld() const override { return _isDragging; }
  void PointerPressed(const engine::PointerEvent& e) override;
  void PointerDragged(const engine::PointerEvent& e) override;
  void PointerReleased(const engine::PointerEvent* release) override;
  void DescribeInspectorEvents(InspectorEventTable& table) override;
  void OnCreate() override;
  // Tints again each time the component comes on, so that the image matches the state it has by
  // then.
  void OnEnable() override { RefreshTint(); }
  void OnUpdate() override;

 private:
  void SetAngle(float angle);
  void RotateBy(float delta);
  void BeginDrag(const engine::PointerEvent& e);
  void EndDrag();
  void ChooseSnapTarget();
  void RefreshTint();
  engine::Vector2 ToLocal(engine::Vector2 screen) const;

  bool _isDragging = false;
  float _currentAngle = 0.0f;
  // Where a snap is heading, kept apart from the angle shown; the twin snaps at once and needs no
  // such field.
  float _targetAngle = 0.0f;
  // Has to outlive the drag, since inertia starts from it once the pointer is up.
  float _angularVelocity = 0.0f;
  // A turn is measured between two pointer positions about a centre, as in PointerTurn, so the
  // last position and the centre are kept between events.
  engine::Vector2 _lastPointerPosition, _centerPosition;
  float _previousAngle = 0.0f;
  int _currentSnapStep = 0;
  PayloadEvent<RotateData> _onRotateBegan, _onRotating, _onRotateEnded;
};

// The lean dial. It stores no centre and asks Center() for it, and its Snap() acts directly where
// VirtualDial first chooses a target.
class VirtualDialHandler : public engine::Component, public PointerDragControl {
 public:
  VirtualDialHandler() : PointerDragControl(true) {}

  std::string _dialId = "Dial1";
  float _initialAngle = 0.0f;
  bool _freeRotation = true;
  float _minAngle = -180.0f;
  float _maxAngle = 180.0f;
  float _sensitivity = 1.0f;
  bool _invertRotation = false;
  bool _snapToAngles = false;
  float _snapAngleStep = 15.0f;
  float _snapThreshold = 5.0f;
  bool _useInertia = false;
  float _inertiaDamping = 0.95f;
  float _stopVelocityThreshold = 0.1f;

  engine::Event<float>& OnAngleChanged() { return _onAngleChanged; }
  engine::Event<float>& OnValueChanged() { return _onValueChanged; }
  engine::Event<int>& OnSnapped() { return _onSnapped; }
  engine::Event<>& OnDragBegan() { return _onDragBegan; }
  engine::Event<>& OnDragEnded() { return _onDragEnded; }

  float CurrentAngle() const { return WrapAngle360(_currentAngle); }
  float NormalizedValue() const { return CurrentAngle() / 360.0f; }
  float AngularVelocity() const { return _angularVelocity; }
  bool IsDragging() const { return _isDragging; }
  bool Interactable() const { return _interactable; }
  // Changes the flag alone; it does not itself end a drag or clear the velocity.
  void SetInteractable(bool value) { _interactable = value; }
  void SetAngleValue(float angle) { SetAngle(angle); }
  // The same full-circle mapping as in VirtualDial: 0.5 asks for 180 degrees, with or without
  // limits.
  void SetNormalizedValue(float value) { SetAngle(Clamp01(value) * 360.0f); }
  void ResetToInitial();
  void IncrementAngle(float step);

 protected:
  bool PointerHeld() const override { return _isDragging; }
  void PointerPressed(const engine::PointerEvent& e) override;
  void PointerDragged(const engine::PointerEvent& e) override;
  void PointerReleased(const engine::PointerEvent* release) override;
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void SetAngle(float angle);
  void Snap();
  void EndDrag();
  engine::Vector2 Center() const;

  bool _isDragging = false;
  float _currentAngle = 0.0f;
  float _angularVelocity = 0.0f;
  engine::Vector2 _lastPointerPosition;
  // Starts at -1 and not 0, so that index 0 differs from the initial value and can count as a new
  // step.
  int _lastSnapIndex = -1;
  engine::Event<float> _onAngleChanged, _onValueChanged;
  engine::Event<int> _onSnapped;
  engine::Event<> _onDragBegan, _onDragEnded;
};

// The signed angle from `from` to `to` about `center`, in −180..180 degrees.
float PointerTurn(engine::Vector2 center, engine::Vector2 from, engine::Vector2 to);

}  // namespace CoreModules::InputManagerSystem::UI
