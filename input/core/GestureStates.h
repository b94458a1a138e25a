/*
 * Gives each kind of gesture its own set of states, together with constant-expression predicates
 * that group those states into questions such as whether a drag is under way. The predicates hold
 * no data and depend only on the value passed in, so they can be used in any order and at compile
 * time. Several come in pairs, a wider one that includes the starting state and a narrower one
 * that does not.
 */
#pragma once
// The per-gesture state enumerations and named predicates over them.

#include "engine/format/EnumNames.h"
#include "input/core/InputTypes.h"

namespace CoreModules::InputManagerSystem {

enum class TapState { None = 0, WaitingForTap = 1, PossibleTap = 2, TapRecognized = 3, WaitingForNextTap = 4, TapFailed = 5 };
// Lists the same enumerators as the enum above it; a state added to one belongs in the other too,
// here and for the enums below.
QV_ENUM_NAMES(TapState, None, WaitingForTap, PossibleTap, TapRecognized, WaitingForNextTap, TapFailed)
enum class LongTapState { None = 0, Possible = 1, Holding = 2, Recognized = 3, Canceled = 4 };
QV_ENUM_NAMES(LongTapState, None, Possible, Holding, Recognized, Canceled)
enum class DragState { None = 0, Possible = 1, Began = 2, Dragging = 3, Ended = 4, Canceled = 5 };
QV_ENUM_NAMES(DragState, None, Possible, Began, Dragging, Ended, Canceled)
enum class SwipeState { None = 0, Possible = 1, Moving = 2, Recognized = 3, Completed = 4, Failed = 5 };
QV_ENUM_NAMES(SwipeState, None, Possible, Moving, Recognized, Completed, Failed)
enum class FlickState { None = 0, Possible = 1, FastMoving = 2, Detected = 3, Failed = 4 };
QV_ENUM_NAMES(FlickState, None, Possible, FastMoving, Detected, Failed)
enum class HoldState { None = 0, Possible = 1, Began = 2, Holding = 3, Completed = 4, Canceled = 5 };
QV_ENUM_NAMES(HoldState, None, Possible, Began, Holding, Completed, Canceled)
enum class PinchState { None = 0, Possible = 1, Began = 2, Pinching = 3, Ended = 4, Canceled = 5 };
QV_ENUM_NAMES(PinchState, None, Possible, Began, Pinching, Ended, Canceled)
enum class RotateState { None = 0, Possible = 1, Began = 2, Rotating = 3, Ended = 4, Canceled = 5 };
QV_ENUM_NAMES(RotateState, None, Possible, Began, Rotating, Ended, Canceled)
enum class MultiTouchState {
  // PinchOnly, RotateOnly and Simultaneous say which of the two motions is running; Active says
  // only that the gesture is.
  None = 0, Possible = 1, Began = 2, Active = 3, PinchOnly = 4, RotateOnly = 5, Simultaneous = 6, Ended = 7, Canceled = 8
};
QV_ENUM_NAMES(MultiTouchState, None, Possible, Began, Active, PinchOnly, RotateOnly, Simultaneous, Ended, Canceled)

class GestureStateHelper {
 public:
  // Narrower than GestureStateMachine::IsActive, which also accepts Possible.
  static constexpr bool IsActive(GesturePhase p) { return p == GesturePhase::Recognized || p == GesturePhase::InProgress; }
  static constexpr bool IsCompleted(GesturePhase p) { return p == GesturePhase::Completed; }
  // The three phases from which the state machine's table leads only to Idle.
  static constexpr bool IsEnded(GesturePhase p) {
    return p == GesturePhase::Completed || p == GesturePhase::Failed || p == GesturePhase::Canceled;
  }
  // True for an ended phase as well, yet a GestureStateMachine in such a phase must be reset
  // before its Begin succeeds.
  static constexpr bool CanBegin(GesturePhase p) { return p == GesturePhase::Idle || IsEnded(p); }

  // Covers both the wait for the first tap and the wait between taps of a series.
  static constexpr bool IsWaitingForTap(TapState s) { return s == TapState::WaitingForTap || s == TapState::WaitingForNextTap; }
  static constexpr bool IsTapPossible(TapState s) { return s == TapState::PossibleTap; }
  static constexpr bool IsTapRecognized(TapState s) { return s == TapState::TapRecognized; }

  // Possible is left out: the finger may be down, but the state has not reached Holding.
  static constexpr bool IsLongTapActive(LongTapState s) { return s == LongTapState::Holding || s == LongTapState::Recognized; }
  static constexpr bool IsLongTapRecognized(LongTapState s) { return s == LongTapState::Recognized; }

  // Includes Began, so it is already true in the state before Dragging; IsDragActive is not.
  static constexpr bool IsDragging(DragState s) { return s == DragState::Began || s == DragState::Dragging; }
  static constexpr bool IsDragActive(DragState s) { return s == DragState::Dragging; }

  // Recognized satisfies this and IsSwipeRecognized; Moving satisfies only this one, Completed
  // only the other.
  static constexpr bool IsSwipeActive(SwipeState s) { return s == SwipeState::Moving || s == SwipeState::Recognized; }
  static constexpr bool IsSwipeRecognized(SwipeState s) { return s == SwipeState::Recognized || s == SwipeState::Completed; }

  // Detected is still active here, so this stays true when FastMoving turns into Detected.
  static constexpr bool IsFlickActive(FlickState s) { return s == FlickState::FastMoving || s == FlickState::Detected; }
  static constexpr bool IsFlickDetected(FlickState s) { return s == FlickState::Detected; }

  // False once the hold is Completed; that state has its own predicate.
  static constexpr bool IsHolding(HoldState s) { return s == HoldState::Began || s == HoldState::Holding; }
  static constexpr bool IsHoldActive(HoldState s) { return s == HoldState::Holding; }
  static constexpr bool IsHoldCompleted(HoldState s) { return s == HoldState::Completed; }

  // As with drags, Began is included here and excluded from IsPinchActive.
  static constexpr bool IsPinching(PinchState s) { return s == PinchState::Began || s == PinchState::Pinching; }
  static constexpr bool IsPinchActive(PinchState s) { return s == PinchState::Pinching; }

  static constexpr bool IsRotating(RotateState s) { return s == RotateState::Began || s == RotateState::Rotating; }
  static constexpr bool IsRotateActive(RotateState s) { return s == RotateState::Rotating; }

  // Began does not count here, unlike in IsDragging, IsPinching and IsRotating.
  static constexpr bool IsMultiTouchActive(MultiTouchState s) {
    return s == MultiTouchState::Active || s == MultiTouchState::PinchOnly || s == MultiTouchState::RotateOnly ||
           s == MultiTouchState::Simultaneous;
  }
  static constexpr bool IsSimultaneous(MultiTouchState s) { return s == MultiTouchState::Simultaneous; }
  // Simultaneous makes this and HasRotate both true, while plain Active makes both false, so
  // neither can stand in for IsMultiTouchActive.
  static constexpr bool HasPinch(MultiTouchState s) { return s == MultiTouchState::PinchOnly || s == MultiTouchState::Simultaneous; }
  static constexpr bool HasRotate(MultiTouchState s) { return s == MultiTouchState::RotateOnly || s == MultiTouchState::Simultaneous; }
};

}  // namespace CoreModules::InputManagerSystem
