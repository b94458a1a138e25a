/*
 * Plays a loading screen as a single cannon shot, in a timed intro, an idle that follows loading
 * progress and a timed climax. Begin must run first, since it builds the timeline from which the
 * intro and climax take their times. Those two only add steps to the sequence they are given,
 * while the idle writes the pose directly on each call. Layers are optional, so a missing board,
 * cannon or word drops its own steps and the rest still plays.
 */
#include "ui/screens/stories/CannonShotStory.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/UiRect.h"

using engine::UiRect;
using engine::Vector2;
using engine::Vector3;

std::unique_ptr<ILoadingStory> CannonShotStoryConfig::CreateStory() const {
  return std::make_unique<CannonShotStory>(*this);
}

void CannonShotStory::Begin(LoadingStoryContext&, float tempo) {
  _t = LoadingStoryTimeline(_c, tempo);
  // Clearing the aim keeps a second run from starting with the tilt left by the first.
  _aim = 0.0f;
}

void CannonShotStory::BuildIntro(LoadingStoryContext& ctx, engine::Sequence& seq) {
  UiRect* board = ctx.Board ? ctx.Board->rect() : nullptr;
  UiRect* cannon = ctx.Cannon ? ctx.Cannon->rect() : nullptr;
  // The board is placed above its rest position at once, so that the later move has a distance to
  // drop.
  if (board) board->SetAnchoredPosition(ctx.Board->Pos + Vector2(0.0f, _c.boardDropHeight));
  for (const OptLayer* l : {&ctx.Vardle, &ctx.Tovar, &ctx.Flame, &ctx.Ball, &ctx.RocketL, &ctx.RocketR, &ctx.Confetti})
    LoadingStoryContext::Hide(*l);
  LoadingStoryContext::Hide(ctx.Cannon);
  if (cannon) cannon->SetAnchoredPosition(ctx.Cannon->Pos - Vector2(0.0f, _c.cannonRiseDistance));

  if (board) {
    seq.At(_t.BoardStart, StoryTweens::Move(*board, ctx.Board->Pos, _t.Scale(_c.boardDropDuration))
                              .WithEase(engine::Ease::OutBack, 1.1f));
    if (_c.boardSwingDegrees > 0.0f)
      seq.At(_t.BoardLand, StoryTweens::PunchRot(*board, _c.boardSwingDegrees, _t.Scale(_c.boardSwingDuration), 5, 0.6f));
  }
  if (ctx.Vardle && ctx.Vardle->rect()) {
    // The callback runs after this function has returned, so it captures a copy of the optional
    // layer, not a reference to the local.
    const OptLayer v = ctx.Vardle;
    const float d = _t.Scale(_c.vardlePopDuration);
    seq.CallAt(_t.VardleStart, [v] { LoadingStoryContext::Show(v, 0.0f, 0.4f); });
    seq.At(_t.VardleStart, StoryTweens::ScaleTo(*v->rect(), v->Scale, d).WithEase(engine::Ease::OutBack, 2.0f));
    seq.At(_t.VardleStart, LoadingStoryContext::FadeTo(*v, 1.0f, 0.5f * d));
  }
  if (cannon) {
    const OptLayer c = ctx.Cannon;
    const float d = _t.Scale(_c.cannonRiseDuration);
    seq.CallAt(_t.CannonStart, [c] { LoadingStoryContext::Show(c, 1.0f, 1.0f); });
    seq.At(_t.CannonStart, StoryTweens::Move(*cannon, c->Pos, d).WithEase(engine::Ease::OutBack, 1.2f));
    seq.At(_t.CannonStart + 0.55f * d, StoryTweens::PunchRot(*cannon, 6.0f, 0.35f, 5, 0.5f));
  }
}

void CannonShotStory::ApplyIdle(LoadingStoryContext& ctx, float phase) {
  const float p = ctx.Progress;
  // The angle is worked out from the rest rotation each time, so repeated calls don't add up to a
  // drift.
  if (_c.boardSwayDegrees > 0.0f && ctx.Board)
    if (UiRect* b = ctx.Board->rect()) b->SetZRotation(ctx.Board->RotZ + std::sin(phase) * _c.boardSwayDegrees);
  UiRect* cannon = ctx.Cannon ? ctx.Cannon->rect() : nullptr;
  if (!cannon) return;
  const float pc = std::clamp(p, 0.0f, 1.0f);
  // Breathing runs at twice the sway phase, and its depth grows from the minimum to the maximum as
  // progress goes from 0 to 1.
  const float b = std::sin(2.0f * phase) * (_c.cannonBreathMin + pc * (_c.cannonBreathMax - _c.cannonBreathMin));
  const Vector3 rs = ctx.Cannon->Scale;
  // The width shrinks by half of what the height gains: b of 0.1 gives 0.95 wide and 1.10 high.
  cannon->SetLocalScale({rs.x * (1.0f - 0.5f * b), rs.y * (1.0f + b), rs.z});
  // The aim eases in and out over progress: 0.25 gives about 0.16 of the full angle, 0.5 gives
  // half and 1 gives all of it.
  const float target = _c.cannonAimDegrees * pc * pc * (3.0f - 2.0f * pc);
  // The aim turns at most 12 degrees a second, so a jump in progress doesn't snap the barrel. At
  // 60 frames a second that is 0.2 degrees a frame.
  const float step = 12.0f * engine::Time::UnscaledDeltaTime();
  if (std::fabs(target - _aim) <= step)
    _aim = target;
  else
    _aim += target > _aim ? step : -step;
  cannon->SetZRotation(ctx.Cannon->RotZ + _aim +
                       _c.trembleDegrees * LoadingStoryTimeline::Tremble(p, _c.trembleFrom) *
                           std::sin(_c.trembleFrequency * phase));
}

void CannonShotStory::BuildClimax(LoadingStoryContext& ctx, engine::Sequence& seq) {
  const float k = 1.0f / _t.Tempo;
  const float d = _t.Scale(_c.ammoFlightDuration);
  const float s = _t.Scale(_c.slamDuration);
  ctx.InsertMuzzleLoad(seq, {d, _c.ammoArcHeight, _c.ammoSpinDegrees, _c.ammoApexScale, _c.ammoEndScale,
                            _t.Scale(_c.gulpDuration), _c.gulpSquash, k});
  if (UiRect* cannon = ctx.Cannon ? ctx.Cannon->rect() : nullptr) {
    // The idle may leave the cannon tilted and stretched. Both are brought back to rest before the
    // ammunition's flight time d is over.
    seq.At(0.0f, StoryTweens::RotateTo(*cannon, ctx.Cannon->RotZ, 0.8f * d).WithEase(engine::Ease::OutQuad));
    seq.At(0.0f, StoryTweens::ScaleTo(*cannon, ctx.Cannon->Scale, 0.5f * d));
  }
  if (_c.boardSwayDegrees > 0.0f && ctx.Board && ctx.Board->rect())
    seq.At(0.0f, StoryTweens::RotateTo(*ctx.Board->rect(), ctx.Board->RotZ, 0.8f * d));
  // The callback keeps this pointer, so the context must outlive the sequence.
  LoadingStoryContext* c = &ctx;
  ctx.InsertCannonFire(seq, _t.FireAt, k);
  ctx.InsertBallShot(seq, _t.FireAt, k);
  if (ctx.Tovar && ctx.Tovar->rect()) {
    const OptLayer tv = ctx.Tovar;
    const float from = _c.slamFromScale;
    seq.CallAt(_t.SlamStart, [tv, from] { LoadingStoryContext::Show(tv, 0.0f, from); });
    // The ease speeds up towards the end, so the word is moving fastest when it lands.
    seq.At(_t.SlamStart, StoryTweens::ScaleTo(*tv->rect(), tv->Scale, s).WithEase(engine::Ease::InQuad));
    seq.At(_t.SlamStart, LoadingStoryContext::FadeTo(*tv, 1.0f, 0.4f * s));
  }
  // The beat is raised even when there is no second word, so listeners still hear of the landing.
  seq.CallAt(_t.SlamLand, [c] { c->Raise(LoadingStoryBeat::TitleSlammed); });
  if (ctx.Tovar && ctx.Tovar->rect())
    seq.At(_t.SlamLand, StoryTweens::PunchScale(*ctx.Tovar->rect(), {0.12f, -0.12f, 0.0f}, _t.Scale(0.3f), 5, 0.6f));
  if (ctx.Board && ctx.Board->rect())
    seq.At(_t.SlamLand, StoryTweens::PunchScale(*ctx.Board->rect(), {0.04f, -0.05f, 0.0f}, _t.Scale(0.28f), 4, 0.6f));
  // Impact, rockets and confetti share the landing time, so moving SlamLand moves them all
  // together.
  ctx.InsertImpact(seq, _t.SlamLand, k);
  ctx.InsertRocket(seq, ctx.RocketL, -1, _t.SlamLand, k);
  ctx.InsertRocket(seq, ctx.RocketR, +1, _t.SlamLand, k);
  ctx.InsertConfettiBurst(seq, _t.SlamLand, k);
}
