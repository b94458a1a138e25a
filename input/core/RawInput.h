#pragma once
// One raw sample of a finger in a frame, and the first two touches of a frame.

#include "engine/format/EnumNames.h"
#include "engine/input/Input.h"
#include "engine/math/Vector.h"

namespace CoreModules::InputManagerSystem {

enum class InputPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };
QV_ENUM_NAMES(InputPhase, Began, Moved, Stationary, Ended, Canceled)

struct RawInputEvent {
  int FingerID = 0;  // -1 for the mouse
  engine::Vector2 ScreenPosition;
  // The touch's movement since the previous frame; for the mouse, its movement axes while
  // the button is held (zero at press and release).
  engine::Vector2 DeltaPosition;
  float Pressure = 0.0f;  // 1 for the mouse
  InputPhase Phase = InputPhase::Began;
  engine::Vector2 Velocity;  // pixels per second since the finger's previous sample
  float Timestamp = 0.0f;
};

// The touches at index 0 and 1, whatever their finger ids. It has no Reset: a pooled
// record keeps its values.
class MultiTouchData {
 public:
  engine::Touch Touch0;
  engine::Touch Touch1;
  engine::Vector2 Touch0Previous;  // position minus the frame's delta
  engine::Vector2 Touch1Previous;
  engine::Vector2 CenterPoint;
  engine::Vector2 CenterPointPrevious;
  float Distance = 0.0f;
  float DistancePrevious = 0.0f;
  int TouchCount = 0;
};

}  // namespace CoreModules::InputManagerSystem
