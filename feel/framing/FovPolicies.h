#pragma once
// The framing rules of the field-of-view chain: the chain itself, the reference match, the
// per-band retouch, the focus fit and the final clamp. Angles in degrees.

#include <memory>
#include <vector>

#include "feel/framing/CameraFramingConfig.h"
#include "feel/framing/IFovPolicy.h"

namespace Quorvel::Feel {

// Runs its stages in order, each refining the one before; empty slots are skipped.
class FovPolicyChain : public IFovPolicy {
 public:
  explicit FovPolicyChain(std::vector<std::shared_ptr<const IFovPolicy>> stages) : _stages(std::move(stages)) {}
  FramingSolution Apply(const FramingContext& context, const FramingSolution& current) const override;
  int Count() const { return static_cast<int>(_stages.size()); }
  const std::vector<std::shared_ptr<const IFovPolicy>>& Stages() const { return _stages; }

 private:
  std::vector<std::shared_ptr<const IFovPolicy>> _stages;
};

// Blends, by the tangent of the half angle, between keeping the reference vertical view (0)
// and keeping the reference horizontal view (1).
class MatchFovPolicy : public IFovPolicy {
 public:
  explicit MatchFovPolicy(float match);
  static MatchFovPolicy Vertical() { return MatchFovPolicy(0.0f); }
  static MatchFovPolicy Horizontal() { return MatchFovPolicy(1.0f); }
  FramingSolution Apply(const FramingContext& context, const FramingSolution& current) const override;

 private:
  float _match;
};

// The matching band's scale, offset and camera shifts; no band, no change.
class BandOverrideFovPolicy : public IFovPolicy {
 public:
  explicit BandOverrideFovPolicy(std::shared_ptr<const CameraFramingConfig> config) : _config(std::move(config)) {}
  FramingSolution Apply(const FramingContext& context, const FramingSolution& current) const override;

 private:
  std::shared_ptr<const CameraFramingConfig> _config;
};

// Widens the view (never narrows it, by at most maxGrowDegrees) until the focus box fits the
// safe frame with the padding; optionally shifts the camera to recentre it.
class FocusFitFovPolicy : public IFovPolicy {
 public:
  FocusFitFovPolicy(float padding, float maxGrowDegrees, float recenter);
  FramingSolution Apply(const FramingContext& context, const FramingSolution& current) const override;

 private:
  float _padding;
  float _maxGrowDegrees;
  float _recenter;
};

// The final limits: field of view, sideways and vertical offset, the asymmetric z range
// (-maxBackward .. maxForward) and the pitch.
class ClampFovPolicy : public IFovPolicy {
 public:
  ClampFovPolicy(float minVerticalFov, float maxVerticalFov, float maxOffset);
  ClampFovPolicy(float minVerticalFov, float maxVerticalFov, float maxOffset, float maxForward, float maxBackward,
                 float maxPitch);
  FramingSolution Apply(const FramingContext& context, const FramingSolution& current) const override;

 private:
  float _min;
  float _max;
  float _maxOffset;
  float _maxForward;
  float _maxBackward;
  float _maxPitch;
};

}  // namespace Quorvel::Feel
