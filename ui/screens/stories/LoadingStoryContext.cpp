#include "ui/screens/stories/LoadingStoryContext.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Object.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "ui/framework/effects/Ballistics.h"
#include "ui/framework/effects/UILetterRevealMeshEffect.h"
#include "ui/framework/effects/UIShatterMeshEffect.h"
#include "ui/framework/effects/UITrailGraphic.h"
#include "ui/screens/stories/LoadingStoryTimelines.h"

using engine::Handle;
using engine::UiRect;
using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float Pi = 3.14159265358979f;

bool ApproxEqual(float a, float b) {
  const float scale = std::max(std::fabs(a), std::fabs(b));
  return std::fabs(a - b) < std::max(0.000001f * scale, 8.0f * std::numeric_limits<float>::min());
}

Vector2 AnchorRef(const UiRect& r) {
  const engine::Transform* parent = r.Transform().parent();
  const UiRect* pr = parent ? parent->Owner().GetComponent<UiRect>() : nullptr;
  if (!pr) return {};
  const engine::Rect pre = pr->rect();
  const Vector2 a = r.anchorMin();
  return {pre.x + a.x * pre.width, pre.y + a.y * pre.height};
}
}  // namespace

Vector2 StoryUi::LocalXY(const UiRect& rect) { return AnchorRef(rect) + rect.anchoredPosition(); }
void StoryUi::SetLocalXY(UiRect& rect, Vector2 local) { rect.SetAnchoredPosition(local - AnchorRef(rect)); }
Vector2 StoryUi::ToLocal(const UiRect& space, Vector3 world) {
  const Vector3 p = space.Transform().InverseTransformPoint(world);
  return {p.x, p.y};
}

// ---- layer ----

LoadingStoryLayer::LoadingStoryLayer(engine::Graphic& graphic) : G(engine::HandleOf(graphic)) {
  if (UiRect* r = graphic.Owner().GetComponent<UiRect>()) {
    Rt = engine::HandleOf(*r);
    Pos = r->anchoredPosition();
    Scale = r->localScale();
    RotZ = r->zRotation();
  }
  Alpha = graphic.color.a;
  if (auto* s = graphic.Owner().GetComponent<UIShatterMeshEffect>()) Shatter = engine::HandleOf(*s);
  if (auto* l = graphic.Owner().GetComponent<UILetterRevealMeshEffect>()) Letters = engine::HandleOf(*l);
}

std::optional<LoadingStoryLayer> LoadingStoryLayer::Of(engine::Graphic* graphic) {
  if (!graphic) return std::nullopt;
  return LoadingStoryLayer(*graphic);
}

engine::Graphic* LoadingStoryLayer::graphic() const { return G.Get(); }
UiRect* LoadingStoryLayer::rect() const { return Rt.Get(); }

void LoadingStoryLayer::Rest() const {
  if (UiRect* r = rect()) {
    r->SetAnchoredPosition(Pos);
    r->SetLocalScale(Scale);
    r->SetZRotation(RotZ);
  }
  SetAlpha(Alpha);
  if (UIShatterMeshEffect* s = Shatter.Get()) s->SetAssembly(1.0f);
  if (UILetterRevealMeshEffect* l = Letters.Get()) l->ResetLetters();
}

void LoadingStoryLayer::SetAlpha(float a) const {
  SetAlphaKeepEnabled(a);
  if (engine::Graphic* g = graphic()) {
    const bool on = a > 0.001f;
    if (g->Enabled() != on) g->SetEnabled(on);
  }
}

void LoadingStoryLayer::SetAlphaKeepEnabled(float a) const {
  engine::Graphic* g = graphic();
  if (!g || ApproxEqual(g->color.a, a)) return;
  engine::Color c = g->color;
  c.a = a;
  g->color = c;
}

// ---- tweens ----

