#include "samples/input/handling/PushSamples.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/format/Format.h"
#include "engine/physics/PhysicsWorld.h"
#include "samples/input/handling/HandlingSupport.h"
#include "samples/input/harness/SampleProbes.h"

namespace CoreModules::InputManagerSystem::Examples {

namespace {
engine::Vector3 UnitOrZero(const engine::Vector3& v) {
  const float m = v.magnitude();
  return m > 1e-5f ? v / m : engine::Vector3();
}

void MissingPush(const char* sample, const engine::Component* c) { SampleError(sample, "PushInput component is missing", c); }
}  // namespace

// --- basic push ------------------------------------------------------------------------------

void BasicPushExample::OnStart() {
  if (!_pushInput) _pushInput = Sibling<PushInput>(*this);
  if (engine::Renderer* r = _meshRenderer.Get()) {
    _material = r->GetMaterial();
    if (_material) _material->SetColor("_Color", _normalColor);
  }
  PushInput* push = _pushInput.Get();
  if (!push) {
    MissingPush("BasicPushExample", this);
    return;
  }
  _maxForce = push->_pushForce;
  Subscribe(true);
  ResetUI();
}

void BasicPushExample::OnDestroy() {
  if (_subscribed && _pushInput) Subscribe(false);
}

void BasicPushExample::Subscribe(bool on) {
  PushInput& p = *_pushInput;
  Bind(p.OnPushStart(), this, &BasicPushExample::OnPushStart, on);
  Bind(p.OnPushing(), this, &BasicPushExample::OnPushing, on);
  Bind(p.OnPushComplete(), this, &BasicPushExample::OnPushComplete, on);
  Bind(p.OnPushCanceled(), this, &BasicPushExample::OnPushCanceled, on);
  _subscribed = on;
}

void BasicPushExample::SetPushMode(int index) {
  if (PushInput* p = _pushInput.Get()) p->_pushMode = static_cast<PushInput::PushMode>(index);
}

void BasicPushExample::SetDirectionMode(int index) {
  if (PushInput* p = _pushInput.Get()) p->_directionMode = static_cast<PushInput::DirectionMode>(index);
}

void BasicPushExample::SetPushForce(float force) {
  if (PushInput* p = _pushInput.Get()) p->SetPushForce(force);
  _maxForce = force;
}

void BasicPushExample::ResetUI() {
  if (auto* t = _statusText.Get()) t->text = "Ready to Push";
  if (auto* b = _forceBar.Get()) b->fillAmount = 0.0f;
  if (auto* t = _forceValueText.Get()) t->text = "0N";
}

void BasicPushExample::OnPushStart() {
  if (auto* t = _statusText.Get()) t->text = "PUSHING...";
  if (_material) _material->SetColor("_Color", _pushingColor);
  if (_audioSource && _pushStartSound) {
    OneShot(_audioSource, _pushStartSound);
    if (_pushLoopSound) PlayLooping(_audioSource, _pushLoopSound);
  }
  Samples::PlayParticles(_pushParticles);
}

void BasicPushExample::OnPushing(float force, engine::Vector3) {
  // A zero full scale reads as no push rather than a division by zero.
  const float r = SafeRatio(force, _maxForce);
  if (auto* b = _forceBar.Get()) {
    b->fillAmount = r;
    b->color = GaugeColor(r);
  }
  if (auto* t = _forceValueText.Get()) t->text = engine::Format("{0:F1}N", force);
  if (SourcePlaying(_audioSource)) {
    _audioSource->SetPitch(0.8f + 0.4f * r);
    _audioSource->SetVolume(0.5f + 0.5f * r);
  }
}

void BasicPushExample::OnPushComplete(float force, engine::Vector3) {
  if (auto* t = _statusText.Get()) t->text = engine::Format("RELEASED! Force: {0:F1}N", force);
  if (_material) _material->SetColor("_Color", _normalColor);
  StopSource(_audioSource);
  OneShot(_audioSource, _pushReleaseSound);
  if (engine::ParticleSystem* p = _pushParticles.Get()) {
    Samples::StopParticles(_pushParticles);
    p->Emit(20);
  }
  Invoke("ResetUI", 2.0f, [this] { ResetUI(); });
}

void BasicPushExample::OnPushCanceled() {
  if (_material) _material->SetColor("_Color", _normalColor);
  StopSource(_audioSource);
  Samples::StopParticles(_pushParticles);
  // "CANCELED" would be overwritten in the same step; the display goes straight to ready.
  ResetUI();
}

// --- bowling ---------------------------------------------------------------------------------

void BowlingBall::OnStart() {
  if (!_pushInput) _pushInput = Sibling<PushInput>(*this);
  if (!_rigidbody) _rigidbody = Sibling<engine::RigidBody>(*this);
  _startPosition = Transform().position();
  PushInput* push = _pushInput.Get();
  engine::RigidBody* body = _rigidbody.Get();
  if (!push || !body) {
    SampleError("BowlingBall", push ? "Rigidbody component is missing" : "PushInput component is missing", this);
    return;
  }
  push->_pushMode = PushInput::PushMode::Instant;
  push->_forceMode = engine::ForceMode::Impulse;
  push->SetPushForce(_maxForce);
  push->_directionConstraints = {0.0f, 1.0f, 0.0f};
  push->_directionMode = PushInput::DirectionMode::DragDirection;
  body->SetMass(_ballWeight);
  body->SetUseGravity(true);
  body->SetConstraints(engine::BodyConstraints::FreezeRotationX | engine::BodyConstraints::FreezeRotationZ);
  Subscribe(true);
  if (auto* t = _trail.Get()) t->SetEnabled(false);
  ShowAim(false);
}

void BowlingBall::OnDestroy() {
  if (_subscribed && _pushInput) Subscribe(false);
}

void BowlingBall::Subscribe(bool on) {
  PushInput& p = *_pushInput;
  Bind(p.OnPushStart(), this, &BowlingBall::OnPushStart, on);
  Bind(p.OnPushing(), this, &BowlingBall::OnPushing, on);
  Bind(p.OnPushComplete(), this, &BowlingBall::OnBallReleased, on);
  Bind(p.OnPushCanceled(), this, &BowlingBall::OnPushCanceled, on);
  _subscribed = on;
}

void BowlingBall::ShowAim(bool shown) {
  if (auto* a = _aimLine.Get()) a->SetEnabled(shown);
}

void BowlingBall::SetBallWeight(float weight) {
  _ballWeight = weight;
  if (auto* b = _rigidbody.Get()) b->SetMass(weight);
}

float BowlingBall::CalculateSpin(const engine::Vector3& d) const {
  return _spinFactor * engine::Vector3::Cross(d, engine::Vector3::forward()).y;
}

void BowlingBall::OnPushStart() { ShowAim(true); }

void BowlingBall::OnPushing(float force, engine::Vector3 direction) {
  engine::LineRenderer* a = _aimLine.Get();
  if (!a) return;
  const engine::Vector3 p = Transform().position();
  a->SetPositionCount(2);
  a->SetPosition(0, p);
  a->SetPosition(1, p + UnitOrZero(direction) * _laneLength);
  const float t = std::clamp(SafeRatio(force, _maxForce), 0.0f, 1.0f);
  a->style.startColor = {t, 1.0f - t, 0.0f, 1.0f};
  a->style.endColor = {t, 1.0f - t, 0.0f, 0.5f};
}

void BowlingBall::OnPushCanceled() { ShowAim(false); }

void BowlingBall::OnBallReleased(float force, engine::Vector3 direction) {
  ShowAim(false);
  engine::RigidBody* body = _rigidbody.Get();
  if (!body) return;
  // The push component has already given d × f in its impulse mode: the ball leaves with
  // twice the reported impulse, as the lane is tuned for.
  body->AddForce(direction * force, engine::ForceMode::Impulse);
  body->AddTorque(engine::Vector3::up() * CalculateSpin(direction), engine::ForceMode::Impulse);
  _isRolling = true;
  _rollTimer = 0.0f;
  if (engine::ParticleSystem* e = _releaseEffect.Get()) {
    e->Transform().SetPosition(Transform().position());
    Samples::PlayParticles(_releaseEffect);
  }
  if (auto* t = _trail.Get()) t->SetEnabled(true);
  OneShot(_audioSource, _releaseSound);
  Samples::Note("BallReleased", force);
}

void BowlingBall::OnUpdate() {
  engine::RigidBody* body = _rigidbody.Get();
  if (!_isRolling || !body) return;
  body->SetVelocity(body->Velocity() * _laneFriction);
  _rollTimer += engine::Time::DeltaTime();
  CheckGutter();
  if (!_isRolling) return;
  const float speed = body->Velocity().magnitude();
  if (_rollTimer >= _maxRollTime || speed < 0.1f) {
    StopRoll();
    return;
  }
  if (engine::AudioSource* a = _audioSource.Get(); a && _rollingSound) {
    if (!a->IsPlaying()) PlayLooping(_audioSource, _rollingSound);
    a->SetVolume(std::min(speed / 10.0f, 1.0f));
  }
}

void BowlingBall::CheckGutter() {
  if (std::fabs(Transform().position().x) <= _laneWidth) return;
  if (engine::ParticleSystem* e = _gutterEffect.Get()) {
    e->Transform().SetPosition(Transform().position());
    Samples::PlayParticles(_gutterEffect);
  }
  if (_audioSource && _gutterSound) {
    _audioSource->Stop();
    OneShot(_audioSource, _gutterSound);
  }
  StopRoll();
  Samples::Note("Gutter");
  Invoke("ResetBall", 2.0f, [this] { ResetBall(); });
}

void BowlingBall::StopRoll() {
  _isRolling = false;
  if (engine::RigidBody* body = _rigidbody.Get()) {
    body->SetVelocity({});
    body->SetAngularVelocity({});
  }
  if (auto* t = _trail.Get()) t->SetEnabled(false);
  if (SourcePlaying(_audioSource)) _audioSource->Stop();
}

void BowlingBall::ResetBall() {
  StopRoll();
  Transform().SetPositionAndRotation(_startPosition, engine::Quaternion::identity());
  if (PushInput* p = _pushInput.Get()) p->SetEnabled(true);
  Samples::Note("BallReset");
}

void BowlingBall::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.object && collision.object->CompareTag("Pin")) OneShot(_audioSource, _pinHitSound, 0.7f);
}

