/*
 * Plays the entrance, idle loops and exit of a hero picture with optional rays and sparkle.
 * Prepare records the rest pose once and stops all tweens, and both plays start with it. The
 * entrance sequence raises heroLanded_ on its way and starts the idle loops when it completes,
 * while the rays' spin runs beside it from the start. The exit sequence ends in RestoreRest.
 * Without a hero nothing plays, whatever the other two pictures are.
 */
#include "ui/framework/views/HeroRevealViewMotion.h"

#include <cmath>

#include "engine/math/Maths.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTweens.h"

namespace {
bool Near(float a, float b) { return std::fabs(a - b) < 1e-5f; }
}  // namespace

void HeroRevealViewMotion::SetAlpha(engine::UiImage& image, float a) {
  // Skips the write when the alpha is already within 0.00001 of the wanted value.
  if (Near(image.color.a, a)) return;
  engine::Color c = image.color;
  c.a = a;
  image.color = c;
}

void HeroRevealViewMotion::KillAll() {
  KillTween(sequence_);
  KillTween(float_);
  KillTween(spin_);
  KillTween(breath_);
}

bool HeroRevealViewMotion::Prepare() {
  engine::UiRect* h = hero.Get();
  if (!h) return false;
  // Captured on the first play only, before any pose is changed. Capturing again later could take
  // a half-faded or shrunken pose for the rest pose.
  if (!captured_) {
    captured_ = true;
    heroScale_ = h->localScale();
    heroPos_ = h->anchoredPosition();
    if (engine::UiImage* r = rays.Get()) {
      const engine::UiRect* rr = r->Owner().GetComponent<engine::UiRect>();
      raysScale_ = r->Transform().localScale();
      raysAngle_ = rr ? rr->zRotation() : 0.0f;
      raysAlpha_ = r->color.a;
    }
    if (engine::UiImage* s = sparkle.Get()) {
      sparkleScale_ = s->Transform().localScale();
      sparkleAlpha_ = s->color.a;
    }
  }
  KillAll();
  return true;
}

void HeroRevealViewMotion::RestoreRest() {
  // Before the first capture the stored poses are mere defaults, and writing them would spoil the
  // authored layout.
  if (!captured_) return;
  if (engine::UiRect* h = hero.Get()) {
    h->SetLocalScale(heroScale_);
    h->SetAnchoredPosition(heroPos_);
  }
  if (engine::UiImage* r = rays.Get()) {
    r->Transform().SetLocalScale(raysScale_);
    if (engine::UiRect* rr = r->Owner().GetComponent<engine::UiRect>()) rr->SetZRotation(raysAngle_);
    SetAlpha(*r, raysAlpha_);
  }
  if (engine::UiImage* s = sparkle.Get()) {
    s->Transform().SetLocalScale(sparkleScale_);
    SetAlpha(*s, sparkleAlpha_);
  }
}

void HeroRevealViewMotion::PlayShow() {
  if (!Prepare()) return;
  // Prepare returns true only while the hero exists, so the dereference holds.
  engine::UiRect& h = *hero.Get();
  engine::Handle<HeroRevealViewMotion> self = HandleAs<HeroRevealViewMotion>();
  sequence_ = NewSequence();
  h.SetAnchoredPosition(heroPos_);
  h.SetLocalScale(heroScale_ * heroFromScale);
  sequence_.At(heroDelay, engine::UiTweens::Scale(h, heroScale_, heroPopDuration).WithEase(engine::Ease::OutBack, heroOvershoot));
  // With the default values this fires at 0.08 + 0.5 * 0.5 = 0.33 seconds, while the pop is still
  // running.
  sequence_.CallAt(LandTime(), [self] {
    if (HeroRevealViewMotion* m = self.Get()) m->heroLanded_.Invoke();
  });
  if (engine::UiImage* r = rays.Get()) {
    SetAlpha(*r, 0.0f);
    r->Transform().SetLocalScale(raysScale_ * raysFromScale);
    sequence_.At(0.0f, engine::Tweens::ScaleTo(r->Transform(), raysScale_, raysBloomDuration).WithEase(engine::Ease::OutCubic));
    // The fade takes 80% of the bloom time, so the rays reach full alpha (0.36 s by default)
    // before they reach full size (0.45 s).
    sequence_.At(0.0f, engine::UiTweens::Fade(*r, raysAlpha_, raysBloomDuration * 0.8f).WithEase(engine::Ease::OutQuad));
    StartSpin();
  }
  if (engine::UiImage* s = sparkle.Get()) {
    SetAlpha(*s, 0.0f);
    s->Transform().SetLocalScale(sparkleScale_ * 0.6f);
    const float at = LandTime() + sparkleExtraDelay;
    sequence_.At(at, engine::Tweens::ScaleTo(s->Transform(), sparkleScale_, sparkleInDuration).WithEase(engine::Ease::OutBack));
    sequence_.At(at, engine::UiTweens::Fade(*s, sparkleAlpha_, sparkleInDuration * 0.7f));
  }
  // The idle loops move the hero's position and the sparkle's scale, so they wait until the
  // entrance no longer drives the sparkle. By default its last tween ends at 0.35 + 0.35 = 0.70
  // seconds.
  sequence_.WhenCompleted([self] {
    if (HeroRevealViewMotion* m = self.Get()) m->StartIdle();
  });
}

