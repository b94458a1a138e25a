/*
 * Launches copies of a template icon that fly along a curve to a target, and keeps count of the
 * value still on its way. Collect adds the amount to coinFake and starts CollectRoutine, which
 * splits it and starts one Flight per part, a short gap apart. Each landing takes its part off
 * coinFake, bounces the counter, drops the copy from _inFlight and destroys it. The caller's
 * action runs once _inFlight is empty. ObjFly does the movement itself, one routine at a time.
 */
#include "ui/framework/views/FlyViews.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/UiText.h"

// ---- the flying icon ------------------------------------------------------------------

engine::Vector2 ObjFly::Position() const {
  const engine::Vector3 p = Transform().position();
  return {p.x, p.y};
}

void ObjFly::SetPosition(engine::Vector2 p) {
  const engine::Vector3 at = Transform().position();
  Transform().SetPosition({p.x, p.y, at.z});
}

// A new flight replaces the old one, whose routine stops before its end, so its callBack is not
// reached.
void ObjFly::Restart(engine::Routine routine) {
  if (_flight) StopRoutine(_flight);
  _flight = StartRoutine(std::move(routine));
}

void ObjFly::FlyTo(engine::Vector2 position, float duration, std::function<void()> callBack) {
  Restart(ToPoint(position, duration, std::move(callBack)));
}

void ObjFly::FlyTo(engine::Handle<engine::Object> target, float duration, std::function<void()> callBack, int index) {
  Restart(ToTarget(target, duration, std::move(callBack), index));
}

engine::Routine ObjFly::ToPoint(engine::Vector2 target, float duration, std::function<void()> callBack) {
  const engine::Vector2 o = Position();
  float t = 0;
  for (;;) {
    // The end is tested before time is added, so the exact target is set one frame after the time
    // runs out, and a duration of 0 lands at once without reaching the division below.
    if (t >= duration) {
      SetPosition(target);
      if (callBack) callBack();
      co_return;
    }
    t += engine::Time::DeltaTime();
    // Cubic ease-out: halfway through, k is -0.5 and s is 1 - 0.125 = 0.875. The clamp keeps the
    // last step from passing the target when t runs over the duration.
    const float k = t / duration - 1;
    const float s = engine::Clamp01(1 + k * k * k);
    SetPosition(o + (target - o) * s);
    co_await engine::NextFrame{};
  }
}

engine::Routine ObjFly::ToTarget(engine::Handle<engine::Object> target, float duration, std::function<void()> callBack,
                                 int index) {
  const engine::Vector2 o = Position();
  // Read afresh on each step, so the flight follows a moving target. If the target is gone, the
  // icon's own position stands in for it.
  auto targetAt = [&target, this] {
    const engine::Object* t = target.Get();
    if (!t) return Position();
    const engine::Vector3 p = t->Transform().position();
    return engine::Vector2(p.x, p.y);
  };
  const engine::Vector2 start = targetAt();
  // The bend of the curve, fixed at launch; the parity of index picks one of two paths. From (0,
  // 0) to (3, 3), an odd index bends through (2.7, 2) and an even one through (1.8, 2).
  const engine::Vector2 k = index % 2 != 0 ? engine::Vector2(0.9f * start.x, 2 * (o.y + start.y) / 3)
                                           : engine::Vector2(0.6f * (start.x + o.x), 2 * (o.y + start.y) / 3);
  float t = 0;
  for (;;) {
    if (t >= duration) {
      SetPosition(targetAt());
      if (callBack) callBack();
      co_return;
    }
    t += engine::Time::DeltaTime();
    const float u = t / duration - 1;
    const float s = 1 + u * u * u;
    // A quadratic Bezier curve by repeated interpolation: a runs from the start to the bend, b
    // from the bend to the target, and the icon from a to b, all by the same eased s.
    const engine::Vector2 a = o + (k - o) * s, b = k + (targetAt() - k) * s;
    SetPosition(a + (b - a) * s);
    co_await engine::NextFrame{};
  }
}

// ---- the manager ----------------------------------------------------------------------

std::vector<double> FlyViewManager::Split(double n) {
  std::vector<double> values;
  if (n <= MaxFlights) {
    for (int i = 0; i < n; ++i) values.push_back(1);
    return values;
  }
  // Larger amounts give seven equal whole parts and a last one that takes the remainder: 20 gives
  // seven 2s and a 6, which add up to 20 again.
  const double g = std::floor(n / MaxFlights);
  for (int i = 1; i < MaxFlights; ++i) values.push_back(g);
  values.push_back(g + (n - MaxFlights * g));
  return values;
}