// --- Sokoban crate ---------------------------------------------------------------------------

void SokobanBox::OnStart() {
  if (!_pushInput) _pushInput = Sibling<PushInput>(*this);
  if (_targetLayers == 0) _targetLayers = engine::Layers::Mask({"Target"});
  if (engine::Renderer* r = _meshRenderer.Get()) _material = r->GetMaterial();
  PushInput* push = _pushInput.Get();
  if (!push) {
    MissingPush("SokobanBox", this);
    return;
  }
  push->_pushMode = PushInput::PushMode::Instant;
  push->SetPushForce(15.0f);
  push->SetMinPushThreshold(50.0f);
  push->_directionConstraints = {0.0f, 1.0f, 0.0f};
  Bind(push->OnPushComplete(), this, &SokobanBox::OnBoxPushed, true);
  _subscribed = true;
  _targetPosition = RoundToGrid(Transform().position());
  Transform().SetPosition(_targetPosition);
  if (_material) _material->SetColor("_Color", _normalColor);
}

void SokobanBox::OnDestroy() {
  if (PushInput* p = _pushInput.Get(); p && _subscribed) Bind(p->OnPushComplete(), this, &SokobanBox::OnBoxPushed, false);
}

float SokobanBox::Cell() const { return std::isfinite(_gridSize) && _gridSize > 0.0f ? _gridSize : 1.0f; }

