#include "input/gestures/ShapeRecognizerInput.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "input/core/InputTime.h"
#include "input/gestures/GestureEvents.h"
#include "input/gestures/StrokeMath.h"

namespace CoreModules::InputManagerSystem {

namespace {
constexpr int kMinStrokePoints = 10;
constexpr int kMaxResamplePoints = 1024;
// Largest turn, degrees, by which a drawn outline is squared to the axes before matching.
constexpr float kMaxStraightening = 15.0f;

// The box's longer side over its shorter one (0 without extent).
float Aspect(std::span<const engine::Vector2> points) {
  engine::Vector2 lo = points.front(), hi = points.front();
  for (const auto& p : points) {
    lo = engine::Vector2(std::min(lo.x, p.x), std::min(lo.y, p.y));
    hi = engine::Vector2(std::max(hi.x, p.x), std::max(hi.y, p.y));
  }
  const float w = hi.x - lo.x, h = hi.y - lo.y;
  return std::min(w, h) > 0.0f ? std::max(w, h) / std::min(w, h) : 0.0f;
}

float Score(float distance) { return std::clamp(1.0f - 2.0f * distance, 0.0f, 1.0f); }
}  // namespace

ShapeRecognizerInput::ShapeRecognizerInput(const ShapeRecognizerInput& other)
    : ShapeDrawingInputBase(other),
      _detectCircles(other._detectCircles),
      _detectSquares(other._detectSquares),
      _detectRectangles(other._detectRectangles),
      _detectTriangles(other._detectTriangles),
      _resamplePoints(other._resamplePoints),
      _circleThreshold(other._circleThreshold),
      _squareThreshold(other._squareThreshold),
      _rectangleThreshold(other._rectangleThreshold),
      _triangleThreshold(other._triangleThreshold),
      _maxClosingGap(other._maxClosingGap) {}

const char* ShapeRecognizerInput::RefusalName(Refusal r) {
  switch (r) {
    case Refusal::None: return "none";
    case Refusal::TooFewPoints: return "too few points";
    case Refusal::NotClosed: return "not closed";
    case Refusal::TooManyTurns: return "too many turns";
    case Refusal::NotConvex: return "not convex";
    case Refusal::NoShapeScored: return "no shape scored";
    case Refusal::ShapeSwitchedOff: return "shape switched off";
    case Refusal::BelowMatchThreshold: return "below the match threshold";
  }
  return "?";
}

void ShapeRecognizerInput::OnCreate() {
  ShapeDrawingInputBase::OnCreate();
  BuildTemplates();
}

void ShapeRecognizerInput::BuildTemplates() {
  const std::size_t n = static_cast<std::size_t>(std::clamp(_resamplePoints, 2, kMaxResamplePoints));
  _circleTemplate.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const float t = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(n);
    _circleTemplate[i] = engine::Vector2(0.5f + 0.5f * std::cos(t), 0.5f + 0.5f * std::sin(t));
  }
  const std::array<engine::Vector2, 4> quad{engine::Vector2(0, 0), engine::Vector2(1, 0), engine::Vector2(1, 1), engine::Vector2(0, 1)};
  const std::array<engine::Vector2, 3> up{engine::Vector2(0.5f, 1), engine::Vector2(1, 0), engine::Vector2(0, 0)};
  const std::array<engine::Vector2, 3> down{engine::Vector2(0.5f, 0), engine::Vector2(0, 1), engine::Vector2(1, 1)};
  for (auto* t : {&_squareTemplate, &_rectangleTemplate, &_triangleTemplate, &_triangleDownTemplate}) t->resize(n);
  strokes::ClosedOutline(quad, _squareTemplate);
  // The stroke fills the unit box on both axes, so a rectangle's outline there is the
  // square's; the aspect of the drawn box tells them apart.
  _rectangleTemplate = _squareTemplate;
  strokes::ClosedOutline(up, _triangleTemplate);
  strokes::ClosedOutline(down, _triangleDownTemplate);
  std::array<engine::Vector2, 4 * 7> roundQuad;
  std::array<engine::Vector2, 3 * 7> roundUp, roundDown;
  strokes::RoundCorners(quad, CornerRounding, roundQuad);
  strokes::RoundCorners(up, CornerRounding, roundUp);
  strokes::RoundCorners(down, CornerRounding, roundDown);
  // Rounding pulls the outlines in from the box's edges; a drawn stroke fills the box.
  strokes::NormalizeInto(roundQuad, roundQuad);
  strokes::NormalizeInto(roundUp, roundUp);
  strokes::NormalizeInto(roundDown, roundDown);
  for (auto* t : {&_roundSquareTemplate, &_roundTriangleTemplate, &_roundTriangleDownTemplate}) t->resize(n);
  strokes::ClosedOutline(roundQuad, _roundSquareTemplate);
  strokes::ClosedOutline(roundUp, _roundTriangleTemplate);
  strokes::ClosedOutline(roundDown, _roundTriangleDownTemplate);
  // A small or fast triangle has few points, and smoothing rounds its corners further.
  strokes::RoundCorners(up, SoftCornerRounding, roundUp);
  strokes::RoundCorners(down, SoftCornerRounding, roundDown);
  strokes::NormalizeInto(roundUp, roundUp);
  strokes::NormalizeInto(roundDown, roundDown);
  for (auto* t : {&_softTriangleTemplate, &_softTriangleDownTemplate}) t->resize(n);
  strokes::ClosedOutline(roundUp, _softTriangleTemplate);
  strokes::ClosedOutline(roundDown, _softTriangleDownTemplate);
  _stroke.reserve(n);
  _boxed.reserve(n);
  _asDrawnBox.reserve(n);
  _asDrawn.reserve(n);
}

