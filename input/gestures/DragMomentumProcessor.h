#pragma once
// Momentum after a drag: samples positions while dragging, estimates the release velocity
// from a short ring of recent samples (unscaled time), then moves the position on with a
// decaying velocity, one step per Update. A plain class; nothing is allocated per sample
// or per step. Main thread only.

#include <vector>

#include "engine/delegates/Event.h"
#include "engine/format/EnumNames.h"
#include "engine/math/Vector.h"

namespace CoreModules::InputManagerSystem::Gestures {

enum class MomentumDecayType { Linear = 0, Exponential = 1, EaseOutCubic = 2, EaseOutElastic = 3, Friction = 4 };
QV_ENUM_NAMES(MomentumDecayType, Linear, Exponential, EaseOutCubic, EaseOutElastic, Friction)
enum class MomentumState { Idle = 0, Tracking = 1, Decaying = 2, Stopped = 3 };
QV_ENUM_NAMES(MomentumState, Idle, Tracking, Decaying, Stopped)

struct MomentumConfig {
  int velocitySampleCount = 5;  // a count below 1 is taken as 1
  float maxSampleAge = 0.1f;    // 0 or less: no release velocity
  MomentumDecayType decayType = MomentumDecayType::Exponential;
  float decayRate = 5.0f;
  float frictionCoefficient = 0.3f;
  float minVelocityThreshold = 50.0f;
  float stopVelocityThreshold = 10.0f;
  float maxVelocity = 5000.0f;
  float velocityMultiplier = 1.0f;
  float xMultiplier = 1.0f;
  float yMultiplier = 1.0f;

  static MomentumConfig DefaultUI() { return {}; }
  static MomentumConfig SmoothScroll() {
    return {8, 0.08f, MomentumDecayType::EaseOutCubic, 3.0f, 0.2f, 100.0f, 5.0f, 8000.0f, 1.2f, 1.0f, 1.0f};
  }
  static MomentumConfig FlickStyle() {
    return {3, 0.05f, MomentumDecayType::Friction, 8.0f, 0.5f, 200.0f, 20.0f, 10000.0f, 1.5f, 1.0f, 1.0f};
  }
};

struct VelocitySample {
  engine::Vector2 position;
  float timestamp = 0.0f;  // unscaled seconds; 0 marks an empty slot
  bool IsValid() const { return timestamp > 0.0f; }
  void Clear() { *this = VelocitySample{}; }
};

struct MomentumData {
  engine::Vector2 position;
  engine::Vector2 delta;
  engine::Vector2 velocity;
  float progress = 0.0f;
  MomentumState state = MomentumState::Idle;
  float elapsedTime = 0.0f;
};

class iMomentumProcessor {
 public:
  virtual ~iMomentumProcessor() = default;
  virtual engine::Event<const MomentumData&>& OnMomentumUpdate() = 0;
  virtual engine::Event<const MomentumData&>& OnMomentumStopped() = 0;
  virtual void BeginTracking(engine::Vector2 startPosition) = 0;
  virtual void UpdateTracking(engine::Vector2 currentPosition) = 0;
  virtual void EndTracking(engine::Vector2 endPosition) = 0;
  virtual void StopMomentum() = 0;
  virtual MomentumState CurrentState() const = 0;
  virtual engine::Vector2 CurrentVelocity() const = 0;
};

class DragMomentumProcessor : public iMomentumProcessor {
 public:
  DragMomentumProcessor() : DragMomentumProcessor(MomentumConfig::DefaultUI()) {}
  explicit DragMomentumProcessor(const MomentumConfig& config);

  engine::Event<const MomentumData&>& OnMomentumUpdate() override { return _onMomentumUpdate; }
  engine::Event<const MomentumData&>& OnMomentumStopped() override { return _onMomentumStopped; }
  engine::Event<const MomentumData&>& OnMomentumStarted() { return _onMomentumStarted; }

  void BeginTracking(engine::Vector2 startPosition) override;
  void UpdateTracking(engine::Vector2 currentPosition) override;
  void EndTracking(engine::Vector2 endPosition) override;
  void StopMomentum() override;
  void Update(float deltaTime);
  void Reset();

  MomentumState CurrentState() const override { return _state; }
  engine::Vector2 CurrentVelocity() const override { return _currentVelocity; }
  engine::Vector2 CurrentPosition() const { return _currentPosition; }
  bool IsActive() const { return _state == MomentumState::Decaying; }
  MomentumConfig Config() const { return _config; }
  // A different sample count starts a new, empty buffer.
  void SetConfig(const MomentumConfig& config);
  bool DebugMode() const { return _debugMode; }
  void SetDebugMode(bool on) { _debugMode = on; }

  // The release velocity of the samples so far (what EndTracking uses).
  engine::Vector2 CalculateReleaseVelocity() const;

 private:
  void AddSample(engine::Vector2 position);
  MomentumData CurrentData() const;
  static int BufferSize(const MomentumConfig& c) { return c.velocitySampleCount < 1 ? 1 : c.velocitySampleCount; }

  MomentumConfig _config;
  MomentumState _state = MomentumState::Idle;
  engine::Vector2 _currentPosition, _currentVelocity, _initialVelocity, _cachedDelta;
  float _decayElapsedTime = 0.0f;
  std::vector<VelocitySample> _velocitySamples;
  int _sampleIndex = 0;
  int _sampleCount = 0;
  bool _debugMode = false;
  engine::Event<const MomentumData&> _onMomentumUpdate, _onMomentumStopped, _onMomentumStarted;
};

}  // namespace CoreModules::InputManagerSystem::Gestures
