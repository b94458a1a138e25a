#pragma once
// Recognises a circle, square, rectangle or triangle in one drawn stroke by comparing it,
// point by point, with outlines that fill the unit box the normalised stroke fills, read in
// y-up screen coordinates: every start point and both directions are tried, and triangles
// may point up or down. A stroke that ran past its start is cut where it came back to it; one
// that stopped short of its start is closed with a straight stroke back to it when the gap
// is small beside the stroke's own length, else it is no closed shape; a closed shape bends
// one way and fills its convex hull (a scribble that came back near its start does neither;
// the reason for a refusal is in the scores). Square and rectangle share one outline
// and are told apart by the drawn box's aspect. Main thread only; a recognition allocates
// nothing.

#include <string>
#include <vector>

#include <array>

#include "engine/delegates/Event.h"
#include "input/gestures/ShapeDrawingInputBase.h"

namespace CoreModules::InputManagerSystem {

class ShapeRecognizerInput : public ShapeDrawingInputBase {
 public:
  // Longest box side over the shorter one below which a four-sided outline is a square.
  static constexpr float SquareAspectLimit = 1.3f;
  // Largest spread of the compared stroke's distances from its centre, relative to their
  // mean, of a circle: a shape with corners (a triangle spreads about 0.25) is no circle
  // however close its outline comes to the circle's.
  static constexpr float MaxCircleSpread = 0.15f;
  // Largest share of a circle's drawn outline that runs straight (turns under
  // StraightTurnDegrees over an eighth of it, where a circle turns 45): smoothing rounds a fast
  // square's or triangle's few points close to the circle's outline, but as drawn it still runs
  // straight between its corners (squares and triangles keep well over a quarter straight,
  // circles at most a fifth, small fast ones whose few points are joined by straight steps).
  // Measured on the drawn points, evenly resampled, leaving out the stroke that closes them.
  static constexpr float MaxCircleStraightShare = 0.25f;
  static constexpr float StraightTurnDegrees = 15.0f;
  static constexpr int StraightSamples = 48;
  // Most turns a closed shape's stroke may go round its centre: it is traced once (a spiral
  // goes round several times).
  static constexpr float MaxClosedTurns = 1.3f;
  // Most a closed shape's direction may turn, summed without sign over sixteen steps round it,
  // beside its turn with sign: a circle, square or triangle bends one way (at most 1.15 in
  // the building set), a scribble that happens to come back to its start bends back and forth.
  static constexpr float MaxTurnRatio = 1.25f;
  // Least area a closed shape's stroke (closed back to its start) encloses, over the area of its
  // convex hull: the shapes are convex (the building set's at least 0.89: a triangle begun
  // along a side and stopped short closes with a stroke dented inwards), a scribble whose end
  // came back near its start wanders inside its hull.
  static constexpr float MinSolidity = 0.85f;
  // A stroke that came back near its start is cut there only when what follows retraces its
  // beginning, straying at most this fraction of its size from it (a hand running on past the
  // start of a shape stays within 0.13 in the building set); else it is kept whole, as a
  // scribble whose tail ran back along its own path elsewhere must be.
  static constexpr float MaxTailStray = 0.2f;
  // Corners of the rounded outlines tried beside the sharp ones, as a fraction of each edge.
  static constexpr float CornerRounding = 0.25f;
  // Triangles are also tried with softer corners still.
  static constexpr float SoftCornerRounding = 0.45f;

  bool _detectCircles = true;
  bool _detectSquares = true;
  bool _detectRectangles = true;
  bool _detectTriangles = true;
  int _resamplePoints = 64;
  float _circleThreshold = 0.75f;
  float _squareThreshold = 0.75f;
  float _rectangleThreshold = 0.75f;
  float _triangleThreshold = 0.75f;
  // Largest gap between the ends of a closed shape, as a fraction of the stroke's own
  // length: a hand often stops short of its start (a fifth of a square's outline short
  // leaves a gap of a quarter of the stroke, a little more where the stroke's end bends
  // away; an arc of 250 degrees leaves 0.38). Clamped to 0..1.
  float _maxClosingGap = 0.28f;

  ShapeRecognizerInput() = default;
  ShapeRecognizerInput(const ShapeRecognizerInput& other);

