#include <algorithm>
#include <cmath>

#include "input/core/InputTime.h"
#include "input/gestures/CircleGestureInput.h"
#include "input/gestures/GestureEvents.h"
#include "input/gestures/LineGestureInput.h"
#include "input/gestures/StrokeMath.h"

namespace CoreModules::InputManagerSystem {

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kPi = 3.14159265f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

engine::Vector2 Mean(const std::vector<engine::Vector2>& points) {
  engine::Vector2 sum;
  for (const auto& p : points) sum = engine::Vector2(sum.x + p.x, sum.y + p.y);
  const float n = static_cast<float>(std::max<std::size_t>(1, points.size()));
  return engine::Vector2(sum.x / n, sum.y / n);
}

// Summed turn of the points around c, radians, each step wrapped into -pi..pi.
float SignedSweep(const std::vector<engine::Vector2>& points, engine::Vector2 c) {
  float sum = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const float a0 = std::atan2(points[i - 1].y - c.y, points[i - 1].x - c.x);
    const float a1 = std::atan2(points[i].y - c.y, points[i].x - c.x);
    float d = a1 - a0;
    if (d > kPi) d -= 2.0f * kPi;
    if (d < -kPi) d += 2.0f * kPi;
    sum += d;
  }
  return sum;
}

// Shortest signed difference from a to b in degrees, -180..180.
float DeltaAngle(float a, float b) {
  float r = std::clamp((b - a) - std::floor((b - a) / 360.0f) * 360.0f, 0.0f, 360.0f);
  if (r > 180.0f) r -= 360.0f;
  return r;
}

bool NearAxis(float angle, float axis, float tolerance) {
  const float d = std::fabs(DeltaAngle(angle, axis));
  return d <= tolerance || d >= 180.0f - tolerance;
}
}  // namespace

// ---- circle

CircleGestureInput::CircleGestureInput(const CircleGestureInput& other)
    : ShapeDrawingInputBase(other),
      _radiusVarianceThreshold(other._radiusVarianceThreshold),
      _minCoverageAngle(other._minCoverageAngle),
      _minCirclePoints(other._minCirclePoints),
      _requireClockwise(other._requireClockwise),
      _requireCounterClockwise(other._requireCounterClockwise),
      _minRadius(other._minRadius),
      _maxRadius(other._maxRadius) {}

void CircleGestureInput::HandleFingerDown(const InputData& data) {
  ShapeDrawingInputBase::HandleFingerDown(data);
  _drawStartTime = detail::Now();
}

bool CircleGestureInput::WasClockwise() const {
  if (_normalizedPath.size() < 3) return true;
  return SignedSweep(_normalizedPath, Mean(_normalizedPath)) < 0.0f;
}

float CircleGestureInput::CoverageAngle() const {
  if (_normalizedPath.size() < 2) return 0.0f;
  return std::min(360.0f, std::fabs(SignedSweep(_normalizedPath, Mean(_normalizedPath))) * kRadToDeg);
}

bool CircleGestureInput::MatchesPattern() {
  const auto& pts = _normalizedPath;
  if (static_cast<int>(pts.size()) < _minCirclePoints || pts.empty()) return false;
  const engine::Vector2 c = Mean(pts);
  float meanRadius = 0.0f;
  for (const auto& p : pts) meanRadius += engine::Vector2::Distance(p, c);
  meanRadius /= static_cast<float>(pts.size());
  if (meanRadius <= 0.0f) return false;
  float spread = 0.0f;
  for (const auto& p : pts) {
    const float d = engine::Vector2::Distance(p, c) - meanRadius;
    spread += d * d;
  }
  const float v = std::sqrt(spread / static_cast<float>(pts.size())) / meanRadius;
  if (v > _radiusVarianceThreshold) return false;
  const float coverage = CoverageAngle();
  if (coverage < _minCoverageAngle) return false;
  if (_requireClockwise || _requireCounterClockwise) {
    const bool clockwise = WasClockwise();
    if ((_requireClockwise && !clockwise) || (_requireCounterClockwise && clockwise)) return false;
  }
  const engine::Vector2 center = Mean(_pathPoints);
  float radius = 0.0f;
  for (const auto& p : _pathPoints) radius += engine::Vector2::Distance(p, center);
  radius /= static_cast<float>(std::max<std::size_t>(1, _pathPoints.size()));
  if (_minRadius > 0.0f && radius < ScreenDistance(_minRadius)) return false;
  if (_maxRadius > 0.0f && radius > ScreenDistance(_maxRadius)) return false;
  // Thresholds at their extremes: no spread allowed scores 1 for none; a full-turn minimum
  // scores 1 once reached.
  const float evenness = _radiusVarianceThreshold > 0.0f ? 1.0f - Clamp01(v / _radiusVarianceThreshold) : 1.0f;
  const float sweep = _minCoverageAngle < 360.0f ? Clamp01((coverage - _minCoverageAngle) / (360.0f - _minCoverageAngle)) : 1.0f;
  const float confidence = 0.7f * evenness + 0.3f * sweep;
  if (confidence < _matchThreshold) return false;
  _lastResult = {ShapeType::Circle, confidence, center, engine::Vector2(2.0f * radius, 2.0f * radius), 0.0f,
                 static_cast<std::int32_t>(_pathPoints.size()), detail::Now() - _drawStartTime};
  return true;
}

