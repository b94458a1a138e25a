/*
 * Assembles the stages of a framing chain from a config, or a short fallback chain without one.
 * The reference match comes first because it sets the angle the others refine, and the clamp comes
 * last so that nothing after it can leave the limits. DiagnoseStageFill repeats the stages ahead
 * of the stage fill, so a change to their order or settings in Create has to be made there as
 * well.
 */
#include "feel/framing/FramingPolicyFactory.h"

#include <algorithm>
#include <vector>

namespace Quorvel::Feel {

namespace {
// Serves as the sideways and vertical limit and as the z limit in both directions.
constexpr float LegacyOffsetLimit = 4.0f;
}  // namespace

std::shared_ptr<const IFovPolicy> FramingPolicyFactory::Create(const std::shared_ptr<const CameraFramingConfig>& config) {
  if (!config) return CreateLegacy(1.0f, 30.0f, 52.0f);
  const CameraFramingConfig& c = *config;
  std::vector<std::shared_ptr<const IFovPolicy>> stages;
  // This stage, the focus fit and the clamp copy their numbers, so later edits to the config need
  // a new chain; the band stage holds the config itself and reads it at each solve.
  stages.push_back(std::make_shared<MatchFovPolicy>(std::clamp(c.matchWidthOrHeight, 0.0f, 1.0f)));
  stages.push_back(std::make_shared<BandOverrideFovPolicy>(config));
  // Placed ahead of the focus fit, so the focus box is measured from the pose that the stage fill
  // leaves.
  stages.push_back(CreateStageFill(config));
  stages.push_back(std::make_shared<FocusFitFovPolicy>(c.focusPadding, c.focusMaxGrowDegrees, c.focusRecenter));
  // The pitch limit is the stage fill's own, so the clamp allows as much tilt as that setting
  // grants.
  stages.push_back(std::make_shared<ClampFovPolicy>(c.minVerticalFov, c.maxVerticalFov, c.maxPoseOffset, c.maxDollyIn,
                                                    c.maxDollyOut, c.stageFill.maxExtraPitch));
  return std::make_shared<FovPolicyChain>(std::move(stages));
}

std::shared_ptr<const IFovPolicy> FramingPolicyFactory::CreateLegacy(float match, float minVerticalFov,
                                                                     float maxVerticalFov) {
  std::vector<std::shared_ptr<const IFovPolicy>> stages;
  // No band, fill or focus stage here: a focus box has no effect on a chain built this way.
  stages.push_back(std::make_shared<MatchFovPolicy>(match));
  stages.push_back(std::make_shared<ClampFovPolicy>(minVerticalFov, maxVerticalFov, LegacyOffsetLimit,
                                                    LegacyOffsetLimit, LegacyOffsetLimit, 0.0f));
  return std::make_shared<FovPolicyChain>(std::move(stages));
}

std::shared_ptr<const StageFillFovPolicy> FramingPolicyFactory::CreateStageFill(
    const std::shared_ptr<const CameraFramingConfig>& config) {
  if (!config) return std::make_shared<StageFillFovPolicy>(nullptr, 24.0f, 32.0f, 3.0f, 30.0f, 52.0f);
  const CameraFramingConfig& c = *config;
  // The settings live inside the asset; the policy shares the asset's lifetime.
  std::shared_ptr<const StageFillSettings> settings(config, &c.stageFill);
  // The order here is dolly in, dolly out, then offset, while ClampFovPolicy takes the offset
  // first. All are floats, so a swapped pair would compile without a word.
  return std::make_shared<StageFillFovPolicy>(settings, c.maxDollyIn, c.maxDollyOut, c.maxPoseOffset, c.minVerticalFov,
                                              c.maxVerticalFov);
}

StageFillVerdict FramingPolicyFactory::DiagnoseStageFill(const std::shared_ptr<const CameraFramingConfig>& config,
                                                         const FramingContext& context) {
  if (!config) return StageFillVerdict::Skipped(FramingSolution::Unset);
  const MatchFovPolicy match(std::clamp(config->matchWidthOrHeight, 0.0f, 1.0f));
  const BandOverrideFovPolicy bands(config);
  // Rebuilds the solution the stage fill receives inside the chain, starting from Unset as
  // CameraRig does, so the verdict describes the same input.
  const FramingSolution before = bands.Apply(context, match.Apply(context, FramingSolution::Unset));
  return CreateStageFill(config)->Diagnose(context, before);
}

}  // namespace Quorvel::Feel
