/*
 * Builds finger layouts as lists of 2D offsets, and measures, checks and compares such layouts.
 * The generators return plain points without validating them, so a caller who passes unusual sizes
 * can run the result through the validator. Most measurements rest on one helper that walks the
 * pairs of fingers. The analysis validates first and then gathers the measurements, from which the
 * suggested tolerance, hold time and difficulty are derived.
 */
#include "samples/input/gestures/ChordPatterns.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/format/Format.h"
#include "engine/math/Random.h"
#include "input/core/InputManagerSystemLog.h"

namespace CoreModules::InputManagerSystem::Examples {

namespace {

using engine::Vector2;
constexpr float kDegToRad = 0.017453292f;

Vector2 OnCircle(float radius, float degrees) {
  const float t = degrees * kDegToRad;
  return {radius * std::cos(t), radius * std::sin(t)};
}

// Spaces the fingers evenly round a circle. The count is forced into 2 to 10, the same limits the
// validator applies, so a request for 1 yields two points. Four fingers from -90 degrees sit at
// -90, 0, 90 and 180.
ChordLayout Circle(int n, float radius, float startDegrees) {
  n = std::clamp(n, 2, 10);
  ChordLayout out;
  out.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) out.push_back(OnCircle(radius, static_cast<float>(i) * (360.0f / static_cast<float>(n)) + startDegrees));
  return out;
}

float Distance(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Visits each unordered pair once, so four points give six calls. The callback returns true to go
// on and false to stop the whole walk.
template <class F>
void ForEachPair(std::span<const Vector2> p, F&& f) {
  for (std::size_t i = 0; i < p.size(); ++i)
    for (std::size_t j = i + 1; j < p.size(); ++j)
      if (!f(i, j, Distance(p[i], p[j]))) return;
}

}  // namespace

ChordLayout ChordPatternGenerator::TwoFingerHorizontal(float d) { return {{-0.5f * d, 0}, {0.5f * d, 0}}; }
ChordLayout ChordPatternGenerator::TwoFingerVertical(float d) { return {{0, -0.5f * d}, {0, 0.5f * d}}; }
ChordLayout ChordPatternGenerator::TwoFingerDiagonal(float d) {
  // Dividing by the square root of two makes the distance between the fingers equal d: for d = 100
  // each coordinate is about 35.4 and the points lie 100 apart.
  const float k = 0.5f * d / 1.4142135f;
  return {{-k, -k}, {k, k}};
}
ChordLayout ChordPatternGenerator::ThreeFingerTriangle(float r) {
  return {{0, -0.577f * r}, {-0.866f * r, 0.289f * r}, {0.866f * r, 0.289f * r}};
}
ChordLayout ChordPatternGenerator::ThreeFingerLine(float s) { return {{-s, 0}, {0, 0}, {s, 0}}; }
// The corner finger is the origin, so this layout is not centred on it.
ChordLayout ChordPatternGenerator::ThreeFingerLShape(float a) { return {{0, 0}, {a, 0}, {0, a}}; }
ChordLayout ChordPatternGenerator::FourFingerSquare(float a) {
  return {{-0.5f * a, -0.5f * a}, {0.5f * a, -0.5f * a}, {0.5f * a, 0.5f * a}, {-0.5f * a, 0.5f * a}};
}
// Here a is the distance from the centre to a corner, whereas in the square it is the side length.
ChordLayout ChordPatternGenerator::FourFingerDiamond(float a) { return {{0, -a}, {a, 0}, {0, a}, {-a, 0}}; }
ChordLayout ChordPatternGenerator::FourFingerLine(float s) { return {{-1.5f * s, 0}, {-0.5f * s, 0}, {0.5f * s, 0}, {1.5f * s, 0}}; }
ChordLayout ChordPatternGenerator::FiveFingerStar(float r) {
  ChordLayout out;
  // Steps of 72 degrees place five points evenly on the circle, listed in order round the ring and
  // starting at (0, -r).
  for (int i = 0; i < 5; ++i) out.push_back(OnCircle(r, static_cast<float>(i) * 72.0f - 90.0f));
  return out;
}
ChordLayout ChordPatternGenerator::FiveFingerHand(float w, float h) {
  return {{-0.4f * w, -0.5f * h}, {-0.2f * w, h}, {0, 1.2f * h}, {0.2f * w, h}, {0.4f * w, -0.3f * h}};
}
ChordLayout ChordPatternGenerator::CircularPattern(int n, float r) { return Circle(n, r, -90.0f); }
// Points run row by row and are centred on the origin: 2 rows by 3 columns with spacing 100 give x
// of -100, 0, 100 and y of -50, 50. A row or column count of zero or less gives an empty layout.
// The total is not limited, so a 4 by 4 grid has 16 points and fails validation.
ChordLayout ChordPatternGenerator::GridPattern(int rows, int columns, float s) {
  ChordLayout out;
  if (rows <= 0 || columns <= 0) return out;
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < columns; ++j)
      out.push_back({static_cast<float>(j) * s - static_cast<float>(columns - 1) * s * 0.5f,
                     static_cast<float>(i) * s - static_cast<float>(rows - 1) * s * 0.5f});
  return out;
}
ChordLayout ChordPatternGenerator::CMajorChord() { return {{-150, 0}, {0, 20}, {150, 0}}; }
ChordLayout ChordPatternGenerator::DMinorChord() { return {{-120, 0}, {0, 25}, {120, 5}}; }
ChordLayout ChordPatternGenerator::G7Chord() { return {{-180, 0}, {-60, 20}, {60, 15}, {180, 10}}; }
ChordLayout ChordPatternGenerator::HadoukenPattern() { return {{0, -100}, {100, -50}, {200, 0}}; }
ChordLayout ChordPatternGenerator::ShoryukenPattern() { return {{150, 0}, {75, -100}, {200, 50}}; }
// The angle comes before the radius in this signature but after it in Circle, so the two are
// swapped on purpose in the call.
ChordLayout ChordPatternGenerator::CustomAngularPattern(int n, float a, float r) { return Circle(n, r, a); }
// Radii start at 30% of the maximum, which keeps points away from the centre. Spacing between
// fingers is not checked here.
ChordLayout ChordPatternGenerator::RandomPattern(int n, float maxRadius) {
  n = std::clamp(n, 2, 10);
  engine::Random& random = engine::Random::Default();
  ChordLayout out;
  for (int i = 0; i < n; ++i) {
    // Drawing the angle in its own statement fixes the order of the two random draws; as arguments
    // of one call their order would be unspecified.
    const float angle = random.Range(0.0f, 360.0f);
    out.push_back(OnCircle(random.Range(0.3f * maxRadius, maxRadius), angle));
  }
  return out;
}

