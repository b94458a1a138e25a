/*
 * Reads the framing asset into a fresh config and answers two lookups on it: the band for an
 * aspect and the safe frame. Load fills the object, lets Validate put the field-of-view limits in
 * order and hands the result out as const. SanitizeConfig clamps each number on its own, so the
 * relation between minimum and maximum is left to Validate.
 */
#include "feel/framing/CameraFramingConfig.h"

#include <algorithm>
#include <utility>

#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace Quorvel::Feel {

// Bands may overlap or share an edge. At 0.447 the first two default bands both match, and the
// second wins with a width of 0.040 against 0.047. Invalid bands never match.
bool CameraFramingConfig::TryGetBand(float aspect, FramingBand& band) const {
  const FramingBand* best = nullptr;
  for (const FramingBand& candidate : bands) {
    if (!candidate.Contains(aspect)) continue;
    if (best == nullptr || candidate.Width() < best->Width()) best = &candidate;
  }
  // A miss overwrites the output with a default band, so no values from an earlier call survive in
  // it.
  band = best != nullptr ? *best : FramingBand{};
  return best != nullptr;
}

SafeFrame CameraFramingConfig::ResolveSafeFrame(const SafeFrame& deviceSafeArea) const {
  // The arguments run left, right, bottom, top. All are floats, so a swapped pair would still
  // compile.
  const SafeFrame hud(hudInsetLeft, hudInsetRight, hudInsetBottom, hudInsetTop);
  return useDeviceSafeArea ? hud.Union(deviceSafeArea) : hud;
}

// Sets just the name and bounds; the scale stays 1 and the offsets 0.
FramingBand CameraFramingConfig::NeutralBand(std::string bandName, float min, float max) {
  FramingBand band;
  band.name = std::move(bandName);
  band.aspectMin = min;
  band.aspectMax = max;
  return band;
}

void CameraFramingConfig::PopulateDefaultBands() {
  if (!bands.empty()) {
    engine::Log::Warning(engine::Format("[Framing] {0} đã có {1} dải; không ghi đè.", name, BandCount()));
    return;
  }
  // Each band starts where the one before ends, so 0.4 to 1.05 is covered without a gap.
  bands.push_back(NeutralBand("9:21+ (máy rất cao)", 0.4f, 0.447f));
  bands.push_back(NeutralBand("9:19.5 (đa số điện thoại)", 0.447f, 0.487f));
  bands.push_back(NeutralBand("9:18 – 9:19", 0.487f, 0.52f));
  bands.push_back(NeutralBand("9:16 (máy cũ)", 0.52f, 0.6f));
  bands.push_back(NeutralBand("10:16 – 5:8", 0.6f, 0.68f));
  bands.push_back(NeutralBand("3:4 (tablet, iPad)", 0.68f, 0.8f));
  bands.push_back(NeutralBand("Gần vuông (máy gập mở)", 0.8f, 1.05f));
}

void CameraFramingConfig::Validate() {
  // The minimum wins: 60 and 52 become 60 and 60.
  if (minVerticalFov > maxVerticalFov) maxVerticalFov = minVerticalFov;
}


