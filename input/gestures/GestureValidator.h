/*
 * Keeps a set of limits and one changing value, the last gesture time. The tap, swipe, flick and
 * long-tap checks are non-const and so may write that time, while the drag, pinch and rotate
 * checks are const and cannot. The limits can be set as fields directly or through setters that
 * hold them at zero or above.
 */
#pragma once
// Answers whether a gesture payload passes distance, duration, speed, screen-zone and
// cooldown rules. A host asks it; nothing in the library does. Main thread only.

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "input/core/GesturePayloads.h"

namespace CoreModules::InputManagerSystem {

class GestureValidator : public engine::Component {
 public:
  float _minimumDistance = 10.0f;
  float _maximumDistance = 0.0f;
  float _minimumDuration = 0.05f;
  float _maximumDuration = 0.0f;
  float _minimumVelocity = 0.0f;
  float _maximumVelocity = 0.0f;
  bool _validateScreenBounds = false;
  engine::Rect _validScreenZone{0.0f, 0.0f, 1.0f, 1.0f};
  float _gestureCooldown = 0.0f;

  GestureValidator() = default;
  GestureValidator(const GestureValidator& other);

  bool ValidateTap(const TapData& data);
  bool ValidateSwipe(const SwipeData& data);
  bool ValidateDrag(const DragData& data) const;
  bool ValidateFlick(const FlickData& data);
  bool ValidatePinch(const PinchData& data) const;
  bool ValidateRotate(const RotateData& data) const;
  bool ValidateLongTap(const LongTapData& data);
  // A negative value becomes 0, so -5 stores 0. The argument order also turns a NaN into 0,
  // because std::max returns its first argument when the comparison is false.
  void SetMinimumDistance(float v) { _minimumDistance = std::max(0.0f, v); }
  void SetMaximumDistance(float v) { _maximumDistance = std::max(0.0f, v); }
  void SetMinimumDuration(float v) { _minimumDuration = std::max(0.0f, v); }
  void SetMaximumDuration(float v) { _maximumDuration = std::max(0.0f, v); }
  void SetMinimumVelocity(float v) { _minimumVelocity = std::max(0.0f, v); }
  void SetCooldown(float v) { _gestureCooldown = std::max(0.0f, v); }
  // Stored as given, without the clamping the numeric setters do.
  void SetValidScreenZone(const engine::Rect& zone) { _validScreenZone = zone; }
  void ResetCooldown() { _lastGestureTime = 0.0f; }

 private:
  bool InCooldown() const;
  bool InZone(engine::Vector2 p) const;
  void Accept();

  float _lastGestureTime = 0.0f;
};

}  // namespace CoreModules::InputManagerSystem
