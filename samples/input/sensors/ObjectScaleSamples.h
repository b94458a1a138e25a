/*
 * Declares two components that inherit ScaleListener privately, so the pinch callbacks reach them
 * through that base and are not part of their public interface. The public fields are settings,
 * and several are read once in OnCreate, which means they must be filled in before the object is
 * created. The private handles hold what OnCreate found or built and may be empty, so the
 * accessors returning pointers can give null.
 */
#pragma once
// Two more samples beside the pinch-scaling component: a 3D object scaler (sounds, a
// bounding box sized to the object while scaling, per-axis world-size limits) and a view
// of the pinch for testing (a line between the fingers and an info box).

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "samples/input/sensors/ScaleSamples.h"

namespace CoreModules::InputManager::Examples::Gestures {

class ObjectScaler3D : public engine::Component, private ScaleListener {
 public:
  // Left empty, it is filled in OnCreate with the component's own transform.
  engine::Handle<engine::Transform> _targetObject;
  // Bounds for the local scale that SetScale applies per axis. They are separate from _minSize and
  // _maxSize, which bound the size in world units.
  float _minScale = 0.1f, _maxScale = 10.0f;
  float _scaleSensitivity = 1.2f;
  bool _uniformScaling = true;
  engine::Vector3 _axisLock;
  bool _relativeScaling = true;
  engine::Vector3 _minSize{0.1f, 0.1f, 0.1f};
  engine::Vector3 _maxSize{10.0f, 10.0f, 10.0f};
  // Off by default; while off, neither OnUpdate nor a pinch corrects the size.
  bool _useSizeConstraints = false;
  bool _enableGridSnapping = false;
  float _gridSize = 0.25f;
  bool _showScaleIndicator = true;
  engine::Color _indicatorColor{0.0f, 1.0f, 1.0f, 1.0f};
  // Read once in OnCreate, together with _showScaleIndicator; the instance made from it is kept in
  // _boundingBoxInstance.
  engine::Handle<engine::Object> _boundingBoxPrefab;
  std::shared_ptr<engine::AudioClip> _scaleStartSound, _scaleEndSound;
  bool _showDebugInfo = true;

  void ResetScale();
  void SetScale(const engine::Vector3& scale);
  // Passes through the same limits as SetScale, so the three axes stay equal after clamping.
  void SetUniformScale(float scale) { SetScale(engine::Vector3(scale, scale, scale)); }
  void ToggleUniformScaling() { _uniformScaling = !_uniformScaling; }
  void ToggleGridSnapping() { _enableGridSnapping = !_enableGridSnapping; }
  void SetAxisLock(const engine::Vector3& lock) { _axisLock = lock; }
  // Size of the target renderer's world bounds, or a default vector when there is no renderer.
  engine::Vector3 GetWorldSize() const;
  // Corrects the target's scale per axis so its world size lies within the limits.
  void ValidateScaleConstraints();
  // Null when no box was made or the box no longer exists. A hidden box is still returned, so test
  // its active state to learn whether it shows.
  engine::Object* BoundingBox() const { return _boundingBoxInstance.Get(); }
  // Set at creation, by SetScale and ResetScale, and at the end of a pinch. It does not follow the
  // scale during a pinch, nor the corrections made by ValidateScaleConstraints.
  engine::Vector3 LastValidScale() const { return _lastValidScale; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void HandleScaleStart(float) override;
  void HandleScaling(float, float) override;
  void HandleScaleComplete(float, float) override;
  void Play(const std::shared_ptr<engine::AudioClip>& clip);
  void ShowBox(bool shown);

  engine::Handle<ScaleInput> _scaleInput;
  engine::Handle<engine::AudioSource> _audioSource;
  engine::Handle<engine::Renderer> _targetRenderer;
  // The defaults of one hold until OnCreate finds a target to read.
  engine::Vector3 _originalScale{1.0f, 1.0f, 1.0f}, _lastValidScale{1.0f, 1.0f, 1.0f};
  engine::Handle<engine::Object> _boundingBoxInstance;
};

class ScaleVisualizer : public engine::Component, private ScaleListener {
 public:
  // Label settings that OnCreate fills from _fontSize and _textColor; OnGui draws with this copy.
  struct TextStyle {
    int fontSize = 16;
    engine::Color color = engine::Color::white();
    bool bold = true;
    bool upperLeft = true;
  };

  bool _showPinchLine = true;
  bool _showTouchCircles = true;
  bool _showInfoText = true;
  engine::Color _lineColor{0.0f, 1.0f, 0.0f, 1.0f};
  float _lineWidth = 0.05f;
  // When empty, OnCreate makes a material from the Sprites/Default shader and tints it with
  // _lineColor.
  std::shared_ptr<engine::Material> _lineMaterial;
  engine::Color _circleColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
  float _circleRadius = 0.3f;
  int _fontSize = 16;
  engine::Color _textColor = engine::Color::white();
  bool _showDebugLogs = false;

  void SetLineColor(const engine::Color& colour);
  void SetCircleColor(const engine::Color& colour) { _circleColor = colour; }
  void TogglePinchLine();
  void ToggleTouchCircles() { _showTouchCircles = !_showTouchCircles; }
  void ToggleInfoText() { _showInfoText = !_showInfoText; }

  bool IsScaling() const { return _isScaling; }
  // In screen pixels. The last value remains after the pinch ends, so check IsScaling before
  // treating it as current.
  float PinchDistance() const { return _pinchDistance; }
  // Null when OnCreate made no line.
  engine::LineRenderer* Line() const { return _lineRenderer.Get(); }
  const TextStyle& Style() const { return _textStyle; }
  // The info box's labels as drawn; empty while it is hidden.
  std::vector<std::string> InfoLines() const;
  // The info box's height in pixels: five lines of the font size plus 5, and 20.
  float InfoBoxHeight() const { return 5.0f * static_cast<float>(_fontSize + 5) + 20.0f; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void OnGui() override;

 private:
  void HandleScaleStart(float initialScale) override;
  void HandleScaling(float scale, float delta) override;
  void HandleScaleComplete(float, float) override;
  void ShowLine(bool shown);

  engine::Handle<ScaleInput> _scaleInput;
  engine::Handle<engine::LineRenderer> _lineRenderer;
  engine::Handle<engine::Camera> _mainCamera;
  // True from HandleScaleStart to HandleScaleComplete; it gates the sampling, the line and the
  // info text.
  bool _isScaling = false;
  // Screen positions, kept between frames so that a frame without touches reuses the last pair.
  engine::Vector2 _finger1Position, _finger2Position;
  float _pinchDistance = 0.0f;
  float _currentScale = 0.0f, _deltaScale = 0.0f;
  TextStyle _textStyle;
};

}  // namespace CoreModules::InputManager::Examples::Gestures
