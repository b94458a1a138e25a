#pragma once
// The input library's event hub: one multicast event per input phase and per gesture. The
// input manager's events are these events. A raise calls the handlers as subscribed when it
// began, in subscription order; a handler that throws stops that raise (the handlers after
// it are skipped), is logged as an error, and goes no further.

#include <memory>
#include <optional>
#include <string_view>

#include "engine/delegates/Event.h"
#include "input/core/GestureManager.h"
#include "input/core/GesturePayloads.h"
#include "input/core/InputData.h"
#include "input/core/InputTypes.h"

namespace CoreModules::InputManagerSystem {

// Handlers take the payload record by reference; it may be null where a caller raises one.
template <class T>
using PayloadEvent = engine::Event<const std::shared_ptr<T>&>;
template <class T>
using PayloadHandler = engine::Action<const std::shared_ptr<T>&>;

class InputEventDispatcher {
 public:
  explicit InputEventDispatcher(bool enableDebugLogs = false);

  PayloadEvent<InputData> OnInputBegan, OnInputMoved, OnInputStationary, OnInputEnded, OnInputCanceled;
  PayloadEvent<TapData> OnTap, OnDoubleTap, OnTripleTap;
  PayloadEvent<LongTapData> OnLongTap;
  PayloadEvent<DragData> OnDragBegan, OnDragging, OnDragEnded;
  PayloadEvent<SwipeData> OnSwipe, OnSwipeUp, OnSwipeDown, OnSwipeLeft, OnSwipeRight;
  PayloadEvent<FlickData> OnFlick, OnFlickUp, OnFlickDown, OnFlickLeft, OnFlickRight;
  PayloadEvent<HoldData> OnHoldBegan, OnHolding, OnHoldEnded, OnHoldCanceled;
  PayloadEvent<PinchData> OnPinchBegan, OnPinching, OnPinchEnded;
  PayloadEvent<RotateData> OnRotateBegan, OnRotating, OnRotateEnded;
  PayloadEvent<MultiTouchGestureData> OnMultiTouchBegan, OnMultiTouching, OnMultiTouchEnded;

  // Single-event dispatch, the payload passed unchanged (null included).
  void DispatchInputBegan(const std::shared_ptr<InputData>& data);
  void DispatchInputMoved(const std::shared_ptr<InputData>& data);
  void DispatchInputStationary(const std::shared_ptr<InputData>& data);
  void DispatchInputEnded(const std::shared_ptr<InputData>& data);
  void DispatchInputCanceled(const std::shared_ptr<InputData>& data);
  void DispatchLongTap(const std::shared_ptr<LongTapData>& data);
  void DispatchDragBegan(const std::shared_ptr<DragData>& data);
  void DispatchDragging(const std::shared_ptr<DragData>& data);
  void DispatchDragEnded(const std::shared_ptr<DragData>& data);
  void DispatchHoldBegan(const std::shared_ptr<HoldData>& data);
  void DispatchHolding(const std::shared_ptr<HoldData>& data);
  void DispatchHoldEnded(const std::shared_ptr<HoldData>& data);
  void DispatchHoldCanceled(const std::shared_ptr<HoldData>& data);
  void DispatchPinchBegan(const std::shared_ptr<PinchData>& data);
  void DispatchPinching(const std::shared_ptr<PinchData>& data);
  void DispatchPinchEnded(const std::shared_ptr<PinchData>& data);
  void DispatchRotateBegan(const std::shared_ptr<RotateData>& data);
  void DispatchRotating(const std::shared_ptr<RotateData>& data);
  void DispatchRotateEnded(const std::shared_ptr<RotateData>& data);
  void DispatchMultiTouchBegan(const std::shared_ptr<MultiTouchGestureData>& data);
  void DispatchMultiTouching(const std::shared_ptr<MultiTouchGestureData>& data);
  void DispatchMultiTouchEnded(const std::shared_ptr<MultiTouchGestureData>& data);

  // Fan-out; nothing for a null payload.
  // OnTap, then OnTripleTap for a count of 3 or OnDoubleTap for 2.
  void DispatchTapEvents(const std::shared_ptr<TapData>& data);
  // OnSwipe, then the event of a cardinal direction (diagonals and None raise OnSwipe only).
  void DispatchSwipeEvents(const std::shared_ptr<SwipeData>& data);
  // OnFlick, then the event of the angle's 90-degree quadrant.
  void DispatchFlickEvents(const std::shared_ptr<FlickData>& data);

  void ClearAllEvents();
  int GetTotalSubscriberCount() const;
  // Right, Up, Left or Down by the flick fan-out's quadrants.
  static SwipeDirection GetSwipeDirectionFromAngle(float angle);
  // Visits the main events' subscriber lists; the library writes nothing at debug level.
  void LogSubscriberInfo() const;

  template <class T>
  static void SafeInvoke(PayloadEvent<T>& event, const std::shared_ptr<T>& payload, std::string_view eventName);

 private:
  static void ReportHandlerException(std::string_view eventName, const char* message);
  template <class T>
  void LogEventSubscribers(std::string_view eventName, const PayloadEvent<T>& event) const;

  bool _enableDebugLogs;
};

template <class T>
void InputEventDispatcher::SafeInvoke(PayloadEvent<T>& event, const std::shared_ptr<T>& payload, std::string_view eventName) {
  if (event.Empty()) return;
  try {
    event.Invoke(payload);
  } catch (const std::exception& e) {
    ReportHandlerException(eventName, e.what());
  } catch (...) {
    ReportHandlerException(eventName, "unknown exception");
  }
}

// Raises a recogniser result's event by its kind; nothing for no result or no payload.
class InputEventDispatcherExtensions {
 public:
  static void DispatchDragGestureResult(InputEventDispatcher& dispatcher, const std::optional<DragGestureResult>& result);
  static void DispatchHoldGestureResult(InputEventDispatcher& dispatcher, const std::optional<HoldGestureResult>& result);
};

}  // namespace CoreModules::InputManagerSystem
