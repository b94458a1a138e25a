#pragma once
// Makes the stage's content fill the safe frame: searches the largest zoom (part dolly, part
// field of view) for which lifting, lowering and, when needed, tilting the camera puts the
// content's anchor on the target line while every placement rule holds. Every search is
// bounded.

#include <memory>

#include "feel/framing/IFovPolicy.h"
#include "feel/framing/StageFillSettings.h"

namespace Quorvel::Feel {

class StageFillFovPolicy : public IFovPolicy {
 public:
  static constexpr int ZoomIterations = 24;
  static constexpr int VerticalIterations = 18;
  static constexpr int PitchIterations = 10;
  static constexpr float FootTolerance = 0.004f;

  // Null settings become the defaults; field-of-view limits are ordered and kept in 1..179.
  StageFillFovPolicy(std::shared_ptr<const StageFillSettings> settings, float maxDollyIn, float maxDollyOut,
                     float maxVerticalShift, float minVerticalFov, float maxVerticalFov);
  StageFillFovPolicy(std::shared_ptr<const StageFillSettings> settings, float maxDollyIn, float maxDollyOut,
                     float maxVerticalShift);

  FramingSolution Apply(const FramingContext& context, const FramingSolution& current) const override;
  StageFillVerdict Diagnose(const FramingContext& context, const FramingSolution& current) const;

  const StageFillSettings& Settings() const { return *_settings; }

 private:
  class Problem;

  std::shared_ptr<const StageFillSettings> _settings;
  float _maxDollyIn;
  float _maxDollyOut;
  float _maxVerticalShift;
  float _minFov;
  float _maxFov;
};

}  // namespace Quorvel::Feel
