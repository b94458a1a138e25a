/*
 * Splits the bubble effect into authored values, device limits and control. The settings object
 * turns one request into another, the packer combines a request with a quality profile into one
 * plain struct, and the effect fulfils the Prepare, Apply, Cleanup contract. Quality is read
 * through an abstract interface, so the packer and the effect never depend on the concrete profile
 * class. Profiles are shared as pointers to const, so a holder can read one but not alter it.
 */
#pragma once
// The Bubbles transition: a field of rising bubbles whose look comes from four parameter
// vectors of the request, an optional bubble sprite and a quality profile chosen by the
// device tier (which caps the grid and the costly terms and picks the off-screen scale).

#include <memory>
#include <optional>

#include "engine/math/Vector.h"
#include "kits/presentation/transitions/TransitionPreset.h"
#include "kits/presentation/transitions/effects/ITransitionEffect.h"
#include "kits/presentation/transitions/effects/TransitionMaterials.h"

namespace CoreModules::TransitionSystem::Effects {

class IBubbleQualityProfile {
 public:
  virtual ~IBubbleQualityProfile() = default;
  virtual int MaxColumns() const = 0;
  virtual int MaxRows() const = 0;
  virtual float MaxHighlight() const = 0;
  virtual float MaxDensity() const = 0;
  virtual float MaxRim() const = 0;
  virtual float MotionScale() const = 0;
  virtual float WaveScale() const = 0;
  virtual float FoamScale() const = 0;
  virtual float DepthSpreadScale() const = 0;
  virtual float WobbleScale() const = 0;
  virtual float ShimmerScale() const = 0;
  virtual bool HighQuality() const = 0;
  virtual float RenderScale() const = 0;
};

// Values are fixed at construction and there are no setters, so a change of quality means
// switching to another profile object.
class BubbleQualityProfile final : public IBubbleQualityProfile {
 public:
  // The nine floats from maxHighlight to shimmerScale sit side by side with the same type, so two
  // swapped arguments still compile. Check the order here whenever a value is added.
  BubbleQualityProfile(int maxColumns, int maxRows, float maxHighlight, float maxDensity, float maxRim, float motionScale,
                       float waveScale, float foamScale, float depthSpreadScale, float wobbleScale, float shimmerScale,
                       bool highQuality, float renderScale);
  int MaxColumns() const override { return maxColumns_; }
  int MaxRows() const override { return maxRows_; }
  float MaxHighlight() const override { return maxHighlight_; }
  float MaxDensity() const override { return maxDensity_; }
  float MaxRim() const override { return maxRim_; }
  float MotionScale() const override { return motionScale_; }
  float WaveScale() const override { return waveScale_; }
  float FoamScale() const override { return foamScale_; }
  float DepthSpreadScale() const override { return depthSpreadScale_; }
  float WobbleScale() const override { return wobbleScale_; }
  float ShimmerScale() const override { return shimmerScale_; }
  bool HighQuality() const override { return highQuality_; }
  float RenderScale() const override { return renderScale_; }

 private:
  int maxColumns_, maxRows_;
  float maxHighlight_, maxDensity_, maxRim_, motionScale_, waveScale_, foamScale_, depthSpreadScale_, wobbleScale_,
      shimmerScale_;
  bool highQuality_;
  float renderScale_;
};

class BubbleQualityProfiles {
 public:
  static const std::shared_ptr<const IBubbleQualityProfile>& Low();
  static const std::shared_ptr<const IBubbleQualityProfile>& Mid();
  static const std::shared_ptr<const IBubbleQualityProfile>& High();
  // Returned by value, so the caller's copy keeps the profile alive even if the override is
  // replaced while it is in use.
  static std::shared_ptr<const IBubbleQualityProfile> Current();
  static std::shared_ptr<const IBubbleQualityProfile> For(DeviceTierLevel tier);
  // None clears the override.
  static void Override(std::shared_ptr<const IBubbleQualityProfile> profile);
};

// A default-constructed value has zero vectors, all switches off and full render scale.
struct BubbleGpuParams {
  engine::Vector4 Grid{0, 0, 0, 0};
  engine::Vector4 Feel{0, 0, 0, 0};
  engine::Vector4 Wash{0, 0, 0, 0};
  engine::Vector4 Depth{0, 0, 0, 0};
  bool UseSprite = false;
  bool HighQuality = false;
  bool Background = false;
  bool Swarm = false;
  float RenderScale = 1.0f;
};

struct BubbleParamPacker {
  // These defaults are separate from the field defaults of BubbleTransitionSettings and partly
  // differ: 7 by 12 cells, scale 1, motion 0.4 and wave 0.08 here, against 8 by 14, 0.9, 0.55 and
  // 0.06 there. Changing one set leaves the other as it is.
  static constexpr float DefaultColumns = 7, DefaultRows = 12, DefaultScale = 1, DefaultHighlight = 0.55f,
                         DefaultDensity = 0.55f, DefaultMotion = 0.4f, DefaultWave = 0.08f, DefaultRim = 0.85f,
                         DefaultFoam = 0.75f, DefaultWashOpacity = 0.85f, DefaultDepthSpread = 0.8f,
                         DefaultWobble = 0.55f, DefaultShimmer = 0.4f;
  // A missing profile means High.
  static BubbleGpuParams Pack(const TransitionRequest& request, const IBubbleQualityProfile* profile);
};

class BubbleRiseEffect final : public ITransitionEffect, public IOverlayScalable {
 public:
  explicit BubbleRiseEffect(std::shared_ptr<const IBubbleQualityProfile> profile = nullptr) : override_(std::move(profile)) {}
  TransitionType Type() const override { return TransitionType::Bubbles; }
  int OffscreenPass() const override { return TransitionProps::BubbleOffscreenPass; }
  std::shared_ptr<const IBubbleQualityProfile> Profile() const;
  // Asks Profile() on each call instead of storing the scale, and dereferences the result
  // unchecked, so Profile() must never return null.
  float GetRenderScale(const TransitionRequest&) const override { return Profile()->RenderScale(); }
  void Prepare(TransitionOverlay& overlay, const TransitionRequest& request) override;
  void Apply(TransitionOverlay& overlay, float progress, const TransitionRequest& request) override;
  void Cleanup(TransitionOverlay& overlay) override;

 private:
  // Shares ownership of the profile passed to the constructor; null when none was given.
  std::shared_ptr<const IBubbleQualityProfile> override_;
};

class BubbleTransitionSettings final : public TransitionEffectSettings {
 public:
  std::shared_ptr<engine::Texture> BubbleSprite;
  int Columns = 8;
  int Rows = 14;
  float Scale = 0.9f;
  float Highlight = 0.55f;
  float Density = 0.55f;
  float Motion = 0.55f;
  float Wave = 0.06f;
  float Rim = 0.85f;
  float DepthSpread = 0.8f;
  float Wobble = 0.55f;
  float Shimmer = 0.4f;
  bool Swarm = true;
  bool Background = true;
  float Foam = 0.75f;
  float WashOpacity = 0.85f;

  bool AppliesTo(TransitionType type) const override { return type == TransitionType::Bubbles; }
  // Const on both sides: the result is a new request, and neither the settings nor the incoming
  // request is modified, so one settings object can serve many transitions.
  TransitionRequest Apply(const TransitionRequest& request) const override;
};

}  // namespace CoreModules::TransitionSystem::Effects