void HeroRevealViewMotion::StartSpin() {
  // A speed of almost zero means no spin, and it would also make the turn time below huge or
  // infinite.
  if (std::fabs(raysSpinDegreesPerSecond) < 1e-5f) return;
  engine::UiImage* r = rays.Get();
  engine::UiRect* rr = r ? r->Owner().GetComponent<engine::UiRect>() : nullptr;
  if (!rr) return;
  KillTween(spin_);
  // The sign of the speed sets only the direction; the duration uses its absolute value. At the
  // default 14 degrees per second, 360 degrees take about 25.7 seconds.
  const float to = raysAngle_ + (raysSpinDegreesPerSecond < 0.0f ? -360.0f : 360.0f);
  engine::Handle<engine::UiRect> target = engine::HandleOf(*rr);
  const float from = rr->zRotation();
  spin_ = engine::Tweens::To(
              [from] { return from; },
              [target](float a) {
                if (engine::UiRect* t = target.Get()) t->SetZRotation(a);
              },
              to, 360.0f / std::fabs(raysSpinDegreesPerSecond))
              .WithEase(engine::Ease::Linear)
              .Repeat(engine::Tween::Forever, engine::LoopMode::Restart)
              .Unscaled()
              .BindTo(Owner());
}

void HeroRevealViewMotion::StartIdle() {
  if (std::fabs(heroFloatAmount) >= 1e-5f) {
    if (engine::UiRect* h = hero.Get()) {
      // Half the duration for each way of the yoyo, so heroFloatDuration is a full cycle up and
      // back.
      float_ = engine::UiTweens::AnchorPos(*h, heroPos_ + engine::Vector2(0.0f, heroFloatAmount), heroFloatDuration * 0.5f)
                   .WithEase(engine::Ease::InOutSine)
                   .Repeat(engine::Tween::Forever, engine::LoopMode::Yoyo)
                   .Unscaled()
                   .BindTo(Owner());
    }
  }
  engine::UiImage* s = sparkle.Get();
  if (s && sparkleBreathAmount > 0.0f) {
    breath_ = engine::Tweens::ScaleTo(s->Transform(), sparkleScale_ * (1.0f + sparkleBreathAmount), sparkleBreathDuration * 0.5f)
                  .WithEase(engine::Ease::InOutSine)
                  .Repeat(engine::Tween::Forever, engine::LoopMode::Yoyo)
                  .Unscaled()
                  .BindTo(Owner());
  }
}

void HeroRevealViewMotion::PlayHide() {
  if (!Prepare()) return;
  engine::UiRect& h = *hero.Get();
  sequence_ = NewSequence();
  sequence_.At(0.0f, engine::UiTweens::Scale(h, heroScale_ * heroHideScale, hideDuration).WithEase(engine::Ease::InBack));
  if (engine::UiImage* r = rays.Get()) {
    sequence_.At(0.0f, engine::UiTweens::Fade(*r, 0.0f, hideDuration).WithEase(engine::Ease::InQuad));
  }
  if (engine::UiImage* s = sparkle.Get()) {
    // The sparkle fades in 80% of the exit time and so is gone before the hero and rays finish.
    sequence_.At(0.0f, engine::UiTweens::Fade(*s, 0.0f, hideDuration * 0.8f).WithEase(engine::Ease::InQuad));
  }
  engine::Handle<HeroRevealViewMotion> self = HandleAs<HeroRevealViewMotion>();
  sequence_.WhenCompleted([self] {
    if (HeroRevealViewMotion* m = self.Get()) m->RestoreRest();
  });
}

void HeroRevealViewMotion::CancelAndRest() {
  // The tweens are stopped first; one still running would overwrite the restored pose.
  KillAll();
  RestoreRest();
}
