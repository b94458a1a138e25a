/*
 * Routes input and gesture payloads to the matching events, each through SafeInvoke together with
 * the event's name. Most dispatch methods raise one event; the tap, swipe and flick ones raise a
 * general event and then at most one specific event chosen from the payload. The extension
 * functions at the end unpack a recogniser's optional result and call the dispatch method for its
 * phase. ClearAllEvents and GetTotalSubscriberCount both spell out the full list of events, so a
 * new event has to be added to each by hand.
 */
#include "input/core/InputEventDispatcher.h"

#include <cmath>
#include <string>

#include "input/core/InputManagerSystemLog.h"

namespace CoreModules::InputManagerSystem {

// The flag gates LogSubscriberInfo; ReportHandlerException writes its error whatever the flag
// says.
InputEventDispatcher::InputEventDispatcher(bool enableDebugLogs) : _enableDebugLogs(enableDebugLogs) {}

// Builds one line such as "[InputEventDispatcher] Exception in OnTap handler: bad index". The
// message must be a non-null, terminated string, because append reads it up to its terminator.
void InputEventDispatcher::ReportHandlerException(std::string_view eventName, const char* message) {
  std::string text = "[InputEventDispatcher] Exception in ";
  text.append(eventName);
  text.append(" handler: ");
  text.append(message);
  InputManagerSystemLog::Error(text);
}

// In these one-event forwarders the event and its name are separate arguments that nothing ties
// together, so they must be kept in step or a report would name the wrong event. The payload is
// passed on without a null check here, unlike in the tap, swipe and flick methods, which read its
// fields.
void InputEventDispatcher::DispatchInputBegan(const std::shared_ptr<InputData>& d) { SafeInvoke(OnInputBegan, d, "OnInputBegan"); }
void InputEventDispatcher::DispatchInputMoved(const std::shared_ptr<InputData>& d) { SafeInvoke(OnInputMoved, d, "OnInputMoved"); }
void InputEventDispatcher::DispatchInputStationary(const std::shared_ptr<InputData>& d) {
  SafeInvoke(OnInputStationary, d, "OnInputStationary");
}
void InputEventDispatcher::DispatchInputEnded(const std::shared_ptr<InputData>& d) { SafeInvoke(OnInputEnded, d, "OnInputEnded"); }
void InputEventDispatcher::DispatchInputCanceled(const std::shared_ptr<InputData>& d) {
  SafeInvoke(OnInputCanceled, d, "OnInputCanceled");
}
void InputEventDispatcher::DispatchLongTap(const std::shared_ptr<LongTapData>& d) { SafeInvoke(OnLongTap, d, "OnLongTap"); }
void InputEventDispatcher::DispatchDragBegan(const std::shared_ptr<DragData>& d) { SafeInvoke(OnDragBegan, d, "OnDragBegan"); }
void InputEventDispatcher::DispatchDragging(const std::shared_ptr<DragData>& d) { SafeInvoke(OnDragging, d, "OnDragging"); }
void InputEventDispatcher::DispatchDragEnded(const std::shared_ptr<DragData>& d) { SafeInvoke(OnDragEnded, d, "OnDragEnded"); }
void InputEventDispatcher::DispatchHoldBegan(const std::shared_ptr<HoldData>& d) { SafeInvoke(OnHoldBegan, d, "OnHoldBegan"); }
void InputEventDispatcher::DispatchHolding(const std::shared_ptr<HoldData>& d) { SafeInvoke(OnHolding, d, "OnHolding"); }
void InputEventDispatcher::DispatchHoldEnded(const std::shared_ptr<HoldData>& d) { SafeInvoke(OnHoldEnded, d, "OnHoldEnded"); }
void InputEventDispatcher::DispatchHoldCanceled(const std::shared_ptr<HoldData>& d) {
  SafeInvoke(OnHoldCanceled, d, "OnHoldCanceled");
}
void InputEventDispatcher::DispatchPinchBegan(const std::shared_ptr<PinchData>& d) { SafeInvoke(OnPinchBegan, d, "OnPinchBegan"); }
void InputEventDispatcher::DispatchPinching(const std::shared_ptr<PinchData>& d) { SafeInvoke(OnPinching, d, "OnPinching"); }
void InputEventDispatcher::DispatchPinchEnded(const std::shared_ptr<PinchData>& d) { SafeInvoke(OnPinchEnded, d, "OnPinchEnded"); }
void InputEventDispatcher::DispatchRotateBegan(const std::shared_ptr<RotateData>& d) {
  SafeInvoke(OnRotateBegan, d, "OnRotateBegan");
}
void InputEventDispatcher::DispatchRotating(const std::shared_ptr<RotateData>& d) { SafeInvoke(OnRotating, d, "OnRotating"); }
void InputEventDispatcher::DispatchRotateEnded(const std::shared_ptr<RotateData>& d) {
  SafeInvoke(OnRotateEnded, d, "OnRotateEnded");
}
void InputEventDispatcher::DispatchMultiTouchBegan(const std::shared_ptr<MultiTouchGestureData>& d) {
  SafeInvoke(OnMultiTouchBegan, d, "OnMultiTouchBegan");
}
void InputEventDispatcher::DispatchMultiTouching(const std::shared_ptr<MultiTouchGestureData>& d) {
  SafeInvoke(OnMultiTouching, d, "OnMultiTouching");
}
void InputEventDispatcher::DispatchMultiTouchEnded(const std::shared_ptr<MultiTouchGestureData>& d) {
  SafeInvoke(OnMultiTouchEnded, d, "OnMultiTouchEnded");
}

void InputEventDispatcher::DispatchTapEvents(const std::shared_ptr<TapData>& data) {
  if (!data) return;
  // The general event goes first, so OnTap listeners hear every non-null tap before any double or
  // triple listener does.
  SafeInvoke(OnTap, data, "OnTap");
  // Exactly one specific event can follow: a count of 3 raises OnTripleTap but not OnDoubleTap,
  // and a count of 1 or 4 raises neither. The count is read after the OnTap handlers have run on
  // the same shared object, so they must leave it unchanged.
  if (data->TapCount == 3) {
    SafeInvoke(OnTripleTap, data, "OnTripleTap");
  } else if (data->TapCount == 2) {
    SafeInvoke(OnDoubleTap, data, "OnDoubleTap");
  }
}

void InputEventDispatcher::DispatchSwipeEvents(const std::shared_ptr<SwipeData>& data) {
  if (!data) return;
  SafeInvoke(OnSwipe, data, "OnSwipe");
  // Trusts the direction already stored in the payload and does not work it out from an angle as
  // the flick method does. Any value other than these four raises only OnSwipe.
  switch (data->SwipeDirection) {
    case SwipeDirection::Up: SafeInvoke(OnSwipeUp, data, "OnSwipeUp"); break;
    case SwipeDirection::Down: SafeInvoke(OnSwipeDown, data, "OnSwipeDown"); break;
    case SwipeDirection::Left: SafeInvoke(OnSwipeLeft, data, "OnSwipeLeft"); break;
    case SwipeDirection::Right: SafeInvoke(OnSwipeRight, data, "OnSwipeRight"); break;
    default: break;
  }
}

SwipeDirection InputEventDispatcher::GetSwipeDirectionFromAngle(float angle) {
  // fmod keeps the sign of its input, so negative angles need the extra turn: -90 stays -90,
  // becomes 270 and gives Down, while 405 becomes 45 and gives Up.
  float a = std::fmod(angle, 360.0f);
  if (a < 0.0f) a += 360.0f;
  // Right straddles zero, so its test joins two ranges with "or"; the later tests rely on it
  // having removed everything below 45 and from 315 up. Each quarter includes its lower bound and
  // excludes its upper: 45 is Up, 135 is Left, 225 is Down and 315 is Right.
  if (a >= 315.0f || a < 45.0f) return SwipeDirection::Right;
  if (a < 135.0f) return SwipeDirection::Up;
  if (a < 225.0f) return SwipeDirection::Left;
  // Also the result for an angle that is not a number, since every comparison above is then false.
  return SwipeDirection::Down;
}

void InputEventDispatcher::DispatchFlickEvents(const std::shared_ptr<FlickData>& data) {
  if (!data) return;
  SafeInvoke(OnFlick, data, "OnFlick");
  // Flicks are sorted by angle, so each non-null flick raises OnFlick and then exactly one
  // directional event: an angle of 100 raises OnFlickUp.
  switch (GetSwipeDirectionFromAngle(data->Angle)) {
    case SwipeDirection::Right: SafeInvoke(OnFlickRight, data, "OnFlickRight"); break;
    case SwipeDirection::Up: SafeInvoke(OnFlickUp, data, "OnFlickUp"); break;
    case SwipeDirection::Left: SafeInvoke(OnFlickLeft, data, "OnFlickLeft"); break;
    // Down is handled as the default because the helper returns only the four directions.
    default: SafeInvoke(OnFlickDown, data, "OnFlickDown"); break;
  }
}

// Empties the listener list of all 35 events, whoever subscribed; anyone who still wants events
// must subscribe again.
void InputEventDispatcher::ClearAllEvents() {
  OnInputBegan.Clear();
  OnInputMoved.Clear();
  OnInputStationary.Clear();
  OnInputEnded.Clear();
  OnInputCanceled.Clear();
  OnTap.Clear();
  OnDoubleTap.Clear();
  OnTripleTap.Clear();
  OnLongTap.Clear();
  OnDragBegan.Clear();
  OnDragging.Clear();
  OnDragEnded.Clear();
  OnSwipe.Clear();
  OnSwipeUp.Clear();
  OnSwipeDown.Clear();
  OnSwipeLeft.Clear();
  OnSwipeRight.Clear();
  OnFlick.Clear();
  OnFlickUp.Clear();
  OnFlickDown.Clear();
  OnFlickLeft.Clear();
  OnFlickRight.Clear();
  OnHoldBegan.Clear();
  OnHolding.Clear();
  OnHoldEnded.Clear();
  OnHoldCanceled.Clear();
  OnPinchBegan.Clear();
  OnPinching.Clear();
  OnPinchEnded.Clear();
  OnRotateBegan.Clear();
  OnRotating.Clear();
  OnRotateEnded.Clear();
  OnMultiTouchBegan.Clear();
  OnMultiTouching.Clear();
  OnMultiTouchEnded.Clear();
}

int InputEventDispatcher::GetTotalSubscriberCount() const {
  // Sums the per-event counts, so a listener registered on three events adds three to the total.
  // The sum covers the same 35 events that ClearAllEvents empties.
  const std::size_t n =
      OnInputBegan.Count() + OnInputMoved.Count() + OnInputStationary.Count() + OnInputEnded.Count() +
      OnInputCanceled.Count() + OnTap.Count() + OnDoubleTap.Count() + OnTripleTap.Count() + OnLongTap.Count() +
      OnDragBegan.Count() + OnDragging.Count() + OnDragEnded.Count() + OnSwipe.Count() + OnSwipeUp.Count() +
      OnSwipeDown.Count() + OnSwipeLeft.Count() + OnSwipeRight.Count() + OnFlick.Count() + OnFlickUp.Count() +
      OnFlickDown.Count() + OnFlickLeft.Count() + OnFlickRight.Count() + OnHoldBegan.Count() + OnHolding.Count() +
      OnHoldEnded.Count() + OnHoldCanceled.Count() + OnPinchBegan.Count() + OnPinching.Count() + OnPinchEnded.Count() +
      OnRotateBegan.Count() + OnRotating.Count() + OnRotateEnded.Count() + OnMultiTouchBegan.Count() +
      OnMultiTouching.Count() + OnMultiTouchEnded.Count();
  return static_cast<int>(n);
}

template <class T>
void InputEventDispatcher::LogEventSubscribers(std::string_view, const PayloadEvent<T>&) const {}

void InputEventDispatcher::LogSubscriberInfo() const {
  if (!_enableDebugLogs) return;
  LogEventSubscribers("OnInputBegan", OnInputBegan);
  LogEventSubscribers("OnTap", OnTap);
  LogEventSubscribers("OnLongTap", OnLongTap);
  LogEventSubscribers("OnDragBegan", OnDragBegan);
  LogEventSubscribers("OnSwipe", OnSwipe);
  LogEventSubscribers("OnFlick", OnFlick);
  LogEventSubscribers("OnHoldBegan", OnHoldBegan);
  LogEventSubscribers("OnPinchBegan", OnPinchBegan);
  LogEventSubscribers("OnRotateBegan", OnRotateBegan);
  LogEventSubscribers("OnMultiTouchBegan", OnMultiTouchBegan);
}

void InputEventDispatcherExtensions::DispatchDragGestureResult(InputEventDispatcher& d, const std::optional<DragGestureResult>& r) {
  // Tests the optional before reaching into it, then the payload pointer; an update that produced
  // no gesture therefore raises nothing.
  if (!r || !r->DragData) return;
  // There is no default branch, so a phase value outside these three raises nothing.
  switch (r->GestureType) {
    case DragGestureType::Began: d.DispatchDragBegan(r->DragData); break;
    case DragGestureType::Dragging: d.DispatchDragging(r->DragData); break;
    case DragGestureType::Ended: d.DispatchDragEnded(r->DragData); break;
  }
}

void InputEventDispatcherExtensions::DispatchHoldGestureResult(InputEventDispatcher& d, const std::optional<HoldGestureResult>& r) {
  // The same two-step test as for drags: an empty result or one without hold data is dropped.
  if (!r || !r->HoldData) return;
  switch (r->GestureType) {
    case HoldGestureType::Began: d.DispatchHoldBegan(r->HoldData); break;
    case HoldGestureType::Holding: d.DispatchHolding(r->HoldData); break;
    case HoldGestureType::Ended: d.DispatchHoldEnded(r->HoldData); break;
    // A canceled hold raises OnHoldCanceled and not OnHoldEnded, so a listener that cleans up
    // after a hold needs both events.
    case HoldGestureType::Canceled: d.DispatchHoldCanceled(r->HoldData); break;
  }
}

}  // namespace CoreModules::InputManagerSystem
