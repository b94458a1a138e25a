/*
 * Drives the logo by one number, the assembly, from 0 for scattered to 1 for whole. Begin must run
 * first, since it computes the timeline and configures the shards that the other steps use. The
 * intro tweens the assembly up to a low value, ApplyIdle moves it with the loading progress, and
 * the climax starts from wherever it stands and closes it to 1. Sequence callbacks hold plain
 * pointers to the story and the context, so both must outlive the sequence.
 */
#include "ui/screens/stories/ShatterRewindStory.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/UiRect.h"
#include "ui/framework/effects/UIShatterMeshEffect.h"

using engine::UiRect;
using engine::Vector2;
using engine::Vector3;

// The story copies the config, so later edits to this object do not reach a story already created.
std::unique_ptr<ILoadingStory> ShatterRewindStoryConfig::CreateStory() const {
  return std::make_unique<ShatterRewindStory>(*this);
}

// The max stops loading from scattering the shards below the intro's level. From 0.1 to 0.8, half
// progress gives 0.45.
float ShatterRewindStory::LoadingAssembly(float introAssembly, float loadAssembly, float progress01) {
  return introAssembly + (std::max(introAssembly, loadAssembly) - introAssembly) * std::clamp(progress01, 0.0f, 1.0f);
}

// World-space width ratio, used as the scale at which the ammunition lands to match the ball: 200
// wide onto 100 gives 0.5. A missing rect or a source of almost no width gives 1.
float ShatterRewindStory::MatchScale(const UiRect* source, const UiRect* target) {
  if (!source || !target) return 1.0f;
  const float s = source->rect().width * source->Transform().lossyScale().x;
  if (s <= 0.01f) return 1.0f;
  return std::clamp(target->rect().width * target->Transform().lossyScale().x / s, 0.3f, 3.0f);
}

// With keepSmoothed the value is drawn but not stored, so the idle wobble does not feed back into
// the next frame's smoothing.
void ShatterRewindStory::SetAssembly(LoadingStoryContext& ctx, float value, bool keepSmoothed) {
  if (!keepSmoothed) _assembly = value;
  for (const LoadingStoryLayer& l : ctx.Shatterable)
    if (UIShatterMeshEffect* s = l.Shatter.Get()) s->SetAssembly(value);
}

engine::Tween ShatterRewindStory::AssemblyTween(LoadingStoryContext& ctx, float from, float to, float duration,
                                                engine::Ease ease) {
  LoadingStoryContext* c = &ctx;
  return StoryTweens::Float(from, to, std::max(0.01f, duration), [this, c](float v) { SetAssembly(*c, v, false); })
      .WithEase(ease);
}

void ShatterRewindStory::Begin(LoadingStoryContext& ctx, float tempo) {
  _t = RewindStoryTimeline(_c, tempo);
  _assembly = 0.0f;
  Vector3 origin{};
  if (ctx.Ball && ctx.Ball->rect())
    origin = ctx.Ball->rect()->Transform().position();
  else if (UiRect* s = ctx.Stage.Get())
    origin = s->Transform().position();
  // Each layer has its own transform, so the shared world point is converted to local space per
  // layer; the shards then agree on one centre.
  for (const LoadingStoryLayer& l : ctx.Shatterable) {
    UIShatterMeshEffect* s = l.Shatter.Get();
    UiRect* r = l.rect();
    if (!s || !r) continue;
    s->Configure(_c.shatter);
    const Vector3 p = r->Transform().InverseTransformPoint(origin);
    s->SetOrigin({p.x, p.y});
  }
}

void ShatterRewindStory::BuildIntro(LoadingStoryContext& ctx, engine::Sequence& seq) {
  const float D = _t.IntroEnd, A = _c.introAssembly;
  LoadingStoryContext::Hide(ctx.Ball);
  LoadingStoryContext::Hide(ctx.Flame);
  // Set while building rather than on the sequence, so the logo is already in shards before the
  // first tween runs.
  SetAssembly(ctx, 0.0f, false);
  UiRect* backdrop = ctx.Backdrop.Get();
  const bool zoomed = backdrop && _c.backdropZoom > 1.0f;
  if (zoomed) backdrop->SetLocalScale(ctx.BackdropRest * _c.backdropZoom);
  // Two small false starts, then the real gathering. The shares 0.14, 0.12, 0.10 and 0.64 add up
  // to D, and the last tween ends at A, the idle target at zero progress, so the handover has no
  // jump.
  seq.At(0.0f, AssemblyTween(ctx, 0.0f, 0.45f * A, 0.14f * D, engine::Ease::OutQuad));
  seq.At(0.14f * D, AssemblyTween(ctx, 0.45f * A, 0.0f, 0.12f * D, engine::Ease::InQuad));
  seq.At(0.26f * D, AssemblyTween(ctx, 0.0f, 0.6f * A, 0.10f * D, engine::Ease::OutQuad));
  seq.At(0.36f * D, AssemblyTween(ctx, 0.6f * A, A, 0.64f * D, engine::Ease::InOutSine));
  if (zoomed) seq.At(0.0f, StoryTweens::ScaleTo(*backdrop, ctx.BackdropRest, D).WithEase(engine::Ease::OutCubic));
  if (UiRect* stage = ctx.Stage.Get())
    seq.At(0.12f * D, StoryTweens::PunchPos(*stage, {6.0f, 0.0f}, 0.25f / _t.Tempo, 8, 0.4f));
}

