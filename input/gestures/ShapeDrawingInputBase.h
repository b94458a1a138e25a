#pragma once
// The base of the drawn-gesture recognisers: follows one finger of the scene's input manager
// from touch-down to lift, keeps its screen path, smooths and normalises it when the finger
// lifts and asks the concrete recogniser whether the path is its shape.
//
// Distances set in the fields are fractions of the screen's shorter side, so a gesture drawn
// on a small or a large screen is judged alike. Normalisation fits the path into the unit
// box axis by axis, except that a thin path (shorter side under a quarter of the longer)
// keeps its aspect, so a straight stroke's wobble is not blown up to the box's height.
// Main thread only; a drawing allocates nothing once its lists have grown.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "input/core/InputManager.h"
#include "input/gestures/ShapeMatchResult.h"

namespace CoreModules::InputManagerSystem {

class ShapeDrawingInputBase : public engine::Component {
 public:
  float _minPointDistance = 0.005f;  // of the screen's shorter side
  int _maxPathPoints = 500;
  float _matchThreshold = 0.8f;
  bool _normalizeScale = true;
  bool _smoothPath = true;
  int _smoothingIterations = 2;
  bool _showDebugPath = true;
  engine::Color _debugPathColor{0.0f, 1.0f, 1.0f, 1.0f};
  engine::Handle<InputManager> _inputManager;  // the first in the scene at creation when empty

  engine::Event<engine::Vector2>& OnDrawStart() { return _onDrawStart; }
  engine::Event<engine::Vector2>& OnDrawing() { return _onDrawing; }
  engine::Event<>& OnDrawEnd() { return _onDrawEnd; }

  bool IsDrawing() const { return _isDrawing; }
  int PathPointCount() const { return static_cast<int>(_pathPoints.size()); }
  const std::vector<engine::Vector2>& PathPoints() const { return _pathPoints; }
  const std::vector<engine::Vector2>& SmoothedPath() const { return _smoothedPath; }
  const std::vector<engine::Vector2>& NormalizedPath() const { return _normalizedPath; }

  // Processes and tests a finished raw path the way a drawing's end does, without raising
  // events (for tools and benchmarks); the recogniser's last result holds a match.
  bool Recognize(const std::vector<engine::Vector2>& rawPath);

 protected:
  ShapeDrawingInputBase() = default;
  ShapeDrawingInputBase(const ShapeDrawingInputBase& other);

  // The class name used in the base's log lines.
  virtual std::string_view ClassTag() const = 0;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  virtual void HandleFingerDown(const InputData& data);
  virtual void HandleFingerUpdate(const InputData& data);
  virtual void HandleFingerUp(const InputData& data);
  virtual void CompleteDrawing();
  virtual void ProcessPath();
  virtual bool MatchesPattern() = 0;
  virtual void OnPatternMatched() = 0;

  // One pass of a three-point mean over the interior points (ends kept).
  static void SmoothPath(std::vector<engine::Vector2>& path);
  static std::vector<engine::Vector2> NormalizePath(const std::vector<engine::Vector2>& path);
  // Evenly spaced along the path; a single point for n below 2.
  static std::vector<engine::Vector2> ResamplePath(const std::vector<engine::Vector2>& path, int targetPointCount);

  // A distance of the fields in pixels on the current screen.
  static float ScreenDistance(float fraction);

  std::vector<engine::Vector2> _pathPoints;
  std::vector<engine::Vector2> _smoothedPath;
  std::vector<engine::Vector2> _normalizedPath;
  bool _isDrawing = false;
  int _currentFingerID = -1;

 private:
  void OnBegan(const std::shared_ptr<InputData>& data);
  void OnMoved(const std::shared_ptr<InputData>& data);
  void OnEnded(const std::shared_ptr<InputData>& data);

  engine::Handle<InputManager> _subscribedTo;
  std::vector<engine::Vector2> _smoothScratch;
  engine::Event<engine::Vector2> _onDrawStart, _onDrawing;
  engine::Event<> _onDrawEnd;
};

}  // namespace CoreModules::InputManagerSystem
