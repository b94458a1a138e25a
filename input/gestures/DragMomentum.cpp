// The drag momentum processor and its scene component.
#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "input/core/InputTime.h"
#include "input/gestures/DragMomentumHandler.h"
#include "input/gestures/GestureEvents.h"

namespace CoreModules::InputManagerSystem::Gestures {

namespace {
using CoreModules::InputManagerSystem::detail::RaiseGuarded;
constexpr std::string_view kTag = "DragMomentumProcessor";
constexpr float kTwoPi = 6.28318530718f;

// Without a runtime the time reads 0, which CalculateReleaseVelocity treats as an empty slot, so a
// drag sampled then releases with zero velocity.
float UnscaledNow() { return engine::Runtime::CurrentOrNull() ? engine::Time::UnscaledNow() : 0.0f; }
}  // namespace

DragMomentumProcessor::DragMomentumProcessor(const MomentumConfig& config)
    : _config(config), _velocitySamples(static_cast<std::size_t>(BufferSize(config))) {
  Reset();
}

// Goes back to Idle without raising an event. The configuration, the debug flag and the ring's
// size stay; the samples are wiped so that a new drag cannot pair its first position with one from
// the last drag.
void DragMomentumProcessor::Reset() {
  _state = MomentumState::Idle;
  _currentPosition = _currentVelocity = _initialVelocity = _cachedDelta = engine::Vector2::zero();
  _decayElapsedTime = 0.0f;
  for (VelocitySample& s : _velocitySamples) s.Clear();
  _sampleIndex = _sampleCount = 0;
}

// May be called in any state: a running decay goes on under the new values from its next step.
// When the ring changes size, the index must return to 0, since an index of 6 from a ring of 8
// would lie outside a ring of 3.
void DragMomentumProcessor::SetConfig(const MomentumConfig& config) {
  _config = config;
  if (static_cast<int>(_velocitySamples.size()) != BufferSize(config)) {
    _velocitySamples.assign(static_cast<std::size_t>(BufferSize(config)), VelocitySample{});
    _sampleIndex = _sampleCount = 0;
  }
}

// _sampleIndex is the next slot to write, so the newest sample sits one slot before it. BufferSize
// keeps the ring at one slot or more, so the modulo never divides by zero.
void DragMomentumProcessor::AddSample(engine::Vector2 position) {
  const int size = static_cast<int>(_velocitySamples.size());
  _velocitySamples[static_cast<std::size_t>(_sampleIndex)] = VelocitySample{position, UnscaledNow()};
  _sampleIndex = (_sampleIndex + 1) % size;
  _sampleCount = std::min(_sampleCount + 1, size);
}

void DragMomentumProcessor::BeginTracking(engine::Vector2 startPosition) {
  Reset();
  _currentPosition = startPosition;
  _state = MomentumState::Tracking;
  AddSample(startPosition);
}

void DragMomentumProcessor::UpdateTracking(engine::Vector2 currentPosition) {
  if (_state != MomentumState::Tracking) return;
  _currentPosition = currentPosition;
  AddSample(currentPosition);
}

// Averages the velocities between neighbouring samples, walking from newest to oldest, each
// weighted by its age. The divisor is the number of pairs, not the sum of weights: two pairs at
// 1000 units per second with weights 1 and 0.5 give 1500 / 2 = 750. Fewer than two samples form no
// pair and give zero.
engine::Vector2 DragMomentumProcessor::CalculateReleaseVelocity() const {
  if (_sampleCount < 2 || _config.maxSampleAge <= 0.0f) return engine::Vector2::zero();
  const int size = static_cast<int>(_velocitySamples.size());
  const float now = UnscaledNow();
  // The remainder of a negative number is negative in C++, hence the second step: with size 5,
  // index -1 gives -1, then 4.
  const auto slot = [size](int i) { return ((i % size) + size) % size; };
  engine::Vector2 sum;
  int counted = 0;
  for (int k = 0; k < _sampleCount - 1; ++k) {
    const VelocitySample& newer = _velocitySamples[static_cast<std::size_t>(slot(_sampleIndex - 1 - k))];
    const VelocitySample& older = _velocitySamples[static_cast<std::size_t>(slot(_sampleIndex - 2 - k))];
    if (newer.timestamp <= 0.0f || older.timestamp <= 0.0f) continue;
    const float age = now - newer.timestamp;
    // Pairs only get older from here on, so the walk can end rather than skip.
    if (age > _config.maxSampleAge) break;
    const float dt = newer.timestamp - older.timestamp;
    // Two samples taken in the same frame can share a time, for example the last move and the
    // release; such a pair is skipped to avoid dividing by zero.
    if (dt <= 0.0001f) continue;
    // With maxSampleAge 0.1, a pair 0.05 seconds old weighs 0.5; the floor of 0.1 keeps pairs near
    // the age limit from vanishing.
    const float w = std::max(0.1f, 1.0f - age / _config.maxSampleAge);
    sum = engine::Vector2(sum + (newer.position - older.position) / dt * w);
    ++counted;
  }
  return counted > 0 ? engine::Vector2(sum / static_cast<float>(counted)) : engine::Vector2::zero();
}

// Records the end position first, so that it counts in the estimate, then picks Decaying or
// Stopped. A release below minVelocityThreshold goes to Stopped without raising any event.
void DragMomentumProcessor::EndTracking(engine::Vector2 endPosition) {
  if (_state != MomentumState::Tracking) return;
  _currentPosition = endPosition;
  AddSample(endPosition);
  const engine::Vector2 release = CalculateReleaseVelocity();
  engine::Vector2 v(release.x * _config.xMultiplier * _config.velocityMultiplier,
                    release.y * _config.yMultiplier * _config.velocityMultiplier);
  const float speed = v.magnitude();
  // The cap comes after the multipliers and keeps the direction: with a limit of 5000, (6000,
  // 8000) has speed 10000 and becomes (3000, 4000).
  if (speed > _config.maxVelocity) v = speed > 0.00001f ? engine::Vector2(v / speed * _config.maxVelocity) : engine::Vector2::zero();
  _currentVelocity = v;
  if (v.magnitude() >= _config.minVelocityThreshold) {
    // State, initial velocity and elapsed time are set before the event is raised, because
    // CurrentData builds the payload from them.
    _state = MomentumState::Decaying;
    _initialVelocity = v;
    _decayElapsedTime = 0.0f;
    RaiseGuarded(_onMomentumStarted, kTag, "OnMomentumStarted", CurrentData());
  } else {
    _state = MomentumState::Stopped;
  }
}

// Acts only on a running decay, so a repeated call raises no second stop event and a drag still
// being tracked is left alone.
void DragMomentumProcessor::StopMomentum() {
  if (_state != MomentumState::Decaying) return;
  _state = MomentumState::Stopped;
  _currentVelocity = engine::Vector2::zero();
  RaiseGuarded(_onMomentumStopped, kTag, "OnMomentumStopped", CurrentData());
}

// One step: decay the velocity, test it against the stop threshold, then move the position.
// Linear, Exponential and Friction shrink the current velocity, while the two easing types
// recompute it from the initial velocity and the elapsed time.
void DragMomentumProcessor::Update(float deltaTime) {
  if (_state != MomentumState::Decaying) return;
  _decayElapsedTime += deltaTime;
  engine::Vector2 v = _currentVelocity;
  const float initialSpeed = _initialVelocity.magnitude();
  const auto easeT = [&] {
    // Faster releases ease for longer: at decayRate 3, a speed of 3000 takes 1 second, while 150
    // would take 0.05 and is raised to 0.1.
    const float duration = std::max(0.1f, _config.decayRate > 0.0f ? initialSpeed / (_config.decayRate * 1000.0f) : 0.1f);
    return engine::Clamp01(_decayElapsedTime / duration);
  };
  switch (_config.decayType) {
    case MomentumDecayType::Linear: {
      const float speed = v.magnitude();
      // Takes off a fixed speed per second: decayRate 5 and a step of 0.02 seconds remove 10. The
      // floor at 0 keeps a long step from reversing the motion.
      if (speed > 0.0001f) v = engine::Vector2(v / speed * std::max(0.0f, speed - _config.decayRate * 100.0f * deltaTime));
      break;
    }
    // At decayRate 5, a 0.02 second step keeps 0.9 of the velocity; a step above 0.2 seconds would
    // turn the factor negative, so it is clamped to 0.
    case MomentumDecayType::Exponential: v = engine::Vector2(v * engine::Clamp01(1.0f - _config.decayRate * deltaTime)); break;
    case MomentumDecayType::Friction:
      v = engine::Vector2(v * engine::Clamp01(1.0f - _config.frictionCoefficient * _config.decayRate * deltaTime));
      break;
    case MomentumDecayType::EaseOutCubic: {
      const float u = 1.0f - easeT();
      v = engine::Vector2(_initialVelocity * (u * u * u));
      break;
    }
    case MomentumDecayType::EaseOutElastic: {
      const float t = easeT();
      // The curve overshoots 1: at t = 0.1 it gives 0.5 * 0.5 + 1 = 1.25. The floor at 0 in the
      // next line keeps that from reversing the velocity.
      const float e = t <= 0.0f ? 0.0f : t >= 1.0f ? 1.0f : std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * kTwoPi / 3.0f) + 1.0f;
      v = engine::Vector2(_initialVelocity * std::max(0.0f, 1.0f - e));
      break;
    }
  }
  _currentVelocity = v;
  // The stopping step does not move the position, and its event still carries the delta of the
  // step before.
  if (v.magnitude() <= _config.stopVelocityThreshold) {
    _state = MomentumState::Stopped;
    _currentVelocity = engine::Vector2::zero();
    RaiseGuarded(_onMomentumStopped, kTag, "OnMomentumStopped", CurrentData());
    return;
  }
  _cachedDelta = engine::Vector2(v * deltaTime);
  _currentPosition = engine::Vector2(_currentPosition + _cachedDelta);
  RaiseGuarded(_onMomentumUpdate, kTag, "OnMomentumUpdate", CurrentData());
}