void ShapeRecognizerInput::AddCustomTemplate(const std::string&, const std::vector<engine::Vector2>&) {}
void ShapeRecognizerInput::ClearCustomTemplates() {}

void ShapeRecognizerInput::HandleFingerDown(const InputData& data) {
  ShapeDrawingInputBase::HandleFingerDown(data);
  _drawStartTime = detail::Now();
  // A drawing too short to be compared (a tap) leaves no earlier drawing's scores behind.
  _scores = {};
  _scores.Refused = Refusal::TooFewPoints;
}

ShapeMatchResult ShapeRecognizerInput::Candidate(ShapeType type, float score) const {
  ShapeMatchResult r;
  r.ShapeType = type;
  r.Confidence = score;
  engine::Vector2 lo = _pathPoints.front(), hi = _pathPoints.front(), sum;
  for (const auto& p : _pathPoints) {
    lo = engine::Vector2(std::min(lo.x, p.x), std::min(lo.y, p.y));
    hi = engine::Vector2(std::max(hi.x, p.x), std::max(hi.y, p.y));
    sum = engine::Vector2(sum.x + p.x, sum.y + p.y);
  }
  const float n = static_cast<float>(_pathPoints.size());
  r.Center = engine::Vector2(sum.x / n, sum.y / n);
  r.Size = engine::Vector2(hi.x - lo.x, hi.y - lo.y);
  if (_pathPoints.size() >= 2) {
    const engine::Vector2 d(_pathPoints.back().x - _pathPoints.front().x, _pathPoints.back().y - _pathPoints.front().y);
    r.Rotation = std::atan2(d.y, d.x) * 57.29578f;
  }
  r.PointCount = static_cast<std::int32_t>(_pathPoints.size());
  r.DrawTime = detail::Now() - _drawStartTime;
  return r;
}

