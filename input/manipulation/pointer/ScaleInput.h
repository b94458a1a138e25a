/*
 * Declares the scaling contract and the component that fulfils it. Callers steer it through
 * iScaleInput or through the public settings, which Validate brings back into range after direct
 * edits. Factors are relative to the original sizes kept in the private part, so 1 stands for the
 * size at creation whatever the target is. The gesture state below them is shared by the pinch and
 * wheel paths.
 */
#pragma once
// Scales by a two-finger pinch or the mouse wheel: the local scale, a sprite's size, a UI
// rectangle's size or an orthographic camera's view size. Every scale is a factor of the
// target's size at creation; it is clamped, optionally snapped, and applied at once, smoothed,
// or only past the snap threshold. Reads the engine's touches and wheel itself each frame.

#include <algorithm>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiRect.h"

namespace CoreModules::InputManagerSystem::Pointer {

// Lets callers watch and set the scale without depending on the component or on the kind of target
// behind it.
class iScaleInput {
 public:
  virtual ~iScaleInput() = default;
  virtual bool IsScaling() const = 0;
  virtual float CurrentScale() const = 0;
  virtual float TotalScaleDelta() const = 0;
  virtual engine::Event<float>& OnScaleStart() = 0;
  virtual engine::Event<float, float>& OnScaling() = 0;
  virtual engine::Event<float, float>& OnScaleComplete() = 0;
  virtual engine::Event<>& OnScaleCanceled() = 0;
  // Carries the limit that was hit and a flag that is true for the maximum and false for the
  // minimum.
  virtual engine::Event<float, bool>& OnScaleLimitReached() = 0;
  virtual void SetScaleSensitivity(float sensitivity) = 0;
  virtual void SetScaleLimits(float min, float max) = 0;
  virtual void ResetScale() = 0;
  virtual void SetScale(float scale) = 0;
};

class ScaleInput : public engine::Component, public iScaleInput {
 public:
  // The mode shapes pinches only; wheel steps are applied at once whichever is set.
  enum class ScaleMode { Instant = 0, Smooth = 1, Continuous = 2, Snapped = 3 };
  // OnCreate looks up the matching component once, so switching later to a sprite, rectangle or
  // camera target finds no handle and has no effect.
  enum class ScaleTarget { LocalScale = 0, SpriteSize = 1, RectTransformSize = 2, CameraSize = 3, Custom = 4 };
  // Matters only for LocalScale during a gesture, when the position is moved along with the scale.
  // SetScale outside a gesture scales in place.
  enum class PivotMode { Center = 0, PinchCenter = 1, WorldOrigin = 2, CustomPivot = 3 };

  // These are the starting limits, not hard bounds: the setters accept a minimum down to 0.01 and
  // any maximum not below the minimum.
  static constexpr float MIN_SCALE = 0.1f;
  static constexpr float MAX_SCALE = 10.0f;
  static constexpr float DEFAULT_SCALE_SENSITIVITY = 1.0f;
  // Shorter spans are ignored, which keeps the divisor of the pinch ratio away from zero.
  static constexpr float MIN_PINCH_DISTANCE = 0.01f;

  ScaleMode _scaleMode = ScaleMode::Smooth;
  ScaleTarget _scaleTarget = ScaleTarget::LocalScale;
  float _scaleSensitivity = DEFAULT_SCALE_SENSITIVITY;
  float _minScale = MIN_SCALE;
  float _maxScale = MAX_SCALE;
  // Passed to SmoothDamp as its smoothing time: a larger value follows the fingers more slowly.
  float _smoothness = 0.2f;
  bool _enableSnapping = false;
  float _snapIncrement = 0.5f;
  // Serves twice: as the distance within which a value is caught by a step, and in Snapped mode as
  // the least change that gets applied.
  float _snapThreshold = 0.1f;
  PivotMode _pivotMode = PivotMode::Center;
  engine::Vector3 _customPivot;
  bool _uniformScale = true;
  // Read only when _uniformScale is off. Each axis multiplies the factor, so (1, 0.5, 1) at factor
  // 2 scales the original by (2, 1, 2).
  engine::Vector3 _scaleAxes{1.0f, 1.0f, 1.0f};
  bool _ignoreUI = true;
  // Tested in the coordinates of the touch positions. An empty list allows the whole screen, and
  // wheel input is not tested.
  std::vector<engine::Rect> _allowedRegions;
  bool _showVisualFeedback = false;
  engine::Handle<engine::LineRenderer> _feedbackLineRenderer;
  engine::Color _feedbackColor{0.0f, 1.0f, 1.0f, 1.0f};

  bool IsScaling() const override { return _isScaling; }
  float CurrentScale() const override { return _currentScale; }
  float TotalScaleDelta() const override { return _totalScaleDelta; }
  engine::Event<float>& OnScaleStart() override { return _onScaleStart; }
  engine::Event<float, float>& OnScaling() override { return _onScaling; }
  engine::Event<float, float>& OnScaleComplete() override { return _onScaleComplete; }
  engine::Event<>& OnScaleCanceled() override { return _onScaleCanceled; }
  engine::Event<float, bool>& OnScaleLimitReached() override { return _onScaleLimitReached; }
  // The floor keeps the sensitivity above zero, so a pinch or wheel step can neither be cancelled
  // out nor reversed.
  void SetScaleSensitivity(float sensitivity) override { _scaleSensitivity = std::max(sensitivity, 0.1f); }
  void SetScaleLimits(float min, float max) override;
  void ResetScale() override;
  void SetScale(float scale) override;
  void Validate();

  // Uses no state of the component, so it can be called without one.
  static float SnapToIncrement(float value, float increment, float threshold);

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnDisable() override;

 private:
  float GetCurrentScaleValue() const;
  void StartScale(engine::Vector2 a, engine::Vector2 b);
  void UpdateScale(engine::Vector2 a, engine::Vector2 b);
  void EndScale();
  void HandleMouseScroll(float delta);
  void ApplyScale(float s);
  engine::Vector3 PivotPoint() const;
  bool InAllowedRegion(engine::Vector2 p) const;

  engine::Handle<engine::Camera> _mainCamera;
  engine::Handle<engine::SpriteRenderer> _spriteRenderer;
  engine::Handle<engine::UiRect> _rectTransform;
  engine::Handle<engine::Camera> _targetCamera;
  // Written once in OnCreate and then used as the base for every applied size; changing them later
  // would redefine what factor 1 means.
  engine::Vector3 _originalLocalScale{1.0f, 1.0f, 1.0f};
  engine::Vector2 _originalSpriteSize, _originalRectSize;
  float _originalCameraSize = 0.0f;
  bool _isScaling = false;
  // _initialScale is the factor at the start of the gesture, from which _totalScaleDelta is
  // counted. _scaleVelocity belongs to SmoothDamp, which needs it kept from one frame to the next.
  float _initialScale = 1.0f, _currentScale = 1.0f, _targetScale = 1.0f, _scaleVelocity = 0.0f, _totalScaleDelta = 0.0f;
  float _initialPinchDistance = 0.0f;
  // In screen coordinates; PivotPoint converts it to world space when it is needed.
  engine::Vector2 _pinchCenter;
  engine::Event<float> _onScaleStart;
  engine::Event<float, float> _onScaling, _onScaleComplete;
  engine::Event<> _onScaleCanceled;
  engine::Event<float, bool> _onScaleLimitReached;
};

}  // namespace CoreModules::InputManagerSystem::Pointer