engine::Vector3 SokobanBox::RoundToGrid(const engine::Vector3& p) const {
  const float g = Cell();
  return {std::nearbyint(p.x / g) * g, p.y, std::nearbyint(p.z / g) * g};
}

engine::Vector3 SokobanBox::GetCardinalDirection(const engine::Vector3& d) {
  engine::Vector2 h(d.x, d.z);
  const float m = h.magnitude();
  h = m > 1e-5f ? engine::Vector2(h.x / m, h.y / m) : engine::Vector2();
  if (std::fabs(h.x) > std::fabs(h.y)) return h.x > 0.0f ? engine::Vector3::right() : engine::Vector3::left();
  return h.y > 0.0f ? engine::Vector3::forward() : engine::Vector3::back();
}

bool SokobanBox::IsBlocked(const engine::Vector3& cell) const {
  auto* world = engine::PhysicsWorld::CurrentOrNull();
  if (!world) return false;
  const engine::Vector3 from = Transform().position();
  const engine::Vector3 dir = UnitOrZero(cell - from);
  engine::RaycastHit hit;
  if (dir != engine::Vector3() && world->Raycast(from, dir, hit, _checkDistance, _obstacleLayer)) return true;
  return world->CheckSphere(cell, Cell() * 0.4f, _obstacleLayer);
}

