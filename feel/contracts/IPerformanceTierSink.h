#pragma once
// One area's settings for a quality tier: applied when added to the director and at every
// tier change, restored to the values found at creation when the performance layer ends.

#include <string_view>

#include "feel/contracts/PerformanceTierProfile.h"

namespace Quorvel::Performance {

class IPerformanceTierSink {
 public:
  virtual ~IPerformanceTierSink() = default;
  virtual std::string_view Name() const = 0;
  // A null profile is ignored by the sinks that read it.
  virtual void Apply(PerformanceTier tier, const PerformanceTierProfile* profile) = 0;
  virtual void Restore() = 0;
};

}  // namespace Quorvel::Performance
