/*
 * Runs a slingshot bird's flight and draws the aiming display while it is pulled back. Both
 * components subscribe to events of a PhysicsThrowable when enabled and unsubscribe when disabled.
 * In SlingshotBird a throw sets the launched flag, which opens the way for one ability, impact
 * damage and the stop check, until ResetBird clears the flags. SlingshotIndicator follows the pull
 * from pick-up to release and, on each update between, derives power from the distance to the
 * centre and feeds it to the bands, path and crosshair. The launch velocity it computes serves
 * only that display.
 */
#include "samples/input/physics/SlingshotSamples.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/physics/PhysicsSampleSupport.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples {

using engine::Vector3;

// ---- SlingshotBird -------------------------------------------------------------------

void SlingshotBird::OnCreate() {
  if (auto* t = Owner().GetComponent<PhysicsThrowable>()) _throwable = engine::HandleOf(*t);
  if (auto* b = Owner().GetComponent<engine::RigidBody>()) _rigidbody = engine::HandleOf(*b);
  if (engine::TrailRenderer* trail = _trail.Get()) trail->SetEnabled(false);
}

// One routine both adds and removes the handlers, so the two lists cannot drift apart. Without a
// throwable it does nothing, and the bird then never hears of a throw.
void SlingshotBird::Bind(bool bind) {
  PhysicsThrowable* t = _throwable.Get();
  if (!t) return;
  Examples::Bind(t->OnDragging, engine::Action<Vector3>(this, &SlingshotBird::HandleDragging), bind);
  Examples::Bind(t->OnThrown, engine::Action<>(this, &SlingshotBird::HandleThrown), bind);
}

void SlingshotBird::OnEnable() { Bind(true); }
void SlingshotBird::OnDisable() { Bind(false); }

// Draws the band as one line of three points, left offset, bird, right offset, so it bends at the
// bird. The event's position is ignored in favour of the transform's.
void SlingshotBird::HandleDragging(Vector3 /*position*/) {
  engine::LineRenderer* band = _slingshotBand.Get();
  const engine::Object* anchor = _slingshotAnchor.Get();
  if (!band || !anchor) return;
  const Vector3 a = anchor->Transform().position();
  const std::array<Vector3, 3> points{a + _bandLeftOffset, Transform().position(), a + _bandRightOffset};
  band->SetPositions(points);
  band->SetEnabled(true);
}

// Opens the flight: updates, collisions and the ability are ignored until _hasLaunched is set
// here. _abilityUsed is left as it is; ResetBird is what gives the ability back.
void SlingshotBird::HandleThrown() {
  _hasLaunched = true;
  _hasStopped = false;
  if (engine::LineRenderer* band = _slingshotBand.Get()) band->SetEnabled(false);
  if (engine::TrailRenderer* trail = _trail.Get()) trail->SetEnabled(true);
  Samples::PlayParticles(_flyingParticle);
  PlayClipAtPoint(_launchSound, Transform().position());
  OnBirdLaunched.Invoke();
}

void SlingshotBird::OnUpdate() {
  if (!_hasLaunched) return;
  // A press anywhere on the screen counts, not only one on the bird, but only in flight and only
  // once.
  if (!_abilityUsed && !_hasStopped) {
    const bool press = engine::Input::MouseDown(0) ||
                       (engine::Input::TouchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began);
    if (press) {
      // Handlers of the ability's event may destroy this bird, so a handle is taken beforehand and
      // tested before any member is touched again.
      const engine::Handle<SlingshotBird> self = engine::HandleOf(*this);
      ActivateAbility();
      if (!self || Owner().DestroyRequested()) return;
    }
  }
  // A speed under 0.5 counts as stopped. The flag makes the event fire once per flight and also
  // closes the window for the ability.
  if (!_hasStopped && _rigidbody && _rigidbody->Velocity().magnitude() < 0.5f) {
    _hasStopped = true;
    OnBirdStopped.Invoke();
  }
}

