/*
 * Turns the events of a PullInput into feedback and play: a slingshot's power meter, a level of
 * launched birds, a bow with arrows and a debug panel. At start a component uses the PullInput it
 * was given or else a sibling, binds its handlers, and unbinds them when destroyed. Three of them
 * track this with a _subscribed flag, while the birds level keeps a list, because a bird can carry
 * its own PullInput. Later steps such as respawning, removal and resets run through Invoke timers,
 * so handlers must cope with objects that have gone in the meantime.
 */
#include "samples/input/handling/PullSamples.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/Transform.h"
#include "engine/render/TrailRenderer.h"
#include "engine/format/Format.h"
#include "engine/math/Maths.h"
#include "engine/core/Time.h"
#include "samples/input/handling/HandlingSupport.h"
#include "samples/input/harness/SampleProbes.h"

namespace CoreModules::InputManagerSystem::Examples {

namespace {
// The birds level does not call this: it carries on without a PullInput of its own, since its
// birds have theirs.
void MissingPull(const char* sample, const engine::Component* c) { SampleError(sample, "PullInput component is missing", c); }
}  // namespace

// --- basic slingshot -------------------------------------------------------------------------

void BasicSlingshotExample::OnStart() {
  if (!_pullInput) _pullInput = Sibling<PullInput>(*this);
  if (!_pullInput) {
    MissingPull("BasicSlingshotExample", this);
    return;
  }
  Subscribe(true);
  ResetUI();
}

void BasicSlingshotExample::OnDestroy() {
  // The handle is tested again because the PullInput may have been destroyed first, and Subscribe
  // dereferences it without a check.
  if (_subscribed && _pullInput) Subscribe(false);
}

// Callers must make sure _pullInput is alive. Binding and unbinding share one list of events, so a
// handler added here is also removed at destruction.
void BasicSlingshotExample::Subscribe(bool on) {
  PullInput& p = *_pullInput;
  Bind(p.OnPullStart(), this, &BasicSlingshotExample::OnPullStarted, on);
  Bind(p.OnPulling(), this, &BasicSlingshotExample::OnPulling, on);
  Bind(p.OnRelease(), this, &BasicSlingshotExample::OnReleased, on);
  Bind(p.OnPullCancelled(), this, &BasicSlingshotExample::OnCancelled, on);
  _subscribed = on;
}

void BasicSlingshotExample::UpdateUI(const std::string& message) {
  if (auto* t = _statusText.Get()) t->text = message;
}

// Runs once at start and again from the timers set after a release or a cancelled pull.
void BasicSlingshotExample::ResetUI() {
  UpdateUI("Ready to pull!");
  if (auto* m = _powerMeter.Get()) m->fillAmount = 0.0f;
  if (auto* t = _forceText.Get()) t->text = "Force: 0";
}

void BasicSlingshotExample::OnPullStarted() {
  UpdateUI("Pulling...");
  PlayLooping(_audioSource, _stretchSound);
}

// The ratio of distance to the maximum drives the meter, its colour and the pitch together. A pull
// of 1 out of 4 fills a quarter of the meter and sets the pitch to 1.125. The clamp keeps the
// colour between yellow and red.
void BasicSlingshotExample::OnPulling(float distance, engine::Vector3) {
  const PullInput* p = _pullInput.Get();
  if (!p) return;
  const float r = SafeRatio(distance, p->MaxPullDistance());
  if (auto* m = _powerMeter.Get()) {
    m->fillAmount = r;
    m->color = engine::Lerp(kYellow, kRed, std::clamp(r, 0.0f, 1.0f));
  }
  if (auto* t = _forceText.Get()) t->text = engine::Format("Force: {0:F1}", p->PullForce());
  if (SourcePlaying(_audioSource)) _audioSource->SetPitch(1.0f + 0.5f * r);
}

// The looping stretch sound is stopped before the release sound starts, because both use the same
// source and a later stop could cut the release short.
void BasicSlingshotExample::OnReleased(float force, engine::Vector3) {
  UpdateUI(engine::Format("Launched! Force: {0:F2}", force));
  StopSource(_audioSource);
  OneShot(_audioSource, _releaseSound);
  if (engine::ParticleSystem* p = _launchParticles.Get()) {
    // The particles are moved before they play, so that the burst starts at the slingshot's
    // position.
    p->Transform().SetPosition(Transform().position());
    Samples::PlayParticles(_launchParticles);
  }
  Invoke("ResetUI", 2.0f, [this] { ResetUI(); });
}

// Nothing was launched, so there are no particles or release sound, and the message gives way
// after one second instead of two.
void BasicSlingshotExample::OnCancelled() {
  UpdateUI("Pull cancelled (too short)");
  if (engine::AudioSource* a = _audioSource.Get()) a->Stop();
  Invoke("ResetUI", 1.0f, [this] { ResetUI(); });
}

// --- birds level -----------------------------------------------------------------------------

void AngryBirdsClone::OnStart() {
  if (!_pullInput) _pullInput = Sibling<PullInput>(*this);
  if (engine::Camera* main = engine::Camera::Main()) {
    _mainCamera = engine::HandleOf(*main);
    // Remembered as the camera's home: bird removal and level reset return here, and following
    // keeps this z.
    _initialCameraPosition = main->Transform().position();
  }
  // A negative _maxBirds counts as zero, and SpawnBird then does nothing.
  _birdsRemaining = std::max(0, _maxBirds);
  // The level's own pull can launch the current bird too, so it is listened to alongside the pulls
  // on the birds.
  if (PullInput* p = _pullInput.Get()) Listen(*p, true);
  SpawnBird();
  UpdateUI();
}

void AngryBirdsClone::OnDestroy() {
  for (const auto& h : _listened) {
    // Unbinds directly instead of through Listen, which would erase from _listened while this loop
    // is walking it.
    if (PullInput* p = h.Get()) Bind(p->OnRelease(), this, &AngryBirdsClone::OnBirdLaunched, false);
  }
  _listened.clear();
}

// Keeps the binding and the _listened list in step, so OnDestroy knows which pulls to release.
// Erasing a pull that is not in the list leaves the list unchanged, as when a launched bird is
// later destroyed.
void AngryBirdsClone::Listen(PullInput& pull, bool on) {
  Bind(pull.OnRelease(), this, &AngryBirdsClone::OnBirdLaunched, on);
  const engine::Handle<PullInput> h = engine::HandleOf(pull);
  if (on) {
    _listened.push_back(h);
  } else {
    std::erase(_listened, h);
  }
}

// Used for a bird whose prefab has no PullInput; a prefab that brings one keeps its own settings.
void AngryBirdsClone::CopyPullSettings(const PullInput& source, PullInput& target) {
  target.SetMaxPullDistance(source.MaxPullDistance());
  target.SetForceMultiplier(source.ForceMultiplier());
  target.SetPullMode(source.CurrentPullMode());
  target.SetShowTrajectory(source.ShowTrajectory());
  target.SetTrajectoryPoints(source.TrajectoryPoints());
}

// Does nothing when no birds remain or no prefab is set. The position comes from the spawn point,
// else from the level's pull, else from a default vector. Spawning does not lower the count;
// launching does.
void AngryBirdsClone::SpawnBird() {
  const engine::Object* prefab = _birdPrefab.Get();
  if (_birdsRemaining <= 0 || !prefab) return;
  engine::Vector3 at;
  if (const engine::Object* spawn = _spawnPoint.Get()) {
    at = spawn->Transform().position();
  } else if (const PullInput* p = _pullInput.Get()) {
    at = p->Transform().position();
  }
  engine::Object& bird = engine::Object::Instantiate(*prefab, at, engine::Quaternion::identity());
  _currentBird = bird.GetHandle();
  PullInput* pull = bird.GetComponent<PullInput>();
  if (!pull) {
    pull = &bird.AddComponent<PullInput>();
    if (const PullInput* level = _pullInput.Get()) CopyPullSettings(*level, *pull);
  }
  Listen(*pull, true);
  // ResetLevel works from this list, so a bird left out of it would survive a reset.
  _activeBirds.push_back(bird.GetHandle());
  Samples::Note("BirdSpawned", static_cast<double>(_activeBirds.size()), bird.Name());
}

void AngryBirdsClone::UpdateUI() {
  if (auto* t = _birdsRemainingText.Get()) t->text = engine::Format("Birds: {0}/{1}", _birdsRemaining, _maxBirds);
}

// Counts the launch, takes the pull off the current bird and sets timers for what follows. With
// three birds, the first two launches leave 2 and 1 and schedule another bird; the third leaves 0
// and schedules the level reset.
void AngryBirdsClone::OnBirdLaunched(float, engine::Vector3) {
  // A launch with no bird left to give (a bird pulled again after the last one flew) is
  // not counted: the count never goes below zero.
  if (_birdsRemaining <= 0) return;
  --_birdsRemaining;
  UpdateUI();
  // The handle is copied because _currentBird may already name the next bird when the removal
  // timer fires.
  const engine::Handle<engine::Object> launched = _currentBird;
  // A flown bird keeps its body but loses its pull, so it cannot be launched again.
  if (engine::Object* bird = launched.Get()) {
    if (PullInput* pull = bird->GetComponent<PullInput>()) {
      Listen(*pull, false);
      pull->DisableGesture();
    }
  }
  Samples::Note("BirdLaunched", _birdsRemaining);
  Invoke("DestroyCurrentBird", _destructionDelay, [this, launched] { DestroyBird(launched); });
  if (_birdsRemaining == 0) {
    // The extra second lets the last bird's removal come before the reset.
    Invoke("ResetLevel", _destructionDelay + 1.0f, [this] { ResetLevel(); });
  } else {
    Invoke("SpawnBird", _launchDelay, [this] { SpawnBird(); });
  }
}

// An empty handle means the bird has already gone, for example through a level reset, and the call
// ends there. The position and name are read before the bird is destroyed.
void AngryBirdsClone::DestroyBird(engine::Handle<engine::Object> handle) {
  engine::Object* bird = handle.Get();
  if (!bird) return;
  if (const engine::Object* effect = _explosionEffect.Get()) {
    engine::Object::Instantiate(*effect, bird->Transform().position(), engine::Quaternion::identity());
  }
  Samples::Note("BirdRemoved", 0.0, bird->Name());
  if (PullInput* pull = bird->GetComponent<PullInput>()) Listen(*pull, false);
  engine::Object::Destroy(*bird);
  std::erase(_activeBirds, handle);
  // If the next bird has already spawned, _currentBird no longer equals this handle and must be
  // kept.
  if (_currentBird == handle) _currentBird = {};
  if (engine::Camera* c = _mainCamera.Get()) c->Transform().SetPosition(_initialCameraPosition);
}

// Moves the camera part of the way toward the bird in x and y, holding the starting z. It waits
// while the level's own pull is being drawn.
void AngryBirdsClone::OnUpdate() {
  engine::Camera* c = _mainCamera.Get();
  const engine::Object* bird = _currentBird.Get();
  const PullInput* level = _pullInput.Get();
  if (!_followBirdWithCamera || !c || !bird || (level && level->IsPulling())) return;
  const engine::Vector3 b = bird->Transform().position();
  const engine::Vector3 goal(b.x, b.y, _initialCameraPosition.z);
  const engine::Vector3 p = c->Transform().position();
  // The step is a fraction of the remaining distance: a frame of 0.02 s at speed 5 covers a tenth
  // of it. The clamp at 1 stops a long frame from carrying the camera past the bird.
  c->Transform().SetPosition(p + (goal - p) * std::clamp(engine::Time::DeltaTime() * _cameraFollowSpeed, 0.0f, 1.0f));
}

void AngryBirdsClone::ResetLevel() {
  // The loop walks a copy, so a change to _activeBirds while birds are destroyed cannot disturb
  // it.
  for (const auto& h : std::vector<engine::Handle<engine::Object>>(_activeBirds)) {
    if (engine::Object* bird = h.Get()) {
      if (PullInput* pull = bird->GetComponent<PullInput>()) Listen(*pull, false);
      engine::Object::Destroy(*bird);
    }
  }
  _activeBirds.clear();
  _currentBird = {};
  // The count must be restored before SpawnBird, which returns at once when it is zero.
  _birdsRemaining = std::max(0, _maxBirds);
  if (engine::Camera* c = _mainCamera.Get()) c->Transform().SetPosition(_initialCameraPosition);
  Samples::Note("LevelReset");
  SpawnBird();
  UpdateUI();
}

// --- bow and arrow ---------------------------------------------------------------------------

void BowAndArrowSystem::OnStart() {
  if (!_pullInput) _pullInput = Sibling<PullInput>(*this);
  PullInput* p = _pullInput.Get();
  if (!p) {
    MissingPull("BowAndArrowSystem", this);
    return;
  }
  // These two calls replace whatever mode and angle were set on the PullInput, as aiming the bow
  // needs a directional pull.
  p->SetPullMode(PullInput::PullMode::DirectionalPull);
  p->SetMaxPullAngle(30.0f);
  Subscribe(true);
  if (engine::LineRenderer* s = _bowString.Get()) {
    // Three points form the string: one arm, the pull point and the other arm. It stays hidden
    // until a draw begins.
    s->SetPositionCount(3);
    s->SetEnabled(false);
  }
  SpawnArrow();
}

void BowAndArrowSystem::OnDestroy() {
  if (_subscribed && _pullInput) Subscribe(false);
}

void BowAndArrowSystem::Subscribe(bool on) {
  PullInput& p = *_pullInput;
  Bind(p.OnPullStart(), this, &BowAndArrowSystem::OnDrawStart, on);
  Bind(p.OnPulling(), this, &BowAndArrowSystem::OnDrawing, on);
  Bind(p.OnRelease(), this, &BowAndArrowSystem::OnShoot, on);
  Bind(p.OnPullCancelled(), this, &BowAndArrowSystem::OnDrawCancelled, on);
  _subscribed = on;
}

engine::Quaternion BowAndArrowSystem::BowRotation() const {
  const engine::Object* bow = _bowBody.Get();
  return bow ? bow->Transform().rotation() : Transform().rotation();
}

// Falls back from the spawn point to the bow body, then to this object, so a bow with few parts
// assigned still has a place for its arrow.
engine::Vector3 BowAndArrowSystem::SpawnPosition() const {
  if (const engine::Object* s = _arrowSpawnPoint.Get()) return s->Transform().position();
  const engine::Object* bow = _bowBody.Get();
  return bow ? bow->Transform().position() : Transform().position();
}

// The arrow is kinematic while it waits, so gravity and forces do not move it off the bow; OnShoot
// turns this off. Without a prefab _currentArrow is not set, and drawing then moves just the
// string and the arms.
void BowAndArrowSystem::SpawnArrow() {
  const engine::Object* prefab = _arrowPrefab.Get();
  if (!prefab) return;
  engine::Object& arrow = engine::Object::Instantiate(*prefab, SpawnPosition(), BowRotation());
  if (engine::Object* holder = _arrowHolder.Get()) arrow.Transform().SetParent(&holder->Transform());
  if (auto* body = arrow.GetComponent<engine::RigidBody>()) body->SetKinematic(true);
  _currentArrow = arrow.GetHandle();
  Samples::Note("ArrowNocked");
}

void BowAndArrowSystem::OnDrawStart() {
  _isDrawn = true;
  if (engine::LineRenderer* s = _bowString.Get()) s->SetEnabled(true);
  PlayLooping(_audioSource, _drawSound);
}

// Without a live PullInput the pull counts as zero and the arrow stays put. Otherwise the arrow
// sits at the pull point and turns to the pull direction.
void BowAndArrowSystem::OnDrawing(float distance, engine::Vector3 direction) {
  const PullInput* p = _pullInput.Get();
  const float n = p ? SafeRatio(distance, p->MaxPullDistance()) : 0.0f;
  UpdateBowString(n);
  BendBowArms(n);
  if (engine::Object* arrow = _currentArrow.Get(); arrow && p) {
    arrow->Transform().SetPosition(p->Transform().position());
    // A zero direction keeps the arrow's heading rather than an undefined turn.
    if (direction.magnitude() > 1e-5f) arrow->Transform().SetRotation(engine::LookRotation(direction, engine::Vector3::up()));
  }
  // The pitch climbs from 1.0 at rest to 1.3 at full draw.
  if (SourcePlaying(_audioSource)) _audioSource->SetPitch(1.0f + 0.3f * n);
}

// Needs both arms, the line and the pull, and leaves the line as it was if one is missing. The
// colour goes from white at rest to yellow at full draw.
void BowAndArrowSystem::UpdateBowString(float n) {
  engine::LineRenderer* s = _bowString.Get();
  const engine::Object* left = _leftBowArm.Get();
  const engine::Object* right = _rightBowArm.Get();
  const PullInput* p = _pullInput.Get();
  if (!s || !left || !right || !p) return;
  s->SetPositionCount(3);
  s->SetPosition(0, left->Transform().position());
  s->SetPosition(1, p->Transform().position());
  s->SetPosition(2, right->Transform().position());
  const engine::Color c = engine::Lerp(kWhite, kYellow, std::clamp(n, 0.0f, 1.0f));
  s->style.startColor = c;
  s->style.endColor = c;
}

// Opposite signs bend the arms as mirror images: a limit of 20 degrees at half draw gives -10 and
// 10. The rotations are set outright, not added, so repeated calls do not build up.
void BowAndArrowSystem::BendBowArms(float n) {
  engine::Object* left = _leftBowArm.Get();
  engine::Object* right = _rightBowArm.Get();
  if (!left || !right) return;
  left->Transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, -_maxBowBendAngle * n));
  right->Transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, _maxBowBendAngle * n));
}

