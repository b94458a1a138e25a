#pragma once
// The CannonZoom transition: a zoom into a cannon's bore around a focus point, built from
// up to four zoom layers, until the screen is covered; the reveal switches the shader to
// its exit look. The code computes and sends the parameter vectors, the layer schedule,
// the focus point and the distance that counts as covered, the clock and the phases.

#include <array>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "kits/presentation/transitions/TransitionPreset.h"
#include "kits/presentation/transitions/effects/ITransitionEffect.h"

namespace CoreModules::TransitionSystem::Effects {

class CannonZoomEffect final : public ITransitionEffect, public IOverlayScalable {
 public:
  static constexpr float DefaultHoleRadius = 0.68f, DefaultStartWidth = 0.2f, DefaultSpinDegrees = 70, DefaultRingCount = 3,
                         DefaultRimLight = 0.65f, DefaultSpeedLines = 0.7f, DefaultJitter = 0.55f, DefaultInteriorShade = 0.4f,
                         DefaultExitGlow = 0.85f, DefaultFocusVignette = 0.7f, DefaultStepPulse = 0.6f, DefaultImageCount = 4,
                         DefaultBoreOpacity = 0.22f, DefaultBackgroundBlur = 0.9f, DefaultBackgroundPush = 0.14f,
                         DefaultDefocus = 0.9f, DefaultFocusDepth = 2.2f, DefaultMotionBlur = 0.5f, BlurScale = 0.25f,
                         AnimWrap = 402.12387f;
  static constexpr int BlurIterations = 3;
  static const engine::Color DefaultGlowColor;
  static const engine::Vector4 DefaultZoomStart;
  static const engine::Vector4 DefaultZoomSpan;

  TransitionType Type() const override { return TransitionType::CannonZoom; }
  int OffscreenPass() const override { return 0; }
  float GetRenderScale(const TransitionRequest& request) const override;
  void Prepare(TransitionOverlay& overlay, const TransitionRequest& request) override;
  void Apply(TransitionOverlay& overlay, float progress, const TransitionRequest& request) override;
  void Cleanup(TransitionOverlay& overlay) override;

  bool ReachedCover() const { return reachedCover_; }
  bool ExitPhase() const { return exitPhase_; }
  bool BlurPending() const { return blurPending_; }
  bool BlurBound() const { return blurBound_; }

  // The focus centre (viewport fractions) and the aspect-corrected distance to the
  // farthest corner (at least 0.001).
  static engine::Vector2 FocusCentre(const TransitionRequest& request);
  static float CoverDistance(engine::Vector2 centre, float aspect);
  static float ScreenAspect();

 private:
  void SendScreenUniforms(const TransitionRequest& request);
  void ReleaseBackdrop();

  bool reachedCover_ = false;
  bool exitPhase_ = false;
  float startTime_ = 0.0f;
  bool blurPending_ = false;
  bool blurBound_ = false;
  engine::Vector4 focus_{0, 0, 0, 0};
  int muzzleWidth_ = 0;
};

class CannonZoomTransitionSettings final : public TransitionEffectSettings {
 public:
  struct LayerZoom {
    float Start = 0;
    float Span = 1;
  };

  float ImageCount = 4;
  float BoreOpacity = 0.22f;
  float HoleRadius = 0.68f;
  float StartWidth = 0.2f;
  std::shared_ptr<engine::Texture> MuzzleSprite;
  float SpinDegrees = 70;
  float RingCount = 3;
  float RimLight = 0.65f;
  float SpeedLines = 0.7f;
  float Jitter = 0.55f;
  float InteriorShade = 0.4f;
  std::vector<LayerZoom> LayerZooms = DefaultSchedule();
  float StepPulse = 0.6f;
  float Defocus = 0.9f;
  float FocusDepth = 2.2f;
  float MotionBlur = 0.5f;
  float BackgroundBlur = 0.9f;
  float BackgroundPush = 0.14f;
  float FocusVignette = 0.7f;
  engine::Color GlowColor{1, 0.85f, 0.55f, 1};
  float ExitGlow = 0.85f;

  bool AppliesTo(TransitionType type) const override { return type == TransitionType::CannonZoom; }
  TransitionRequest Apply(const TransitionRequest& request) const override;
  engine::Vector4 ScheduleStarts() const;
  engine::Vector4 ScheduleSpans() const;
  float StartOf(int i, float fallback) const;
  float SpanOf(int i, float fallback) const;
  static std::vector<LayerZoom> DefaultSchedule();
  // Run when the asset is edited.
  void Validate();
};

}  // namespace CoreModules::TransitionSystem::Effects