void CircleGestureInput::OnPatternMatched() {
  const ShapeMatchResult copy = _lastResult;
  detail::RaiseGuarded(_onCircleDetected, ClassTag(), "OnCircleDetected", copy);
}

// ---- line

LineGestureInput::LineGestureInput(const LineGestureInput& other)
    : ShapeDrawingInputBase(other),
      _maxDeviation(other._maxDeviation),
      _minLinePoints(other._minLinePoints),
      _minLength(other._minLength),
      _maxLength(other._maxLength),
      _horizontalOnly(other._horizontalOnly),
      _verticalOnly(other._verticalOnly),
      _angleTolerance(other._angleTolerance),
      _detectEndpoints(other._detectEndpoints) {}

void LineGestureInput::HandleFingerDown(const InputData& data) {
  ShapeDrawingInputBase::HandleFingerDown(data);
  _drawStartTime = detail::Now();
}

bool LineGestureInput::MatchesPattern() {
  const auto& pts = _normalizedPath;
  if (static_cast<int>(pts.size()) < _minLinePoints || pts.size() < 2) return false;
  // The principal axis: the fit that treats both axes alike, so steep lines fit as well as
  // flat ones.
  const engine::Vector2 m = Mean(pts);
  float sxx = 0.0f, syy = 0.0f, sxy = 0.0f;
  for (const auto& p : pts) {
    sxx += (p.x - m.x) * (p.x - m.x);
    syy += (p.y - m.y) * (p.y - m.y);
    sxy += (p.x - m.x) * (p.y - m.y);
  }
  const float phi = 0.5f * std::atan2(2.0f * sxy, sxx - syy);
  const float nx = -std::sin(phi);
  const float ny = std::cos(phi);
  float deviation = 0.0f;
  for (const auto& p : pts) deviation += std::fabs(nx * (p.x - m.x) + ny * (p.y - m.y));
  deviation /= static_cast<float>(pts.size());
  if (deviation > _maxDeviation) return false;
  const engine::Vector2 s = _pathPoints.front();
  const engine::Vector2 e = _pathPoints.back();
  const float length = engine::Vector2::Distance(s, e);
  if (length <= 0.0f || strokes::PathLength(_smoothedPath) > MaxWinding * engine::Vector2::Distance(_smoothedPath.front(), _smoothedPath.back())) {
    return false;
  }
  if (length < ScreenDistance(_minLength)) return false;
  if (_maxLength > 0.0f && length > ScreenDistance(_maxLength)) return false;
  const float angle = std::atan2(e.y - s.y, e.x - s.x) * kRadToDeg;
  if (_horizontalOnly && !NearAxis(angle, 0.0f, _angleTolerance)) return false;
  if (_verticalOnly && !NearAxis(angle, 90.0f, _angleTolerance)) return false;
  const float confidence = _maxDeviation > 0.0f ? 1.0f - Clamp01(deviation / _maxDeviation) : 1.0f;
  if (confidence < _matchThreshold) return false;
  _lineStart = s;
  _lineEnd = e;
  _lastResult = {ShapeType::Line, confidence, engine::Vector2((s.x + e.x) * 0.5f, (s.y + e.y) * 0.5f), engine::Vector2(length, 0.0f), angle,
                 static_cast<std::int32_t>(_pathPoints.size()), detail::Now() - _drawStartTime};
  return true;
}

void LineGestureInput::OnPatternMatched() {
  const ShapeMatchResult copy = _lastResult;
  detail::RaiseGuarded(_onLineDetected, ClassTag(), "OnLineDetected", copy);
}

}  // namespace CoreModules::InputManagerSystem