ChordLayout ChordPatternGenerator::ScalePattern(std::span<const Vector2> p, float f) {
  ChordLayout out;
  for (const Vector2& v : p) out.push_back({v.x * f, v.y * f});
  return out;
}
// Turns about the origin, not about the layout's own centre. At 90 degrees (1, 0) becomes (0, 1).
ChordLayout ChordPatternGenerator::RotatePattern(std::span<const Vector2> p, float angleDegrees) {
  const float t = angleDegrees * kDegToRad;
  const float c = std::cos(t), s = std::sin(t);
  ChordLayout out;
  for (const Vector2& v : p) out.push_back({v.x * c - v.y * s, v.x * s + v.y * c});
  return out;
}
ChordLayout ChordPatternGenerator::OffsetPattern(std::span<const Vector2> p, Vector2 offset) {
  ChordLayout out;
  for (const Vector2& v : p) out.push_back({v.x + offset.x, v.y + offset.y});
  return out;
}

// Accepts 2 to 10 fingers with every pair at least the minimum distance apart; a pair exactly at
// the minimum passes. Only the first problem found is reported.
bool ChordValidator::IsValidPattern(std::span<const Vector2> p, std::string& message) {
  // Must be cleared first: after the pair check, an empty message is what signals success.
  message.clear();
  if (p.size() < 2) {
    message = engine::Format("Pattern must have at least 2 fingers (has {0})", static_cast<int>(p.size()));
    return false;
  }
  if (p.size() > 10) {
    message = engine::Format("Pattern cannot have more than 10 fingers (has {0})", static_cast<int>(p.size()));
    return false;
  }
  ForEachPair(p, [&](std::size_t i, std::size_t j, float d) {
    if (d >= MinimumFingerDistance) return true;
    // The text spells out 10px literally, so a change to the constant needs a change here too.
    message = engine::Format("Fingers {0} and {1} are too close ({2:F1}px). Minimum distance: 10px", static_cast<int>(i),
                             static_cast<int>(j), d);
    return false;
  });
  return message.empty();
}

bool ChordValidator::IsValidPattern(std::span<const Vector2> p) {
  std::string ignored;
  return IsValidPattern(p, ignored);
}

// A null layout gets its own message, while an empty one is reported as having 0 fingers.
bool ChordValidator::IsValidPattern(const ChordLayout* p, std::string& message) {
  if (!p) {
    message = "Pattern is null";
    return false;
  }
  return IsValidPattern(std::span<const Vector2>(*p), message);
}

float ChordValidator::GetAverageDistance(std::span<const Vector2> p) {
  // With two or more points there is at least one pair, so the division below never sees zero.
  if (p.size() < 2) return 0.0f;
  float sum = 0.0f;
  int pairs = 0;
  ForEachPair(p, [&](std::size_t, std::size_t, float d) {
    sum += d;
    ++pairs;
    return true;
  });
  return sum / static_cast<float>(pairs);
}

float ChordValidator::GetMinimumDistance(std::span<const Vector2> p) {
  // Without this early return the starting value, the largest float, would come back as the
  // answer.
  if (p.size() < 2) return 0.0f;
  float best = std::numeric_limits<float>::max();
  ForEachPair(p, [&](std::size_t, std::size_t, float d) {
    best = std::min(best, d);
    return true;
  });
  return best;
}

float ChordValidator::GetMaximumDistance(std::span<const Vector2> p) {
  if (p.size() < 2) return 0.0f;
  float best = 0.0f;
  ForEachPair(p, [&](std::size_t, std::size_t, float d) {
    best = std::max(best, d);
    return true;
  });
  return best;
}