void SokobanBox::OnBoxPushed(float, engine::Vector3 direction) {
  const engine::Vector3 next = RoundToGrid(Transform().position() + GetCardinalDirection(direction) * Cell());
  if (IsBlocked(next)) {
    OneShot(_audioSource, _blockedSound);
    return;
  }
  _targetPosition = next;
  _isMoving = true;
  OneShot(_audioSource, _pushSound);
}

void SokobanBox::OnUpdate() {
  if (!_isMoving) return;
  engine::Transform& t = Transform();
  const engine::Vector3 p = t.position();
  t.SetPosition(p + (_targetPosition - p) * std::clamp(engine::Time::DeltaTime() * _snapSpeed, 0.0f, 1.0f));
  if (engine::Vector3::Distance(t.position(), _targetPosition) > 0.01f) return;
  t.SetPosition(_targetPosition);
  _isMoving = false;
  Samples::PlayParticles(_snapEffect);
  OneShot(_audioSource, _snapSound);
  CheckTargetStatus();
}

void SokobanBox::CheckTargetStatus() {
  auto* world = engine::PhysicsWorld::CurrentOrNull();
  const bool on = world && _targetLayers != 0 && world->CheckSphere(Transform().position(), Cell() * 0.3f, _targetLayers);
  if (_material) _material->SetColor("_Color", on ? _onTargetColor : _normalColor);
  if (on && !_isOnTarget) OneShot(_audioSource, _onTargetSound);
  _isOnTarget = on;
}

void SokobanBox::ResetPosition(const engine::Vector3& start) {
  _isMoving = false;
  _targetPosition = RoundToGrid(start);
  Transform().SetPosition(_targetPosition);
  CheckTargetStatus();
}

// --- push debugger ---------------------------------------------------------------------------

void PushDebugger::OnStart() {
  if (!_pushInput) _pushInput = Sibling<PushInput>(*this);
  PushInput* push = _pushInput.Get();
  if (!push) {
    MissingPush("PushDebugger", this);
    return;
  }
  _rigidbody = Sibling<engine::RigidBody>(*push);
  _rigidbody2D = Sibling<engine::RigidBody2D>(*push);
  Subscribe(true);
  UpdateUI();
}

void PushDebugger::OnDestroy() {
  if (_subscribed && _pushInput) Subscribe(false);
}

void PushDebugger::Subscribe(bool on) {
  PushInput& p = *_pushInput;
  Bind(p.OnPushStart(), this, &PushDebugger::Rebuild, on);
  Bind(p.OnPushing(), this, &PushDebugger::Rebuild2, on);
  Bind(p.OnPushComplete(), this, &PushDebugger::Ended, on);
  Bind(p.OnPushCanceled(), this, &PushDebugger::Ended0, on);
  _subscribed = on;
}

