#pragma once
// What the preset applier sets on the lightweight gesture components, which read the
// engine's input without an input manager. The components themselves live with the
// gesture library and implement these; each clamps what it receives.

namespace CoreModules::InputManagerSystem::Configuration {

class iSimpleTapInput {
 public:
  virtual ~iSimpleTapInput() = default;
  virtual void SetMaxTapDuration(float duration) = 0;
  virtual void SetMaxTapDistance(float distance) = 0;
};

// Nothing is applied to the drag component.
class iSimpleDragInput {
 public:
  virtual ~iSimpleDragInput() = default;
};

class iSimpleSwipeInput {
 public:
  virtual ~iSimpleSwipeInput() = default;
  virtual void SetMinSwipeDistance(float distance) = 0;
  virtual void SetMaxSwipeTime(float time) = 0;
  virtual void SetDetectDiagonals(bool detect) = 0;
};

class iSimpleHoldInput {
 public:
  virtual ~iSimpleHoldInput() = default;
  virtual void SetHoldDuration(float duration) = 0;
};

class iSimplePinchInput {
 public:
  virtual ~iSimplePinchInput() = default;
  virtual void SetScaleSensitivity(float sensitivity) = 0;
  virtual void SetScaleConstraints(float minScale, float maxScale) = 0;
};

class iSimpleRotateInput {
 public:
  virtual ~iSimpleRotateInput() = default;
  virtual void SetRotationSensitivity(float sensitivity) = 0;
};

}  // namespace CoreModules::InputManagerSystem::Configuration