void ShatterRewindStory::ApplyIdle(LoadingStoryContext& ctx, float phase) {
  const float p = ctx.Progress;
  const float target = LoadingAssembly(_c.introAssembly, _c.loadAssembly, p);
  // Unscaled time keeps the shards moving when the game's time scale is zero. At the default rate
  // of 0.9 a 60 Hz frame moves the assembly by 0.015.
  const float step = _c.scrubRate * engine::Time::UnscaledDeltaTime();
  // Landing exactly on the target inside one step prevents swinging back and forth around it.
  if (std::fabs(target - _assembly) <= step)
    _assembly = target;
  else
    _assembly += target > _assembly ? step : -step;
  float f = 1.0f;
  // Wobble grows from one to three times its size towards full progress; with 0.8, progress 0.9
  // doubles it. A threshold of 1 skips this and the division by zero.
  if (_c.trembleFrom < 1.0f) {
    const float x = std::clamp((p - _c.trembleFrom) / (1.0f - _c.trembleFrom), 0.0f, 1.0f);
    f = 1.0f + 2.0f * x * x * (3.0f - 2.0f * x);
  }
  SetAssembly(ctx, std::clamp(_assembly + std::sin(3.0f * phase) * f * _c.wobble, 0.0f, 1.0f), true);
}

void ShatterRewindStory::BuildClimax(LoadingStoryContext& ctx, engine::Sequence& seq) {
  const float T = _t.Tempo, k = 1.0f / T;
  // The surge never pulls back shards that have already gathered further than surgeAssembly.
  const float S = std::max(_assembly, _c.surgeAssembly);
  _surgeFrom = _assembly;
  LoadingStoryContext* c = &ctx;
  seq.CallAt(0.0f, [c] { c->Raise(LoadingStoryBeat::RewindSurge); });
  seq.At(0.0f, AssemblyTween(ctx, _surgeFrom, S, _t.AmmoLand, engine::Ease::InCubic));
  if (ctx.Ball && ctx.Ball->rect()) {
    engine::Handle<UiRect> bh = ctx.Ball->Rt;
    const bool inserted = ctx.InsertAmmoFlight(
        seq, 0.0f, _t.AmmoLand, [bh] { return bh ? bh->Transform().position() : Vector3{}; }, _c.ammoArcHeight,
        _c.ammoSpinDegrees, _c.ammoApexScale, MatchScale(ctx.AmmoSource.Get(), ctx.Ball->rect()));
    if (inserted) seq.At(_t.AmmoLand, LoadingStoryContext::FadeTo(*ctx.Ammo, 0.0f, 0.06f / T));
    // Captured by value, so the callback keeps its own layer; the ball appears even if no flight
    // was inserted.
    const OptLayer ball = ctx.Ball;
    seq.CallAt(_t.AmmoLand, [ball] { LoadingStoryContext::Show(ball, 1.0f, 0.8f); });
    seq.At(_t.AmmoLand, StoryTweens::ScaleTo(*ball->rect(), ball->Scale, 0.22f / T).WithEase(engine::Ease::OutBack, 3.0f));
  }
  seq.CallAt(_t.AmmoLand, [c] { c->Raise(LoadingStoryBeat::AmmoLoaded); });
  seq.At(_t.AmmoLand, AssemblyTween(ctx, S, 1.0f, _t.SnapLand - _t.AmmoLand, engine::Ease::InQuad));
  seq.CallAt(_t.SnapLand, [this, c] {
    // Stores exactly 1 before the beat is raised, so listeners find the logo whole.
    SetAssembly(*c, 1.0f, false);
    c->Raise(LoadingStoryBeat::LogoReassembled);
  });
  ctx.InsertImpact(seq, _t.SnapLand, k);
  if (ctx.Board && ctx.Board->rect())
    seq.At(_t.SnapLand, StoryTweens::PunchScale(*ctx.Board->rect(), {0.05f, -0.05f, 0.0f}, 0.3f / T, 4, 0.6f));
  if (ctx.Tovar && ctx.Tovar->rect())
    seq.At(_t.SnapLand, StoryTweens::PunchScale(*ctx.Tovar->rect(), {0.08f, 0.08f, 0.0f}, 0.3f / T, 5, 0.6f));
  ctx.InsertCannonFire(seq, _t.FireAt, k);
  if (ctx.Confetti && ctx.Confetti->rect())
    seq.At(_t.FireAt, StoryTweens::PunchScale(*ctx.Confetti->rect(), {0.12f, 0.12f, 0.12f}, 0.35f / T, 4, 0.5f));
  if (ctx.RocketL && ctx.RocketL->rect())
    seq.At(_t.FireAt, StoryTweens::PunchPos(*ctx.RocketL->rect(), {-10.0f, 14.0f}, 0.3f / T, 5, 0.5f));
  if (ctx.RocketR && ctx.RocketR->rect())
    seq.At(_t.FireAt, StoryTweens::PunchPos(*ctx.RocketR->rect(), {10.0f, 14.0f}, 0.3f / T, 5, 0.5f));
}
