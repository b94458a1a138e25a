#pragma once
// Recognises a drawn circle: the normalised points keep an even distance from their centre
// and sweep most of a turn around it (the angle swept, so a circle drawn at an ordinary pace
// counts), within a pixel radius range given as fractions of the screen's shorter side.

#include "engine/delegates/Event.h"
#include "input/gestures/ShapeDrawingInputBase.h"

namespace CoreModules::InputManagerSystem {

class CircleGestureInput : public ShapeDrawingInputBase {
 public:
  float _radiusVarianceThreshold = 0.2f;
  float _minCoverageAngle = 270.0f;  // degrees swept around the centre
  int _minCirclePoints = 20;
  bool _requireClockwise = false;
  bool _requireCounterClockwise = false;
  float _minRadius = 0.02f;  // of the screen's shorter side; 0 or less: no limit
  float _maxRadius = 0.5f;   // of the screen's shorter side; 0 or less: no limit

  CircleGestureInput() = default;
  CircleGestureInput(const CircleGestureInput& other);

  engine::Event<const ShapeMatchResult&>& OnCircleDetected() { return _onCircleDetected; }
  ShapeMatchResult LastResult() const { return _lastResult; }
  // Over the current normalised path.
  bool WasClockwise() const;
  // The angle the normalised path swept around its centre, in degrees (at most 360).
  float CoverageAngle() const;

 protected:
  std::string_view ClassTag() const override { return "CircleGestureInput"; }
  void HandleFingerDown(const InputData& data) override;
  bool MatchesPattern() override;
  void OnPatternMatched() override;

 private:
  ShapeMatchResult _lastResult;
  float _drawStartTime = 0.0f;
  engine::Event<const ShapeMatchResult&> _onCircleDetected;
};

}  // namespace CoreModules::InputManagerSystem