namespace StoryTweens {
engine::Tween Move(UiRect& rect, Vector2 to, float duration) {
  Handle<UiRect> h = engine::HandleOf(rect);
  return engine::Tweens::To([h] { return h ? h->anchoredPosition() : Vector2{}; },
                            [h](Vector2 v) {
                              if (UiRect* r = h.Get()) r->SetAnchoredPosition(v);
                            },
                            to, duration)
      .WithTarget(&rect);
}
engine::Tween LocalMove(UiRect& rect, Vector2 to, float duration) {
  Handle<UiRect> h = engine::HandleOf(rect);
  return engine::Tweens::To([h] { return h ? StoryUi::LocalXY(*h) : Vector2{}; },
                            [h](Vector2 v) {
                              if (UiRect* r = h.Get()) StoryUi::SetLocalXY(*r, v);
                            },
                            to, duration)
      .WithTarget(&rect);
}
engine::Tween ScaleTo(UiRect& rect, Vector3 to, float duration) {
  Handle<UiRect> h = engine::HandleOf(rect);
  return engine::Tweens::To([h] { return h ? h->localScale() : Vector3::one(); },
                            [h](Vector3 v) {
                              if (UiRect* r = h.Get()) r->SetLocalScale(v);
                            },
                            to, duration)
      .WithTarget(&rect);
}
engine::Tween RotateTo(UiRect& rect, float toDeg, float duration) {
  Handle<UiRect> h = engine::HandleOf(rect);
  auto from = std::make_shared<float>(0.0f);
  auto to = std::make_shared<float>(toDeg);
  return engine::Tweens::To([] { return 0.0f; },
                            [h, from, to](float u) {
                              if (UiRect* r = h.Get()) r->SetZRotation(*from + LoadingStoryContext::Wrap180(*to - *from) * u);
                            },
                            1.0f, duration)
      .WhenStarted([h, from] {
        if (UiRect* r = h.Get()) *from = r->zRotation();
      })
      .WithTarget(&rect);
}
engine::Tween PunchPos(UiRect& rect, Vector2 by, float duration, int vibrato, float elasticity) {
  Handle<UiRect> h = engine::HandleOf(rect);
  return engine::Tweens::Punch([h] { return h ? h->anchoredPosition() : Vector2{}; },
                               [h](Vector2 v) {
                                 if (UiRect* r = h.Get()) r->SetAnchoredPosition(v);
                               },
                               by, duration, vibrato, elasticity)
      .WithTarget(&rect);
}
engine::Tween PunchScale(UiRect& rect, Vector3 by, float duration, int vibrato, float elasticity) {
  Handle<UiRect> h = engine::HandleOf(rect);
  return engine::Tweens::Punch([h] { return h ? h->localScale() : Vector3::one(); },
                               [h](Vector3 v) {
                                 if (UiRect* r = h.Get()) r->SetLocalScale(v);
                               },
                               by, duration, vibrato, elasticity)
      .WithTarget(&rect);
}
engine::Tween PunchRot(UiRect& rect, float byDeg, float duration, int vibrato, float elasticity) {
  Handle<UiRect> h = engine::HandleOf(rect);
  return engine::Tweens::Punch([h] { return Vector3(0.0f, 0.0f, h ? h->zRotation() : 0.0f); },
                               [h](Vector3 v) {
                                 if (UiRect* r = h.Get()) r->SetZRotation(v.z);
                               },
                               Vector3(0.0f, 0.0f, byDeg), duration, vibrato, elasticity)
      .WithTarget(&rect);
}
engine::Tween Float(float from, float to, float duration, std::function<void(float)> apply) {
  return engine::Tweens::To([from] { return from; }, std::move(apply), to, duration);
}
}  // namespace StoryTweens

// ---- pool ----

UiRect* LoadingStoryFxPool::Item::Rt() const {
  engine::UiImage* i = Image.Get();
  return i ? i->Owner().GetComponent<UiRect>() : nullptr;
}

LoadingStoryFxPool::LoadingStoryFxPool(UiRect& stage, UiRect* drawBefore, int capacity)
    : _stage(engine::HandleOf(stage)), _capacity(std::max(1, capacity)) {
  if (drawBefore) _before = engine::HandleOf(*drawBefore);
  _items.reserve(static_cast<std::size_t>(_capacity));
}

Vector2 LoadingStoryFxPool::SizeFor(Vector2 rectSize, Vector3 restScale, float scale) {
  const float s = std::max(0.0f, scale);
  return {rectSize.x * std::fabs(restScale.x) * s, rectSize.y * std::fabs(restScale.y) * s};
}

void LoadingStoryFxPool::EnsureContainers() {
  UiRect* stage = _stage.Get();
  if (!stage || (_trails && _projectiles)) return;
  auto make = [stage](const char* name) {
    engine::Object& o = engine::Object::Create(name, stage->Transform());
    UiRect& r = o.AddComponent<UiRect>();
    r.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r.SetPivot({0.5f, 0.5f});
    r.SetAnchoredPosition({0.0f, 0.0f});
    r.SetSizeDelta({0.0f, 0.0f});
    return engine::HandleOf(r);
  };
  _trails = make("FxTrails");
  _projectiles = make("FxProjectiles");
  UiRect* before = _before.Get();
  if (before && before->Transform().parent() == &stage->Transform()) {
    const int at = before->SiblingIndex();
    _trails->SetSiblingIndex(at);
    _projectiles->SetSiblingIndex(at + 1);
  }
}

void LoadingStoryFxPool::Create(int index) {
  EnsureContainers();
  if (!_trails || !_projectiles) return;
  const std::string n = std::to_string(index);
  engine::Object& t = engine::Object::Create("Trail" + n, _trails->Transform());
  UiRect& tr = t.AddComponent<UiRect>();
  tr.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  tr.SetSizeDelta({0.0f, 0.0f});
  UITrailGraphic& trail = t.AddComponent<UITrailGraphic>();
  trail.raycastTarget = false;
  trail.SetEnabled(false);
  engine::Object& p = engine::Object::Create("Projectile" + n, _projectiles->Transform());
  UiRect& pr = p.AddComponent<UiRect>();
  pr.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  pr.SetPivot({0.5f, 0.5f});
  engine::UiImage& img = p.AddComponent<engine::UiImage>();
  img.raycastTarget = false;
  img.SetEnabled(false);
  _items.push_back(Item{engine::HandleOf(img), engine::HandleOf(trail), false});
}

LoadingStoryFxPool::Item* LoadingStoryFxPool::Rent(const LoadingStoryLayer& templateLayer, float scale) {
  auto* tmpl = dynamic_cast<engine::UiImage*>(templateLayer.graphic());
  if (!_stage || !tmpl) return nullptr;
  Item* item = nullptr;
  for (Item& i : _items)
    if (!i.Busy && i.Image && i.Trail) {
      item = &i;
      break;
    }
  if (!item) {
    if (static_cast<int>(_items.size()) >= _capacity) return nullptr;
    Create(static_cast<int>(_items.size()));
    if (_items.empty()) return nullptr;
    item = &_items.back();
  }
  item->Busy = true;
  engine::UiImage& img = *item->Image;
  if (img.sprite != tmpl->sprite) img.sprite = tmpl->sprite;
  img.preserveAspect = tmpl->preserveAspect;
  Vector2 size = {100.0f, 100.0f};
  if (const UiRect* tr = templateLayer.rect()) size = {tr->rect().width, tr->rect().height};
  if (UiRect* r = item->Rt()) {
    r->SetSizeDelta(SizeFor(size, templateLayer.Scale, scale));
    r->SetLocalScale(Vector3::one());
    r->SetZRotation(0.0f);
  }
  img.color = engine::Color::white();
  img.SetEnabled(true);
  item->Trail->SetEnabled(true);
  return item;
}

void LoadingStoryFxPool::Release(Item* item) {
  if (!item) return;
  item->Busy = false;
  if (engine::UiImage* i = item->Image.Get()) i->SetEnabled(false);
  if (UITrailGraphic* t = item->Trail.Get()) {
    t->Clear();
    t->SetEnabled(false);
  }
}

void LoadingStoryFxPool::ReleaseAll() {
  for (Item& i : _items) Release(&i);
}

int LoadingStoryFxPool::ActiveCount() const {
  int n = 0;
  for (const Item& i : _items) n += i.Busy ? 1 : 0;
  return n;
}

// ---- context ----

const LoadingStoryConfig& LoadingStoryContext::Cfg() const {
  static const LoadingStoryConfig defaults;
  return Config ? *Config : defaults;
}

void LoadingStoryContext::Show(const OptLayer& layer, float alpha01, float scale) {
  if (!layer) return;
  if (UiRect* r = layer->rect()) r->SetLocalScale(layer->Scale * scale);
  layer->SetAlpha(layer->Alpha * alpha01);
  if (engine::Graphic* g = layer->graphic(); g && !g->Enabled()) g->SetEnabled(true);
}

void LoadingStoryContext::Hide(const OptLayer& layer) {
  if (layer) layer->SetAlpha(0.0f);
}

engine::Tween LoadingStoryContext::FadeTo(const LoadingStoryLayer& layer, float alpha01, float duration) {
  const LoadingStoryLayer l = layer;
  const float target = layer.Alpha * alpha01;
  engine::Tween t = engine::Tweens::To([l] { return l.graphic() ? l.graphic()->color.a : 0.0f; },
                                       [l](float a) { l.SetAlphaKeepEnabled(a); }, target, duration);
  if (target <= 0.001f) t.WhenCompleted([l] { l.SetAlpha(0.0f); });
  return t;
}

void LoadingStoryContext::Raise(LoadingStoryBeat beat) const {
  if (BeatSink) BeatSink(beat);
}

void LoadingStoryContext::Shake(float duration, float strength, int vibrato) const {
  if (ShakeSink) ShakeSink(duration, strength, vibrato);
}

LoadingStoryFxPool* LoadingStoryContext::EnsureFx(int capacity) {
  if (!Fx) {
    UiRect* stage = Stage.Get();
    if (!stage) return nullptr;
    Fx = std::make_unique<LoadingStoryFxPool>(*stage, Board ? Board->rect() : nullptr, capacity);
  }
  return Fx.get();
}

void LoadingStoryContext::SetSourceVisible(bool visible) const {
  UiRect* s = AmmoSource.Get();
  if (!s) return;
  if (engine::Graphic* g = s->Owner().GetComponent<engine::Graphic>()) g->renderAlpha = visible ? 1.0f : 0.0f;
}

Vector2 LoadingStoryContext::MuzzleStage() const {
  UiRect* m = Muzzle.Get();
  UiRect* s = Stage.Get();
  if (!m || !s) return MuzzleRestStage;
  return StoryUi::ToLocal(*s, m->Transform().position());
}

Vector2 LoadingStoryContext::FireAxis() const {
  UiRect* m = Muzzle.Get();
  UiRect* s = Stage.Get();
  UiRect* b = Ball ? Ball->rect() : nullptr;
  if (m && s && b) {
    const Vector2 d = StoryUi::ToLocal(*s, b->Transform().position()) - StoryUi::ToLocal(*s, m->Transform().position());
    if (d.magnitude() > 1.0f) return d.normalized();
  }
  return {0.8f, 0.6f};
}

Vector2 LoadingStoryContext::MuzzleAxisStage(const UiRect& stage, const UiRect& muzzle) {
  const Vector3 w = muzzle.Transform().right();
  const Vector3 l = stage.Transform().InverseTransformDirection(w);
  const Vector2 v{l.x, l.y};
  if (v.sqrMagnitude() <= 0.00000001f) return {1.0f, 0.0f};
  return v.normalized();
}