// Spreads the copies evenly about the original heading, in degrees. Index runs from 0 to
// splitCount - 2: with 3 birds the two copies get (0 - 0.5) * 30 / 3 = -5 and (1 - 0.5) * 30 / 3 =
// 5.
float SlingshotBird::SplitAngle(int index, int splitCount) {
  const float n = static_cast<float>(splitCount);
  return (static_cast<float>(index) - (n - 2.0f) / 2.0f) * 30.0f / n;
}

// Linear in speed on top of a fixed base: with a multiplier of 2 and a base of 5, a hit at speed
// 10 deals 25.
int SlingshotBird::ImpactDamage(float speed) const {
  return engine::RoundToInt(speed * _velocityDamageMultiplier + static_cast<float>(_baseDamage));
}

// Falls in a straight line from three times the base at the centre to 0 at the radius: radius 4,
// base 10 and distance 2 give 0.5 * 30 = 15. The test on the radius comes first because it is the
// divisor.
int SlingshotBird::BlastDamage(float distance) const {
  if (!(_bombRadius > 0.0f)) return 0;
  return engine::RoundToInt((1.0f - distance / _bombRadius) * 3.0f * static_cast<float>(_baseDamage));
}

void SlingshotBird::ActivateAbility() {
  if (_abilityUsed) return;
  // Set before the effect runs, so a call that arrives during the effect returns at once. A Normal
  // bird uses up its flag too, but raises no event.
  _abilityUsed = true;
  engine::RigidBody* body = _rigidbody.Get();
  switch (_birdType) {
    case BirdType::Normal: return;
    case BirdType::Speed:
      if (body) body->SetVelocity(body->Velocity() * _speedBoostMultiplier);
      if (engine::ParticleSystem* fx = _flyingParticle.Get())
        fx->emission.rateOverTime = engine::ParticleValue(fx->emission.rateOverTime.constant * 2.0f);
      break;
    case BirdType::Split: {
      const Vector3 v = body ? body->Velocity() : Vector3();
      // The original counts as one of _splitCount, so 3 makes two copies, and 1 or less makes
      // none.
      for (int i = 0; i <= _splitCount - 2; ++i) {
        engine::Object& copy = engine::Object::Instantiate(Owner(), Transform().position(), Transform().rotation());
        if (auto* cb = copy.GetComponent<engine::RigidBody>())
          cb->SetVelocity(engine::Quaternion::AngleAxis(SplitAngle(i, _splitCount), Vector3::up()) * v);
        if (auto* bird = copy.GetComponent<SlingshotBird>()) {
          // Copies never go through HandleThrown, so they are marked launched here; otherwise
          // their collisions would be ignored. Marking the ability as used keeps them from
          // splitting again.
          bird->_hasLaunched = true;
          bird->_abilityUsed = true;
        }
      }
      break;
    }
    case BirdType::Bomb: Explode(); break;
    case BirdType::Boomerang:
      if (body) body->SetVelocity(body->Velocity() * -1.0f);
      break;
  }
  OnAbilityActivated.Invoke();
}

void SlingshotBird::Explode() {
  const Vector3 centre = Transform().position();
  // A fixed buffer: at most 64 colliders are handled in one blast.
  std::array<engine::Collider*, 64> hits{};
  const int n = engine::PhysicsWorld::Current().OverlapSphere(centre, _bombRadius, hits);
  // Collected first: damage may destroy what the query returned.
  std::vector<engine::Handle<engine::Object>> objects;
  for (int i = 0; i < n; ++i)
    if (hits[static_cast<std::size_t>(i)] && &hits[static_cast<std::size_t>(i)]->Owner() != &Owner())
      objects.push_back(hits[static_cast<std::size_t>(i)]->Owner().GetHandle());
  for (const auto& handle : objects) {
    engine::Object* o = handle.Get();
    // Damage dealt earlier in this loop may have destroyed a later entry, so each handle is
    // resolved only when its turn comes.
    if (!o) continue;
    if (auto* body = o->GetComponent<engine::RigidBody>()) body->AddExplosionForce(_bombForce, centre, _bombRadius);
    for (const auto& c : o->Components())
      if (auto* target = dynamic_cast<IDestructible*>(c.get())) {
        // Only the first destructible component takes the damage. Leaving the loop right after the
        // call also means the component list is not walked further once damage may have changed
        // it.
        target->TakeDamage(BlastDamage(Vector3::Distance(centre, o->Transform().position())), Vector3());
        break;
      }
  }
  // The delay keeps the bird alive while the callers finish: ActivateAbility still raises its
  // event, and OnCollisionEnter may still report the hit.
  engine::Object::Destroy(Owner(), 0.1f);
}

// Contacts before the launch, such as resting on the sling, do no damage and raise no event. The
// relative speed drives both the damage and the loudness of the hit.
void SlingshotBird::OnCollisionEnter(const engine::Collision& collision) {
  if (!_hasLaunched) return;
  const float s = collision.relativeVelocity.magnitude();
  const int damage = ImpactDamage(s);
  if (engine::Object* other = collision.object)
    for (const auto& c : other->Components())
      if (auto* target = dynamic_cast<IDestructible*>(c.get())) {
        target->TakeDamage(damage, collision.relativeVelocity);
        break;
      }
  // The effect is placed at the first contact and turned along its normal, so a collision that
  // reports no contacts spawns none.
  if (const engine::Object* fx = _hitEffectPrefab.Get(); fx && !collision.contacts.empty()) {
    const engine::ContactPoint& contact = collision.contacts.front();
    engine::Object::Instantiate(*fx, contact.point, engine::LookRotation(contact.normal));
  }
  // Volume grows with speed up to full at 20: a hit at 5 plays at 0.25.
  if (_hitSound) PlayClipAtPoint(_hitSound, Transform().position(), std::min(s / 20.0f, 1.0f));
  // A bomb that was not set off by a press goes off on its first hit, so its ability event comes
  // before OnBirdHit.
  if (_birdType == BirdType::Bomb && !_abilityUsed) ActivateAbility();
  OnBirdHit.Invoke(collision);
}

// Makes the bird ready for another throw. Both velocities are zeroed, or the body would carry its
// old motion away from the new position. The trail is cleared after the move so that no streak
// joins the old place to the new one.
void SlingshotBird::ResetBird(Vector3 position) {
  Transform().SetPositionAndRotation(position, engine::Quaternion::identity());
  if (_rigidbody) {
    _rigidbody->SetVelocity(Vector3());
    _rigidbody->SetAngularVelocity(Vector3());
  }
  _hasLaunched = _abilityUsed = _hasStopped = false;
  if (engine::TrailRenderer* trail = _trail.Get()) {
    trail->Clear();
    trail->SetEnabled(false);
  }
  if (engine::LineRenderer* band = _slingshotBand.Get()) band->SetEnabled(false);
  if (_throwable) _throwable->ResetInteraction();
}

// ---- SlingshotIndicator --------------------------------------------------------------

void SlingshotIndicator::OnCreate() {
  // A throwable or audio source assigned beforehand is kept; the search only fills an empty
  // handle.
  if (!_throwable)
    if (auto* t = Owner().GetComponentInChildren<PhysicsThrowable>(true)) _throwable = engine::HandleOf(*t);
  if (!_audioSource)
    if (auto* s = Owner().GetComponent<engine::AudioSource>()) _audioSource = engine::HandleOf(*s);
  const engine::Object* l = _leftAnchor.Get();
  const engine::Object* r = _rightAnchor.Get();
  // Midway between the anchors, or this object's own position if either is missing. It is taken
  // once, so anchors moved later do not shift the centre that pull and launch are measured from.
  _slingshotCenter = l && r ? (l->Transform().position() + r->Transform().position()) * 0.5f : Transform().position();
  // A negative count must become 0 before the cast to an unsigned size, which would turn it into a
  // huge one.
  _trajectoryPoints = std::max(0, _trajectoryPoints);
  _trajectoryPositions.assign(static_cast<std::size_t>(_trajectoryPoints), Vector3());
  if (engine::LineRenderer* line = _trajectoryLine.Get()) {
    line->SetPositionCount(_trajectoryPoints);
    line->SetEnabled(false);
  }
}

// The pull display ends on a throw and on a plain drop alike: a release too slow to be a
// throw must not leave the bands, path, crosshair and stretch loop on.
void SlingshotIndicator::Bind(bool bind) {
  PhysicsThrowable* t = _throwable.Get();
  if (!t) return;
  Examples::Bind(t->OnPickedUp, engine::Action<>(this, &SlingshotIndicator::HandlePullStart), bind);
  Examples::Bind(t->OnThrown, engine::Action<>(this, &SlingshotIndicator::HandleRelease), bind);
  Examples::Bind(t->OnDropped, engine::Action<>(this, &SlingshotIndicator::HandleRelease), bind);
}

void SlingshotIndicator::OnEnable() { Bind(true); }
void SlingshotIndicator::OnDisable() { Bind(false); }

// With `loop` set, the clip repeats on the source; without it, the source is stopped first, ending
// the stretch loop, and the clip is played once.
void SlingshotIndicator::PlayLoop(const std::shared_ptr<engine::AudioClip>& clip, bool loop) {
  engine::AudioSource* source = _audioSource.Get();
  if (!source || !clip) return;
  source->SetLoop(loop);
  if (loop) {
    source->SetClip(clip);
    source->Play();
    if (Samples::SampleProbes* p = Samples::SampleProbes::Current()) p->RecordSound(clip->Name());
  } else {
    source->Stop();
    Samples::PlaySound(_audioSource, clip);
  }
}

// The bands follow `show` alone, while the path and crosshair also need their own option to be on.
void SlingshotIndicator::ShowPullDisplay(bool show) {
  if (engine::LineRenderer* b = _leftBand.Get()) b->SetEnabled(show);
  if (engine::LineRenderer* b = _rightBand.Get()) b->SetEnabled(show);
  if (engine::LineRenderer* line = _trajectoryLine.Get()) line->SetEnabled(show && _showTrajectory);
  if (engine::SpriteRenderer* cross = _crosshairSprite.Get()) cross->SetEnabled(show && _showCrosshair);
}

void SlingshotIndicator::HandlePullStart() {
  _isPulling = true;
  ShowPullDisplay(true);
  PlayLoop(_stretchSound, true);
  OnPullStart.Invoke();
}

void SlingshotIndicator::HandleRelease() {
  // Throw and drop both arrive here, so the flag lets only the first of them end the pull and
  // raise OnRelease.
  if (!_isPulling) return;
  _isPulling = false;
  ShowPullDisplay(false);
  PlayLoop(_releaseSound, false);
  if (engine::ParticleSystem* fx = _releaseParticle.Get()) {
    if (_throwable) fx->Transform().SetPosition(_throwable->Transform().position());
    Samples::PlayParticles(_releaseParticle);
  }
  OnRelease.Invoke();
}

// Takes effect at once during a pull; at other times the choice is only stored, and
// ShowPullDisplay applies it at the next one.
void SlingshotIndicator::SetTrajectoryVisible(bool visible) {
  _showTrajectory = visible;
  if (engine::LineRenderer* line = _trajectoryLine.Get()) line->SetEnabled(visible && _isPulling);
}

void SlingshotIndicator::SetCrosshairVisible(bool visible) {
  _showCrosshair = visible;
  if (engine::SpriteRenderer* cross = _crosshairSprite.Get()) cross->SetEnabled(visible && _isPulling);
}

// Steps the flight forward, velocity before position, until it crosses y = 0. It covers at most
// 100 * 0.05 = 5 seconds; a flight still in the air then returns the last point reached.
Vector3 SlingshotIndicator::PredictLanding(Vector3 p, Vector3 v, Vector3 gravity) {
  constexpr float step = 0.05f;
  for (int i = 0; i < 100; ++i) {
    v = v + gravity * step;
    const Vector3 next = p + v * step;
    if (next.y <= 0.0f) {
      // The share of the last step that lies above the ground: going from y = 0.3 to -0.1 gives
      // 0.3 / 0.4 = 0.75. A level step would divide by zero and uses 0 instead.
      const float f = engine::Clamp01(p.y - next.y != 0.0f ? p.y / (p.y - next.y) : 0.0f);
      return p + (next - p) * f;
    }
    p = next;
  }
  return p;
}