void SanitizeConfig(CameraFramingConfig& c) {
  using engine::ClampConfigField;
  ClampConfigField("referenceAspect", c.referenceAspect, 0.2f, 3.0f);
  // Narrower than this the stage no longer fits the view; wider, it shrinks to a speck.
  ClampConfigField("referenceVerticalFov", c.referenceVerticalFov, 20.0f, 90.0f);
  ClampConfigField("matchWidthOrHeight", c.matchWidthOrHeight, 0.0f, 1.0f);
  ClampConfigField("minVerticalFov", c.minVerticalFov, 20.0f, 90.0f);
  ClampConfigField("maxVerticalFov", c.maxVerticalFov, 20.0f, 90.0f);
  ClampConfigField("maxPoseOffset", c.maxPoseOffset, 0.0f, 10.0f);
  {
    engine::ConfigFieldScope list("bands");
    // The nested scopes carry the list name and index, since the same field names recur in every
    // band.
    for (std::size_t i = 0; i < c.bands.size(); ++i) {
      engine::ConfigFieldScope entry(i);
      FramingBand& b = c.bands[i];
      // Zero is allowed here, yet IsValid wants more than zero, so a negative minimum clamped to 0
      // leaves a band that matches nothing.
      ClampConfigField("aspectMin", b.aspectMin, 0.0f, 5.0f);
      ClampConfigField("aspectMax", b.aspectMax, 0.0f, 5.0f);
      ClampConfigField("fovOffset", b.fovOffset, -20.0f, 20.0f);
      // A scale of 0 passes and is later read as 1 by ResolvedFovScale.
      ClampConfigField("fovScale", b.fovScale, 0.0f, 2.0f);
      ClampConfigField("offsetUp", b.offsetUp, -2.0f, 2.0f);
      ClampConfigField("offsetForward", b.offsetForward, -2.0f, 2.0f);
    }
  }
  ClampConfigField("hudInsetTop", c.hudInsetTop, 0.0f, 0.5f);
  ClampConfigField("hudInsetBottom", c.hudInsetBottom, 0.0f, 0.5f);
  ClampConfigField("hudInsetLeft", c.hudInsetLeft, 0.0f, 0.5f);
  ClampConfigField("hudInsetRight", c.hudInsetRight, 0.0f, 0.5f);
  ClampConfigField("focusMaxGrowDegrees", c.focusMaxGrowDegrees, 0.0f, 60.0f);
  ClampConfigField("focusPadding", c.focusPadding, 0.5f, 3.0f);
  ClampConfigField("focusRecenter", c.focusRecenter, 0.0f, 1.0f);
  {
    engine::ConfigFieldScope scope("stageFill");
    StageFillSettings& f = c.stageFill;
    // Clamping an enum relies on its declared order: Bottom must stay the lowest value and Foot
    // the highest.
    ClampConfigField("anchor", f.anchor, StageFillAnchor::Bottom, StageFillAnchor::Foot);
    ClampConfigField("footGap", f.footGap, 0.0f, 0.3f);
    ClampConfigField("contentLine", f.contentLine, 0.1f, 0.9f);
    ClampConfigField("hardBottom", f.hardBottom, 0.0f, 0.9f);
    ClampConfigField("topLimit", f.topLimit, 0.1f, 1.0f);
    ClampConfigField("widthFill", f.widthFill, 0.2f, 1.0f);
    ClampConfigField("widthFillOut", f.widthFillOut, 0.2f, 1.0f);
    ClampConfigField("dollyShare", f.dollyShare, 0.0f, 1.0f);
    ClampConfigField("dollyShareOut", f.dollyShareOut, 0.0f, 1.0f);
    // The two zoom ranges meet at 1, so the minimum can't exceed the maximum and no zoom at all is
    // always allowed.
    ClampConfigField("minZoom", f.minZoom, 0.2f, 1.0f);
    ClampConfigField("maxZoom", f.maxZoom, 1.0f, 3.0f);
    ClampConfigField("foregroundClearance", f.foregroundClearance, 0.0f, 30.0f);
    ClampConfigField("lineOfFireClearance", f.lineOfFireClearance, 0.0f, 10.0f);
    ClampConfigField("maxExtraPitch", f.maxExtraPitch, 0.0f, 30.0f);
  }
  ClampConfigField("maxDollyIn", c.maxDollyIn, 0.0f, 40.0f);
  ClampConfigField("maxDollyOut", c.maxDollyOut, 0.0f, 40.0f);
  ClampConfigField("foregroundLayoutAspect", c.foregroundLayoutAspect, 0.2f, 3.0f);
}

std::shared_ptr<const CameraFramingConfig> CameraFramingConfig::Load(std::string_view assetName) {
  auto config = std::make_shared<CameraFramingConfig>();
  // Set before loading because the name is not among the asset's fields.
  config->name = std::string(assetName);
  // On failure the config is dropped whole, so callers never get a half-filled one, but they must
  // handle null.
  if (!engine::Resources::TryLoadConfig(assetName, *config)) return nullptr;
  config->Validate();
  return config;
}

}  // namespace Quorvel::Feel
