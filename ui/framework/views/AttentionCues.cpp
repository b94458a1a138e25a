/*
 * Drives idle attention effects on UI elements through delayed calls and tweens. AttentionPulse is
 * the clock: its timer fires the resolved cues through IAttentionCue and then books the next wait.
 * FlashGraphicCue and SquashBounceMotion are cues it can play; SquashBounceMotion also has an idle
 * timer of its own, and IdleLoopMotion loops from enable to disable. The three that move an
 * element share one order: kill the running tween, put the rest pose back, then build the new
 * motion from that pose, so offsets do not add up over restarts.
 */
#include "ui/framework/views/AttentionCues.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTweens.h"

namespace {
constexpr float MinWait = 0.01f;
bool NearZero(float v) { return std::fabs(v) < 1e-5f; }
void KillTween(engine::Tween& t) {
  if (t) t.Kill();
  t.Reset();
}
}  // namespace

// ---- pulse ----------------------------------------------------------------------------

void AttentionPulse::Resolve() {
  // Rebuilds the play list in the order of cues, dropping dead handles and components that are not
  // an IAttentionCue. It runs at creation and from SetCues, so editing cues directly after that
  // does not change what Fire plays.
  _resolved.clear();
  for (const engine::Handle<engine::Component>& c : cues) {
    if (engine::Component* comp = c.Get(); comp && dynamic_cast<IAttentionCue*>(comp)) _resolved.push_back(c);
  }
}

void AttentionPulse::SetCues(std::vector<engine::Handle<engine::Component>> list) {
  cues = std::move(list);
  Resolve();
}

void AttentionPulse::OnEnable() {
  // With 0.8 and 0.6, a random draw of 0.5 gives a first wait of 1.1 s, so pulses enabled together
  // do not fire in step.
  Schedule(firstDelay + engine::Random::Default().Value() * firstJitter);
}

void AttentionPulse::StopAll() {
  KillTween(_timer);
  KillTween(_firing);
}

void AttentionPulse::Schedule(float seconds) {
  KillTween(_timer);
  _lastWait = std::max(MinWait, seconds);
  engine::Handle<AttentionPulse> self = HandleAs<AttentionPulse>();
  _timer = engine::Tweens::After(_lastWait, [self] {
             if (AttentionPulse* p = self.Get()) {
               // Emptied before ScheduleNext, whose KillTween would otherwise hit the timer whose
               // callback is still running.
               p->_timer.Reset();
               p->Fire();
               p->ScheduleNext();
             }
           })
               .Unscaled()
               .BindTo(Owner());
}

void AttentionPulse::ScheduleNext() {
  // Accepts interval in either order and keeps the wait at 0.2 s or more: (5.5, 3.5) draws between
  // 3.5 and 5.5, and (0, 0) gives 0.2.
  const float lo = std::max(0.2f, std::min(interval.x, interval.y));
  const float hi = std::max(lo, std::max(interval.x, interval.y));
  Schedule(engine::Random::Default().Range(lo, hi));
}

void AttentionPulse::Fire() {
  // Both callers schedule the next wait even when nothing is resolved, so cues set later are still
  // picked up.
  if (_resolved.empty()) return;
  KillTween(_firing);
  auto play = [](const engine::Handle<engine::Component>& h) {
    if (auto* cue = dynamic_cast<IAttentionCue*>(h.Get())) cue->PlayCue();
  };
  if (stagger <= 0) {
    for (const auto& h : _resolved) play(h);
    return;
  }
  engine::Sequence seq = engine::Tweens::MakeSequence();
  seq.Unscaled().BindTo(Owner());
  for (std::size_t i = 0; i < _resolved.size(); ++i) {
    const engine::Handle<engine::Component> h = _resolved[i];
    // With stagger 0.06, three cues start at 0, 0.06 and 0.12 s. The handle is checked when the
    // call runs, so a cue destroyed in between is skipped.
    seq.CallAt(stagger * static_cast<float>(i), [h, play] { play(h); });
  }
  _firing = seq;
}

