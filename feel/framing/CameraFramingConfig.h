#pragma once
// The camera rig's framing asset, "config/CameraFramingConfig.json": the reference framing,
// field-of-view, offset and dolly limits, hand-tuned aspect bands, HUD insets, the focus
// fit and the stage fill. Missing fields keep the member initialisers.

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/ConfigFields.h"
#include "feel/contracts/SafeFrame.h"
#include "feel/framing/StageFillSettings.h"

namespace Quorvel::Feel {

// A per-class-of-screen retouch; bounds inclusive.
struct FramingBand {
  std::string name;
  float aspectMin = 0.0f;
  float aspectMax = 0.0f;
  // Degrees added after scaling; positive sees wider.
  float fovOffset = 0.0f;
  // Factor on the incoming field of view; 0.01 or less counts as 1.
  float fovScale = 1.0f;
  float offsetUp = 0.0f;
  float offsetForward = 0.0f;

  bool IsValid() const { return aspectMin > 0.0f && aspectMin < aspectMax; }
  bool Contains(float aspect) const { return IsValid() && aspectMin <= aspect && aspect <= aspectMax; }
  float Width() const { return IsValid() ? aspectMax - aspectMin : std::numeric_limits<float>::infinity(); }
  float ResolvedFovScale() const { return fovScale <= 0.01f ? 1.0f : fovScale; }
};

QV_CONFIG_FIELDS(FramingBand, name, aspectMin, aspectMax, fovOffset, fovScale, offsetUp, offsetForward);

struct CameraFramingConfig {
  static constexpr const char* ResourcePath = "CameraFramingConfig";
  static constexpr float DefaultForegroundLayoutAspect = 0.49541286f;

  // Not read from the asset: named in log lines.
  std::string name = ResourcePath;

  float referenceAspect = 0.46153846f;
  float referenceVerticalFov = 40.0f;
  float matchWidthOrHeight = 1.0f;
  float minVerticalFov = 30.0f;
  float maxVerticalFov = 52.0f;
  float maxPoseOffset = 3.0f;
  std::vector<FramingBand> bands;
  bool useDeviceSafeArea = true;
  float hudInsetTop = 0.0f;
  float hudInsetBottom = 0.0f;
  float hudInsetLeft = 0.0f;
  float hudInsetRight = 0.0f;
  float focusMaxGrowDegrees = 10.0f;
  float focusPadding = 1.05f;
  float focusRecenter = 0.0f;
  StageFillSettings stageFill;
  float maxDollyIn = 24.0f;
  float maxDollyOut = 32.0f;
  float foregroundLayoutAspect = DefaultForegroundLayoutAspect;

  // The narrowest band holding the aspect; the earliest among equally narrow ones.
  bool TryGetBand(float aspect, FramingBand& band) const;
  // The HUD insets, merged with the device's when useDeviceSafeArea is set.
  SafeFrame ResolveSafeFrame(const SafeFrame& deviceSafeArea) const;
  int BandCount() const { return static_cast<int>(bands.size()); }
  const std::vector<FramingBand>& Bands() const { return bands; }
  // Fills an empty band list with the seven neutral default bands; a list that holds any
  // band is left alone with a warning.
  void PopulateDefaultBands();
  static FramingBand NeutralBand(std::string bandName, float min, float max);
  // The asset editor's rule: a minimum above the maximum raises the maximum to it.
  void Validate();

  // The asset of that name, or null when it is missing or malformed (then the rig frames
  // with its own fields).
  static std::shared_ptr<const CameraFramingConfig> Load(std::string_view assetName = ResourcePath);
};

QV_CONFIG_FIELDS(CameraFramingConfig, referenceAspect, referenceVerticalFov, matchWidthOrHeight, minVerticalFov,
                 maxVerticalFov, maxPoseOffset, bands, useDeviceSafeArea, hudInsetTop, hudInsetBottom, hudInsetLeft,
                 hudInsetRight, focusMaxGrowDegrees, focusPadding, focusRecenter, stageFill, maxDollyIn, maxDollyOut,
                 foregroundLayoutAspect);
// Every number in its sound range, the bands' and the stage fill's included, each clamped
// with a warning (run once the asset is read).
void SanitizeConfig(CameraFramingConfig& config);

}  // namespace Quorvel::Feel
