/*
 * Draws the bubble transition by turning a request and a quality profile into material parameters.
 * BubbleTransitionSettings writes its values into the request's four effect vectors;
 * BubbleParamPacker reads them back, fills in defaults and applies the profile's caps and scales.
 * Prepare uploads the result once per transition, after which Apply changes only the progress and
 * Cleanup releases the offscreen target. The profile is the effect's own override, else the global
 * override, else the one for the device tier.
 */
#include "kits/presentation/transitions/effects/BubbleRiseEffect.h"

#include <algorithm>

#include "engine/devices/Screen.h"
#include "kits/presentation/transitions/TransitionOverlay.h"

namespace CoreModules::TransitionSystem::Effects {

namespace {

float C(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
// Tells a filled vector from one left at zero, which means use the defaults. One component is
// enough to make the whole vector count: (0, 0, 0, 0.5) has a squared length of 0.25, so in Pack
// it gives highlight 0.5 but also clamps columns to 4, rows to 6 and scale to 0.3.
bool IsSet(const engine::Vector4& v) { return v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w > 1e-6f; }

// One slot shared by the whole process; an empty pointer means no override.
std::shared_ptr<const IBubbleQualityProfile>& OverrideSlot() {
  static std::shared_ptr<const IBubbleQualityProfile> profile;
  return profile;
}

}  // namespace

// Only the render scale is clamped here; the other values are stored as given, and Pack clamps
// most of the products it makes from them.
BubbleQualityProfile::BubbleQualityProfile(int maxColumns, int maxRows, float maxHighlight, float maxDensity, float maxRim,
                                           float motionScale, float waveScale, float foamScale, float depthSpreadScale,
                                           float wobbleScale, float shimmerScale, bool highQuality, float renderScale)
    : maxColumns_(maxColumns), maxRows_(maxRows), maxHighlight_(maxHighlight), maxDensity_(maxDensity), maxRim_(maxRim),
      motionScale_(motionScale), waveScale_(waveScale), foamScale_(foamScale), depthSpreadScale_(depthSpreadScale),
      wobbleScale_(wobbleScale), shimmerScale_(shimmerScale), highQuality_(highQuality),
      renderScale_(C(renderScale, 0.25f, 1.0f)) {}

const std::shared_ptr<const IBubbleQualityProfile>& BubbleQualityProfiles::Low() {
  static const std::shared_ptr<const IBubbleQualityProfile> p =
      std::make_shared<BubbleQualityProfile>(6, 10, 0.4f, 0.5f, 0.65f, 0.8f, 0.7f, 0.75f, 0.65f, 0.7f, 0.6f, false, 0.5f);
  return p;
}
const std::shared_ptr<const IBubbleQualityProfile>& BubbleQualityProfiles::Mid() {
  static const std::shared_ptr<const IBubbleQualityProfile> p =
      std::make_shared<BubbleQualityProfile>(9, 14, 1, 1, 1, 1, 1, 1, 1, 1, 1, true, 0.65f);
  return p;
}
const std::shared_ptr<const IBubbleQualityProfile>& BubbleQualityProfiles::High() {
  static const std::shared_ptr<const IBubbleQualityProfile> p =
      std::make_shared<BubbleQualityProfile>(16, 24, 1, 1, 1, 1, 1, 1, 1, 1, 1, true, 1.0f);
  return p;
}

// A tier that is neither Low nor Mid gets the High profile.
std::shared_ptr<const IBubbleQualityProfile> BubbleQualityProfiles::For(DeviceTierLevel tier) {
  if (tier == DeviceTierLevel::Low) return Low();
  if (tier == DeviceTierLevel::Mid) return Mid();
  return High();
}

std::shared_ptr<const IBubbleQualityProfile> BubbleQualityProfiles::Current() {
  if (auto& o = OverrideSlot()) return o;
  return For(DeviceTier::Current());
}

void BubbleQualityProfiles::Override(std::shared_ptr<const IBubbleQualityProfile> profile) { OverrideSlot() = std::move(profile); }

// Works in two stages: first each vector is clamped or replaced by defaults, then the profile
// limits the result. A null profile counts as High.
BubbleGpuParams BubbleParamPacker::Pack(const TransitionRequest& request, const IBubbleQualityProfile* profile) {
  const IBubbleQualityProfile& p = profile ? *profile : *BubbleQualityProfiles::High();
  const engine::Vector4& a = request.EffectParams;
  const engine::Vector4& b = request.EffectParamsB;
  const engine::Vector4& c = request.EffectParamsC;
  const engine::Vector4& d = request.EffectParamsD;
  float columns = DefaultColumns, rows = DefaultRows, scale = DefaultScale, highlight = DefaultHighlight;
  if (IsSet(a)) {
    columns = C(a.x, 4, 16);
    rows = C(a.y, 6, 24);
    scale = C(a.z, 0.3f, 1.4f);
    highlight = C(a.w, 0, 1);
  }
  float density = DefaultDensity, motion = DefaultMotion, wave = DefaultWave, rim = DefaultRim;
  if (IsSet(b)) {
    density = C(b.x, 0, 1);
    motion = C(b.y, 0, 1);
    wave = C(b.z, 0, 0.2f);
    rim = C(b.w, 0, 1);
  }
  bool background = true, swarm = true;
  float foam = DefaultFoam, wash = DefaultWashOpacity;
  // The flags in x and w are on from 0.5 upwards. An all-zero vector counts as unset and leaves
  // both layers on, while (0, 0.3, 0, 1) turns the background off, keeps the swarm, sets foam to
  // 0.3 and takes the default wash, because a z of 0.0001 or less means not given.
  if (!IsZeroVector(c)) {
    background = c.x >= 0.5f;
    swarm = c.w >= 0.5f;
    foam = C(c.y, 0, 1);
    wash = c.z > 0.0001f ? C(c.z, 0, 1) : DefaultWashOpacity;
  }
  float depthSpread = DefaultDepthSpread, wobble = DefaultWobble, shimmer = DefaultShimmer;
  if (IsSet(d)) {
    depthSpread = C(d.x, 0, 1);
    wobble = C(d.y, 0, 1);
    shimmer = C(d.z, 0, 1);
  }
  BubbleGpuParams out;
  out.UseSprite = static_cast<bool>(request.EffectTexture);
  // With both flags off this is false, so Background still comes out true and at least one layer
  // is drawn.
  const bool swarmOnly = swarm && !background;
  // Counts are capped, not scaled: 12 columns on the Low profile become 6. Highlight here and rim
  // below are zero when a sprite texture is used.
  out.Grid = engine::Vector4(std::min(columns, static_cast<float>(p.MaxColumns())), std::min(rows, static_cast<float>(p.MaxRows())),
                             scale, out.UseSprite ? 0.0f : std::min(highlight, p.MaxHighlight()));
  float dens = std::min(density, p.MaxDensity());
  // Added after the cap, so a swarm without background may exceed the profile's density: 0.9 on
  // Low is capped to 0.5 and ends at 0.62.
  if (swarmOnly) dens = std::min(dens + 0.12f, 1.0f);
  // Motion and wave are multiplied by the profile and clamped again, so a custom profile with
  // scales above 1 stays in range. On Low, a wave of 0.2 becomes 0.14.
  out.Feel = engine::Vector4(dens, C(motion * p.MotionScale(), 0, 1), C(wave * p.WaveScale(), 0, 0.2f),
                             out.UseSprite ? 0.0f : std::min(rim, p.MaxRim()));
  out.Wash = engine::Vector4(swarmOnly ? 0.0f : 1.0f, C(foam * p.FoamScale(), 0, 1), wash, swarm ? 1.0f : 0.0f);
  out.Depth = engine::Vector4(C(depthSpread * p.DepthSpreadScale(), 0, 1), C(wobble * p.WobbleScale(), 0, 1),
                              C(shimmer * p.ShimmerScale(), 0, 1), 0);
  out.HighQuality = p.HighQuality();
  out.Background = !swarmOnly;
  out.Swarm = swarm;
  out.RenderScale = p.RenderScale();
  return out;
}

std::shared_ptr<const IBubbleQualityProfile> BubbleRiseEffect::Profile() const {
  return override_ ? override_ : BubbleQualityProfiles::Current();
}

void BubbleRiseEffect::Prepare(TransitionOverlay& overlay, const TransitionRequest& request) {
  const auto& m = TransitionMaterials::Bubbles();
  // The local shared pointer keeps the profile alive while Pack reads it through a raw pointer.
  const auto profile = Profile();
  const BubbleGpuParams params = BubbleParamPacker::Pack(request, profile.get());
  m->SetColor(TransitionProps::Color, request.Color);
  m->SetFloat(TransitionProps::Softness, C(request.Softness, 0.01f, 0.5f));
  m->SetVector(TransitionProps::Grid, params.Grid);
  m->SetVector(TransitionProps::Feel, params.Feel);
  m->SetVector(TransitionProps::Wash, params.Wash);
  m->SetVector(TransitionProps::Depth, params.Depth);
  // Invert swaps the side: Down starts from the top and inverted Down from the bottom. Each other
  // direction, Left and Right included, behaves like Up and starts from the bottom unless
  // inverted.
  const bool fromTop = request.Invert != (request.Direction == Direction::Down);
  m->SetFloat(TransitionProps::FromTop, fromTop ? 1.0f : 0.0f);
  const int h = engine::Screen::Height();
  // A height below 1 would make the division meaningless, so a fixed ratio stands in. Otherwise
  // 1920 by 1080 gives about 1.78, and 4000 by 1000 is cut from 4 to 2.5.
  m->SetFloat(TransitionProps::Aspect,
              h < 1 ? 0.5625f : C(static_cast<float>(engine::Screen::Width()) / static_cast<float>(h), 0.35f, 2.5f));
  TransitionProps::SetKeyword(m.get(), TransitionProps::BubbleHighKeyword, params.HighQuality);
  TransitionProps::SetKeyword(m.get(), TransitionProps::BubbleSwarmKeyword, params.Swarm);
  TransitionProps::SetKeyword(m.get(), TransitionProps::BubbleBackgroundKeyword, params.Background);
  TransitionProps::SetKeyword(m.get(), TransitionProps::BubbleSpriteKeyword, params.UseSprite);
  if (params.UseSprite) m->SetTexture(TransitionProps::BubbleTex, request.EffectTexture);
  m->SetFloat(TransitionProps::Progress, 0.0f);
  overlay.SetMaterialScaled(m, params.RenderScale, OffscreenPass());
  // Has to follow SetMaterialScaled, because the blend mode depends on whether the overlay now
  // draws offscreen.
  if (overlay.IsOffscreen()) {
    TransitionProps::SetOffscreenBlend(*m);
  } else {
    TransitionProps::SetCanvasBlend(*m);
  }
}

// Ignores the request, so colour, grid and the other settings stay as Prepare set them for the
// whole transition.
void BubbleRiseEffect::Apply(TransitionOverlay&, float progress, const TransitionRequest&) {
  TransitionMaterials::Bubbles()->SetFloat(TransitionProps::Progress, progress);
}

void BubbleRiseEffect::Cleanup(TransitionOverlay& overlay) { overlay.ReleaseOffscreen(); }

// Component order and ranges must agree with what Pack reads. The ranges match except for scale,
// which stops at 1.2 here while Pack accepts up to 1.4 from a request filled in directly.
TransitionRequest BubbleTransitionSettings::Apply(const TransitionRequest& request) const {
  return request.WithEffectTexture(BubbleSprite)
      .WithEffectParams(engine::Vector4(C(static_cast<float>(Columns), 4, 16), C(static_cast<float>(Rows), 6, 24), C(Scale, 0.3f, 1.2f),
                                        C(Highlight, 0, 1)))
      .WithEffectParamsB(engine::Vector4(C(Density, 0, 1), C(Motion, 0, 1), C(Wave, 0, 0.2f), C(Rim, 0, 1)))
      .WithEffectParamsC(engine::Vector4(Background ? 1.0f : 0.0f, C(Foam, 0, 1), C(WashOpacity, 0, 1), Swarm ? 1.0f : 0.0f))
      .WithEffectParamsD(engine::Vector4(C(DepthSpread, 0, 1), C(Wobble, 0, 1), C(Shimmer, 0, 1), 0));
}

}  // namespace CoreModules::TransitionSystem::Effects
