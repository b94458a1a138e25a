/*
 * Both controllers keep their settings as public fields and their working state private, reached
 * through read-only accessors. Input arrives through the public handlers, which Bind connects to
 * the stylus input and which can also be called directly. Objects they draw with are held by
 * handles, so something destroyed elsewhere reads as null instead of dangling. Settings are read
 * when a point or mark is made, so a change leaves existing ink as it is.
 */
#pragma once
// Two pen-only drawing samples: a brush whose line width follows the pressure point by point,
// and tilt shading that stamps pooled marks whose opacity, size and turn follow pressure, tilt
// angle and tilt direction. Finger records never draw.

#include <deque>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "input/gestures/StylusInput.h"

namespace CoreModules::InputManager::Examples::Gestures::DigitalArt {

using InputManagerSystem::StylusData;
using InputManagerSystem::StylusInput;

// One stroke is open at a time, from pen down to pen up. Finished lines are no longer tracked
// here; they live on only as children of the container.
class PressureBrushController : public engine::Component {
 public:
  engine::Handle<StylusInput> _stylusInput;
  engine::Handle<engine::Object> _lineRendererPrefab;  // carries a line renderer
  float _minWidth = 0.02f;
  float _maxWidth = 0.2f;
  engine::Color _brushColor{0.0f, 0.0f, 0.0f, 1.0f};
  bool _smoothPoints = true;
  // Positions averaged for each point: higher values give a smoother line that trails further
  // behind the pen.
  int _smoothingSamples = 3;
  float _minPointDistance = 5.0f;  // hundredths of a world unit

  void ClearAllStrokes();
  // Copied to the line when a stroke starts, so an open stroke keeps its old colour.
  void SetBrushColor(engine::Color colour) { _brushColor = colour; }
  // Takes effect from the next point, even within a stroke, because widths already stored are not
  // worked out again.
  void SetBrushSize(float minWidth, float maxWidth) {
    _minWidth = minWidth;
    _maxWidth = maxWidth;
  }

  void HandleStylusDown(const StylusData& data);
  void HandleStylusUpdate(const StylusData& data);
  void HandleStylusUp(const StylusData& data);

  // Null between strokes, and also during one whose line could not be made.
  engine::LineRenderer* CurrentLine() const { return _currentLine.Get(); }
  const std::vector<engine::Vector3>& CurrentPoints() const { return _currentPoints; }
  const std::vector<float>& CurrentWidths() const { return _currentWidths; }
  engine::Object* LinesContainer() const { return _linesContainer.Get(); }
  engine::Vector3 GetWorldPosition(engine::Vector2 screen) const;
  static engine::Vector3 GetAveragePosition(const std::deque<engine::Vector3>& positions);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Bind(bool on);
  void StartNewStroke();
  void AddPointToStroke(engine::Vector3 position, float pressure);
  void UpdateLineRenderer();
  void FinalizeStroke() {}

  // Doubles as the sign of an open stroke: updates and lifts are ignored while it is null.
  engine::Handle<engine::LineRenderer> _currentLine;
  std::vector<engine::Vector3> _currentPoints;
  // Runs parallel to _currentPoints: entry i is the width at point i.
  std::vector<float> _currentWidths;
  // Raw positions, unlike the averaged ones in _currentPoints; unused while _smoothPoints is off.
  std::deque<engine::Vector3> _smoothingBuffer;
  engine::Handle<engine::Camera> _mainCamera;
  engine::Handle<engine::Object> _linesContainer;
};

// A mark is either waiting in the pool, inactive, or listed as active. It changes sides when it is
// stamped and when ClearAllShading returns it.
class TiltShadingController : public engine::Component {
 public:
  engine::Handle<StylusInput> _stylusInput;
  engine::Handle<engine::Object> _shadingBrushPrefab;  // carries a sprite renderer
  float _minOpacity = 0.1f;
  float _maxOpacity = 0.8f;
  float _minScale = 0.5f;
  float _maxScale = 2.0f;
  engine::Color _shadingColor{0.0f, 0.0f, 0.0f, 1.0f};
  // Read once in OnCreate, so a later change has no effect.
  int _poolSize = 50;
  float _minMarkDistance = 10.0f;  // hundredths of a world unit

  void ClearAllShading();
  void SetShadingColor(engine::Color colour) { _shadingColor = colour; }
  void SetOpacityRange(float min, float max);
  void SetScaleRange(float min, float max);

  void HandleStylusDown(const StylusData& data);
  void HandleStylusUpdate(const StylusData& data);
  // A lift needs no work, as each mark is complete once stamped.
  void HandleStylusUp(const StylusData&) {}

  // 0 for a pen lying flat, 1 upright (a right angle or more).
  static float CalculateTiltFactor(float tiltAngle);
  const std::vector<engine::Handle<engine::SpriteRenderer>>& ActiveShadings() const { return _activeShadings; }
  // Counts handles, so a pooled mark destroyed elsewhere is included until it comes up for use and
  // is skipped.
  int PoolCount() const { return static_cast<int>(_shadingPool.size()); }
  engine::Object* ShadingContainer() const { return _shadingContainer.Get(); }
  engine::Vector3 GetWorldPosition(engine::Vector2 screen) const;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Bind(bool on);
  void InitializePool();
  void CreateShadingMark(const StylusData& data);
  engine::SpriteRenderer* GetShadingFromPool();
  void ReturnShadingToPool(engine::SpriteRenderer& mark);
  engine::SpriteRenderer* NewMark();

  // In stamping order, oldest first.
  std::vector<engine::Handle<engine::SpriteRenderer>> _activeShadings;
  std::deque<engine::Handle<engine::SpriteRenderer>> _shadingPool;
  // Where the last accepted sample lay; the next one is measured from here.
  engine::Vector3 _lastMarkPosition;
  engine::Handle<engine::Camera> _mainCamera;
  engine::Handle<engine::Object> _shadingContainer;
};

}  // namespace CoreModules::InputManager::Examples::Gestures::DigitalArt
