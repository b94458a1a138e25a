#pragma once
// Recognises a drawn straight line: the normalised points lie close to their principal axis
// (or to a gentle bow along it), the stroke does not double back, and its length (a fraction
// of the screen's shorter side) lies in range; optionally only near-horizontal or
// near-vertical lines.

#include "engine/delegates/Event.h"
#include "input/gestures/ShapeDrawingInputBase.h"

namespace CoreModules::InputManagerSystem {

class LineGestureInput : public ShapeDrawingInputBase {
 public:
  // A stroke whose smoothed length exceeds the distance between its ends by more than this
  // factor doubles back (a zigzag, a scribble) and is no line.
  static constexpr float MaxWinding = 1.25f;
  // A gentle bow is still a line: its deviation is measured from the bow when the bow's rise
  // over its chord is at most this fraction of the line's length (an arc rises far more).
  static constexpr float MaxBow = 0.1f;

  float _maxDeviation = 0.1f;
  int _minLinePoints = 10;
  float _minLength = 0.05f;  // of the screen's shorter side
  float _maxLength = 0.0f;   // of the screen's shorter side; 0 or less: no limit
  bool _horizontalOnly = false;
  bool _verticalOnly = false;
  float _angleTolerance = 15.0f;
  bool _detectEndpoints = true;

  LineGestureInput() = default;
  LineGestureInput(const LineGestureInput& other);

  engine::Event<const ShapeMatchResult&>& OnLineDetected() { return _onLineDetected; }
  ShapeMatchResult LastResult() const { return _lastResult; }
  engine::Vector2 LineStart() const { return _lineStart; }
  engine::Vector2 LineEnd() const { return _lineEnd; }
  float LineLength() const { return engine::Vector2::Distance(_lineStart, _lineEnd); }
  float LineAngle() const { return _lastResult.Rotation; }

 protected:
  std::string_view ClassTag() const override { return "LineGestureInput"; }
  void HandleFingerDown(const InputData& data) override;
  bool MatchesPattern() override;
  void OnPatternMatched() override;

 private:
  ShapeMatchResult _lastResult;
  engine::Vector2 _lineStart;
  engine::Vector2 _lineEnd;
  float _drawStartTime = 0.0f;
  // The smoothed path scaled alike on both axes, for the fit.
  std::vector<engine::Vector2> _fitPath;
  engine::Event<const ShapeMatchResult&> _onLineDetected;
};

}  // namespace CoreModules::InputManagerSystem
