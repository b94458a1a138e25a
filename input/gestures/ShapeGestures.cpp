#include <algorithm>
#include <cmath>
#include <span>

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

// The mean distance of the points from the line through m at angle phi, or, when a gentle
// bow (a parabola whose rise over its chord is at most LineGestureInput::MaxBow of the
// span) fits them closer, from that bow: a hand's straight stroke bends a little.
float BowedDeviation(const std::vector<engine::Vector2>& pts, engine::Vector2 m, float phi) {
  const float ux = std::cos(phi), uy = std::sin(phi);
  const float n = static_cast<float>(pts.size());
  double s[5] = {0, 0, 0, 0, 0}, r[3] = {0, 0, 0};  // sums of t^k and d t^k
  float straight = 0.0f, lo = 0.0f, hi = 0.0f;
  for (const auto& p : pts) {
    const float t = ux * (p.x - m.x) + uy * (p.y - m.y);
    const float d = -uy * (p.x - m.x) + ux * (p.y - m.y);
    straight += std::fabs(d);
    lo = std::min(lo, t);
    hi = std::max(hi, t);
    double tk = 1.0;
    for (int k = 0; k < 5; ++k) {
      if (k < 3) r[k] += d * tk;
      s[k] += tk;
      tk *= t;
    }
  }
  straight /= n;
  // d = a + b t + c t^2 by least squares (Cramer's rule on the normal equations).
  const auto det3 = [](double a, double b, double c, double d, double e, double f, double g, double h, double i) {
    return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  };
  const double det = det3(s[0], s[1], s[2], s[1], s[2], s[3], s[2], s[3], s[4]);
  const float span = hi - lo;
  if (std::fabs(det) < 1e-12 || span <= 0.0f) return straight;
  const double a = det3(r[0], s[1], s[2], r[1], s[2], s[3], r[2], s[3], s[4]) / det;
  const double b = det3(s[0], r[0], s[2], s[1], r[1], s[3], s[2], r[2], s[4]) / det;
  const double c = det3(s[0], s[1], r[0], s[1], s[2], r[1], s[2], s[3], r[2]) / det;
  if (std::fabs(c) * span / 4.0 > LineGestureInput::MaxBow) return straight;
  float bowed = 0.0f;
  for (const auto& p : pts) {
    const float t = ux * (p.x - m.x) + uy * (p.y - m.y);
    const float d = -uy * (p.x - m.x) + ux * (p.y - m.y);
    bowed += std::fabs(d - static_cast<float>(a + b * t + c * t * t));
  }
  return std::min(straight, bowed / n);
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

bool CircleGestureInput::MatchesPattern() {
  _coverage = 0.0f;
  _spread = 0.0f;
  _straight = 0.0f;
  const auto& pts = _normalizedPath;
  if (static_cast<int>(pts.size()) < _minCirclePoints || pts.empty()) return false;
  // Measured on the path evenly resampled, so a hand slowing at touch-down and lift does not
  // weigh the ends; a stroke that ran past its start is cut there and one that stopped a
  // little short is closed back to it, so neither shifts the centre.
  _rawBoxed.resize(_pathPoints.size());
  strokes::NormalizeInto(_pathPoints, _rawBoxed);
  const strokes::Closing closing = strokes::CloseStroke(_rawBoxed, MaxClosingGap, _loop);
  _even.resize(MeasurePoints);
  strokes::ResampleInto(_loop, _even);
  const engine::Vector2 c = Mean(_even);
  // The spread over the drawn part only: the closing stroke is a chord, not the hand's arc.
  const float loopLength = strokes::PathLength(_loop);
  const std::size_t drawn = loopLength > 0.0f
                                ? std::clamp<std::size_t>(static_cast<std::size_t>(closing.drawnLength / loopLength * (MeasurePoints - 1)) + 1, 2,
                                                          MeasurePoints)
                                : MeasurePoints;
  float meanRadius = 0.0f;
  for (std::size_t i = 0; i < drawn; ++i) meanRadius += engine::Vector2::Distance(_even[i], c);
  meanRadius /= static_cast<float>(drawn);
  if (meanRadius <= 0.0f) return false;
  float spread = 0.0f;
  for (std::size_t i = 0; i < drawn; ++i) {
    const float d = engine::Vector2::Distance(_even[i], c) - meanRadius;
    spread += d * d;
  }
  const float v = std::sqrt(spread / static_cast<float>(drawn)) / meanRadius;
  _spread = v;
  _coverage = std::min(360.0f, std::fabs(SignedSweep(_even, c)) * kRadToDeg);
  // Evenly around the outline without the closed stroke's repeated start, leaving out the
  // stroke that closed it; an open stroke's ends are not joined.
  strokes::ResampleInto(_loop, _straightEven);
  const std::size_t straightDrawn =
      closing.closed && loopLength > 0.0f ? static_cast<std::size_t>(closing.drawnLength / loopLength * StraightSamples) + 1 : StraightSamples - 1;
  _straight = strokes::StraightShare(std::span<const engine::Vector2>(_straightEven).first(StraightSamples), StraightTurnDegrees, straightDrawn);
  if (v > _radiusVarianceThreshold) return false;
  if (_straight >= MaxStraightShare) return false;
  const float coverage = _coverage;
  if (coverage < _minCoverageAngle) return false;
  if (_requireClockwise || _requireCounterClockwise) {
    const bool clockwise = WasClockwise();
    if ((_requireClockwise && !clockwise) || (_requireCounterClockwise && clockwise)) return false;
  }
  _evenPixels.resize(MeasurePoints);
  strokes::ResampleInto(_pathPoints, _evenPixels);
  const engine::Vector2 center = Mean(_evenPixels);
  float radius = 0.0f;
  for (const auto& p : _evenPixels) radius += engine::Vector2::Distance(p, center);
  radius /= static_cast<float>(_evenPixels.size());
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
  if (static_cast<int>(_normalizedPath.size()) < _minLinePoints || _normalizedPath.size() < 2) return false;
  // Fitted with its aspect kept: stretching each axis to the box would shear a short bowed
  // diagonal's bow far past what was drawn.
  const std::vector<engine::Vector2>* fit = &_normalizedPath;
  if (_normalizeScale) {
    _fitPath.resize(_smoothedPath.size());
    strokes::NormalizeInto(_smoothedPath, _fitPath, true);
    fit = &_fitPath;
  }
  const auto& pts = *fit;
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
  const float deviation = BowedDeviation(pts, m, phi);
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