void SlingshotIndicator::OnUpdate() {
  if (!_isPulling) return;
  const PhysicsThrowable* t = _throwable.Get();
  if (!t) return;
  const Vector3 at = t->Transform().position();
  _currentPullDistance = Vector3::Distance(at, _slingshotCenter);
  // Power runs from 0 to 1: a pull of 1 with a maximum of 4 gives 0.25, and pulls past the maximum
  // stay at 1. A maximum of 0 or less means full power instead of a division by zero.
  _currentPower = _maxPullDistance > 0.0f ? engine::Clamp01(_currentPullDistance / _maxPullDistance) : 1.0f;
  const float width = _bandWidthNormal + (_bandWidthStretched - _bandWidthNormal) * _currentPower;
  const engine::Color color = engine::Lerp(_bandColorNormal, _bandColorStretched, _currentPower);
  auto band = [&](engine::LineRenderer* line, const engine::Object* anchor) {
    if (!line || !anchor) return;
    const std::array<Vector3, 2> points{anchor->Transform().position(), at};
    line->SetPositions(points);
    line->style.startWidth = line->style.endWidth = width;
    line->style.startColor = line->style.endColor = color;
  };
  band(_leftBand.Get(), _leftAnchor.Get());
  band(_rightBand.Get(), _rightAnchor.Get());
  // Raised on every update of a pull, even when the power has not changed.
  OnPowerChanged.Invoke(_currentPower);

  const Vector3 toCentre = _slingshotCenter - at;
  const float length = toCentre.magnitude();
  // Points from the pulled object back through the centre. Pulled 2 units along -z, with a maximum
  // pull of 4 and a force of 20, it gives (0, 0, 10). At the centre itself there is no direction,
  // so the launch is zero.
  const Vector3 launch = (length > 0.00001f ? toCentre * (1.0f / length) : Vector3()) * (_currentPower * _maxThrowForce);
  const Vector3 gravity = engine::PhysicsWorld::Current().Gravity();

  if (engine::LineRenderer* line = _trajectoryLine.Get(); line && _showTrajectory && !_trajectoryPositions.empty()) {
    // The first point is the object's present position, so the path ends one step short of the
    // duration: 20 points over 2 seconds are 0.1 apart and reach 1.9. The emptiness test above
    // also keeps this divisor from being 0.
    const float dt = _trajectoryDuration / static_cast<float>(_trajectoryPoints);
    Vector3 p = at;
    Vector3 v = launch;
    for (Vector3& point : _trajectoryPositions) {
      point = p;
      v = v + gravity * dt;
      p = p + v * dt;
    }
    line->SetPositions(_trajectoryPositions);
    // The first two values are the texture's scale and the last two its offset, so a longer
    // duration repeats the dots more often: 2 seconds give 4 repeats.
    if (_useDottedLine)
      if (auto m = line->GetMaterial()) m->SetVector("_MainTex_ST", engine::Vector4(2.0f * _trajectoryDuration, 1.0f, 0.0f, 0.0f));
  }
  if (engine::SpriteRenderer* cross = _crosshairSprite.Get(); cross && _showCrosshair) {
    const Vector3 landing = PredictLanding(at, launch, gravity);
    // Lifted 0.1 so the sprite does not lie in the ground plane. With rising power it grows from
    // half to full size and turns from yellow to red.
    cross->Transform().SetPosition(landing + Vector3(0.0f, 0.1f, 0.0f));
    cross->Transform().SetLocalScale(Vector3::one() * (0.5f + 0.5f * _currentPower));
    cross->color = engine::Lerp(engine::Color(1.0f, 0.92156863f, 0.01568627f, 1.0f), engine::Color(1, 0, 0, 1), _currentPower);
  }
}

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples
