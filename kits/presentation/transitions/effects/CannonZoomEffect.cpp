/*
 * Feeds the shader of the cannon zoom. Prepare resolves each parameter block to request values or
 * defaults, resets the run's state and may ask for a blurred backdrop; Apply then refreshes
 * progress, clock and screen geometry, and attaches the backdrop once its texture exists. Prepare
 * has to come first, because the start time, focus vector and muzzle width that Apply uses are
 * stored there. The phase flags only move forward during a run, from cover reached to exit. The
 * settings class at the end repairs and clamps authored values and writes them into a request.
 */
#include "kits/presentation/transitions/effects/CannonZoomEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/devices/Screen.h"
#include "kits/presentation/transitions/TransitionOverlay.h"
#include "kits/presentation/transitions/effects/ScreenBlur.h"
#include "kits/presentation/transitions/effects/TransitionMaterials.h"

namespace CoreModules::TransitionSystem::Effects {

namespace {
float C(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
float Component(const engine::Vector4& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : i == 2 ? v.z : v.w; }
}  // namespace

const engine::Color CannonZoomEffect::DefaultGlowColor{1, 0.85f, 0.55f, 1};
const engine::Vector4 CannonZoomEffect::DefaultZoomStart{0, 0.3f, 0.6f, 0.9f};
const engine::Vector4 CannonZoomEffect::DefaultZoomSpan{1.4f, 1.9f, 2.4f, 2.9f};

float CannonZoomEffect::GetRenderScale(const TransitionRequest&) const {
  return DeviceTier::Current() == DeviceTierLevel::Low ? 0.75f : 1.0f;
}

// A height below 1 gives 1 instead of a division by zero. Extreme shapes are clamped: 4000 by 1000
// would be 4 and becomes 3.
float CannonZoomEffect::ScreenAspect() {
  const int h = engine::Screen::Height();
  if (h < 1) return 1.0f;
  return C(static_cast<float>(engine::Screen::Width()) / static_cast<float>(h), 0.3f, 3.0f);
}

engine::Vector2 CannonZoomEffect::FocusCentre(const TransitionRequest& request) {
  const engine::Vector4& d = request.EffectParamsD;
  // The w component is a flag: without it an all-zero block would put the focus in the corner (0,
  // 0) instead of the middle.
  if (d.w > 0.5f) return {C(d.x, 0, 1), C(d.y, 0, 1)};
  return {0.5f, 0.5f};
}

// Works in units of screen height, which is why x offsets are multiplied by the aspect. At 16:9 a
// centred focus gives sqrt(0.889² + 0.5²), about 1.02, while a focus in a corner gives about 2.04.
float CannonZoomEffect::CoverDistance(engine::Vector2 c, float aspect) {
  float best = 0.001f;
  for (float x : {0.0f, 1.0f})
    for (float y : {0.0f, 1.0f}) {
      const float dx = aspect * (x - c.x), dy = y - c.y;
      best = std::max(best, std::sqrt(dx * dx + dy * dy));
    }
  return best;
}

// Runs in Prepare and again in every Apply, so a resize or rotation during the transition updates
// aspect, centre and cover distance together.
void CannonZoomEffect::SendScreenUniforms(const TransitionRequest& request) {
  const auto& m = TransitionMaterials::CannonZoom();
  const float aspect = ScreenAspect();
  const engine::Vector2 centre = FocusCentre(request);
  m->SetFloat(TransitionProps::Aspect, aspect);
  m->SetVector(TransitionProps::CZCenter, engine::Vector4(centre.x, centre.y, 0, 0));
  m->SetFloat(TransitionProps::CZCoverDist, CoverDistance(centre, aspect));
}

void CannonZoomEffect::Prepare(TransitionOverlay& overlay, const TransitionRequest& request) {
  const auto& m = TransitionMaterials::CannonZoom();
  // Reset here as well as in Cleanup, so a run never inherits the exit phase of the one before.
  reachedCover_ = false;
  exitPhase_ = false;
  startTime_ = engine::Time::UnscaledNow();
  engine::Vector4 a = request.EffectParams, b = request.EffectParamsB, c = request.EffectParamsC;
  // The three blocks fall back as a group. One non-zero component in any of them keeps all three
  // as sent, zeros included.
  if (IsZeroVector(a) && IsZeroVector(b) && IsZeroVector(c)) {
    a = {DefaultHoleRadius, DefaultStartWidth, DefaultSpinDegrees, DefaultRingCount};
    b = {DefaultRimLight, DefaultSpeedLines, DefaultJitter, DefaultInteriorShade};
    c = {DefaultGlowColor.r, DefaultGlowColor.g, DefaultGlowColor.b, DefaultExitGlow};
  }
  const engine::Vector4 e = IsZeroVector(request.EffectParamsE)
                                ? engine::Vector4(DefaultFocusVignette, 0, DefaultStepPulse, 0)
                                : request.EffectParamsE;
  const engine::Vector4& spans = request.EffectParamsI;
  // One span below 0.01 rejects the whole schedule, starts included, so custom starts are never
  // paired with default spans.
  const bool defaultSchedule = spans.x < 0.01f || spans.y < 0.01f || spans.z < 0.01f || spans.w < 0.01f;
  const engine::Vector4 start = defaultSchedule ? DefaultZoomStart : request.EffectParamsH;
  const engine::Vector4 span = defaultSchedule ? DefaultZoomSpan : spans;
  float muzzle = 0;
  const int screenHeight = engine::Screen::Height();
  if (request.EffectTexture && screenHeight > 0) {
    // The base-2 log of sprite width over screen height: 2048 on 1024 gives 1, 512 on 1024 gives
    // -1. A width of 0 counts as 1, since log2(0) is minus infinity.
    muzzle = std::log2(static_cast<float>(std::max(request.EffectTexture->Width(), 1)) / static_cast<float>(screenHeight));
  }
  const engine::Vector4& f = request.EffectParamsF;
  // An image count below 1 marks the block as unset and replaces all four values. The default blur
  // is 0.9, so an unset block also passes the blur test further down.
  const engine::Vector4 sentF = f.x >= 1 ? f : engine::Vector4(DefaultImageCount, DefaultBoreOpacity, DefaultBackgroundBlur, DefaultBackgroundPush);
  const engine::Vector4& g = request.EffectParamsG;
  // A focus depth below 0.25 marks this block as unset. The z of the request is dropped in both
  // cases, because that slot carries the muzzle value, which Apply recomputes.
  focus_ = g.y >= 0.25f ? engine::Vector4(g.x, g.y, muzzle, g.w) : engine::Vector4(DefaultDefocus, DefaultFocusDepth, muzzle, DefaultMotionBlur);
  m->SetVector(TransitionProps::CZParamsA, a);
  m->SetVector(TransitionProps::CZParamsB, b);
  m->SetVector(TransitionProps::CZParamsC, c);
  m->SetVector(TransitionProps::CZParamsE, e);
  m->SetVector(TransitionProps::CZParamsF, sentF);
  m->SetVector(TransitionProps::CZParamsG, focus_);
  m->SetVector(TransitionProps::CZStart, start);
  m->SetVector(TransitionProps::CZSpan, span);
  m->SetColor(TransitionProps::Color, request.Color);
  m->SetFloat(TransitionProps::Softness, request.Softness);
  m->SetFloat(TransitionProps::CZPhase, 0);
  m->SetFloat(TransitionProps::CZAnim, 0);
  // Zero stands for no sprite and makes Apply leave the z of focus_ alone.
  muzzleWidth_ = request.EffectTexture ? std::max(request.EffectTexture->Width(), 1) : 0;
  TransitionProps::SetKeyword(m.get(), TransitionProps::CannonSpriteKeyword, static_cast<bool>(request.EffectTexture));
  if (request.EffectTexture) m->SetTexture(TransitionProps::CZMuzzleTex, request.EffectTexture);

  // Material keywords persist between runs, so the blur variant is switched off until Apply has a
  // texture to bind.
  blurBound_ = false;
  TransitionProps::SetKeyword(m.get(), TransitionProps::CannonBlurKeyword, false);
  blurPending_ = false;
  if (sentF.z > 0.01f && DeviceTier::Current() != DeviceTierLevel::Low) {
    blurPending_ = TransitionScreenBlur::Provider()->Begin(&overlay, BlurScale, BlurIterations);
  }
  m->SetFloat(TransitionProps::Progress, 0);
  SendScreenUniforms(request);
  // IsOffscreen is asked only after the overlay has received its material, scale and pass; the
  // answer selects the blend mode.
  overlay.SetMaterialScaled(m, GetRenderScale(request), OffscreenPass());
  overlay.SetTexture(TransitionOverlay::WhiteTexture());
  if (overlay.IsOffscreen()) {
    TransitionProps::SetOffscreenBlend(*m);
  } else {
    TransitionProps::SetCanvasBlend(*m);
  }
}

// Clearing blurPending_ also stops Apply from binding again afterwards. The keyword goes off
// before the provider releases, so the shader no longer samples the blur by then. Release is
// called even if no blur was begun or it was already released at cover, so a provider has to
// accept that.
void CannonZoomEffect::ReleaseBackdrop() {
  blurPending_ = false;
  if (blurBound_) {
    TransitionProps::SetKeyword(TransitionMaterials::CannonZoom().get(), TransitionProps::CannonBlurKeyword, false);
    blurBound_ = false;
  }
  TransitionScreenBlur::Provider()->Release();
}

void CannonZoomEffect::Apply(TransitionOverlay&, float progress, const TransitionRequest& request) {
  const auto& m = TransitionMaterials::CannonZoom();
  // The threshold sits just under 1 so that a progress value rounded slightly short still counts
  // as cover. Progress of 0.5, 1, 0.9 sends phases 0, 0, 1: the exit begins on the first frame
  // below the threshold after cover.
  if (progress >= 0.999f) {
    reachedCover_ = true;
    // A fully covered screen hides the backdrop, so the blur can go now rather than at Cleanup.
    if (blurPending_) ReleaseBackdrop();
  } else if (reachedCover_) {
    exitPhase_ = true;
  }
  m->SetFloat(TransitionProps::Progress, progress);
  m->SetFloat(TransitionProps::CZPhase, exitPhase_ ? 1.0f : 0.0f);
  const float elapsed = std::max(engine::Time::UnscaledNow() - startTime_, 0.0f);
  // Wrapping keeps the shader clock small enough for float precision on long waits: 410 seconds is
  // sent as about 7.88.
  m->SetFloat(TransitionProps::CZAnim, C(std::fmod(elapsed, AnimWrap), 0, AnimWrap));
  // The blur texture may not exist yet right after Begin, so it is polled each frame until it
  // appears, then bound once. The texture is set before the keyword that makes the shader use it.
  if (blurPending_ && !blurBound_) {
    if (auto texture = TransitionScreenBlur::Provider()->Texture()) {
      m->SetTexture(TransitionProps::CZBlurTex, texture);
      TransitionProps::SetKeyword(m.get(), TransitionProps::CannonBlurKeyword, true);
      blurBound_ = true;
    }
  }
  SendScreenUniforms(request);
  const int screenHeight = engine::Screen::Height();
  // Follows a changed screen height; with a height of 0 the last valid value stays.
  if (muzzleWidth_ > 0 && screenHeight > 0) {
    focus_.z = std::log2(static_cast<float>(muzzleWidth_) / static_cast<float>(screenHeight));
  }
  m->SetVector(TransitionProps::CZParamsG, focus_);
}

void CannonZoomEffect::Cleanup(TransitionOverlay& overlay) {
  reachedCover_ = exitPhase_ = false;
  ReleaseBackdrop();
  // The material outlives the run, so it is put back to the canvas blend in case Prepare chose the
  // off-screen one.
  TransitionProps::SetCanvasBlend(*TransitionMaterials::CannonZoom());
  overlay.ReleaseOffscreen();
}

// Pairs component i of both default vectors, giving {0, 1.4}, {0.3, 1.9}, {0.6, 2.4} and {0.9,
// 2.9}.
std::vector<CannonZoomTransitionSettings::LayerZoom> CannonZoomTransitionSettings::DefaultSchedule() {
  std::vector<LayerZoom> s(4);
  for (int i = 0; i < 4; ++i) {
    s[static_cast<std::size_t>(i)] = {Component(CannonZoomEffect::DefaultZoomStart, i), Component(CannonZoomEffect::DefaultZoomSpan, i)};
  }
  return s;
}

// Uses the same span test as SpanOf, so a layer takes both its start and span from the list or
// both from the defaults. A list of two entries leaves layers 2 and 3 on the fallback.
float CannonZoomTransitionSettings::StartOf(int i, float fallback) const {
  if (i >= 0 && static_cast<std::size_t>(i) < LayerZooms.size() && LayerZooms[static_cast<std::size_t>(i)].Span >= 0.05f)
    return std::max(LayerZooms[static_cast<std::size_t>(i)].Start, 0.0f);
  return fallback;
}

float CannonZoomTransitionSettings::SpanOf(int i, float fallback) const {
  if (i >= 0 && static_cast<std::size_t>(i) < LayerZooms.size() && LayerZooms[static_cast<std::size_t>(i)].Span >= 0.05f)
    return LayerZooms[static_cast<std::size_t>(i)].Span;
  return fallback;
}

engine::Vector4 CannonZoomTransitionSettings::ScheduleStarts() const {
  const auto& d = CannonZoomEffect::DefaultZoomStart;
  return {StartOf(0, d.x), StartOf(1, d.y), StartOf(2, d.z), StartOf(3, d.w)};
}

engine::Vector4 CannonZoomTransitionSettings::ScheduleSpans() const {
  const auto& d = CannonZoomEffect::DefaultZoomSpan;
  return {SpanOf(0, d.x), SpanOf(1, d.y), SpanOf(2, d.z), SpanOf(3, d.w)};
}

// HoleRadius is at least 0.15 after clamping, so Prepare's all-zero test does not fire and a
// deliberate 0 in the light or glow values is kept.
TransitionRequest CannonZoomTransitionSettings::Apply(const TransitionRequest& request) const {
  return request.WithEffectTexture(MuzzleSprite)
      .WithEffectParams({C(HoleRadius, 0.15f, 0.78f), C(StartWidth, 0.05f, 1), C(SpinDegrees, -180, 180), C(RingCount, 0, 6)})
      .WithEffectParamsB({C(RimLight, 0, 1), C(SpeedLines, 0, 1), C(Jitter, 0, 1), C(InteriorShade, 0, 1)})
      .WithEffectParamsC({GlowColor.r, GlowColor.g, GlowColor.b, C(ExitGlow, 0, 1)})
      .WithEffectParamsE({C(FocusVignette, 0, 1), 0, C(StepPulse, 0, 0.9f), 0})
      .WithCannonStack(ImageCount, BoreOpacity, BackgroundBlur, BackgroundPush)
      .WithCannonFocus(Defocus, FocusDepth, MotionBlur)
      .WithCannonSchedule(ScheduleStarts(), ScheduleSpans());
}

void CannonZoomTransitionSettings::Validate() {
  // Brings the list to exactly four entries, keeping usable ones at their index. Given {0, 1} and
  // {0.5, 0.01}, the first stays, the second becomes {0.3, 1.9} and the last two are filled from
  // the defaults.
  if (LayerZooms.size() != 4) {
    std::vector<LayerZoom> fresh = DefaultSchedule();
    for (std::size_t i = 0; i < LayerZooms.size() && i < 4; ++i)
      if (LayerZooms[i].Span >= 0.05f) fresh[i] = LayerZooms[i];
    LayerZooms = std::move(fresh);
  }
  // In a list that already has four entries a short span is raised, not replaced: 0.01 becomes
  // 0.05, which is just enough for StartOf and SpanOf to accept the layer.
  for (LayerZoom& z : LayerZooms) {
    z.Start = std::max(z.Start, 0.0f);
    z.Span = std::max(z.Span, 0.05f);
  }
  // Mirrors Prepare's test for the same block: a count below 1 means the group was never filled,
  // so all four values are restored together.
  if (ImageCount < 1) {
    ImageCount = 4;
    BoreOpacity = 0.22f;
    BackgroundBlur = 0.9f;
    BackgroundPush = 0.14f;
  }
  // Too small a value returns to the default, not to the limit: 0.1 becomes 0.68, whereas Apply
  // alone would clamp it to 0.15.
  if (HoleRadius < 0.15f) HoleRadius = 0.68f;
  if (StartWidth < 0.05f) StartWidth = 0.2f;
  if (FocusDepth < 0.25f) {
    MotionBlur = 0.5f;
    Defocus = 0.9f;
    FocusDepth = 2.2f;
  }
}

}  // namespace CoreModules::TransitionSystem::Effects