bool ShapeRecognizerInput::MatchesPattern() {
  _scores = {};
  if (_circleTemplate.empty()) BuildTemplates();
  if (_normalizedPath.size() < static_cast<std::size_t>(kMinStrokePoints) || _pathPoints.empty() || _resamplePoints < 2 ||
      _resamplePoints > kMaxResamplePoints) {
    _scores.Refused = Refusal::TooFewPoints;
    return false;
  }
  _stroke.resize(static_cast<std::size_t>(_resamplePoints));
  // Cut a stroke that ran on past its start, measure the gap it left, and close it back to
  // its start when that gap is small.
  const std::vector<engine::Vector2>& compared = _normalizeScale ? _smoothedPath : _normalizedPath;
  const strokes::Closing closing =
      strokes::CloseStroke(compared, std::clamp(_maxClosingGap, 0.0f, 1.0f), _loop, MaxTailStray);
  _scores.ClosingGap = closing.gap;
  _scores.TailStray = closing.tailStray;
  if (_normalizeScale) {
    // From the smoothed pixels: turn a slightly rotated outline square to the axes, then
    // fill the box. Resampled again in the box, so each side of the outline gets its share
    // of points whatever the drawn aspect.
    _boxed.resize(_stroke.size());
    strokes::ResampleInto(_loop, _boxed);
    // As drawn too: squaring a triangle's box up can tilt its base (the smallest box of a
    // triangle whose apex is off centre is a turned one).
    _asDrawnBox.resize(_stroke.size());
    _asDrawn.resize(_stroke.size());
    strokes::NormalizeInto(_boxed, _asDrawnBox);
    strokes::ResampleInto(_asDrawnBox, _asDrawn);
    strokes::Straighten(_boxed, kMaxStraightening);
    _scores.Aspect = Aspect(_boxed);
    strokes::NormalizeInto(_boxed, _boxed);
    strokes::ResampleInto(_boxed, _stroke);
  } else {
    _scores.Aspect = Aspect(_pathPoints);
    strokes::ResampleInto(_loop, _stroke);
  }

  _scores.Turns = strokes::SweptTurns(_stroke);
  _scores.TurnRatio = strokes::TurnRatio(_stroke);
  // A closed stroke's last point is its first again.
  _scores.Solidity = strokes::Solidity(std::span<const engine::Vector2>(_stroke).first(_stroke.size() - (closing.closed ? 1 : 0)));
  const bool shut = closing.closed;
  const bool oneTurn = _scores.Turns <= MaxClosedTurns;
  const bool closed = shut && oneTurn && _scores.TurnRatio <= MaxTurnRatio && _scores.Solidity >= MinSolidity;
  const bool squareBox = _scores.Aspect > 0.0f && _scores.Aspect < SquareAspectLimit;
  const auto closedScore = [&](const std::vector<engine::Vector2>& outline) {
    return closed ? Score(strokes::ClosedTemplateDistance(_stroke, outline)) : 0.0f;
  };
  const auto triangleScore = [&](const std::vector<engine::Vector2>& outline) {
    float score = closedScore(outline);
    if (closed && _normalizeScale) score = std::max(score, Score(strokes::ClosedTemplateDistance(_asDrawn, outline)));
    return score;
  };
  // Every shape competes, switched on or not: a stroke that is best a switched-off shape
  // is not handed to the next best.
  _scores.Spread = strokes::RadialSpread(_stroke);
  // The drawn points, cut and closed like the stroke, evenly around (the seam's repeated start
  // left out).
  const strokes::Closing drawnClosing = strokes::CloseStroke(_pathPoints, 1.0f, _drawnLoop, MaxTailStray);
  strokes::ResampleInto(_drawnLoop, _drawnEven);
  // The straight stroke that closes a shape stopped short is no part of what was drawn.
  const float drawnLoopLength = strokes::PathLength(_drawnLoop);
  const std::size_t drawnPoints =
      drawnLoopLength > 0.0f ? static_cast<std::size_t>(drawnClosing.drawnLength / drawnLoopLength * StraightSamples) + 1 : StraightSamples;
  _scores.Straight = strokes::StraightShare(std::span<const engine::Vector2>(_drawnEven).first(StraightSamples), StraightTurnDegrees, drawnPoints);
  // A drawn circle's box is about square; a long rounded rectangle filling the unit box comes
  // close to the circle's outline there.
  _scores.Circle = _scores.Spread <= MaxCircleSpread && _scores.Straight < MaxCircleStraightShare && squareBox
                       ? closedScore(_circleTemplate)
                       : 0.0f;
  const float quad = std::max(closedScore(_squareTemplate), closedScore(_roundSquareTemplate));
  _scores.Square = squareBox ? quad : 0.0f;
  _scores.Rectangle = squareBox ? 0.0f : quad;
  _scores.Triangle = std::max({triangleScore(_triangleTemplate), triangleScore(_triangleDownTemplate), triangleScore(_roundTriangleTemplate),
                               triangleScore(_roundTriangleDownTemplate), triangleScore(_softTriangleTemplate),
                               triangleScore(_softTriangleDownTemplate)});

  struct Entry {
    bool enabled;
    ShapeType type;
    float score;
    float threshold;
  };
  const std::array<Entry, 4> entries{{{_detectCircles, ShapeType::Circle, _scores.Circle, _circleThreshold},
                                      {_detectSquares, ShapeType::Square, _scores.Square, _squareThreshold},
                                      {_detectRectangles, ShapeType::Rectangle, _scores.Rectangle, _rectangleThreshold},
                                      {_detectTriangles, ShapeType::Triangle, _scores.Triangle, _triangleThreshold}}};
  const Entry* best = nullptr;
  float bestScore = 0.0f;
  for (const Entry& e : entries) {
    if (e.score > bestScore && e.score >= e.threshold) {
      bestScore = e.score;
      best = &e;
    }
  }
  if (!best || !best->enabled || bestScore < _matchThreshold) {
    _scores.Refused = !shut                     ? Refusal::NotClosed
                      : !oneTurn                ? Refusal::TooManyTurns
                      : !closed                 ? Refusal::NotConvex
                      : !best                   ? Refusal::NoShapeScored
                      : !best->enabled          ? Refusal::ShapeSwitchedOff
                                                : Refusal::BelowMatchThreshold;
    return false;
  }
  _lastResult = Candidate(best->type, bestScore);
  return true;
}

void ShapeRecognizerInput::OnPatternMatched() {
  const ShapeMatchResult copy = _lastResult;
  detail::RaiseGuarded(_onShapeDetected, ClassTag(), "OnShapeDetected", copy);
  switch (copy.ShapeType) {
    case ShapeType::Circle: detail::RaiseGuarded(_onCircleDetected, ClassTag(), "OnCircleDetected", copy); break;
    case ShapeType::Square: detail::RaiseGuarded(_onSquareDetected, ClassTag(), "OnSquareDetected", copy); break;
    case ShapeType::Rectangle: detail::RaiseGuarded(_onRectangleDetected, ClassTag(), "OnRectangleDetected", copy); break;
    case ShapeType::Triangle: detail::RaiseGuarded(_onTriangleDetected, ClassTag(), "OnTriangleDetected", copy); break;
    default: break;
  }
}

}  // namespace CoreModules::InputManagerSystem