void BowAndArrowSystem::OnShoot(float force, engine::Vector3 direction) {
  engine::Object* arrow = _currentArrow.Get();
  if (!arrow) {
    SpawnArrow();
    return;
  }
  // Detached first, so that later movement of the bow does not carry the flying arrow along.
  arrow->Transform().SetParent(nullptr);
  if (auto* body = arrow->GetComponent<engine::RigidBody>()) {
    // A kinematic body ignores forces, so this must come before the push and the spin below.
    body->SetKinematic(false);
    body->AddForce(direction * force, engine::ForceMode::Impulse);
    // Turns the bow's own up axis into world space, so the arrow's spin follows the tilt of the
    // bow.
    const engine::Vector3 up = BowRotation() * engine::Vector3::up();
    body->AddTorque(up * 10.0f, engine::ForceMode::Impulse);
  }
  if (_enableArrowTrail) {
    auto* trail = arrow->GetComponent<engine::TrailRenderer>();
    // A trail already on the prefab keeps its own time and widths; the values here apply to one
    // added now.
    if (!trail) {
      trail = &arrow->AddComponent<engine::TrailRenderer>();
      trail->time = 0.5f;
      trail->style.startWidth = 0.1f;
      trail->style.endWidth = 0.01f;
      if (_trailMaterial) trail->SetSharedMaterial(_trailMaterial);
    }
    trail->SetEnabled(true);
  }
  StopSource(_audioSource);
  OneShot(_audioSource, _releaseSound);
  _isDrawn = false;
  if (engine::LineRenderer* s = _bowString.Get()) s->SetEnabled(false);
  ResetBowArms();
  engine::Object::Destroy(*arrow, 5.0f);
  // The arrow lives on for five seconds, but clearing the handle now keeps a later draw or cancel
  // from moving it.
  _currentArrow = {};
  Samples::Note("ArrowShot", force);
  Invoke("SpawnArrow", 0.5f, [this] { SpawnArrow(); });
}