  engine::Event<const ShapeMatchResult&>& OnShapeDetected() { return _onShapeDetected; }
  engine::Event<const ShapeMatchResult&>& OnCircleDetected() { return _onCircleDetected; }
  engine::Event<const ShapeMatchResult&>& OnSquareDetected() { return _onSquareDetected; }
  engine::Event<const ShapeMatchResult&>& OnRectangleDetected() { return _onRectangleDetected; }
  engine::Event<const ShapeMatchResult&>& OnTriangleDetected() { return _onTriangleDetected; }

  ShapeMatchResult LastResult() const { return _lastResult; }
  bool DetectCircles() const { return _detectCircles; }
  void SetDetectCircles(bool on) { _detectCircles = on; }
  bool DetectSquares() const { return _detectSquares; }
  void SetDetectSquares(bool on) { _detectSquares = on; }
  bool DetectRectangles() const { return _detectRectangles; }
  void SetDetectRectangles(bool on) { _detectRectangles = on; }
  bool DetectTriangles() const { return _detectTriangles; }
  void SetDetectTriangles(bool on) { _detectTriangles = on; }

  // Kept for scenes that call them: no custom template is stored, Custom is never reported.
  void AddCustomTemplate(const std::string& name, const std::vector<engine::Vector2>& points);
  void ClearCustomTemplates();

  // Why the last drawing was not recognised (None when it was).
  enum class Refusal {
    None,
    TooFewPoints,         // under 10 normalised points
    NotClosed,            // the ends stay further apart than _maxClosingGap allows
    TooManyTurns,         // goes round its centre more than once (a spiral)
    NotConvex,            // bends back and forth or wanders inside its hull (a scribble)
    NoShapeScored,        // no outline reaches its own threshold
    ShapeSwitchedOff,     // the best outline's shape is switched off
    BelowMatchThreshold,  // the best score is under the base's _matchThreshold
  };
  static const char* RefusalName(Refusal r);

  // The scores of the last drawing (0 for a shape not tried), in the order circle, square,
  // rectangle, triangle, what was measured, why it was refused, and the stroke they were
  // computed on.
  struct Scores {
    float Circle = 0.0f, Square = 0.0f, Rectangle = 0.0f, Triangle = 0.0f;
    float ClosingGap = 0.0f;  // the gap between the ends over the stroke's length
    float Spread = 0.0f;
    float Straight = 0.0f;  // the straight share of the drawn outline
    float Turns = 0.0f;
    float Aspect = 0.0f;
    float TurnRatio = 0.0f;  // its turn without sign over its turn with sign
    float Solidity = 0.0f;   // the area it encloses over its convex hull's
    float TailStray = 0.0f;  // how far what ran on past the start strays from its beginning
    Refusal Refused = Refusal::None;
  };
  const Scores& LastScores() const { return _scores; }
  const std::vector<engine::Vector2>& ComparedStroke() const { return _stroke; }

 protected:
  std::string_view ClassTag() const override { return "ShapeRecognizerInput"; }
  void OnCreate() override;
  void HandleFingerDown(const InputData& data) override;
  bool MatchesPattern() override;
  void OnPatternMatched() override;

 private:
  void BuildTemplates();
  ShapeMatchResult Candidate(ShapeType type, float score) const;

  ShapeMatchResult _lastResult;
  float _drawStartTime = 0.0f;
  std::vector<engine::Vector2> _circleTemplate, _squareTemplate, _rectangleTemplate, _triangleTemplate, _triangleDownTemplate;
  // Hands round corners: the same outlines with rounded corners.
  std::vector<engine::Vector2> _roundSquareTemplate, _roundTriangleTemplate, _roundTriangleDownTemplate;
  std::vector<engine::Vector2> _softTriangleTemplate, _softTriangleDownTemplate;
  std::vector<engine::Vector2> _stroke;
  std::vector<engine::Vector2> _loop;
  std::vector<engine::Vector2> _boxed;
  std::vector<engine::Vector2> _asDrawnBox, _asDrawn;  // the closed stroke in its box, not squared up
  std::vector<engine::Vector2> _drawnLoop;
  std::array<engine::Vector2, StraightSamples + 1> _drawnEven{};
  Scores _scores;
  engine::Event<const ShapeMatchResult&> _onShapeDetected, _onCircleDetected, _onSquareDetected, _onRectangleDetected,
      _onTriangleDetected;
};

}  // namespace CoreModules::InputManagerSystem
