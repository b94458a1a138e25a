#pragma once
// Builds position filters: the five kinds, composites, the preset filters and fresh
// copies of existing filters. Every call returns a new filter.

#include <memory>
#include <span>

#include "input/core/InputFilters.h"

namespace CoreModules::InputManagerSystem {

class InputFilterFactory {
 public:
  std::shared_ptr<iInputFilter> CreateNoFilter() const;
  std::shared_ptr<iInputFilter> CreateExponentialMovingAverageFilter(float alpha) const;
  std::shared_ptr<iInputFilter> CreateLowPassFilter(float cutoffFrequency) const;
  std::shared_ptr<iInputFilter> CreateSimpleMovingAverageFilter(int windowSize) const;
  std::shared_ptr<iInputFilter> CreateDeadZoneFilter(float radius) const;
  // Missing filters and repeats are skipped.
  std::shared_ptr<iInputFilter> CreateCompositeFilter(std::span<const std::shared_ptr<iInputFilter>> filters) const;
  std::shared_ptr<iInputFilter> CreateFilterFromPreset(FilteringPreset preset) const;
  // A new, uninitialised filter of the template's kind and settings (composites cloned
  // child by child); unknown kinds and a missing template give a pass-through.
  std::shared_ptr<iInputFilter> CreateFilterClone(const std::shared_ptr<iInputFilter>& templateFilter) const;
  // A dead zone of 8 px followed by an EMA of 0.3, on every platform.
  std::shared_ptr<iInputFilter> CreatePlatformOptimizedFilter() const;
};

}  // namespace CoreModules::InputManagerSystem
