#pragma once
// Recognises a drawn circle: the normalised path, evenly resampled, keeps an even distance
// from its centre and sweeps most of a turn around it (the angle swept, so a circle drawn at
// an ordinary pace counts), within a pixel radius range given as fractions of the screen's
// shorter side. A stroke that ran past its start is measured once round, and one whose ends
// stay close beside its length is measured closed, as the hand meant it.

#include <vector>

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

  // Points of the evenly resampled path the measures are taken on.
  static constexpr std::size_t MeasurePoints = 64;
  // Ends closer than this fraction of the stroke's length are joined (the template
  // recogniser's default closing gap): a hand often stops a little short of its start.
  static constexpr float MaxClosingGap = 0.25f;

  CircleGestureInput() = default;
  CircleGestureInput(const CircleGestureInput& other);

  engine::Event<const ShapeMatchResult&>& OnCircleDetected() { return _onCircleDetected; }
  ShapeMatchResult LastResult() const { return _lastResult; }
  // Over the current normalised path.
  bool WasClockwise() const;
  // What the last drawing measured: the angle swept around its centre, in degrees (at most
  // 360), and the spread of its distances from the centre over their mean.
  float CoverageAngle() const { return _coverage; }
  float RadiusSpread() const { return _spread; }

 protected:
  std::string_view ClassTag() const override { return "CircleGestureInput"; }
  void HandleFingerDown(const InputData& data) override;
  bool MatchesPattern() override;
  void OnPatternMatched() override;

 private:
  ShapeMatchResult _lastResult;
  float _drawStartTime = 0.0f;
  float _coverage = 0.0f;
  float _spread = 0.0f;
  std::vector<engine::Vector2> _rawBoxed, _loop, _even, _evenPixels;
  engine::Event<const ShapeMatchResult&> _onCircleDetected;
};

}  // namespace CoreModules::InputManagerSystem
