/*
 * Collects finished strokes into one gesture and compares the whole collection with the registered
 * patterns after each stroke. The touch feed builds one open stroke per finger and passes it to
 * AddStroke on lift; callers may also use AddStroke directly. _lastStrokeTime decides whether a
 * stroke continues the gesture, and OnUpdate closes one that is not continued. State is brought up
 * to date before an event goes out, because handlers may call back in.
 */
#include "input/gestures/MultiStrokeGestureRecognizer.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "input/core/InputTime.h"
#include "input/gestures/GestureEvents.h"
#include "input/gestures/StrokeMath.h"

namespace CoreModules::InputManagerSystem {

namespace {
constexpr std::string_view kTag = "MultiStrokeGestureRecognizer";
// A stroke's score reaches 0 at this mean distance, in units of the gesture's size.
constexpr float kZeroScoreDistance = 0.5f;
}  // namespace

// Settings and patterns are copied; strokes in progress and event subscribers are not, so a copy
// starts idle and without listeners.
MultiStrokeGestureRecognizer::MultiStrokeGestureRecognizer(const MultiStrokeGestureRecognizer& other)
    : engine::Component(other),
      _maxInterStrokeDelay(other._maxInterStrokeDelay),
      _confidenceThreshold(other._confidenceThreshold),
      _resamplePoints(other._resamplePoints),
      _isEnabled(other._isEnabled),
      _recognitionEnabled(other._recognitionEnabled),
      _collectOnly(other._collectOnly),
      _patterns(other._patterns) {}

void MultiStrokeGestureRecognizer::AddMultiStrokePattern(const MultiStrokePattern& pattern) {
  if (pattern.Name.empty()) return;
  // A name identifies one pattern: adding it again replaces the earlier one and moves it to the
  // end of the list, which matters when confidences tie.
  RemoveMultiStrokePattern(pattern.Name);
  _patterns.push_back(pattern);
}

void MultiStrokeGestureRecognizer::RemoveMultiStrokePattern(const std::string& patternName) {
  std::erase_if(_patterns, [&](const MultiStrokePattern& p) { return p.Name == patternName; });
}

void MultiStrokeGestureRecognizer::ResetCurrentGesture() {
  _currentStrokes.clear();
  _isRecording = false;
}

void MultiStrokeGestureRecognizer::DisableGesture() {
  _isEnabled = false;
  // Without its open stroke, a finger still down is ignored on move and lift. No time-out is
  // raised for the gesture dropped here.
  _openStrokes.clear();
  if (_isRecording) ResetCurrentGesture();
}

void MultiStrokeGestureRecognizer::AddStroke(const std::vector<engine::Vector2>& pathPoints, int fingerID) {
  if (!_isEnabled || !(_recognitionEnabled || _collectOnly) || pathPoints.size() < 2) return;
  const float now = detail::Now();
  // A late stroke closes the old gesture and becomes stroke 0 of a new one. With the default delay
  // of 1.5 s, a gap of exactly 1.5 still continues the gesture and 1.6 does not.
  if (_isRecording && now - _lastStrokeTime > _maxInterStrokeDelay) {
    if (_recognitionEnabled && !_collectOnly) TryRecognition();
    ResetCurrentGesture();
    detail::RaiseGuarded(_onTimeout, kTag, "OnMultiStrokeTimeout");
  }
  StrokeData stroke;
  stroke.StrokeIndex = static_cast<int>(_currentStrokes.size());
  stroke.PathPoints = pathPoints;
  stroke.StartPosition = pathPoints.front();
  stroke.EndPosition = pathPoints.back();
  stroke.FingerID = fingerID;
  _currentStrokes.push_back(stroke);
  _lastStrokeTime = now;
  if (_currentStrokes.size() == 1) {
    _gestureStartTime = now;
    _isRecording = true;
    detail::RaiseGuarded(_onStarted, kTag, "OnMultiStrokeStarted", stroke);
  } else {
    detail::RaiseGuarded(_onStrokeAdded, kTag, "OnStrokeAdded", stroke);
  }
  // A handler may have switched matching off (or on) for this very stroke.
  if (_recognitionEnabled && !_collectOnly) TryRecognition();
}

MultiStrokeGestureRecognizer::OpenStroke* MultiStrokeGestureRecognizer::FindOpen(int fingerID) {
  for (OpenStroke& s : _openStrokes)
    if (s.fingerID == fingerID) return &s;
  return nullptr;
}

void MultiStrokeGestureRecognizer::FeedTouchBegan(int fingerID, engine::Vector2 position) {
  if (!_isEnabled) return;
  OpenStroke* s = FindOpen(fingerID);
  // A second start for the same finger reuses its entry and discards the points gathered so far,
  // so a finger never has two open strokes.
  if (!s) s = &_openStrokes.emplace_back();
  s->fingerID = fingerID;
  s->startTime = detail::Now();
  s->points.clear();
  // Every open stroke holds at least this point, which lets the move and end handlers read
  // points.back() unchecked.
  s->points.push_back(position);
}

void MultiStrokeGestureRecognizer::FeedTouchMoved(int fingerID, engine::Vector2 position) {
  OpenStroke* s = FindOpen(fingerID);
  if (!s || s->points.back() == position) return;
  s->points.push_back(position);
}

void MultiStrokeGestureRecognizer::FeedTouchEnded(int fingerID, engine::Vector2 position) {
  OpenStroke* s = FindOpen(fingerID);
  if (!s) return;
  if (!(s->points.back() == position)) s->points.push_back(position);
  // The pause before a stroke ends where the stroke starts: one begun in time belongs to the
  // gesture however long it took to draw.
  if (_isRecording && s->startTime - _lastStrokeTime <= _maxInterStrokeDelay) _lastStrokeTime = detail::Now();
  // Taken out first: AddStroke's handlers may feed or disable this recogniser.
  std::vector<engine::Vector2> points = std::move(s->points);
  std::erase_if(_openStrokes, [&](const OpenStroke& o) { return o.fingerID == fingerID; });
  AddStroke(points, fingerID);
}

void MultiStrokeGestureRecognizer::FeedTouchCanceled(int fingerID, engine::Vector2) {
  std::erase_if(_openStrokes, [&](const OpenStroke& o) { return o.fingerID == fingerID; });
}

void MultiStrokeGestureRecognizer::OnUpdate() {
  // The delay is the pause between strokes: a slow stroke under way is not a pause.
  if (!_isEnabled || !_isRecording || !_openStrokes.empty()) return;
  if (detail::Now() - _lastStrokeTime > _maxInterStrokeDelay) {
    ResetCurrentGesture();
    detail::RaiseGuarded(_onTimeout, kTag, "OnMultiStrokeTimeout");
  }
}

// Because this runs after each stroke, a two-stroke pattern that resembles the start of a
// three-stroke one can be recognised first, and the reset then keeps the longer one from
// completing.
void MultiStrokeGestureRecognizer::TryRecognition() {
  if (_currentStrokes.empty() || _patterns.empty()) return;
  float best = 0.0f;
  const MultiStrokePattern* winner = nullptr;
  for (const MultiStrokePattern& p : _patterns) {
    if (p.Strokes.size() != _currentStrokes.size()) continue;
    const float c = ComputeConfidence(p, _currentStrokes);
    // Strictly greater: a confidence of 0 never wins, even with a threshold of 0, and among equal
    // scores the pattern earlier in the list is kept.
    if (c > best) {
      best = c;
      winner = &p;
    }
  }
  if (!winner || best < _confidenceThreshold) return;
  const float now = detail::Now();
  // Name and strokes are copied before the reset empties _currentStrokes; winner is not used once
  // handlers, which may edit _patterns, run.
  MultiStrokeData data{winner->Name, _currentStrokes, now - _gestureStartTime, best, now};
  ResetCurrentGesture();
  detail::RaiseGuarded(_onRecognized, kTag, "OnMultiStrokeRecognized", data);
}

bool MultiStrokeGestureRecognizer::Normalize(const std::vector<const std::vector<engine::Vector2>*>& source,
                                             std::vector<std::vector<engine::Vector2>>& out) {
  const std::size_t n = static_cast<std::size_t>(std::clamp(_resamplePoints, 2, 1024));
  out.resize(source.size());
  engine::Vector2 sum, lo, hi;
  bool first = true;
  for (std::size_t s = 0; s < source.size(); ++s) {
    const auto& points = *source[s];
    // A stroke whose points all coincide never matches.
    if (points.size() < 2 || strokes::PathLength(points) <= 0.0f) return false;
    out[s].resize(n);
    strokes::ResampleInto(points, out[s]);
    for (const auto& p : out[s]) {
      sum = engine::Vector2(sum.x + p.x, sum.y + p.y);
      if (first) lo = hi = p;
      first = false;
      lo = engine::Vector2(std::min(lo.x, p.x), std::min(lo.y, p.y));
      hi = engine::Vector2(std::max(hi.x, p.x), std::max(hi.y, p.y));
    }
  }
  // One scale for both axes keeps the proportions: a box of 200 by 100 becomes 1 by 0.5. Centre
  // and scale are shared by all strokes, so their arrangement relative to each other counts in the
  // match.
  const float size = std::max(hi.x - lo.x, hi.y - lo.y);
  if (size <= 0.0f) return false;
  const float count = static_cast<float>(n * source.size());
  const engine::Vector2 c(sum.x / count, sum.y / count);
  for (auto& stroke : out) {
    for (auto& p : stroke) p = engine::Vector2((p.x - c.x) / size, (p.y - c.y) / size);
  }
  return true;
}

float MultiStrokeGestureRecognizer::ComputeConfidence(const MultiStrokePattern& pattern, const std::vector<StrokeData>& strokesIn) {
  const std::size_t k = strokesIn.size();
  if (k == 0 || pattern.Strokes.size() != k) return 0.0f;
  _sources.clear();
  for (const auto& s : strokesIn) _sources.push_back(&s.PathPoints);
  if (!Normalize(_sources, _gestureScratch)) return 0.0f;
  _sources.clear();
  for (const auto& s : pattern.Strokes) _sources.push_back(&s);
  if (!Normalize(_sources, _patternScratch)) return 0.0f;
  // score[g][p]: drawn stroke g against pattern stroke p, the better direction.
  std::array<std::array<float, 16>, 16> score{};
  const std::size_t limit = std::min<std::size_t>(k, 16);
  for (std::size_t g = 0; g < limit; ++g) {
    for (std::size_t p = 0; p < limit; ++p) {
      const float d = strokes::OpenTemplateDistance(_gestureScratch[g], _patternScratch[p]);
      // A distance of 0.1 scores 1 - 0.1 / 0.5 = 0.8; from 0.5 on, the score is 0.
      score[g][p] = std::clamp(1.0f - d / kZeroScoreDistance, 0.0f, 1.0f);
    }
  }
  if (k > limit) return 0.0f;
  std::array<int, 16> order{};
  // Starting from ascending order lets next_permutation visit all k! orders, at most 720 for six
  // strokes. order[p] is the drawn stroke tried against pattern stroke p.
  std::iota(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(k), 0);
  float best = 0.0f;
  do {
    float sum = 0.0f;
    for (std::size_t p = 0; p < k; ++p) sum += score[static_cast<std::size_t>(order[p])][p];
    // Strokes weigh equally: scores of 0.9 and 0.5 give 0.7, which misses the default threshold of
    // 0.75.
    best = std::max(best, sum / static_cast<float>(k));
    // Tested after the first pass, so that a longer gesture is still scored once, in the order
    // drawn.
    if (static_cast<int>(k) > MaxOrderedStrokes) break;
  } while (std::next_permutation(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(k)));
  return best;
}

}  // namespace CoreModules::InputManagerSystem
