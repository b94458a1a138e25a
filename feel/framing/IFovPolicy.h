#pragma once
// One framing rule: refines the incoming solution for a context. Immutable, no side effects.

#include "feel/framing/FramingContext.h"
#include "feel/framing/FramingSolution.h"

namespace Quorvel::Feel {

class IFovPolicy {
 public:
  virtual ~IFovPolicy() = default;
  virtual FramingSolution Apply(const FramingContext& context, const FramingSolution& current) const = 0;
};

}  // namespace Quorvel::Feel
