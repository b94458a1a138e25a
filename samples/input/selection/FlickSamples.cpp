/*
 * Turns flick events into two behaviours: a card that is accepted, rejected or sprung back, and a
 * ball launched from a shoot point. Both components find their flick handler on their own object,
 * subscribe three methods in OnCreate and remove them in OnDestroy. Drag start shows the visual
 * aids, velocity updates refresh them, and the flick itself decides the outcome. The card settles
 * once and then destroys its object, while the shooter can fire again and remembers its latest
 * ball.
 */
#include "samples/input/selection/FlickSamples.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/math/Maths.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "samples/input/selection/SampleSupport.h"

namespace CoreModules::InputManagerSystem::Examples {

namespace {
// Looks for a component on the caller's own object and gives an empty handle when there is none,
// so callers can test the handle later.
template <class T>
engine::Handle<T> FindHere(const engine::Component& c) {
  T* p = c.Owner().GetComponent<T>();
  return p ? engine::HandleOf(*p) : engine::Handle<T>();
}

// Subscribes (bind) or unsubscribes a sample's flick, drag-start and glide handlers.
template <class T>
void BindFlickHandlers(UI::UIFlickHandler& f, T* self, void (T::*flick)(const std::shared_ptr<FlickData>&),
                       void (T::*start)(), void (T::*glide)(engine::Vector2), bool bind) {
  // Both directions build the actions from the same object and methods, so that a removal matches
  // what was added. The glide method is tied to the inertia update event, not to a plain drag
  // event.
  const engine::Action<const std::shared_ptr<FlickData>&> a(self, flick);
  const engine::Action<> b(self, start);
  const engine::Action<engine::Vector2> c(self, glide);
  if (bind) {
    f.OnFlick() += a;
    f.Events.OnDragPrepareEvent += b;
    f.Events.OnInertiaUpdateEvent += c;
  } else {
    f.OnFlick() -= a;
    f.Events.OnDragPrepareEvent -= b;
    f.Events.OnInertiaUpdateEvent -= c;
  }
}
}  // namespace

// --- swipe card ------------------------------------------------------------------------------

void FlickableSwipeCard::OnCreate() {
  _flickHandler = FindHere<UI::UIFlickHandler>(*this);
  _rectTransform = FindHere<engine::UiRect>(*this);
  _cardImage = FindHere<engine::UiImage>(*this);
  _canvasGroup = FindHere<engine::CanvasGroup>(*this);
  // The resting place is kept in anchored coordinates, which OnDragging and ReturnToCenter also
  // use. Without a rect it stays at its default.
  if (auto* r = _rectTransform.Get()) _originalPosition = {r->anchoredPosition().x, r->anchoredPosition().y, 0.0f};
  _originalRotation = Transform().rotation();
  if (CheckReference(static_cast<bool>(_flickHandler), *this, "FlickableSwipeCard", "UIFlickHandler")) {
    BindFlickHandlers(*_flickHandler, this, &FlickableSwipeCard::HandleFlick, &FlickableSwipeCard::OnDragStart, &FlickableSwipeCard::OnDragging, true);
  }
  if (auto* a = _acceptIndicator.Get()) a->SetActive(false);
  if (auto* r = _rejectIndicator.Get()) r->SetActive(false);
}

void FlickableSwipeCard::OnDestroy() {
  if (auto* f = _flickHandler.Get()) {
    BindFlickHandlers(*f, this, &FlickableSwipeCard::HandleFlick, &FlickableSwipeCard::OnDragStart, &FlickableSwipeCard::OnDragging, false);
  }
  // Tweens are killed by target, so each object animated by Decide or ReturnToCenter needs its own
  // call. The card's fade has a callback that uses this component.
  engine::Tweens::Kill(&Transform());
  if (auto* r = _rectTransform.Get()) engine::Tweens::Kill(r);
  if (auto* g = _canvasGroup.Get()) engine::Tweens::Kill(g);
  for (const auto& h : {_acceptIndicator, _rejectIndicator}) {
    if (auto* o = h.Get()) engine::Tweens::Kill(&o->Transform());
  }
}

void FlickableSwipeCard::SetIndicatorAlpha(const engine::Handle<engine::Object>& indicator, float alpha) {
  auto* o = indicator.Get();
  if (!o) return;
  auto* group = o->GetComponent<engine::CanvasGroup>();
  // The group is added on first use, so an indicator needs no setup of its own; ReturnToCenter
  // later fades the same group.
  if (!group) group = &o->AddComponent<engine::CanvasGroup>();
  group->alpha = alpha;
}

void FlickableSwipeCard::OnDragStart() {
  if (auto* a = _acceptIndicator.Get()) a->SetActive(true);
  if (auto* r = _rejectIndicator.Get()) r->SetActive(true);
}

void FlickableSwipeCard::OnDragging(engine::Vector2 /*velocity*/) {
  const auto* rect = _rectTransform.Get();
  if (!rect) return;
  const float offset = rect->anchoredPosition().x - _originalPosition.x;
  // The tilt is a tenth of a degree per unit of offset, against the direction of travel in sign:
  // 100 units right gives -10 degrees, and from 300 units on it stays at -30.
  Transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, -std::clamp(offset * 0.1f, -30.0f, 30.0f)));
  if (offset > 0.0f && _acceptIndicator) {
    // The matching indicator reaches full opacity at 200 units, so 100 units shows it at half. An
    // offset of exactly 0 leaves both as they were.
    SetIndicatorAlpha(_acceptIndicator, std::clamp(offset / 200.0f, 0.0f, 1.0f));
    SetIndicatorAlpha(_rejectIndicator, 0.0f);
  } else if (_rejectIndicator && offset < 0.0f) {
    SetIndicatorAlpha(_rejectIndicator, std::clamp(-offset / 200.0f, 0.0f, 1.0f));
    SetIndicatorAlpha(_acceptIndicator, 0.0f);
  }
}