void AttentionPulse::PlayNow() {
  if (!IsActiveAndEnabled()) return;
  Fire();
  // Replaces the pending timer, so the next automatic firing is a full interval away.
  ScheduleNext();
}

// ---- flash cue ------------------------------------------------------------------------

bool FlashGraphicCue::Capture() {
  // Rest values are read on the first play, not at creation. While the Graphic or UiRect is
  // missing nothing is marked as captured, so a later play tries again.
  if (_captured) return true;
  _graphic = Owner().GetComponent<engine::Graphic>();
  engine::UiRect* rect = Owner().GetComponent<engine::UiRect>();
  if (!_graphic || !rect) return false;
  _restAlpha = _graphic->color.a;
  _restScale = rect->localScale();
  _captured = true;
  return true;
}

void FlashGraphicCue::SetAlpha(float a) {
  if (!_graphic || std::fabs(_graphic->color.a - a) < 1e-5f) return;
  engine::Color c = _graphic->color;
  c.a = a;
  _graphic->color = c;
}

void FlashGraphicCue::KillAndRest() {
  KillTween(_flash);
  // Before the first capture the rest fields hold only defaults, which must not be written to the
  // element.
  if (!_captured) return;
  SetAlpha(_restAlpha);
  if (engine::UiRect* r = Owner().GetComponent<engine::UiRect>()) r->SetLocalScale(_restScale);
}

void FlashGraphicCue::PlayCue() {
  if (!IsActiveAndEnabled() || !Capture()) return;
  KillAndRest();
  engine::UiRect& rect = *Owner().GetComponent<engine::UiRect>();
  SetAlpha(std::min(_restAlpha, peakAlpha));
  rect.SetLocalScale(_restScale * scaleFrom);
  // With duration 0.7 and riseFraction 0.25 the rise takes 0.175 s and the fall 0.525 s. The fall
  // ends on the rest values, so a finished flash needs no cleanup.
  const float rise = duration * riseFraction, fall = duration - rise;
  engine::Handle<FlashGraphicCue> self = HandleAs<FlashGraphicCue>();
  auto alpha = [self] { return self && self->_graphic ? self->_graphic->color.a : 0.0f; };
  auto setAlpha = [self](float a) {
    if (FlashGraphicCue* f = self.Get()) f->SetAlpha(a);
  };
  _flash = engine::Tweens::MakeSequence();
  _flash.Unscaled().BindTo(Owner());
  _flash.At(0, engine::Tweens::To(alpha, setAlpha, peakAlpha, rise).WithEase(engine::Ease::OutQuad));
  _flash.At(0, engine::UiTweens::Scale(rect, _restScale * scalePeak, rise).WithEase(engine::Ease::OutCubic));
  _flash.At(rise, engine::Tweens::To(alpha, setAlpha, _restAlpha, fall).WithEase(engine::Ease::InQuad));
  _flash.At(rise, engine::UiTweens::Scale(rect, _restScale, fall).WithEase(engine::Ease::InOutSine));
}

// ---- idle loop ------------------------------------------------------------------------

void IdleLoopMotion::OnCreate() {
  _rect = Owner().GetComponent<engine::UiRect>();
  if (!_rect) {
    engine::Log::Warning("[IdleLoopMotion] '" + Owner().Name() + "' không phải RectTransform — vòng lặp tắt.", this);
    return;
  }
  _restScale = _rect->localScale();
  _restPosition = _rect->anchoredPosition();
  _restAngle = _rect->zRotation();
  _captured = true;
}

void IdleLoopMotion::StopAndRest() {
  KillTween(_tween);
  if (!_captured || !_rect) return;
  _rect->SetLocalScale(_restScale);
  _rect->SetAnchoredPosition(_restPosition);
  _rect->SetZRotation(_restAngle);
}

void IdleLoopMotion::RecaptureRest() {
  // Read before the kill, which clears it. The old rest is not put back here, because that would
  // overwrite the pose that is about to become the new rest.
  const bool wasRunning = Running();
  KillTween(_tween);
  if (!_rect) return;
  _restScale = _rect->localScale();
  _restPosition = _rect->anchoredPosition();
  _restAngle = _rect->zRotation();
  _captured = true;
  if (wasRunning) Play();
}