// Undoes the draw but keeps the arrow, so no new one is spawned. With a spawn point set, the arrow
// goes back there with the bow's rotation.
void BowAndArrowSystem::OnDrawCancelled() {
  _isDrawn = false;
  if (engine::AudioSource* a = _audioSource.Get()) a->Stop();
  if (engine::LineRenderer* s = _bowString.Get()) s->SetEnabled(false);
  ResetBowArms();
  if (engine::Object* arrow = _currentArrow.Get(); arrow && _arrowSpawnPoint) {
    arrow->Transform().SetPositionAndRotation(SpawnPosition(), BowRotation());
  }
}

// --- pull debug panel ------------------------------------------------------------------------

void TrajectoryVisualizer::OnStart() {
  if (!_pullInput) _pullInput = Sibling<PullInput>(*this);
  if (!_pullInput) {
    MissingPull("TrajectoryVisualizer", this);
    return;
  }
  Subscribe(true);
  UpdateUI();
}

void TrajectoryVisualizer::OnDestroy() {
  if (_subscribed && _pullInput) Subscribe(false);
}

// Needs a live _pullInput, like the other Subscribe methods. Start and cancel pass no values while
// pulling and release pass two, and each event has its own handler.
void TrajectoryVisualizer::Subscribe(bool on) {
  PullInput& p = *_pullInput;
  Bind(p.OnPullStart(), this, &TrajectoryVisualizer::Rebuild, on);
  Bind(p.OnPulling(), this, &TrajectoryVisualizer::Rebuild2, on);
  Bind(p.OnRelease(), this, &TrajectoryVisualizer::Ended, on);
  Bind(p.OnPullCancelled(), this, &TrajectoryVisualizer::Ended0, on);
  _subscribed = on;
}

