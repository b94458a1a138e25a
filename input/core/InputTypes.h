#pragma once
// The input library's shared enumerations. Member names print through engine::Format.

#include "engine/format/EnumNames.h"

namespace CoreModules::InputManagerSystem {

enum class GestureType { Tap = 0, LongTap = 1, Drag = 2, Swipe = 3, Flick = 4, Hold = 5, Pinch = 6, Rotate = 7, MultiTouch = 8 };
QV_ENUM_NAMES(GestureType, Tap, LongTap, Drag, Swipe, Flick, Hold, Pinch, Rotate, MultiTouch)

enum class SwipeDirection { None = 0, Up = 1, Down = 2, Left = 3, Right = 4, UpLeft = 5, UpRight = 6, DownLeft = 7, DownRight = 8 };
QV_ENUM_NAMES(SwipeDirection, None, Up, Down, Left, Right, UpLeft, UpRight, DownLeft, DownRight)

// How the manager turns a screen position into a world position.
enum class InputMode { TwoD = 0, ThreeD = 1 };
QV_ENUM_NAMES(InputMode, TwoD, ThreeD)

// A finger's state as the tracker and its state machine see it.
enum class InputState { None = 0, Began = 1, Moving = 2, Stationary = 3, Ended = 4, Canceled = 5 };
QV_ENUM_NAMES(InputState, None, Began, Moving, Stationary, Ended, Canceled)

// The phase of one gesture's machine.
enum class GesturePhase { Idle = 0, Possible = 1, Recognized = 2, InProgress = 3, Completed = 4, Failed = 5, Canceled = 6 };
QV_ENUM_NAMES(GesturePhase, Idle, Possible, Recognized, InProgress, Completed, Failed, Canceled)

}  // namespace CoreModules::InputManagerSystem