engine::Vector3 PushDebugger::GetVelocity() const {
  if (const auto* b = _rigidbody.Get()) return b->Velocity();
  if (const auto* b = _rigidbody2D.Get()) return {b->Velocity().x, b->Velocity().y, 0.0f};
  return {};
}

float PushDebugger::GetMass() const {
  if (const auto* b = _rigidbody.Get()) return b->Mass();
  if (const auto* b = _rigidbody2D.Get()) return b->Mass();
  return 0.0f;
}

void PushDebugger::ToggleGizmos(const std::string& which) {
  std::string w = which;
  std::transform(w.begin(), w.end(), w.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (w == "direction") {
    _showPushDirection = !_showPushDirection;
  } else if (w == "velocity") {
    _showVelocity = !_showVelocity;
  } else if (w == "constraints") {
    _showConstraints = !_showConstraints;
  }
}

namespace {
const char* PushModeName(PushInput::PushMode m) {
  switch (m) {
    case PushInput::PushMode::Instant: return "Instant";
    case PushInput::PushMode::Smooth: return "Smooth";
    case PushInput::PushMode::Continuous: return "Continuous";
  }
  return "Unknown";
}
const char* DirectionModeName(PushInput::DirectionMode m) {
  switch (m) {
    case PushInput::DirectionMode::DragDirection: return "DragDirection";
    case PushInput::DirectionMode::AwayFromCamera: return "AwayFromCamera";
    case PushInput::DirectionMode::ObjectForward: return "ObjectForward";
    case PushInput::DirectionMode::CustomDirection: return "CustomDirection";
  }
  return "Unknown";
}
}  // namespace

void PushDebugger::UpdateUI() {
  const PushInput* p = _pushInput.Get();
  if (!p) return;
  const bool pushing = p->IsPushing() && !_ended;
  if (auto* t = _debugText.Get()) {
    const engine::Vector3 d = p->PushDirection();
    const engine::Vector3 v = GetVelocity();
    std::string s = "<b>=== PUSH DEBUGGER ===</b>\n\nStatus: ";
    s += pushing ? "<color=yellow>PUSHING</color>" : "<color=white>IDLE</color>";
    s += "\n";
    s += engine::Format("Mode: {0}\n", PushModeName(p->_pushMode));
    s += engine::Format("Direction Mode: {0}\n\n", DirectionModeName(p->_directionMode));
    s += "<b>Current Metrics:</b>\n";
    s += engine::Format("Force: {0:F2}\n", p->CurrentForce());
    s += engine::Format("Direction: ({0:F2}, {1:F2}, {2:F2})\n\n", d.x, d.y, d.z);
    s += "<b>Physics:</b>\n";
    s += engine::Format("Velocity: ({0:F2}, {1:F2}, {2:F2})\n", v.x, v.y, v.z);
    s += engine::Format("Speed: {0:F2} m/s\n", v.magnitude());
    s += engine::Format("Mass: {0:F2} kg\n\n", GetMass());
    s += "<b>Settings:</b>\n";
    s += engine::Format("Max Force: {0:F1}\n", p->_pushForce);
    s += engine::Format("Max Distance: {0:F1}\n", p->_maxPushDistance);
    s += engine::Format("Threshold: {0:F0} px\n", p->_minPushThreshold);
    s += engine::Format("Smoothing: {0:F2}\n", p->_smoothing);
    s += engine::Format("Damping: {0:F2}", p->_damping);
    t->text = std::move(s);
  }
  if (auto* b = _forceBar.Get()) {
    const float r = SafeRatio(p->CurrentForce(), p->_pushForce);
    b->fillAmount = r;
    b->color = GaugeColor(r);
  }
  if (auto* a = _directionArrow.Get()) {
    a->Owner().SetActive(pushing);
    if (pushing) {
      const engine::Vector3 d = p->PushDirection();
      a->Transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, std::atan2(d.y, d.x) * 57.29578f));
    }
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples
