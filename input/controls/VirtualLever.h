/*
 * Declares two lever components that turn pointer drags into a single position value and raise
 * events along the way. Press, drag and release arrive through the three Pointer overrides,
 * OnUpdate carries the work between them, and the public setters lead to each class's private
 * SetPosition. The two share the axis and return-mode types and the offset formula, but no state
 * or settings. The full lever also answers gesture and drag queries, some with fixed values; the
 * twin omits those and computes the handle's offset on request.
 */
#pragma once
// The on-screen lever: a drag along one axis moves a position between −1 (pushed) and +1
// (pulled); after release it glides back to the centre or the nearest snap point, and at
// rest it snaps onto configured points. It draws and sounds nothing itself: the lever
// controllers on its object follow its events. The lean twin has code events.

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "input/controls/DragQueryStubs.h"
#include "input/controls/PointerControl.h"

namespace CoreModules::InputManagerSystem::UI {

// Only handles to the controllers are stored here, so their names suffice; code that uses their
// members needs the full headers.
class LeverVisualController;
class LeverAudioController;

struct LeverTypes {
  enum class LeverAxis { Horizontal = 0, Vertical = 1, Both = 2 };
  enum class ReturnMode { None = 0, Center = 1, Nearest = 2 };
  // The drag's movement along the axis; Both: its length, negative unless it points right.
  static float ExtractAxisMovement(LeverAxis axis, engine::Vector2 delta);
  // Where the handle sits for a position: position × the side's range along the axis,
  // on an arc of ±45 degrees for Both.
  static engine::Vector2 CalculateHandleOffset(LeverAxis axis, float position, float pullRange, float pushRange);
};

class VirtualLever : public engine::Component,
                     public LeverTypes,
                     public GestureSwitch,
                     public DragInterfaceEvents,
                     public InspectorEventSource,
                     public PointerDragControl {
 public:
  VirtualLever() : PointerDragControl(false) {}

  static constexpr float MIN_RANGE = 10.0f;
  static constexpr float MAX_RANGE = 1000.0f;
  static constexpr float MIN_DAMPING = 0.0f;
  static constexpr float MAX_DAMPING = 0.99f;

  std::string _leverId = "Lever1";
  LeverAxis _axis = LeverAxis::Vertical;
  // Each side has its own range, in the units of the handle offset. With these defaults position
  // 0.5 puts the handle 0.5 × 100 = 50 along the axis, while a pushed position gives −0.5 × 0, no
  // offset at all.
  float _pullRange = 100.0f;
  float _pushRange = 0.0f;
  float _initialPosition = 0.0f;
  ReturnMode _returnMode = ReturnMode::Center;
  float _returnSpeed = 5.0f;
  float _returnDamping = 0.8f;
  bool _useSnapPositions = false;
  // SnapToIndex addresses points by their place in this list: with the defaults index 0 is −1, 1
  // is the centre and 2 is +1. Inserting or reordering entries changes what a stored index means.
  std::vector<float> _snapPositions{-1.0f, 0.0f, 1.0f};
  float _snapThreshold = 0.1f;
  engine::Handle<LeverVisualController> _visualController;
  engine::Handle<LeverAudioController> _audioController;

  // These events carry plain values or nothing; the three Interface events below carry a DragData
  // payload. Subscribing to one family does not subscribe to the other.
  struct SceneEvents {
    engine::Event<float> OnPositionChanged;
    engine::Event<int> OnSnapped;
    engine::Event<> OnMinLimitReached, OnMaxLimitReached, OnDragBegan, OnDragEnded;
  } Events;

  // The slot numbers are a fixed convention, 0 began, 1 dragging, 2 ended; code that raises these
  // events by index has to use the same order.
  PayloadEvent<DragData>& OnDragBeganInterface() { return _events[0]; }
  PayloadEvent<DragData>& OnDraggingInterface() { return _events[1]; }
  PayloadEvent<DragData>& OnDragEndedInterface() { return _events[2]; }

  const std::string& LeverId() const { return _leverId; }
  void SetLeverId(std::string id) { _leverId = std::move(id); }
  float CurrentPosition() const { return _currentPosition; }
  LeverAxis Axis() const { return _axis; }
  float PullRange() const { return _pullRange; }
  float PushRange() const { return _pushRange; }
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool value) { _interactable = value; }
  // Clamping happens before the private setter, so a request of 1.7 arrives there as 1.0.
  void SetPositionValue(float position) { SetPosition(std::clamp(position, -1.0f, 1.0f)); }
  void SnapToIndex(int index);
  void ResetToInitial() { SetPosition(_initialPosition); }
  void ResetToCenter() { SetPosition(0.0f); }
  float GetNearestSnapPosition(float position) const;
  int GetNearestSnapIndex(float position) const;
  void OnValidate();

  bool IsGestureEnabled() const override { return _interactable; }
  void EnableGesture() override { _interactable = true; }
  void DisableGesture() override;

  // The drag interface demands both setters, but the lever ignores the values: calling them
  // changes nothing.
  void SetDragThreshold(float) override {}
  void SetDragSensitivity(float) override {}
  engine::Vector2 GetPreviousScreenPosition() const override { return GetLastDragScreenCenter(); }
  // Always zero, as is GetDragDistanceThisFrame, even in mid-drag; a listener that needs the
  // movement has to follow the position instead.
  engine::Vector2 GetDeltaPosition() const override { return engine::Vector2::zero(); }
  // Measured in position units from _initialPosition, not in pixels, and signed: with an initial
  // position of 0, a lever dragged to −0.4 reports −0.4.
  float GetTotalDragDistance() const override { return _isDragging ? _currentPosition - _initialPosition : 0.0f; }
  float GetDragDistanceThisFrame() const override { return 0.0f; }
  engine::Vector2 GetDragDirection() const override;
  engine::Vector2 GetDragDirectionNormalized() const override { return GetDragDirection(); }
  engine::Vector2 GetDragVelocity() const override { return _currentVelocity; }
  float GetDragDuration() const override;
  float GetDragAngleDegrees() const override;
  engine::Vector3 GetDragWorldPosition() const override { return Transform().position(); }
  engine::Vector3 GetDragWorldDelta() const override { return engine::Vector3::zero(); }
  int GetDragFingerCount() const override { return _isDragging ? 1 : 0; }
  // The list agrees with GetDragFingerCount, one entry during a drag and none otherwise. Its entry
  // is a constant 0, not the ID of the touch in use.
  const std::vector<int>& GetActiveDragFingers() override { return _isDragging ? _singleFingerList : _emptyFingerList; }
  engine::Vector2 GetDragScreenCenter() const override;
  engine::Vector2 GetLastDragScreenCenter() const override;
  bool IsDragInBounds(const engine::Rect& bounds) const override;
  bool IsDragging() const override { return _isDragging; }

 protected:
  bool PointerHeld() const override { return _isDragging; }
  void PointerPressed(const engine::PointerEvent& e) override;
  void PointerDragged(const engine::PointerEvent& e) override;
  // The event comes as a pointer, unlike in the two handlers above, so a release can arrive
  // without one; check for null before reading it.
  void PointerReleased(const engine::PointerEvent* release) override;
  void DescribeInspectorEvents(InspectorEventTable& table) override;
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void SetPosition(float position);
  void CheckLimits();
  void CheckSnapPositions();
  void EndDrag();

  bool _isDragging = false;
  float _currentPosition = 0.0f;
  float _targetPosition = 0.0f;
  engine::Vector2 _dragStartLocalPosition;
  // −1 means no snap point, a value no list index can take.
  int _currentSnapIndex = -1;
  bool _hasReachedMinLimit = false, _hasReachedMaxLimit = false;
  float _dragStartTime = 0.0f;
  engine::Vector3 _currentLeverPosition, _previousLeverPosition;
  engine::Vector2 _currentVelocity;
  // Members because GetActiveDragFingers returns a reference; a list built inside the call would
  // be gone before the caller read it.
  std::vector<int> _singleFingerList{0};
  std::vector<int> _emptyFingerList;
};

// Not derived from VirtualLever: settings and defaults are repeated here, so a changed default
// must be edited in both classes to keep them alike.
class VirtualLeverHandler : public engine::Component,
                            public LeverTypes,
                            public PointerDragControl {
 public:
  VirtualLeverHandler() : PointerDragControl(false) {}

  std::string _leverId = "Lever1";
  LeverAxis _axis = LeverAxis::Vertical;
  float _pullRange = 100.0f;
  float _pushRange = 0.0f;
  float _initialPosition = 0.0f;
  ReturnMode _returnMode = ReturnMode::Center;
  float _returnSpeed = 5.0f;
  float _returnDamping = 0.8f;
  bool _useSnapPositions = false;
  std::vector<float> _snapPositions{-1.0f, 0.0f, 1.0f};
  float _snapThreshold = 0.1f;

  // Returned by reference so that a handler is added to the lever's own event; adding to a copy
  // would be lost.
  engine::Event<float>& OnPositionChanged() { return _onPositionChanged; }
  engine::Event<int>& OnSnapped() { return _onSnapped; }
  engine::Event<>& OnMinLimitReached() { return _onMinLimitReached; }
  engine::Event<>& OnMaxLimitReached() { return _onMaxLimitReached; }
  engine::Event<>& OnDragBegan() { return _onDragBegan; }
  engine::Event<>& OnDragEnded() { return _onDragEnded; }

  float CurrentPosition() const { return _currentPosition; }
  bool IsDragging() const { return _isDragging; }
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool value) { _interactable = value; }
  engine::Vector2 HandleOffset() const { return CalculateHandleOffset(_axis, _currentPosition, _pullRange, _pushRange); }
  void SetPositionValue(float position) { SetPosition(std::clamp(position, -1.0f, 1.0f), true); }
  void SnapToIndex(int index);
  // _initialPosition is a public field that can hold any number, hence the clamp: 1.5 resets to 1.
  void ResetToInitial() { SetPosition(std::clamp(_initialPosition, -1.0f, 1.0f), true); }
  void ResetToCenter();

 protected:
  bool PointerHeld() const override { return _isDragging; }
  void PointerPressed(const engine::PointerEvent& e) override;
  void PointerDragged(const engine::PointerEvent& e) override;
  void PointerReleased(const engine::PointerEvent* release) override;
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void SetPosition(float position, bool invokeEvents);
  float FindNearestSnapPosition(float position) const;
  void EndDrag();

  bool _isDragging = false;
  float _currentPosition = 0.0f;
  float _targetPosition = 0.0f;
  engine::Vector2 _dragStartLocalPosition;
  int _currentSnapIndex = -1;
  bool _minReached = false, _maxReached = false;
  engine::Event<float> _onPositionChanged;
  engine::Event<int> _onSnapped;
  engine::Event<> _onMinLimitReached, _onMaxLimitReached, _onDragBegan, _onDragEnded;
};

}  // namespace CoreModules::InputManagerSystem::UI