MomentumData DragMomentumProcessor::CurrentData() const {
  MomentumData d;
  d.position = _currentPosition;
  d.delta = _cachedDelta;
  d.velocity = _currentVelocity;
  d.state = _state;
  d.elapsedTime = _decayElapsedTime;
  const float initial = _initialVelocity.magnitude();
  // Progress is the share of speed lost, not of time: from 1000 down to 250 it is 0.75. A stopped
  // state is reported as 1 below.
  d.progress = initial > 0.0001f ? engine::Clamp01(1.0f - _currentVelocity.magnitude() / initial) : 0.0f;
  if (_state == MomentumState::Stopped) {
    d.progress = 1.0f;
    d.velocity = engine::Vector2::zero();
  }
  return d;
}

// --- handler ---------------------------------------------------------------------------------------

DragMomentumHandler::DragMomentumHandler(const DragMomentumHandler& other)
    : engine::Component(other), iTouchFeed(other), _preset(other._preset), _customConfig(other._customConfig), _debugMode(other._debugMode) {}

// The processor exists only from here on, and the forwarding methods do nothing before that. The
// copy constructor does not copy it, so a copy builds its own here. The preset is read once; later
// changes go through SetConfig.
void DragMomentumHandler::OnCreate() {
  MomentumConfig config = MomentumConfig::DefaultUI();
  switch (_preset) {
    case MomentumPreset::Custom: config = _customConfig; break;
    case MomentumPreset::SmoothScroll: config = MomentumConfig::SmoothScroll(); break;
    case MomentumPreset::FlickStyle: config = MomentumConfig::FlickStyle(); break;
    default: break;
  }
  _processor = std::make_unique<DragMomentumProcessor>(config);
  _processor->SetDebugMode(_debugMode);
  // The listeners capture this, which holds because the handler owns the processor.
  _processor->OnMomentumUpdate() += [this](const MomentumData& d) { RaiseGuarded(_onMomentumUpdate, "DragMomentumHandler", "OnMomentumUpdate", d); };
  _processor->OnMomentumStopped() += [this](const MomentumData& d) { RaiseGuarded(_onMomentumStopped, "DragMomentumHandler", "OnMomentumStopped", d); };
  _processor->OnMomentumStarted() += [this](const MomentumData& d) { RaiseGuarded(_onMomentumStarted, "DragMomentumHandler", "OnMomentumStarted", d); };
}

void DragMomentumHandler::OnUpdate() {
  if (_processor) _processor->Update(CoreModules::InputManagerSystem::detail::DeltaTime());
}

void DragMomentumHandler::OnDragBegan(engine::Vector2 p) {
  if (_processor) _processor->BeginTracking(p);
}
void DragMomentumHandler::OnDragging(engine::Vector2 p) {
  if (_processor) _processor->UpdateTracking(p);
}
void DragMomentumHandler::OnDragEnded(engine::Vector2 p) {
  if (_processor) _processor->EndTracking(p);
}
void DragMomentumHandler::StopMomentum() {
  if (_processor) _processor->StopMomentum();
}
void DragMomentumHandler::SetConfig(const MomentumConfig& config) {
  if (_processor) _processor->SetConfig(config);
}

// The first finger down is followed until it ends or is cancelled; other fingers are ignored
// meanwhile.
void DragMomentumHandler::FeedTouchBegan(int id, engine::Vector2 p) {
  if (_feedFollowing) return;
  _feedFollowing = true;
  _feedFinger = id;
  OnDragBegan(p);
}
void DragMomentumHandler::FeedTouchMoved(int id, engine::Vector2 p) {
  if (_feedFollowing && id == _feedFinger) OnDragging(p);
}
void DragMomentumHandler::FeedTouchEnded(int id, engine::Vector2 p) {
  if (!_feedFollowing || id != _feedFinger) return;
  _feedFollowing = false;
  OnDragEnded(p);
}
void DragMomentumHandler::FeedTouchCanceled(int id, engine::Vector2) {
  if (!_feedFollowing || id != _feedFinger) return;
  _feedFollowing = false;
  // Reset drops the samples and raises no event, unlike the path through EndTracking.
  if (_processor) _processor->Reset();
}

}  // namespace CoreModules::InputManagerSystem::Gestures