namespace {
const char* PullModeName(PullInput::PullMode m) {
  // There is no default case, so compilers can warn when a mode is added; a value outside the
  // listed modes reaches the return below.
  switch (m) {
    case PullInput::PullMode::FixedAnchor: return "FixedAnchor";
    case PullInput::PullMode::DynamicAnchor: return "DynamicAnchor";
    case PullInput::PullMode::DirectionalPull: return "DirectionalPull";
  }
  return "Unknown";
}

// The shortest form of a number: 30 as "30", 22.5 as "22.5".
std::string Shortest(float v) {
  std::ostringstream s;
  // Up to seven significant digits are written and trailing zeros dropped. A larger number such as
  // 12345678 switches to exponent form.
  s.precision(7);
  s << v;
  return s.str();
}
}  // namespace

// Rebuilds the text, the bar and the indicator from the input's present state. When idle, the
// distance reads zero and the bar empties, while force and direction still show what the PullInput
// reports.
void TrajectoryVisualizer::UpdateUI() {
  const PullInput* p = _pullInput.Get();
  if (!p) return;
  // _ended overrides the input's own state, so the panel can show idle even if IsPulling is still
  // true.
  const bool pulling = p->IsPulling() && !_ended;
  const float distance = pulling ? p->CurrentPullDistance() : 0.0f;
  if (auto* t = _debugText.Get()) {
    const engine::Vector3 d = p->PullDirection();
    std::string s = "<b>PULL INPUT DEBUG</b>\n\nStatus: <color=";
    s += pulling ? "yellow" : "white";
    s += ">";
    s += pulling ? "PULLING" : "IDLE";
    s += "</color>\n";
    s += engine::Format("Distance: {0:F2} / {1:F2}\n", distance, p->MaxPullDistance());
    s += engine::Format("Force: {0:F2}\n", p->PullForce());
    s += engine::Format("Direction: ({0:F2}, {1:F2}, {2:F2})\n", d.x, d.y, d.z);
    s += engine::Format("Pull Mode: {0}\n", PullModeName(p->CurrentPullMode()));
    s += "Max Angle: " + Shortest(p->MaxPullAngle()) + "°";
    t->text = std::move(s);
  }
  if (auto* b = _forceBar.Get()) {
    const float r = SafeRatio(distance, p->MaxPullDistance());
    b->fillAmount = r;
    b->color = GaugeColor(r);
  }
  // When no pull is active the indicator keeps its last angle.
  if (auto* i = _directionIndicator.Get(); i && pulling) {
    const engine::Vector3 d = p->PullDirection();
    // atan2 gives radians, and 57.29578 converts them to degrees: a direction of (1, 1) turns the
    // indicator to 45, and (0, 1) to 90.
    i->Transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, std::atan2(d.y, d.x) * 57.29578f));
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples
