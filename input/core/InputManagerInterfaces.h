/*
 * Splits input handling into small abstract roles, one per gesture family plus core state and
 * gesture switches, and joins them again in iInputManager. A consumer subscribes through the event
 * accessors, tunes recognition through the setters and polls through the const queries, all on the
 * role it holds. The roles carry no data and no logic; state belongs to the implementing class.
 * Drag is split further into events, settings and queries, which iDragInput brings together.
 */
#pragma once
// The interfaces the input manager implements, for consumers that hold one of its roles.
// Events are accessors returning the event itself: manager.OnTap() += handler.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/format/EnumNames.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "input/core/CameraProvider.h"
#include "input/core/GesturePayloads.h"
#include "input/core/InputData.h"
#include "input/core/InputEventDispatcher.h"
#include "input/core/InputFilters.h"
#include "input/core/InputTypes.h"

namespace CoreModules::InputManagerSystem {

// Drag settings of the drag interface. The input manager accepts them without effect; the
// drag components of the gesture library read them.
enum class DragMode : int { Free = 0, Constrained = 1, Snap = 2 };
// The names repeat the enumerators by hand, so a new mode has to be added in both places.
QV_ENUM_NAMES(DragMode, Free, Constrained, Snap)
// How several active fingers give one drag position.
enum class MultiFingerMode : int { Average = 0, First = 1, Last = 2 };
QV_ENUM_NAMES(MultiFingerMode, Average, First, Last)
// Copied whole when set.
struct DragConstraints {
  // A default record locks no axis and has a snapSize of 0. The struct does not order minBounds
  // against maxBounds; it holds whatever the caller puts in.
  bool lockX = false;
  bool lockY = false;
  bool lockZ = false;
  engine::Vector3 minBounds;
  engine::Vector3 maxBounds;
  float snapSize = 0.0f;
};

// Enabled and paused are two separate states, each with its own pair of calls and its own query,
// so a consumer that wants to know whether input flows has to look at both.
class iInputCore {
 public:
  virtual ~iInputCore() = default;
  // Returned by non-const reference because subscribing changes the event. The event stays with
  // the implementer, so the reference must not be used after that object is gone.
  virtual PayloadEvent<InputData>& OnInputBegan() = 0;
  virtual PayloadEvent<InputData>& OnInputMoved() = 0;
  virtual PayloadEvent<InputData>& OnInputStationary() = 0;
  virtual PayloadEvent<InputData>& OnInputEnded() = 0;
  virtual PayloadEvent<InputData>& OnInputCanceled() = 0;

  virtual void EnableInput() = 0;
  virtual void DisableInput() = 0;
  virtual void PauseInput() = 0;
  virtual void ResumeInput() = 0;
  virtual void ResetAllInputs() = 0;
  virtual bool IsEnabled() const = 0;
  virtual bool IsPaused() const = 0;
  virtual bool HasActiveInput() const = 0;
  virtual int ActiveInputCount() const = 0;
  virtual InputMode CurrentMode() const = 0;
  virtual void SetCurrentMode(InputMode mode) = 0;
  // A raw pointer, which can be null and expresses no ownership; the filter below is passed as a
  // shared_ptr and can be kept alive by its receiver.
  virtual engine::Camera* InputCamera() = 0;
  virtual void SetInputCamera(engine::Camera* camera) = 0;

  virtual void SetFilteringPreset(FilteringPreset preset) = 0;
  virtual void SetDefaultInputFilter(std::shared_ptr<iInputFilter> filter) = 0;

  virtual engine::Vector2 GetCurrentScreenPosition() const = 0;
  virtual engine::Vector3 GetCurrentWorldPosition() const = 0;
  // Default arguments of virtual functions are chosen by the static type of the call. An override
  // that declares another radius would give different results through this interface and through
  // the concrete class.
  virtual bool IsInputAtPosition(engine::Vector2 screenPosition, float radius = 50.0f) const = 0;
  // Not const, unlike the position queries around it, so it cannot be called through a const
  // reference to this role.
  virtual bool IsInputOnObject(const engine::Object* object) = 0;
  virtual std::shared_ptr<InputData> GetInputData(int fingerID) const = 0;
  // The vector is the caller's own, so walking it is unaffected when the set of active inputs
  // changes. The elements are still shared records, not copies.
  virtual std::vector<std::shared_ptr<InputData>> GetAllActiveInputs() const = 0;
  virtual std::shared_ptr<InputData> GetInputByFingerID(int fingerID) const = 0;
};

// The three events carry the same payload type, so one handler can be attached to all of them.
class iTapInput {
 public:
  virtual ~iTapInput() = default;
  virtual PayloadEvent<TapData>& OnTap() = 0;
  virtual PayloadEvent<TapData>& OnDoubleTap() = 0;
  virtual PayloadEvent<TapData>& OnTripleTap() = 0;
  virtual void SetTapThreshold(float threshold) = 0;
  virtual void SetTapMaxDistance(float distance) = 0;
  virtual void SetMultiTapInterval(float interval) = 0;
};

class iGestureControl {
 public:
  virtual ~iGestureControl() = default;
  virtual void SetGestureEnabled(GestureType type, bool enabled) = 0;
  virtual bool IsGestureEnabled(GestureType type) const = 0;
  // Overload without a gesture type, for the state that EnableGesture and DisableGesture switch. A
  // class that overrides just one of the two overloads hides the other name in its own scope.
  virtual bool IsGestureEnabled() const = 0;
  virtual void EnableGesture() = 0;
  virtual void DisableGesture() = 0;
};

class iLongTapInput {
 public:
  virtual ~iLongTapInput() = default;
  virtual PayloadEvent<LongTapData>& OnLongTap() = 0;
  virtual void SetLongTapDuration(float duration) = 0;
  // The name does not mention long tap, so on a full iInputManager it reads like a general limit;
  // it belongs to this role only.
  virtual void SetMaxMovementDistance(float distance) = 0;
};

class iDragCore {
 public:
  virtual ~iDragCore() = default;
  virtual PayloadEvent<DragData>& OnDragBegan() = 0;
  virtual PayloadEvent<DragData>& OnDragging() = 0;
  virtual PayloadEvent<DragData>& OnDragEnded() = 0;
  virtual void SetDragThreshold(float threshold) = 0;
};

// Every event here uses the DragData payload, as those in iDragCore do. A handler attached to
// several of them cannot tell from the argument type which one fired.
class iDragAdvanced {
 public:
  virtual ~iDragAdvanced() = default;
  virtual PayloadEvent<DragData>& OnDragBeganWithWorldPosition() = 0;
  virtual PayloadEvent<DragData>& OnDraggingWithWorldPosition() = 0;
  virtual PayloadEvent<DragData>& OnDragEndedWithWorldPosition() = 0;
  virtual PayloadEvent<DragData>& OnDraggingWithWorldDelta() = 0;
  virtual PayloadEvent<DragData>& OnMultiFingerDrag() = 0;
  virtual PayloadEvent<DragData>& OnDragFingerAdded() = 0;
  virtual PayloadEvent<DragData>& OnDragFingerRemoved() = 0;
  virtual PayloadEvent<DragData>& OnDragOnObject() = 0;
  virtual PayloadEvent<DragData>& OnDragInBounds() = 0;
  virtual PayloadEvent<DragData>& OnDragNotOverUI() = 0;
  virtual PayloadEvent<DragData>& OnDragWithVelocity() = 0;
  virtual PayloadEvent<DragData>& OnDragWithMomentum() = 0;
  virtual PayloadEvent<DragData>& OnDragStopped() = 0;
  virtual PayloadEvent<DragData>& OnDragInertia() = 0;
};

class iDragConfiguration {
 public:
  virtual ~iDragConfiguration() = default;
  virtual void SetDragSensitivity(float sensitivity) = 0;
  // Two floats side by side: swapped arguments compile without a warning, so keep damping first
  // and inertia second.
  virtual void SetDragSmoothing(float damping, float inertia) = 0;
  virtual void SetDragMode(DragMode mode) = 0;
  virtual void SetDragConstraints(const DragConstraints& constraints) = 0;
  virtual void SetMultiFingerMode(MultiFingerMode mode) = 0;
  virtual void SetDragScreenBounds(const engine::Rect& bounds) = 0;
  virtual void SetDragRaycastLayers(std::uint32_t layers) = 0;
  virtual void SetIgnoreStartedOverUI(bool ignore) = 0;
  virtual void SetWorldPositionCalculation(engine::Camera* camera, CameraConversionMode mode, float distance) = 0;
};

// The drag queries. The input manager answers all of them but IsMultiFingerDrag, which is
// for producers that follow several fingers.
class iDragQueries {
 public:
  virtual ~iDragQueries() = default;
  virtual engine::Vector2 GetPreviousScreenPosition() const = 0;
  virtual engine::Vector2 GetDeltaPosition() const = 0;
  virtual float GetTotalDragDistance() const = 0;
  virtual float GetDragDistanceThisFrame() const = 0;
  virtual engine::Vector2 GetDragDirection() const = 0;
  virtual engine::Vector2 GetDragDirectionNormalized() const = 0;
  virtual engine::Vector2 GetDragVelocity() const = 0;
  virtual float GetDragDuration() const = 0;
  virtual float GetDragAngleDegrees() const = 0;
  virtual engine::Vector3 GetDragWorldPosition() const = 0;
  virtual engine::Vector3 GetDragWorldDelta() const = 0;
  virtual int GetDragFingerCount() const = 0;
  // Returns a reference to a list the implementer holds, and is not const. Copy the list if it has
  // to outlast later input, since its contents may change.
  virtual const std::vector<int>& GetActiveDragFingers() = 0;
  virtual engine::Vector2 GetDragScreenCenter() const = 0;
  virtual engine::Vector2 GetLastDragScreenCenter() const = 0;
  virtual bool IsDragInBounds(const engine::Rect& bounds) const = 0;
  virtual bool IsDragging() const = 0;
};

// Kept apart from iDragInput so that the manager does not have to implement this one query. An
// iInputManager pointer therefore converts to iDragQueries but not to iDragQuery.
class iDragQuery : public iDragQueries {
 public:
  virtual bool IsMultiFingerDrag() const = 0;
};

// The bases are distinct, so plain inheritance is enough. Adding iDragQuery here would bring
// iDragQueries in twice and make conversions to it ambiguous.
class iDragInput : public iDragCore, public iDragAdvanced, public iDragConfiguration, public iDragQueries {};

// One general event and four by direction, the same layout as iFlickInput. There is no setter for
// a maximum duration here; that limit is the swipeMaxDuration field of the configuration.
class iSwipeInput {
 public:
  virtual ~iSwipeInput() = default;
  virtual PayloadEvent<SwipeData>& OnSwipe() = 0;
  virtual PayloadEvent<SwipeData>& OnSwipeUp() = 0;
  virtual PayloadEvent<SwipeData>& OnSwipeDown() = 0;
  virtual PayloadEvent<SwipeData>& OnSwipeLeft() = 0;
  virtual PayloadEvent<SwipeData>& OnSwipeRight() = 0;
  virtual void SetSwipeThreshold(float threshold) = 0;
  virtual void SetSwipeMinVelocity(float velocity) = 0;
};

class iFlickInput {
 public:
  virtual ~iFlickInput() = default;
  virtual PayloadEvent<FlickData>& OnFlick() = 0;
  virtual PayloadEvent<FlickData>& OnFlickUp() = 0;
  virtual PayloadEvent<FlickData>& OnFlickDown() = 0;
  virtual PayloadEvent<FlickData>& OnFlickLeft() = 0;
  virtual PayloadEvent<FlickData>& OnFlickRight() = 0;
  virtual void SetFlickVelocityThreshold(float velocity) = 0;
  virtual void SetMinFlickDistance(float distance) = 0;
  virtual void SetMaxFlickDuration(float duration) = 0;
};

// The one gesture role with a separate cancel event, so a consumer that starts something in
// OnHoldBegan has to undo it in both OnHoldEnded and OnHoldCanceled.
class iHoldInput {
 public:
  virtual ~iHoldInput() = default;
  virtual PayloadEvent<HoldData>& OnHoldBegan() = 0;
  virtual PayloadEvent<HoldData>& OnHolding() = 0;
  virtual PayloadEvent<HoldData>& OnHoldEnded() = 0;
  virtual PayloadEvent<HoldData>& OnHoldCanceled() = 0;
  virtual void SetHoldThreshold(float threshold) = 0;
};

// Offers events only, as does iRotateInput; their thresholds are fields of InputManagerConfig.
class iPinchInput {
 public:
  virtual ~iPinchInput() = default;
  virtual PayloadEvent<PinchData>& OnPinchBegan() = 0;
  virtual PayloadEvent<PinchData>& OnPinching() = 0;
  virtual PayloadEvent<PinchData>& OnPinchEnded() = 0;
};

class iRotateInput {
 public:
  virtual ~iRotateInput() = default;
  virtual PayloadEvent<RotateData>& OnRotateBegan() = 0;
  virtual PayloadEvent<RotateData>& OnRotating() = 0;
  virtual PayloadEvent<RotateData>& OnRotateEnded() = 0;
};

class iMultiTouchInput {
 public:
  virtual ~iMultiTouchInput() = default;
  virtual PayloadEvent<MultiTouchGestureData>& OnMultiTouchBegan() = 0;
  virtual PayloadEvent<MultiTouchGestureData>& OnMultiTouching() = 0;
  virtual PayloadEvent<MultiTouchGestureData>& OnMultiTouchEnded() = 0;
  // Takes a plain switch, while single gestures are switched by GestureType through
  // iGestureControl.
  virtual void SetMultiTouchEnabled(bool enabled) = 0;
};

// A concrete manager must override every pure function of the eleven roles before it can be
// created. The role subobjects can sit at different addresses, so convert between them with
// implicit, static or dynamic casts, never by reinterpreting the pointer. The virtual destructor
// in each role lets the object be deleted through a pointer to any of them.
class iInputManager : public iInputCore,
                      public iTapInput,
                      public iGestureControl,
                      public iLongTapInput,
                      public iDragInput,
                      public iSwipeInput,
                      public iFlickInput,
                      public iHoldInput,
                      public iPinchInput,
                      public iRotateInput,
                      public iMultiTouchInput {};

}  // namespace CoreModules::InputManagerSystem