void IdleLoopMotion::Play() {
  StopAndRest();
  if (!_rect || !_captured || NearZero(amount)) return;
  engine::UiRect& r = *_rect;
  engine::Handle<engine::UiRect> target = engine::HandleOf(r);
  switch (kind) {
    case Kind::Pulse:
      // Yoyo plays the way back too: amount 0.04 swings between 1 and 1.04 times rest, and
      // duration 0.9 makes a full cycle of 1.8 s.
      _tween = engine::UiTweens::Scale(r, _restScale * (1 + amount), duration).Repeat(engine::Tween::Forever, engine::LoopMode::Yoyo);
      break;
    case Kind::Bob:
      _tween = engine::UiTweens::AnchorPos(r, _restPosition + engine::Vector2(0, amount), duration)
                   .Repeat(engine::Tween::Forever, engine::LoopMode::Yoyo);
      break;
    case Kind::Sway:
      _tween = engine::UiTweens::AnchorPos(r, _restPosition + engine::Vector2(amount, 0), duration)
                   .Repeat(engine::Tween::Forever, engine::LoopMode::Yoyo);
      break;
    case Kind::Spin: {
      // Each loop restarts from this fixed angle, so the motion joins up without a jump when
      // amount is a whole turn.
      const float from = _restAngle;
      _tween = engine::Tweens::To([from] { return from; },
                                  [target](float a) {
                                    if (engine::UiRect* t = target.Get()) t->SetZRotation(a);
                                  },
                                  from + amount, duration)
                   .Repeat(engine::Tween::Forever, engine::LoopMode::Restart);
      break;
    }
    case Kind::Rock: {
      const float from = _restAngle - amount;
      // Set at once so the swing starts from one end, also during startDelay. Rest 0 with amount 5
      // rocks between -5 and 5.
      r.SetZRotation(from);
      _tween = engine::Tweens::To([from] { return from; },
                                  [target](float a) {
                                    if (engine::UiRect* t = target.Get()) t->SetZRotation(a);
                                  },
                                  _restAngle + amount, duration)
                   .Repeat(engine::Tween::Forever, engine::LoopMode::Yoyo);
      break;
    }
  }
  // Spin ignores ease, because an eased turn would change speed at every restart.
  _tween.WithEase(kind == Kind::Spin ? engine::Ease::Linear : ease).WithDelay(startDelay).Unscaled().BindTo(Owner());
}

// ---- squash bounce --------------------------------------------------------------------

void SquashBounceMotion::OnCreate() {
  _rect = Owner().GetComponent<engine::UiRect>();
  if (!_rect) {
    engine::Log::Warning("[SquashBounceMotion] '" + Owner().Name() + "' không phải RectTransform — tắt.", this);
    return;
  }
  _restScale = _rect->localScale();
  _restPosition = _rect->anchoredPosition();
  _captured = true;
}

void SquashBounceMotion::KillAll() {
  KillTween(_bounce);
  KillTween(_timer);
}

void SquashBounceMotion::Rest() {
  if (!_captured || !_rect) return;
  _rect->SetLocalScale(_restScale);
  // Position is written only when hop moves it; without hop, whatever else places the element
  // keeps control.
  if (!NearZero(hop)) _rect->SetAnchoredPosition(_restPosition);
}

void SquashBounceMotion::OnEnable() {
  // An idleInterval.x of 0 or less turns idle bounces off and leaves only those asked for through
  // Bounce or PlayCue.
  if (idleInterval.x > 0) ScheduleIdle(startDelay + engine::Random::Default().Value() * 0.4f);
}

void SquashBounceMotion::OnDisable() {
  KillAll();
  Rest();
}

void SquashBounceMotion::RecaptureRest() {
  KillAll();
  if (!_rect) return;
  _restScale = _rect->localScale();
  _restPosition = _rect->anchoredPosition();
  _captured = true;
  if (IsActiveAndEnabled()) ScheduleNext();
}

