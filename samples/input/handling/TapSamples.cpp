#include "samples/input/handling/TapSamples.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/format/Format.h"
#include "samples/input/handling/HandlingSupport.h"
#include "samples/input/harness/SampleProbes.h"

namespace CoreModules::InputManagerSystem::Examples {

namespace {
engine::Vector3 UnitOrZero(const engine::Vector3& v) {
  const float m = v.magnitude();
  return m > 1e-5f ? v / m : engine::Vector3();
}
}  // namespace

// --- shared shape ----------------------------------------------------------------------------

void TapSampleBase::OnStart() {
  if (!_tapInput) {
    if (auto* t = engine::Runtime::Current().FindFirst<TapInput>()) _tapInput = engine::HandleOf(*t);
  }
  if (IsActiveAndEnabled()) Listen(true);
}

void TapSampleBase::Listen(bool on) {
  if (on) {
    TapInput* tap = _tapInput.Get();
    if (!tap || _listening) return;
    Subscribe(*tap, true);
    _listening = _tapInput;
  } else if (TapInput* tap = _listening.Get()) {
    Subscribe(*tap, false);
    _listening = {};
  } else {
    _listening = {};
  }
}

// --- walker ----------------------------------------------------------------------------------

void TapMovementController::Subscribe(TapInput& tap, bool on) {
  Bind(tap.OnTap(), this, &TapMovementController::MoveToPosition, on);
  Bind(tap.OnDoubleTap(), this, &TapMovementController::PerformDash, on);
}

void TapMovementController::OnStart() {
  if (engine::Camera* main = engine::Camera::Main()) _mainCamera = engine::HandleOf(*main);
  _targetPosition = Transform().position();
  TapSampleBase::OnStart();
}

void TapMovementController::OnUpdate() {
  engine::Transform& t = Transform();
  const engine::Vector3 p = t.position();
  if (engine::Vector3::Distance(p, _targetPosition) <= 0.1f) return;
  const float dt = engine::Time::DeltaTime();
  const engine::Vector3 next = engine::MoveTowards(p, _targetPosition, _moveSpeed * dt);
  t.SetPosition(next);
  const engine::Vector3 dir = UnitOrZero(_targetPosition - next);
  if (dir == engine::Vector3()) return;
  t.SetRotation(engine::Slerp(t.rotation(), engine::LookRotation(dir, engine::Vector3::up()), dt * 10.0f));
}

bool TapMovementController::GroundHit(const std::shared_ptr<TapData>& data, engine::Vector3& point) const {
  const engine::Camera* camera = _mainCamera.Get();
  auto* world = engine::PhysicsWorld::CurrentOrNull();
  if (!camera || !world || !data || !data->InputData) return false;
  const engine::Vector2 s = data->InputData->ScreenPosition;
  const engine::Ray ray = camera->ScreenPointToRay({s.x, s.y, 0.0f});
  engine::RaycastHit hit;
  if (!world->Raycast(ray.origin, ray.direction, hit)) return false;
  point = hit.point;
  return true;
}

void TapMovementController::MoveToPosition(const std::shared_ptr<TapData>& data) {
  engine::Vector3 hit;
  if (!GroundHit(data, hit)) return;
  _targetPosition = {hit.x, Transform().position().y, hit.z};
  if (engine::ParticleSystem* e = _clickEffect.Get()) {
    e->Transform().SetPosition(hit + engine::Vector3::up() * 0.1f);
    Samples::PlayParticles(_clickEffect);
  }
}

void TapMovementController::PerformDash(const std::shared_ptr<TapData>& data) {
  engine::Vector3 hit;
  if (!GroundHit(data, hit)) return;
  engine::Transform& t = Transform();
  const engine::Vector3 dir = UnitOrZero(hit - t.position());
  const engine::Vector3 next = t.position() + engine::Vector3(dir.x, 0.0f, dir.z) * 3.0f;
  t.SetPosition(next);
  _targetPosition = next;
  if (engine::ParticleSystem* e = _dashEffect.Get()) {
    e->Transform().SetPosition(next);
    Samples::PlayParticles(_dashEffect);
  }
}

// --- gun -------------------------------------------------------------------------------------

void TapShootingMechanic::Subscribe(TapInput& tap, bool on) {
  Bind(tap.OnTap(), this, &TapShootingMechanic::Fire, on);
  Bind(tap.OnTripleTap(), this, &TapShootingMechanic::Reload, on);
}

void TapShootingMechanic::OnStart() {
  _currentAmmo = _maxAmmo;
  TapSampleBase::OnStart();
}

void TapShootingMechanic::Fire(const std::shared_ptr<TapData>&) {
  if (_isReloading || _currentAmmo < 1) return;
  --_currentAmmo;
  const engine::Object* prefab = _bulletPrefab.Get();
  const engine::Object* point = _firePoint.Get();
  if (prefab && point) {
    engine::Object::Instantiate(*prefab, point->Transform().position(), point->Transform().rotation());
  }
  Samples::Note("Shot", _currentAmmo);
}

void TapShootingMechanic::Reload(const std::shared_ptr<TapData>&) {
  if (_isReloading || _currentAmmo == _maxAmmo) return;
  StartRoutine(ReloadRoutine());
}

engine::Routine TapShootingMechanic::ReloadRoutine() {
  _isReloading = true;
  co_await engine::WaitSeconds(_reloadTime);
  _isReloading = false;
  _currentAmmo = _maxAmmo;
  Samples::Note("Reloaded", _currentAmmo);
}

// --- likes -----------------------------------------------------------------------------------

void TapSocialInteraction::Subscribe(TapInput& tap, bool on) {
  Bind(tap.OnDoubleTap(), this, &TapSocialInteraction::OnLikePhoto, on);
}

void TapSocialInteraction::OnStart() {
  UpdateLikeCounter();
  if (auto* h = _heartIcon.Get()) h->Owner().SetActive(false);
  TapSampleBase::OnStart();
}

void TapSocialInteraction::UpdateLikeCounter() {
  if (auto* t = _likeCounterText.Get()) t->text = engine::Format("{0} Likes", _likeCount);
}

void TapSocialInteraction::OnLikePhoto(const std::shared_ptr<TapData>& data) {
  ++_likeCount;
  UpdateLikeCounter();
  ShowHeart(data ? data->GetPosition() : engine::Vector2());
}

void TapSocialInteraction::ShowHeart(engine::Vector2 screen) {
  engine::UiImage* heart = _heartIcon.Get();
  if (!heart) return;
  heart->Owner().SetActive(true);
  Samples::Note("HeartShown");
  heart->Transform().SetPosition({screen.x, screen.y, 0.0f});
  if (engine::Animator* a = _heartAnimator.Get()) {
    a->SetTrigger("Like");
  } else {
    StartRoutine(SimpleHeartPop());
  }
}

engine::Routine TapSocialInteraction::SimpleHeartPop() {
  const engine::Vector3 base = engine::Vector3::one();
  auto heart = _heartIcon;
  if (auto* h = heart.Get()) h->Transform().SetLocalScale(engine::Vector3());
  float elapsed = 0.0f;
  while (elapsed < 0.2f) {
    elapsed += engine::Time::DeltaTime();
    if (auto* h = heart.Get()) h->Transform().SetLocalScale(engine::Lerp(engine::Vector3(), base * 1.5f, elapsed / 0.2f));
    co_await engine::NextFrame();
  }
  elapsed = 0.0f;
  while (elapsed < 0.3f) {
    elapsed += engine::Time::DeltaTime();
    if (auto* h = heart.Get()) h->Transform().SetLocalScale(engine::Lerp(base * 1.5f, engine::Vector3(), elapsed / 0.3f));
    co_await engine::NextFrame();
  }
  if (auto* h = heart.Get()) h->Owner().SetActive(false);
}

}  // namespace CoreModules::InputManagerSystem::Examples
