#pragma once
// Per-finger position filters: each smooths or steadies a finger's raw screen position.
// One filter instance serves one finger; filters keep history and are main-thread only.

#include <memory>
#include <span>
#include <vector>

#include "engine/format/EnumNames.h"
#include "engine/math/Vector.h"

namespace CoreModules::InputManagerSystem {

class iInputFilter {
 public:
  virtual ~iInputFilter() = default;
  virtual engine::Vector2 FilterPosition(engine::Vector2 rawPosition, float deltaTime) = 0;
  virtual void Reset() = 0;
};

enum class FilteringPreset { None = 0, LightSmoothing = 1, MediumSmoothing = 2, HeavySmoothing = 3, Precision = 4, Gaming = 5, Mobile = 6 };
QV_ENUM_NAMES(FilteringPreset, None, LightSmoothing, MediumSmoothing, HeavySmoothing, Precision, Gaming, Mobile)

class PassThroughFilter : public iInputFilter {
 public:
  engine::Vector2 FilterPosition(engine::Vector2 rawPosition, float deltaTime) override;
  void Reset() override {}
};

// The factor is the new sample's weight: 1 passes positions through, small values smooth.
class ExponentialMovingAverageFilter : public iInputFilter {
 public:
  explicit ExponentialMovingAverageFilter(float smoothingFactor);
  float Alpha() const { return _smoothingFactor; }
  engine::Vector2 FilterPosition(engine::Vector2 rawPosition, float deltaTime) override;
  void Reset() override;

 private:
  engine::Vector2 _smoothedPosition;
  bool _isInitialized = false;
  float _smoothingFactor;
};

class LowPassFilter : public iInputFilter {
 public:
  explicit LowPassFilter(float cutoffFrequency);  // Hz, at least 0.1
  float CutoffFrequency() const { return _cutoffFrequency; }
  engine::Vector2 FilterPosition(engine::Vector2 rawPosition, float deltaTime) override;
  void Reset() override;

 private:
  engine::Vector2 _filteredPosition;
  bool _isInitialized = false;
  float _cutoffFrequency;
};

// The mean of the last samples; until the window is full, of those received so far.
class SimpleMovingAverageFilter : public iInputFilter {
 public:
  explicit SimpleMovingAverageFilter(int bufferSize);  // at least 1
  int WindowSize() const { return _bufferSize; }
  engine::Vector2 FilterPosition(engine::Vector2 rawPosition, float deltaTime) override;
  void Reset() override;

 private:
  std::vector<engine::Vector2> _buffer;
  int _bufferSize;
  int _currentIndex = 0;
  int _sampleCount = 0;
};

// Holds still until the finger leaves a circle around the last output.
class DeadZoneFilter : public iInputFilter {
 public:
  explicit DeadZoneFilter(float deadZoneRadius);  // pixels, at least 0
  float Radius() const { return _deadZoneRadius; }
  engine::Vector2 FilterPosition(engine::Vector2 rawPosition, float deltaTime) override;
  void Reset() override;

 private:
  engine::Vector2 _lastPosition;
  bool _isInitialized = false;
  float _deadZoneRadius;
};

// Children in order, each fed the previous one's output. Children are shared, not copied.
class CompositeInputFilter : public iInputFilter {
 public:
  CompositeInputFilter() = default;
  explicit CompositeInputFilter(std::span<const std::shared_ptr<iInputFilter>> filters);

  // A missing filter, or one already listed, is ignored.
  void AddFilter(std::shared_ptr<iInputFilter> filter);
  std::span<const std::shared_ptr<iInputFilter>> GetFilters() const { return _filters; }

  engine::Vector2 FilterPosition(engine::Vector2 rawPosition, float deltaTime) override;
  void Reset() override;

 private:
  std::vector<std::shared_ptr<iInputFilter>> _filters;
};

}  // namespace CoreModules::InputManagerSystem
