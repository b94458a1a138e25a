/*
 * Steadies raw screen positions one sample at a time and builds the filters that do it. Each
 * smoothing filter adopts its first sample as its state, blends or compares later samples against
 * that state, and returns to the first-sample condition on Reset. A composite chains filters, so a
 * sample passes through the children in list order. The factory section creates filters singly, in
 * pairs, from presets, or as clones that carry settings over but no history. Because a filter's
 * output depends on earlier samples, one instance must not be fed by two fingers.
 */
#include "input/core/InputFilters.h"

#include <algorithm>

#include "input/core/InputFilterFactory.h"

namespace CoreModules::InputManagerSystem {

namespace {
constexpr float kTwoPi = 6.28318530718f;
}

engine::Vector2 PassThroughFilter::FilterPosition(engine::Vector2 rawPosition, float) { return rawPosition; }

ExponentialMovingAverageFilter::ExponentialMovingAverageFilter(float smoothingFactor)
    : _smoothingFactor(std::clamp(smoothingFactor, 0.0f, 1.0f)) {}

engine::Vector2 ExponentialMovingAverageFilter::FilterPosition(engine::Vector2 rawPosition, float) {
  // Adopting the first sample keeps the output from sliding in from the origin.
  if (!_isInitialized) {
    _smoothedPosition = rawPosition;
    _isInitialized = true;
    return _smoothedPosition;
  }
  const float k = std::clamp(_smoothingFactor, 0.0f, 1.0f);
  // The weight applies per call and ignores elapsed time. With k = 0.3, a state of 100 and a
  // steady input of 200 give 130, then 151.
  _smoothedPosition = engine::Vector2(_smoothedPosition + (rawPosition - _smoothedPosition) * k);
  return _smoothedPosition;
}

void ExponentialMovingAverageFilter::Reset() {
  _isInitialized = false;
  _smoothedPosition = engine::Vector2::zero();
}

// The floor keeps the cutoff above zero, so the division in FilterPosition stays finite.
LowPassFilter::LowPassFilter(float cutoffFrequency) : _cutoffFrequency(std::max(0.1f, cutoffFrequency)) {}

engine::Vector2 LowPassFilter::FilterPosition(engine::Vector2 rawPosition, float deltaTime) {
  if (!_isInitialized) {
    _filteredPosition = rawPosition;
    _isInitialized = true;
    return _filteredPosition;
  }
  const float rc = 1.0f / (kTwoPi * _cutoffFrequency);
  // The weight grows with the time step, which evens out varying frame rates. At 10 Hz rc is about
  // 0.0159 s, so a step of 1/60 s gives about 0.51; a step of 0 gives 0 and the output stays put.
  const float a = std::clamp(deltaTime / (rc + deltaTime), 0.0f, 1.0f);
  _filteredPosition = engine::Vector2(_filteredPosition + (rawPosition - _filteredPosition) * a);
  return _filteredPosition;
}

void LowPassFilter::Reset() {
  _isInitialized = false;
  _filteredPosition = engine::Vector2::zero();
}

// Both members use the same lower bound, so the buffer's length equals the window and the wrapped
// index stays inside it.
SimpleMovingAverageFilter::SimpleMovingAverageFilter(int bufferSize)
    : _buffer(static_cast<std::size_t>(std::max(1, bufferSize))), _bufferSize(std::max(1, bufferSize)) {}

engine::Vector2 SimpleMovingAverageFilter::FilterPosition(engine::Vector2 rawPosition, float) {
  _buffer[static_cast<std::size_t>(_currentIndex)] = rawPosition;
  _currentIndex = (_currentIndex + 1) % _bufferSize;
  _sampleCount = std::min(_sampleCount + 1, _bufferSize);
  engine::Vector2 sum;
  // Before the window fills, the slots written are exactly the first _sampleCount ones; afterwards
  // the whole ring counts, and order doesn't matter to a mean. With a window of 3, inputs 10, 20,
  // 30, 40 give 10, 15, 20, 30.
  for (int i = 0; i < _sampleCount; ++i) sum = engine::Vector2(sum + _buffer[static_cast<std::size_t>(i)]);
  return engine::Vector2(sum / static_cast<float>(_sampleCount));
}

void SimpleMovingAverageFilter::Reset() {
  _currentIndex = 0;
  _sampleCount = 0;
  std::fill(_buffer.begin(), _buffer.end(), engine::Vector2::zero());
}

DeadZoneFilter::DeadZoneFilter(float deadZoneRadius) : _deadZoneRadius(std::max(0.0f, deadZoneRadius)) {}

engine::Vector2 DeadZoneFilter::FilterPosition(engine::Vector2 rawPosition, float) {
  if (!_isInitialized) {
    _lastPosition = rawPosition;
    _isInitialized = true;
    return _lastPosition;
  }
  // The comparison is strict, and leaving the circle jumps straight to the raw position. With
  // radius 5 around (0, 0), (3, 4) is held and (6, 0) becomes the new centre.
  if (engine::Vector2::Distance(_lastPosition, rawPosition) > _deadZoneRadius) _lastPosition = rawPosition;
  return _lastPosition;
}

void DeadZoneFilter::Reset() {
  _isInitialized = false;
  _lastPosition = engine::Vector2::zero();
}

CompositeInputFilter::CompositeInputFilter(std::span<const std::shared_ptr<iInputFilter>> filters) {
  for (const auto& f : filters) AddFilter(f);
}

void CompositeInputFilter::AddFilter(std::shared_ptr<iInputFilter> filter) {
  // Repeats are found by pointer, not by settings. Listing one instance twice would push two
  // samples into its history per call.
  if (!filter || std::find(_filters.begin(), _filters.end(), filter) != _filters.end()) return;
  _filters.push_back(std::move(filter));
}

engine::Vector2 CompositeInputFilter::FilterPosition(engine::Vector2 rawPosition, float deltaTime) {
  // With no children the raw position comes back unchanged.
  engine::Vector2 p = rawPosition;
  for (const auto& f : _filters) {
    if (f) p = f->FilterPosition(p, deltaTime);
  }
  return p;
}

void CompositeInputFilter::Reset() {
  for (const auto& f : _filters) {
    if (f) f->Reset();
  }
}

// --- factory ------------------------------------------------------------------------------

std::shared_ptr<iInputFilter> InputFilterFactory::CreateNoFilter() const { return std::make_shared<PassThroughFilter>(); }

std::shared_ptr<iInputFilter> InputFilterFactory::CreateExponentialMovingAverageFilter(float alpha) const {
  return std::make_shared<ExponentialMovingAverageFilter>(alpha);
}

std::shared_ptr<iInputFilter> InputFilterFactory::CreateLowPassFilter(float cutoffFrequency) const {
  return std::make_shared<LowPassFilter>(cutoffFrequency);
}

std::shared_ptr<iInputFilter> InputFilterFactory::CreateSimpleMovingAverageFilter(int windowSize) const {
  return std::make_shared<SimpleMovingAverageFilter>(windowSize);
}

std::shared_ptr<iInputFilter> InputFilterFactory::CreateDeadZoneFilter(float radius) const {
  return std::make_shared<DeadZoneFilter>(radius);
}

std::shared_ptr<iInputFilter> InputFilterFactory::CreateCompositeFilter(
    std::span<const std::shared_ptr<iInputFilter>> filters) const {
  return std::make_shared<CompositeInputFilter>(filters);
}

namespace {
// The order of the arguments is the order of filtering: a dead zone given first hides small jitter
// from the smoother behind it.
std::shared_ptr<iInputFilter> Pair(std::shared_ptr<iInputFilter> a, std::shared_ptr<iInputFilter> b) {
  auto c = std::make_shared<CompositeInputFilter>();
  c->AddFilter(std::move(a));
  c->AddFilter(std::move(b));
  return c;
}
}  // namespace

std::shared_ptr<iInputFilter> InputFilterFactory::CreateFilterFromPreset(FilteringPreset preset) const {
  switch (preset) {
    case FilteringPreset::LightSmoothing:
      return CreateExponentialMovingAverageFilter(0.2f);
    case FilteringPreset::MediumSmoothing:
      return CreateExponentialMovingAverageFilter(0.3f);
    case FilteringPreset::HeavySmoothing:
      return CreateExponentialMovingAverageFilter(0.5f);
    case FilteringPreset::Precision:
      return Pair(CreateDeadZoneFilter(2.0f), CreateLowPassFilter(30.0f));
    case FilteringPreset::Gaming:
      return Pair(CreateDeadZoneFilter(2.0f), CreateExponentialMovingAverageFilter(0.1f));
    case FilteringPreset::Mobile:
      return Pair(CreateDeadZoneFilter(5.0f), CreateExponentialMovingAverageFilter(0.3f));
    case FilteringPreset::None:
    default:
      return CreateNoFilter();
  }
}

// Only constructor settings are read from the template, so its history stays behind and the copy
// starts at its own first sample.
std::shared_ptr<iInputFilter> InputFilterFactory::CreateFilterClone(const std::shared_ptr<iInputFilter>& templateFilter) const {
  iInputFilter* t = templateFilter.get();
  if (!t) return CreateNoFilter();
  if (auto* ema = dynamic_cast<ExponentialMovingAverageFilter*>(t)) return CreateExponentialMovingAverageFilter(ema->Alpha());
  if (auto* low = dynamic_cast<LowPassFilter*>(t)) return CreateLowPassFilter(low->CutoffFrequency());
  if (auto* sma = dynamic_cast<SimpleMovingAverageFilter*>(t)) return CreateSimpleMovingAverageFilter(sma->WindowSize());
  if (auto* dz = dynamic_cast<DeadZoneFilter*>(t)) return CreateDeadZoneFilter(dz->Radius());
  if (auto* comp = dynamic_cast<CompositeInputFilter*>(t)) {
    auto clone = std::make_shared<CompositeInputFilter>();
    // The recursion makes a new object for each child, so order is kept and AddFilter finds no
    // repeats.
    for (const auto& child : comp->GetFilters()) clone->AddFilter(CreateFilterClone(child));
    return clone;
  }
  return CreateNoFilter();
}

std::shared_ptr<iInputFilter> InputFilterFactory::CreatePlatformOptimizedFilter() const {
  return Pair(CreateDeadZoneFilter(8.0f), CreateExponentialMovingAverageFilter(0.3f));
}

}  // namespace CoreModules::InputManagerSystem
