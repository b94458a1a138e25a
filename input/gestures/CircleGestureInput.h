#pragma once
// Recognises a drawn circle: the normalised path, evenly resampled, keeps an even distance
// from its centre and sweeps most of a turn around it (the angle swept, so a circle drawn at
// an ordinary pace counts), within a pixel radius range given as fractions of the screen's
// shorter side. A stroke that ran past its start is measured once round, and one whose ends
// stay close beside its length is measured closed, as the hand meant it.

#include <array>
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
  // Ends closer than this fraction of the stroke's length are joined: a hand often stops a
  // little short of its start (a circle stopped a fifth short leaves 0.23).
  static constexpr float MaxClosingGap = 0.25f;
  // Largest share of what was drawn that runs straight (its direction over an eighth of the
  // path turns under StraightTurnDegrees, where a circle's turns 45): a fast square with
  // rounded corners keeps an even enough distance from its centre, but runs straight between
  // its corners (the template recogniser's measure and limit).
  static constexpr float MaxStraightShare = 0.25f;
  static constexpr float StraightTurnDegrees = 15.0f;
  static constexpr std::size_t StraightSamples = 48;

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
  float StraightShare() const { return _straight; }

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
  float _straight = 0.0f;
  std::vector<engine::Vector2> _rawBoxed, _loop, _even, _evenPixels;
  std::array<engine::Vector2, StraightSamples + 1> _straightEven{};
  engine::Event<const ShapeMatchResult&> _onCircleDetected;
};

}  // namespace CoreModules::InputManagerSystem