void SquashBounceMotion::ScheduleIdle(float seconds) {
  KillTween(_timer);
  engine::Handle<SquashBounceMotion> self = HandleAs<SquashBounceMotion>();
  _timer = engine::Tweens::After(std::max(MinWait, seconds), [self] {
             if (SquashBounceMotion* m = self.Get()) m->Bounce(m->amount);
           })
               .Unscaled()
               .BindTo(Owner());
}

void SquashBounceMotion::ScheduleNext() {
  if (idleInterval.x <= 0 || !IsActiveAndEnabled()) return;
  const float lo = std::min(idleInterval.x, idleInterval.y), hi = std::max(idleInterval.x, idleInterval.y);
  ScheduleIdle(engine::Random::Default().Range(lo, hi));
}

engine::Vector2 SquashBounceMotion::Pose(float x, float y) const {
  if (neverShrink) {
    // Raises both factors equally until the smaller reaches 1, which keeps their difference: (1.1,
    // 0.9) becomes (1.2, 1.0).
    const float lift = std::max(0.0f, 1 - std::min(x, y));
    x += lift;
    y += lift;
  }
  return {x, y};
}

void SquashBounceMotion::Bounce(float strength) {
  if (!IsActiveAndEnabled() || !_captured || !_rect) return;
  KillAll();
  Rest();
  // The cap keeps the poses above zero: at 0.6 the flattest still has a y factor of 0.4.
  const float s = std::clamp(strength, 0.0f, 0.6f);
  if (s == 0) {
    // KillAll has dropped the idle timer, so a call with zero strength must still book the next
    // bounce.
    ScheduleNext();
    return;
  }
  engine::UiRect& r = *_rect;
  const float d = bounceDuration;
  auto scaleOf = [this](engine::Vector2 p) { return engine::Vector3(p.x * _restScale.x, p.y * _restScale.y, _restScale.z); };
  _bounce = engine::Tweens::MakeSequence();
  _bounce.Unscaled().BindTo(Owner());
  // With s 0.1 the poses are (1.1, 0.9), (0.94, 1.11) and (1.045, 0.96), then rest. The legs take
  // 0.15, 0.2, 0.2 and 0.45 of bounceDuration, which add up to the whole.
  _bounce.Then(engine::UiTweens::Scale(r, scaleOf(Pose(1 + s, 1 - s)), 0.15f * d).WithEase(engine::Ease::OutQuad));
  _bounce.Then(engine::UiTweens::Scale(r, scaleOf(Pose(1 - 0.6f * s, 1 + 1.1f * s)), 0.2f * d).WithEase(engine::Ease::OutQuad));
  _bounce.Then(engine::UiTweens::Scale(r, scaleOf(Pose(1 + 0.45f * s, 1 - 0.4f * s)), 0.2f * d).WithEase(engine::Ease::InQuad));
  engine::Tween settle = engine::UiTweens::Scale(r, _restScale, 0.45f * d);
  if (neverShrink) {
    // OutBack overshoots its target and would dip below the rest scale, so neverShrink settles
    // without it.
    settle.WithEase(engine::Ease::OutQuad);
  } else {
    settle.WithEase(engine::Ease::OutBack, 2.4f);
  }
  _bounce.Then(settle);
  if (!NearZero(hop)) {
    // Hop height follows strength relative to amount: 0.16 against 0.1 hops 1.6 times hop. The
    // floor avoids a division by zero.
    const float rise = hop * s / std::max(amount, 0.0001f);
    // Rises during the stretch leg and lands during the second squash, so these start times must
    // follow the leg lengths above.
    _bounce.At(0.15f * d, engine::UiTweens::AnchorPos(r, _restPosition + engine::Vector2(0, rise), 0.2f * d)
                              .WithEase(engine::Ease::OutQuad));
    _bounce.At(0.35f * d, engine::UiTweens::AnchorPos(r, _restPosition, 0.2f * d).WithEase(engine::Ease::InQuad));
  }
  engine::Handle<SquashBounceMotion> self = HandleAs<SquashBounceMotion>();
  _bounce.WhenCompleted([self] {
    if (SquashBounceMotion* m = self.Get()) m->ScheduleNext();
  });
}