// Only the horizontal speed counts, and both limits are strict: with the defaults, exactly 400 or
// -400 still springs back. A card already decided ignores further flicks.
void FlickableSwipeCard::HandleFlick(const std::shared_ptr<FlickData>& data) {
  if (_isDecided || !data) return;
  if (data->Velocity.x > _acceptVelocityX) {
    AcceptCard();
  } else if (data->Velocity.x < _rejectVelocityX) {
    RejectCard();
  } else {
    ReturnToCenter();
  }
}

void FlickableSwipeCard::AcceptCard() { Decide(true); }
void FlickableSwipeCard::RejectCard() { Decide(false); }

void FlickableSwipeCard::Decide(bool accept) {
  // Set before anything else, so that a flick arriving during the exit animation cannot decide the
  // card again.
  _isDecided = true;
  const auto& shown = accept ? _acceptIndicator : _rejectIndicator;
  if (auto* other = (accept ? _rejectIndicator : _acceptIndicator).Get()) other->SetActive(false);
  if (auto* indicator = shown.Get()) {
    SetIndicatorAlpha(shown, 1.0f);
    engine::Tweens::ScaleTo(indicator->Transform(), engine::Vector3(1.5f, 1.5f, 1.5f), 0.2f).WithEase(engine::Ease::OutBack);
  }
  engine::Transform& t = Transform();
  const float side = accept ? 1.0f : -1.0f;
  // The target is relative to where the card was released, and the turn below keeps the sign of
  // the drag tilt, so the exit continues the swipe.
  engine::Tweens::Move(t, t.position() + engine::Vector3(2000.0f * side, 0.0f, 0.0f), _exitDuration).WithEase(engine::Ease::InQuad);
  engine::Tweens::Rotate(t, {0.0f, 0.0f, -45.0f * side}, _exitDuration).WithEase(engine::Ease::InQuad);
  if (auto* group = _canvasGroup.Get()) {
    // With a canvas group the object is destroyed when the fade ends; without one, a delayed
    // destroy of the same length leaves time for the move and turn.
    engine::UiTweens::Fade(*group, 0.0f, _exitDuration).WhenCompleted(engine::Action<>([this] { engine::Object::Destroy(Owner()); }));
  } else {
    engine::Object::Destroy(Owner(), _exitDuration);
  }
  // The sound and the hook run as the exit starts, not when the card is gone.
  if (accept) {
    PlayClipAtCamera(_acceptSound);
    OnCardAccepted();
  } else {
    PlayClipAtCamera(_rejectSound);
    OnCardRejected();
  }
}

