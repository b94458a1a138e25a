#pragma once
// Builds the field-of-view chain from the framing asset: match, band retouch, stage fill,
// focus fit, clamp. Without an asset, the legacy match-and-clamp chain.

#include <memory>

#include "feel/framing/CameraFramingConfig.h"
#include "feel/framing/FovPolicies.h"
#include "feel/framing/StageFillFovPolicy.h"

namespace Quorvel::Feel {

class FramingPolicyFactory {
 public:
  static std::shared_ptr<const IFovPolicy> Create(const std::shared_ptr<const CameraFramingConfig>& config);
  // Match, then a clamp to min..max with offsets limited to 4 and no pitch.
  static std::shared_ptr<const IFovPolicy> CreateLegacy(float match, float minVerticalFov, float maxVerticalFov);
  static std::shared_ptr<const StageFillFovPolicy> CreateStageFill(const std::shared_ptr<const CameraFramingConfig>& config);
  // The stage fill's verdict after the match and band stages; a tool's view of the search.
  static StageFillVerdict DiagnoseStageFill(const std::shared_ptr<const CameraFramingConfig>& config,
                                            const FramingContext& context);
};

}  // namespace Quorvel::Feel