void FlyViewManager::Collect(double n, engine::Vector3 position, std::function<void()> callBack) {
  // The whole amount is counted before the first icon leaves; the landings then take it off part
  // by part.
  coinFake += n;
  StartRoutine(CollectRoutine(n, position, std::move(callBack)));
}

void FlyViewManager::CollectInCenter(double n, std::function<void()> callBack) {
  if (n == 0) return;
  engine::Camera* cam = TargetCamera.Get();
  Collect(n, cam ? cam->ViewportToWorldPoint({0.5f, 0.5f, 0}) : engine::Vector3(), std::move(callBack));
}

void FlyViewManager::CollectFromMousePosition(double n, std::function<void()> callBack) {
  if (n == 0) return;
  engine::Camera* cam = TargetCamera.Get();
  const engine::Vector3 m = engine::Input::MousePosition();
  Collect(n, cam ? cam->ScreenToWorldPoint(m) : m, std::move(callBack));
}

engine::Routine FlyViewManager::CollectRoutine(double n, engine::Vector3 position, std::function<void()> callBack) {
  const std::vector<double> values = Split(n);
  // The index only chooses the side of the curve, so this start value decides which path the first
  // icon takes.
  const int first = n <= MaxFlights ? 0 : 1;
  for (std::size_t i = 0; i < values.size(); ++i) {
    StartRoutine(Flight(values[i], position, first + static_cast<int>(i)));
    co_await engine::WaitSeconds(LaunchGap);
  }
  // The list is shared by all Collect calls on this manager, so overlapping calls wait for each
  // other's icons before their actions run.
  co_await engine::WaitUntil([this] { return _inFlight.empty(); });
  if (callBack) callBack();
}

engine::Routine FlyViewManager::Flight(double value, engine::Vector3 position, int index) {
  ObjFly* templ = coinFlyObj.Get();
  if (!templ) co_return;
  engine::Object* parent = flyObjParent.Get();
  engine::Object& copy = engine::Object::Instantiate(templ->Owner(), parent ? &parent->Transform() : nullptr);
  copy.SetActive(true);
  copy.Transform().SetPosition(position);
  // The world position may put the copy off its parent's plane; a local z of 0 brings it back.
  engine::Vector3 local = copy.Transform().localPosition();
  local.z = 0;
  copy.Transform().SetLocalPosition(local);
  copy.Transform().SetLocalScale(engine::Vector3::one());
  ObjFly* fly = copy.GetComponent<ObjFly>();
  if (!fly) co_return;
  engine::Handle<ObjFly> flyHandle = engine::HandleOf(*fly);
  _inFlight.push_back(flyHandle);
  // A flight of duration 0 places the icon at the start point. The real flight follows a frame
  // later, because ToTarget takes its origin from the position it finds.
  fly->FlyTo(engine::Vector2(position.x, position.y), 0, {});
  co_await engine::NextFrame{};
  ObjFly* f = flyHandle.Get();
  // The copy may have been destroyed during the wait. Its handle must still leave the list, or
  // CollectRoutine would wait for it without end.
  if (!f) {
    std::erase(_inFlight, flyHandle);
    co_return;
  }
  // The landing action holds handles instead of pointers, since the manager or the icon may be
  // gone by the time it runs.
  engine::Handle<FlyViewManager> self = HandleAs<FlyViewManager>();
  f->FlyTo(targetTrans, FlightSeconds, [self, flyHandle, value] {
    FlyViewManager* m = self.Get();
    if (!m) return;
    m->coinFake -= value;
    if (engine::UiText* counter = m->storeSth.Get()) {
      engine::Transform& t = counter->Transform();
      engine::Tweens::MakeSequence()
          .Then(engine::Tweens::ScaleTo(t, 1.2f, 0.25f))
          .Then(engine::Tweens::ScaleTo(t, 1.0f, 0.25f))
          .BindTo(counter->Owner());
    }
    std::erase(m->_inFlight, flyHandle);
    if (ObjFly* done = flyHandle.Get()) engine::Object::Destroy(done->Owner());
  }, index);
}

// Entries whose particle system is gone are skipped.
void Effect::PlayEffect() {
  for (const auto& p : listParticles) {
    if (engine::ParticleSystem* ps = p.Get()) ps->Play();
  }
}