// The mean of the points, which may differ from the middle of the bounding box when fingers are
// bunched on one side.
Vector2 ChordValidator::GetCenterPoint(std::span<const Vector2> p) {
  if (p.empty()) return {};
  Vector2 sum;
  for (const Vector2& v : p) sum = sum + v;
  return {sum.x / static_cast<float>(p.size()), sum.y / static_cast<float>(p.size())};
}

engine::Rect ChordValidator::GetBoundingBox(std::span<const Vector2> p) {
  if (p.empty()) return {};
  // Starting from the first point instead of zero keeps the box right when all coordinates are
  // negative or all positive.
  float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (const Vector2& v : p) {
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y);
    maxY = std::max(maxY, v.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

// Takes the larger of 25% of the average distance and 30% of the smallest, held within 30 to 150.
// Two fingers 200 apart give 50 and 60, so 60; two fingers 40 apart give 12, raised to 30.
float ChordValidator::RecommendTolerance(std::span<const Vector2> p) {
  if (p.size() < 2) return 50.0f;
  return std::clamp(std::max(0.25f * GetAverageDistance(p), 0.3f * GetMinimumDistance(p)), 30.0f, 150.0f);
}

float ChordValidator::RecommendHoldTime(int fingerCount) {
  if (fingerCount < 3) return 0.2f;
  if (fingerCount == 3) return 0.3f;
  if (fingerCount <= 5) return 0.4f;
  return 0.5f;
}

// Starts from the finger count, capped at 6, then adds one for a wide spread or takes one off for
// a compact one, and adds up to two for tight spacing. Results range from 1 to 9. A square of side
// 100 starts at 4, loses one because its diagonal is about 141, and ends at 3.
int ChordValidator::CalculateDifficulty(std::span<const Vector2> p) {
  if (p.size() < 2) return 1;
  int rating = std::min(static_cast<int>(p.size()), 6);
  const float maxD = GetMaximumDistance(p);
  if (maxD > 300.0f) ++rating;
  else if (maxD <= 200.0f) --rating;
  const float minD = GetMinimumDistance(p);
  if (minD < 50.0f) rating += 2;
  else if (minD < 80.0f) rating += 1;
  return rating;
}

ChordValidator::PatternAnalysis ChordValidator::AnalyzePattern(std::span<const Vector2> p) {
  PatternAnalysis a;
  // For an invalid layout only the error text is filled in; the other results keep their defaults.
  if (!IsValidPattern(p, a.ErrorMessage)) return a;
  a.IsValid = true;
  a.FingerCount = static_cast<int>(p.size());
  a.AverageDistance = GetAverageDistance(p);
  a.MinimumDistance = GetMinimumDistance(p);
  a.MaximumDistance = GetMaximumDistance(p);
  a.CenterPoint = GetCenterPoint(p);
  a.BoundingBox = GetBoundingBox(p);
  a.RecommendedTolerance = RecommendTolerance(p);
  a.RecommendedHoldTime = RecommendHoldTime(a.FingerCount);
  a.DifficultyRating = CalculateDifficulty(p);
  return a;
}

ChordValidator::PatternAnalysis ChordValidator::AnalyzePattern(const ChordLayout* p) {
  if (!p) {
    PatternAnalysis a;
    a.ErrorMessage = "Pattern is null";
    return a;
  }
  return AnalyzePattern(std::span<const Vector2>(*p));
}

// Scores similarity from 0 to 1 after moving both layouts to a common centre, so position does not
// matter but size and rotation do. Each point of a is measured to its nearest point in b, so
// finger order is irrelevant. Horizontal pairs 100 and 200 wide have points at 50 and 100 from the
// centre, a mean gap of 50, and score 0.75. A mean gap of 200 or more scores 0, as do different
// finger counts.
float ChordValidator::ComparePatterns(std::span<const Vector2> a, std::span<const Vector2> b) {
  if (a.size() != b.size()) return 0.0f;
  if (a.empty()) return 1.0f;  // nothing to tell apart; the mean of no distances is 0, not 0/0
  const Vector2 ca = GetCenterPoint(a), cb = GetCenterPoint(b);
  float sum = 0.0f;
  for (const Vector2& pa : a) {
    float nearest = std::numeric_limits<float>::max();
    for (const Vector2& pb : b) nearest = std::min(nearest, Distance(pa - ca, pb - cb));
    sum += nearest;
  }
  const float m = sum / static_cast<float>(a.size()) / 200.0f;
  return std::clamp(1.0f - m, 0.0f, 1.0f);
}

float ChordValidator::ComparePatterns(const ChordLayout* a, const ChordLayout* b) {
  // Two null layouts score 0, whereas two empty ones score 1.
  if (!a || !b) return 0.0f;
  return ComparePatterns(std::span<const Vector2>(*a), std::span<const Vector2>(*b));
}

void ChordValidator::PatternAnalysis::LogInfo() const {
  if (!IsValid) InputManagerSystemLog::Error("[PatternAnalysis] Invalid: " + ErrorMessage);
}

}  // namespace CoreModules::InputManagerSystem::Examples