float LoadingStoryContext::Angle(Vector2 v) { return std::atan2(v.y, v.x) * 180.0f / Pi; }
Vector2 LoadingStoryContext::AngleDir(float deg) {
  const float r = deg * Pi / 180.0f;
  return {std::cos(r), std::sin(r)};
}
Vector2 LoadingStoryContext::Rotate(Vector2 v, float deg) {
  if (std::fabs(deg) < 0.0001f) return v;
  const float r = deg * Pi / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
float LoadingStoryContext::Wrap180(float deg) { return std::remainder(deg, 360.0f); }

Vector2 LoadingStoryContext::BaseShotDirection(ShotAim aim, float fixedAngleDeg, bool hasArt, Vector2 muzzleRest,
                                               Vector2 ballRest, Vector2 fallback, float speed, float gravity) {
  switch (aim) {
    case ShotAim::MuzzleToBall: {
      if (!hasArt) return fallback;
      const Vector2 d = ballRest - muzzleRest;
      if (d.magnitude() <= 0.00001f) return {0.0f, 0.0f};
      return d.normalized();
    }
    case ShotAim::FixedAngle: return AngleDir(fixedAngleDeg);
    default: {
      if (!hasArt) return fallback;
      Vector2 dir;
      Ballistics::AimThrough(muzzleRest, ballRest, speed, gravity, dir);
      return dir;
    }
  }
}

float LoadingStoryContext::EffectiveShotAngle(ShotAim aim, float fixedAngleDeg, bool hasArt, Vector2 muzzleRest,
                                              Vector2 ballRest, Vector2 fallback, float speed, float gravity,
                                              float offsetDeg) {
  return Angle(BaseShotDirection(aim, fixedAngleDeg, hasArt, muzzleRest, ballRest, fallback, speed, gravity)) +
         offsetDeg;
}

Vector2 LoadingStoryContext::ShotDirection(ShotAim aim, float fixedAngleDeg, float offsetDeg, float speed,
                                           float gravity) const {
  UiRect* m = Muzzle.Get();
  UiRect* s = Stage.Get();
  if (aim == ShotAim::MuzzleRotation && m && s) {
    const Vector2 d = MuzzleAxisStage(*s, *m);
    return std::fabs(offsetDeg) < 0.0001f ? d : Rotate(d, offsetDeg);
  }
  const Vector2 fallback = HasArtAim ? Vector2{} : FireAxis();
  const Vector2 d =
      BaseShotDirection(aim, fixedAngleDeg, HasArtAim, MuzzleRestStage, BallRestStage, fallback, speed, gravity);
  float tilt = 0.0f;
  if (Cannon)
    if (UiRect* c = Cannon->rect()) tilt = Wrap180(c->zRotation() - Cannon->RotZ);
  const float total = tilt + offsetDeg;
  return std::fabs(total) < 0.0001f ? d : Rotate(d, total);
}

// ---- shared steps ----

bool LoadingStoryContext::InsertAmmoFlight(engine::Sequence& seq, float at, float duration,
                                           std::function<Vector3()> target, float arc, float spin, float apexScale,
                                           float endScale) {
  UiRect* src = AmmoSource.Get();
  if (!Ammo || !Ammo->rect() || !src || !target) return false;
  const LoadingStoryLayer ammo = *Ammo;
  Handle<UiRect> source = AmmoSource;
  const LoadingStoryContext* self = this;
  seq.CallAt(at, [ammo, source, self] {
    UiRect* a = ammo.rect();
    UiRect* s = source.Get();
    if (!a || !s) return;
    engine::Transform* parent = a->Transform().parent();
    const float parentScale = parent ? parent->lossyScale().x : 1.0f;
    const Vector2 size{s->rect().width, s->rect().height};
    a->SetSizeDelta(size * (s->Transform().lossyScale().x / std::max(0.0001f, parentScale)));
    a->SetLocalScale(Vector3::one());
    const Vector3 w = s->Transform().position();
    Vector2 local{w.x, w.y};
    if (parent) {
      const Vector3 p = parent->InverseTransformPoint(w);
      local = {p.x, p.y};
    }
    StoryUi::SetLocalXY(*a, local);
    a->SetZRotation(s->zRotation());
    Show(OptLayer(ammo), 1.0f, 1.0f);
    self->SetSourceVisible(false);
  });
  struct FlightState {
    bool started = false;
    Vector2 start;
    float spin0 = 0;
  };
  auto state = std::make_shared<FlightState>();
  seq.At(at, StoryTweens::Float(0.0f, 1.0f, duration,
                                [ammo, state, target, arc, spin, apexScale, endScale](float u) {
                                  UiRect* a = ammo.rect();
                                  if (!a) return;
                                  if (!state->started) {
                                    state->started = true;
                                    state->start = StoryUi::LocalXY(*a);
                                    state->spin0 = a->zRotation();
                                  }
                                  const Vector3 w = target();
                                  Vector2 to{w.x, w.y};
                                  if (engine::Transform* parent = a->Transform().parent()) {
                                    const Vector3 p = parent->InverseTransformPoint(w);
                                    to = {p.x, p.y};
                                  }
                                  StoryUi::SetLocalXY(*a, LoadingStoryTimeline::AmmoPath(state->start, to, arc, u));
                                  const float s = LoadingStoryTimeline::AmmoScale(apexScale, endScale, u);
                                  a->SetLocalScale({s, s, s});
                                  a->SetZRotation(state->spin0 + spin * u);
                                })
                .WithEase(engine::Ease::InOutSine));
  return true;
}

void LoadingStoryContext::InsertCannonFire(engine::Sequence& seq, float at, float k) {
  const LoadingStoryContext* self = this;
  seq.CallAt(at, [self] { self->Raise(LoadingStoryBeat::CannonFired); });
  const LoadingStoryConfig& c = Cfg();
  if (Flame && Flame->rect()) {
    const OptLayer flame = Flame;
    seq.CallAt(at, [flame] { Show(flame, 1.0f, 0.25f); });
    seq.At(at, StoryTweens::ScaleTo(*Flame->rect(), Flame->Scale, c.flameDuration * k).WithEase(engine::Ease::OutBack, 2.2f));
  }
  if (!ApproxEqual(c.recoilDistance, 0.0f) && Cannon && Cannon->rect()) {
    const Vector2 axis = FireAxis();
    seq.At(at, StoryTweens::PunchPos(*Cannon->rect(), axis * -c.recoilDistance, c.recoilDuration * k, 6, 0.6f));
  }
}

void LoadingStoryContext::InsertBallShot(engine::Sequence& seq, float at, float k) {
  UiRect* b = Ball ? Ball->rect() : nullptr;
  if (!b || !Muzzle) return;
  const Vector2 end = StoryUi::LocalXY(*b);
  const OptLayer ball = Ball;
  Handle<UiRect> muzzle = Muzzle;
  seq.CallAt(at, [ball, muzzle] {
    UiRect* r = ball->rect();
    UiRect* m = muzzle.Get();
    if (!r || !m) return;
    const Vector3 w = m->Transform().position();
    Vector2 local{w.x, w.y};
    if (engine::Transform* parent = r->Transform().parent()) {
      const Vector3 p = parent->InverseTransformPoint(w);
      local = {p.x, p.y};
    }
    StoryUi::SetLocalXY(*r, local);
    Show(ball, 1.0f, 0.5f);
  });
  const float d = Cfg().ballFlightDuration * k;
  seq.At(at, StoryTweens::LocalMove(*b, end, d).WithEase(engine::Ease::OutQuad));
  seq.At(at, StoryTweens::ScaleTo(*b, Ball->Scale, d).WithEase(engine::Ease::OutBack, 1.6f));
}

void LoadingStoryContext::InsertImpact(engine::Sequence& seq, float at, float k) {
  const LoadingStoryConfig& c = Cfg();
  const LoadingStoryContext* self = this;
  if (c.shakeStrength > 0.0f) {
    const float d = c.shakeDuration * k, s = c.shakeStrength;
    const int v = c.shakeVibrato;
    seq.CallAt(at, [self, d, s, v] {
      if (self->ShakeSink) self->ShakeSink(d, s, v);
    });
  }
  if (Flash && c.flashAlpha > 0.0f) {
    const float f = c.flashDuration * k * 0.5f;
    const OptLayer flash = Flash;
    seq.CallAt(at, [flash] { Show(flash, 0.0f, 1.0f); });
    seq.At(at, FadeTo(*Flash, c.flashAlpha, 0.4f * f));
    seq.At(at + 0.4f * f, FadeTo(*Flash, 0.0f, 1.6f * f));
  }
  if (UiRect* b = Backdrop.Get(); b && c.backdropPunch > 0.0f)
    seq.At(at, StoryTweens::PunchScale(*b, Vector3::one() * c.backdropPunch, 0.3f * k, 3, 0.5f));
}

void LoadingStoryContext::InsertRocket(engine::Sequence& seq, const OptLayer& rocket, int side, float at, float k) {
  if (!rocket || !rocket->rect()) return;
  const LoadingStoryConfig& c = Cfg();
  const float a = RocketLaunchAngle * Pi / 180.0f;
  const Vector2 d{static_cast<float>(side) * std::sin(a), std::cos(a)};
  const OptLayer r = rocket;
  const Vector2 start = rocket->Pos - d * c.rocketDistance;
  seq.CallAt(at, [r, start] {
    if (UiRect* rt = r->rect()) rt->SetAnchoredPosition(start);
    Show(r, 0.0f, 1.0f);
  });
  seq.At(at, StoryTweens::Move(*rocket->rect(), rocket->Pos, c.rocketDuration * k).WithEase(engine::Ease::OutCubic));
  seq.At(at, FadeTo(*rocket, 1.0f, c.rocketDuration * k * 0.3f));
}

void LoadingStoryContext::InsertRocketRise(engine::Sequence& seq, const OptLayer& rocket, float noseDeg, float at,
                                           float duration, float distance, float overshoot) {
  if (!rocket || !rocket->rect()) return;
  const Vector2 start = rocket->Pos - AngleDir(noseDeg) * distance;
  const OptLayer r = rocket;
  const LoadingStoryContext* self = this;
  seq.CallAt(at, [r, start, self] {
    if (UiRect* rt = r->rect()) rt->SetAnchoredPosition(start);
    Show(r, 0.0f, 1.0f);
    self->Raise(LoadingStoryBeat::LauncherRaised);
  });
  seq.At(at, StoryTweens::Move(*rocket->rect(), rocket->Pos, duration).WithEase(engine::Ease::OutBack, overshoot));
  seq.At(at, FadeTo(*rocket, 1.0f, 0.25f * duration));
}

void LoadingStoryContext::InsertConfettiBurst(engine::Sequence& seq, float at, float k) {
  if (!Confetti || !Confetti->rect()) return;
  const float d = Cfg().confettiDuration * k;
  const OptLayer c = Confetti;
  seq.CallAt(at, [c] { Show(c, 0.0f, 0.3f); });
  seq.At(at, StoryTweens::ScaleTo(*Confetti->rect(), Confetti->Scale, d).WithEase(engine::Ease::OutBack, 1.8f));
  seq.At(at, FadeTo(*Confetti, 1.0f, d * 0.35f));
}

void LoadingStoryContext::InsertMuzzleLoad(engine::Sequence& seq, const MuzzleLoad& l) {
  if (Muzzle) {
    Handle<UiRect> mh = Muzzle;
    const bool inserted = InsertAmmoFlight(
        seq, 0.0f, l.duration, [mh] { return mh ? mh->Transform().position() : Vector3{}; }, l.arc, l.spin,
        l.apexScale, l.endScale);
    if (inserted) seq.At(l.duration - 0.05f * l.k, FadeTo(*Ammo, 0.0f, 0.05f * l.k));
  }
  const LoadingStoryContext* self = this;
  seq.CallAt(l.duration, [self] { self->Raise(LoadingStoryBeat::AmmoLoaded); });
  if (l.gulpSquash > 0.0f && Cannon && Cannon->rect())
    seq.At(l.duration, StoryTweens::PunchScale(*Cannon->rect(), Vector3(-0.6f * l.gulpSquash, l.gulpSquash, 0.0f),
                                               l.gulpDuration, 4, 0.5f));
}
