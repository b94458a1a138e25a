/*
 * Computes the field of view and camera offset step by step, each rule taking the solution so far
 * and returning an adjusted copy. The rules keep no state between calls, so one chain can serve
 * solves for different aspects. View sizes are compared as tangents of half angles, because those
 * scale linearly with the visible height while the angles do not. Constructors bring their
 * settings into range, so the Apply methods use them unchecked.
 */
#include "feel/framing/FovPolicies.h"

#include <algorithm>
#include <cmath>

#include "feel/framing/FramingProjection.h"

namespace Quorvel::Feel {

namespace {
constexpr float Rad2Deg = 57.29577951308232f;

// Lowered to the upper limit first, then raised to the lower one.
float Limit(float v, float lo, float hi) { return std::max(std::min(v, hi), lo); }
}  // namespace

FramingSolution FovPolicyChain::Apply(const FramingContext& context, const FramingSolution& current) const {
  FramingSolution running = current;
  for (const auto& stage : _stages) {
    // Each stage sees the result of the one before, so order matters; with no usable stage the
    // input comes back unchanged.
    if (stage) running = stage->Apply(context, running);
  }
  return running;
}

MatchFovPolicy::MatchFovPolicy(float match) : _match(std::clamp(match, 0.0f, 1.0f)) {}

FramingSolution MatchFovPolicy::Apply(const FramingContext& context, const FramingSolution& current) const {
  // At match 0 the factor is 1 and the reference angle stays. At match 1 it is the ratio of the
  // aspects: reference 0.4615 at 40 degrees on a 0.5625 screen gives 0.8205 * 0.3640 = 0.2986, or
  // about 33.3 degrees.
  const float t = (_match * (context.ReferenceAspect / context.Aspect - 1.0f) + 1.0f) *
                  FramingProjection::TanHalf(context.ReferenceVerticalFov);
  return current.WithFov(2.0f * std::atan(std::max(t, 0.001f)) * Rad2Deg);
}

FramingSolution BandOverrideFovPolicy::Apply(const FramingContext& context, const FramingSolution& current) const {
  FramingBand band;
  if (!_config || !_config->TryGetBand(context.Aspect, band)) return current;
  FramingSolution result = current;
  // The scale applies before the offset: 40 degrees with scale 1.1 and offset 2 become 46.
  result.VerticalFov = band.fovOffset + current.VerticalFov * band.ResolvedFovScale();
  result.LocalOffset.y += band.offsetUp;
  result.LocalOffset.z += band.offsetForward;
  return result;
}

FocusFitFovPolicy::FocusFitFovPolicy(float padding, float maxGrowDegrees, float recenter)
    : _padding(std::max(padding, 1.0f)),
      _maxGrowDegrees(std::max(maxGrowDegrees, 0.0f)),
      _recenter(std::clamp(recenter, 0.0f, 1.0f)) {}

FramingSolution FocusFitFovPolicy::Apply(const FramingContext& context, const FramingSolution& current) const {
  // A growth limit of zero turns off the whole stage, recentring included.
  if (!context.HasFocus || _maxGrowDegrees <= 0.0f) return current;
  // The box is projected from the pose the earlier stages arrived at, so their shifts count.
  const ProjectedBox p =
      FramingProjection::Project(context.Focus, FramingProjection::PoseOf(context, current.LocalOffset),
                                 FramingProjection::RotationOf(context, current));
  if (!p.IsValid()) return current;

  const SafeFrame& safe = context.Safe;
  const float b = FramingProjection::ToHalfFrame(safe.MinY());
  const float t = FramingProjection::ToHalfFrame(safe.MaxY());
  const float w = FramingProjection::ToHalfFrame(safe.MaxX()) - FramingProjection::ToHalfFrame(safe.MinX());
  // The half-angle tangent at which the padded box just fills the safe frame, taking the stricter
  // of height and width. Width is divided by the aspect because the half width is the tangent
  // times the aspect. A box 0.6 high with padding 1.1 in a safe height of 1.8 needs 0.367, about
  // 40.3 degrees. The floors of 0.2 keep a very thin safe frame from blowing up the result.
  const float needed = std::max((p.MaxY - p.MinY) * _padding / std::max(t - b, 0.2f),
                                (p.MaxX - p.MinX) * _padding / (std::max(w, 0.2f) * context.Aspect));

  FramingSolution result = current;
  if (FramingProjection::TanHalf(current.VerticalFov) < needed) {
    result.VerticalFov = std::min(2.0f * std::atan(needed) * Rad2Deg, current.VerticalFov + _maxGrowDegrees);
  }
  if (_recenter > 0.0f) {
    // Taken from the widened view, since the box's place in the frame depends on the final angle.
    const float tan = FramingProjection::TanHalf(result.VerticalFov);
    // The gap between box centre and safe centre, in half frames, times tangent and depth gives
    // world units: a gap of 0.15 at tangent 0.4 and depth 10 raises the camera by 0.6 with full
    // recentring.
    result.LocalOffset.y += p.MeanDepth * tan * (((p.MinY + p.MaxY) * 0.5f / tan - (b + t) * 0.5f) * _recenter);
  }
  return result;
}

ClampFovPolicy::ClampFovPolicy(float minVerticalFov, float maxVerticalFov, float maxOffset)
    : ClampFovPolicy(minVerticalFov, maxVerticalFov, maxOffset, std::max(maxOffset, 0.0f), std::max(maxOffset, 0.0f),
                     0.0f) {}

// The maximum is clamped against _min, which must therefore stay declared before _max. Reversed
// limits collapse onto the minimum: 60 and 50 give 60 for both.
ClampFovPolicy::ClampFovPolicy(float minVerticalFov, float maxVerticalFov, float maxOffset, float maxForward,
                               float maxBackward, float maxPitch)
    : _min(std::clamp(minVerticalFov, 1.0f, 179.0f)),
      _max(std::clamp(maxVerticalFov, _min, 179.0f)),
      _maxOffset(std::max(maxOffset, 0.0f)),
      _maxForward(std::max(maxForward, 0.0f)),
      _maxBackward(std::max(maxBackward, 0.0f)),
      _maxPitch(std::max(maxPitch, 0.0f)) {}

// A limit of zero pins its value to zero, so the three-limit constructor removes any pitch.
FramingSolution ClampFovPolicy::Apply(const FramingContext&, const FramingSolution& current) const {
  return FramingSolution(Limit(current.VerticalFov, _min, _max),
                         engine::Vector3(Limit(current.LocalOffset.x, -_maxOffset, _maxOffset),
                                         Limit(current.LocalOffset.y, -_maxOffset, _maxOffset),
                                         Limit(current.LocalOffset.z, -_maxBackward, _maxForward)),
                         Limit(current.Pitch, -_maxPitch, _maxPitch));
}

}  // namespace Quorvel::Feel