void FlickableSwipeCard::ReturnToCenter() {
  if (auto* rect = _rectTransform.Get()) {
    engine::UiTweens::AnchorPos(*rect, {_originalPosition.x, _originalPosition.y}, _returnDuration).WithEase(engine::Ease::OutBack);
  }
  engine::Tweens::Rotate(Transform(), _originalRotation.eulerAngles(), _returnDuration).WithEase(engine::Ease::OutBack);
  // Deactivation waits for the fade, since an inactive indicator would vanish at once.
  const auto hideBoth = [this] {
    if (auto* a = _acceptIndicator.Get()) a->SetActive(false);
    if (auto* r = _rejectIndicator.Get()) r->SetActive(false);
  };
  auto* acceptGroup = _acceptIndicator ? _acceptIndicator->GetComponent<engine::CanvasGroup>() : nullptr;
  auto* rejectGroup = _rejectIndicator ? _rejectIndicator->GetComponent<engine::CanvasGroup>() : nullptr;
  if (acceptGroup) engine::UiTweens::Fade(*acceptGroup, 0.0f, 0.2f);
  // Both fades last 0.2 seconds, so the reject one alone carries the callback that hides the pair.
  // With no reject group there is nothing to wait for, and both are hidden immediately.
  if (rejectGroup) {
    engine::UiTweens::Fade(*rejectGroup, 0.0f, 0.2f).WhenCompleted(engine::Action<>(hideBoth));
  } else {
    hideBoth();
  }
  PlayClipAtCamera(_returnSound);
}

// --- shoot ball ------------------------------------------------------------------------------

void FlickShootBall::OnCreate() {
  _flickHandler = FindHere<UI::UIFlickHandler>(*this);
  // A missing ball or shoot point is reported here but does not prevent the subscription;
  // ShootBall checks both again.
  CheckReference(static_cast<bool>(_ballPrefab), *this, "FlickShootBall", "Ball template");
  CheckReference(static_cast<bool>(_shootPoint), *this, "FlickShootBall", "Shoot point");
  if (CheckReference(static_cast<bool>(_flickHandler), *this, "FlickShootBall", "UIFlickHandler")) {
    BindFlickHandlers(*_flickHandler, this, &FlickShootBall::ShootBall, &FlickShootBall::OnDragStart, &FlickShootBall::OnDragging, true);
  }
  if (auto* line = _trajectoryLine.Get()) line->SetEnabled(false);
  if (auto* meter = _powerMeter.Get()) meter->Owner().SetActive(false);
}

void FlickShootBall::OnDestroy() {
  if (auto* f = _flickHandler.Get()) {
    BindFlickHandlers(*f, this, &FlickShootBall::ShootBall, &FlickShootBall::OnDragStart, &FlickShootBall::OnDragging, false);
  }
}

engine::Vector3 FlickShootBall::ScreenToWorldVelocity(engine::Vector2 v) const {
  // Scales screen speed to world speed and keeps the shot in the XY plane. At the default 0.008, a
  // flick of 1000 becomes 8 units per second.
  return {v.x * _velocityMultiplier, v.y * _velocityMultiplier, 0.0f};
}

engine::Vector3 FlickShootBall::CalculateCurveForce(engine::Vector2 direction, float speed) const {
  // The cross product with +z turns the flick a quarter turn clockwise: (0, 1) gives (1, 0, 0), so
  // an upward flick is pushed right. At speed 8 with a multiplier of 0.5 the force has size 0.4.
  return engine::Vector3::Cross({direction.x, direction.y, 0.0f}, {0.0f, 0.0f, 1.0f}) * (_curveMultiplier * speed * 0.1f);
}

float FlickShootBall::LaunchSpeed(engine::Vector2 screenVelocity) const {
  // std::clamp is undefined when its upper bound is below the lower one, so the maximum is raised
  // to at least the minimum. With the defaults, a flick of 100 scales to 0.8 and is lifted to 3,
  // and one of 4000 scales to 32 and is cut to 25.
  return std::clamp(ScreenToWorldVelocity(screenVelocity).magnitude(), _minVelocity, std::max(_minVelocity, _maxVelocity));
}

void FlickShootBall::OnDragStart() {
  if (auto* line = _trajectoryLine.Get()) line->SetEnabled(true);
  if (auto* meter = _powerMeter.Get()) {
    meter->Owner().SetActive(true);
    meter->SetValue(0.0f);
  }
}

void FlickShootBall::OnDragging(engine::Vector2 velocity) {
  _currentDragVelocity = velocity;
  UpdateTrajectory(velocity);
  UpdatePowerMeter(velocity);
}

void FlickShootBall::UpdateTrajectory(engine::Vector2 velocity) {
  auto* line = _trajectoryLine.Get();
  const auto* shoot = _shootPoint.Get();
  if (!line || !shoot) return;
  // A negative count becomes 0, which gives an empty line.
  const int count = std::max(_trajectoryPoints, 0);
  line->SetPositionCount(count);
  const engine::Vector3 p0 = shoot->Transform().position();
  const engine::Vector2 v = velocity * _velocityMultiplier;
  // Without a current physics world, the default gravity still lets the curve be drawn.
  const auto* world = engine::PhysicsWorld::CurrentOrNull();
  const engine::Vector3 g =
      (world ? world->Gravity() : engine::Vector3(0.0f, engine::PhysicsWorld::DefaultGravityY, 0.0f)) * _gravityMultiplier;
  for (int i = 0; i < count; ++i) {
    // Each point is p0 + v*t + g*t*t/2, and the first is the shoot point itself. With 30 points
    // 0.1 seconds apart the line covers 2.9 seconds.
    const float t = static_cast<float>(i) * _trajectoryTimeStep;
    line->SetPosition(i, {p0.x + v.x * t + 0.5f * g.x * t * t, p0.y + v.y * t + 0.5f * g.y * t * t, p0.z + 0.5f * g.z * t * t});
  }
  // The line shades from yellow at the minimum speed to red at the maximum; with limits 3 and 25,
  // a speed of 14 is halfway.
  const float s = engine::InverseLerp(_minVelocity, _maxVelocity, v.magnitude());
  const engine::Color c = engine::Lerp(engine::Color{1.0f, 0.92156863f, 0.015686275f, 1.0f}, engine::Color{1.0f, 0.0f, 0.0f, 1.0f}, s);
  line->style.startColor = c;
  line->style.endColor = c;
}

void FlickShootBall::UpdatePowerMeter(engine::Vector2 velocity) {
  auto* meter = _powerMeter.Get();
  if (!meter || !(_velocityMultiplier != 0.0f)) return;
  // The limits are divided by the multiplier to compare in screen units: 3 and 25 become 375 and
  // 3125, so a drag speed of 1750 reads 0.5 and colours the bar green. This division is why a zero
  // multiplier returns early.
  const float value = engine::InverseLerp(_minVelocity / _velocityMultiplier, _maxVelocity / _velocityMultiplier, velocity.magnitude());
  meter->SetValue(value);
  auto* fill = meter->fillRect ? meter->fillRect->Owner().GetComponent<engine::UiImage>() : nullptr;
  if (!fill) return;
  if (value < 0.3f) {
    fill->color = {1.0f, 0.92156863f, 0.015686275f, 1.0f};
  } else if (value < 0.7f) {
    fill->color = {0.0f, 1.0f, 0.0f, 1.0f};
  } else {
    fill->color = {1.0f, 0.0f, 0.0f, 1.0f};
  }
}

void FlickShootBall::ShootBall(const std::shared_ptr<FlickData>& data) {
  // The aids are hidden before any early return, so they disappear even when no ball is launched.
  if (auto* line = _trajectoryLine.Get()) line->SetEnabled(false);
  if (auto* meter = _powerMeter.Get()) meter->Owner().SetActive(false);
  if (!data) return;
  const engine::Vector3 w = ScreenToWorldVelocity(data->Velocity);
  const float raw = w.magnitude();
  // A flick with almost no speed gets a zero direction instead of a division by nearly nothing.
  const engine::Vector3 dir = raw > 0.00001f ? w / raw : engine::Vector3();
  const float speed = LaunchSpeed(data->Velocity);
  // The floor in LaunchSpeed lifts slow flicks to _minVelocity, which with a positive minimum is
  // still below this bar. With a minimum of 3, a shot needs a speed of 4.5, or 562.5 on screen.
  if (speed < 1.5f * _minVelocity) {
    PlayClipAtCamera(_weakShotSound);
    return;
  }
  const auto* prefab = _ballPrefab.Get();
  const auto* shoot = _shootPoint.Get();
  // Both were checked at creation; a shot without them launches nothing.
  if (!prefab || !shoot) return;
  engine::Object& ball = engine::Object::Instantiate(*prefab, shoot->Transform().position(), engine::Quaternion::identity());
  // Kept even if the new object has no rigid body; in that case it is placed but gets no velocity.
  _lastBall = ball.GetHandle();
  if (auto* body = ball.GetComponent<engine::RigidBody>()) {
    const engine::Vector3 linear = dir * speed;
    body->SetVelocity(linear);
    if (_allowCurve) {
      // The push follows the flick's own Direction, while the spin below follows the launch
      // velocity.
      body->AddForce(CalculateCurveForce(data->Direction, speed), engine::ForceMode::Impulse);
      const float m = linear.magnitude();
      // The spin axis is at right angles to the flight, and its size depends on _curveMultiplier,
      // not on speed: a shot to the right at 0.5 spins at (0, -0.5, 0).
      body->SetAngularVelocity(m > 0.0f ? engine::Vector3::Cross(linear / m, {0.0f, 0.0f, 1.0f}) * _curveMultiplier : engine::Vector3());
    }
  }
  PlayClipAtCamera(_shootSound);
}

}  // namespace CoreModules::InputManagerSystem::Examples
