// Finger kinematics and the velocity tracker.
#include <algorithm>

#include "engine/math/Maths.h"
#include "input/core/InputTime.h"
#include "input/gestures/FingerKinematics.h"
#include "input/gestures/GestureEvents.h"
#include "input/gestures/VelocityTrackerInput.h"

namespace CoreModules::InputManagerSystem {

namespace {
// Looks up by pointer and returns a copy, so an unknown finger yields a default-built V and the
// map gains no entry.
template <class V>
V ValueOr(const SmallMap<int, V>& map, int id) {
  const V* v = map.Find(id);
  return v ? *v : V{};
}
}  // namespace

// --- kinematics ------------------------------------------------------------------------------------

FingerKinematics::FingerKinematics(const FingerKinematics& other)
    : engine::Component(other),
      iFingerKinematics(other),
      iTouchFeed(other),
      _velocitySmoothFrames(other._velocitySmoothFrames),
      _maxPredictionTime(other._maxPredictionTime) {}

// Derives velocity from the previous position, then acceleration from the previous velocity. A
// finger going from x 100 to 110 in 0.02 s has velocity 500; if the last one was 300, acceleration
// is (500 - 300) / 0.02 = 10000.
void FingerKinematics::UpdateFingerKinematics(int fingerID, engine::Vector2 position) {
  const float now = detail::Now();
  const FrameData* last = _lastFrameData.Find(fingerID);
  // A first feed, or a second one with the same time stamp, gives 0 here. Both divisions are then
  // skipped, and the default vectors are stored for that feed.
  const float elapsed = last ? now - last->time : 0.0f;
  engine::Vector2 velocity;
  if (last && elapsed > 0.0f) velocity = engine::Vector2((position - last->position) / elapsed);
  CircularBuffer<engine::Vector2>* ring = _velocityHistory.Find(fingerID);
  // The ring is created at the finger's first feed with the capacity RingFrames() gives then;
  // later feeds reuse it until RemoveFingerData erases it.
  if (!ring) ring = &_velocityHistory.Set(fingerID, CircularBuffer<engine::Vector2>(RingFrames()));
  ring->Add(velocity);
  engine::Vector2 acceleration;
  // The old velocity has to be read before the Set calls below overwrite it, otherwise the
  // difference would come out as zero.
  if (const engine::Vector2* previous = _lastVelocity.Find(fingerID); previous && last && elapsed > 0.0f) {
    acceleration = engine::Vector2((velocity - *previous) / elapsed);
  }
  _currentVelocity.Set(fingerID, velocity);
  _lastVelocity.Set(fingerID, velocity);
  _currentAcceleration.Set(fingerID, acceleration);
  _lastFrameData.Set(fingerID, FrameData{position, now});
}

// Clears the finger from the five maps that UpdateFingerKinematics fills. Were an entry left
// behind, a later finger with the same id would get its first velocity from the old finger's
// position and time.
void FingerKinematics::RemoveFingerData(int fingerID) {
  _velocityHistory.Erase(fingerID);
  _lastFrameData.Erase(fingerID);
  _currentVelocity.Erase(fingerID);
  _currentAcceleration.Erase(fingerID);
  _lastVelocity.Erase(fingerID);
}

engine::Vector2 FingerKinematics::CalculateVelocity(int fingerID) const { return ValueOr(_currentVelocity, fingerID); }
engine::Vector2 FingerKinematics::CalculateAcceleration(int fingerID) const { return ValueOr(_currentAcceleration, fingerID); }

// Averages the newest samples. The count is held to 1..RingFrames() and then to what the ring has,
// so asking for 5 with 3 stored averages 3. RingFrames() must be at least 1 for the clamp to be
// valid.
engine::Vector2 FingerKinematics::GetSmoothedVelocity(int fingerID, int frameCount) const {
  const CircularBuffer<engine::Vector2>* ring = _velocityHistory.Find(fingerID);
  if (!ring || ring->Count() == 0) return engine::Vector2::zero();
  const int n = std::min(std::clamp(frameCount, 1, RingFrames()), ring->Count());
  engine::Vector2 sum;
  for (int i = 0; i < n; ++i) sum = engine::Vector2(sum + (*ring)[i]);
  return engine::Vector2(sum / static_cast<float>(n));
}

// Averages the samples at indices offset to offset + frameCount - 1, and returns zero unless that
// whole window is filled. frameCount must be positive because it divides the sum;
// GetSmoothedAcceleration passes at least 2.
engine::Vector2 FingerKinematics::GetHistoricalSmoothedVelocity(int fingerID, int frameCount, int offset) const {
  const CircularBuffer<engine::Vector2>* ring = _velocityHistory.Find(fingerID);
  if (!ring || ring->Count() < offset + frameCount) return engine::Vector2::zero();
  engine::Vector2 sum;
  for (int i = offset; i < offset + frameCount; ++i) sum = engine::Vector2(sum + (*ring)[i]);
  return engine::Vector2(sum / static_cast<float>(frameCount));
}

// Compares two neighbouring windows of n samples, index 0 being the newest. With n = 3, indices 0
// to 2 are set against 3 to 5; means of 600 and 300 at a frame time of 0.02 s give 300 / 0.06 =
// 5000. The older mean counts as zero until its window is full, here at six samples.
engine::Vector2 FingerKinematics::GetSmoothedAcceleration(int fingerID, int frameCount) const {
  const CircularBuffer<engine::Vector2>* ring = _velocityHistory.Find(fingerID);
  if (!ring || ring->Count() < 2) return engine::Vector2::zero();
  const int n = std::clamp(frameCount, 2, std::max(2, RingFrames()));
  const engine::Vector2 newer = GetSmoothedVelocity(fingerID, n);
  const engine::Vector2 older = ring->Count() < n + 1 ? engine::Vector2::zero() : GetHistoricalSmoothedVelocity(fingerID, n, n);
  const float span = detail::DeltaTime() * static_cast<float>(n);
  return span > 0.0f ? engine::Vector2((newer - older) / span) : engine::Vector2::zero();
}

// Extends the last position along the current velocity, with the time held to
// 0.._maxPredictionTime. From x 110 at velocity 500, 0.1 s ahead gives 160 if that limit allows
// it. An unknown finger starts from zero.
engine::Vector2 FingerKinematics::PredictPosition(int fingerID, float duration) const {
  const FrameData* last = _lastFrameData.Find(fingerID);
  const engine::Vector2 base = last ? last->position : engine::Vector2::zero();
  return engine::Vector2(base + CalculateVelocity(fingerID) * std::clamp(duration, 0.0f, _maxPredictionTime));
}

float FingerKinematics::GetSpeed(int fingerID) const { return CalculateVelocity(fingerID).magnitude(); }

engine::Vector2 FingerKinematics::GetDirection(int fingerID) const {
  const engine::Vector2 v = CalculateVelocity(fingerID);
  const float speed = v.magnitude();
  // Below this speed the direction is reported as zero, which also keeps the division away from a
  // zero length.
  return speed < 0.001f ? engine::Vector2::zero() : engine::Vector2(v / speed);
}

// --- velocity tracker --------------------------------------------------------------------------------

VelocityTrackerInput::VelocityTrackerInput(const VelocityTrackerInput& other)
    : engine::Component(other),
      iTouchFeed(other),
      _sampleCount(other._sampleCount),
      _smoothingFactor(other._smoothingFactor),
      _trackAcceleration(other._trackAcceleration),
      _predictionTime(other._predictionTime) {}

void VelocityTrackerInput::StartTracking(engine::Vector2 position) {
  _lastPosition = position;
  _isTracking = true;
  _positionHistory.clear();
  _timeHistory.clear();
  // One slot beyond the sample limit, because UpdatePosition appends before it trims: a limit of 5
  // briefly holds 6 entries, and the reserve spares a reallocation.
  const std::size_t room = static_cast<std::size_t>(std::max(1, _sampleCount)) + 1;
  _positionHistory.reserve(room);
  _timeHistory.reserve(room);
  _positionHistory.push_back(position);
  _timeHistory.push_back(detail::Now());
}

void VelocityTrackerInput::UpdatePosition(engine::Vector2 position) {
  if (!_isTracking) return;
  _positionHistory.push_back(position);
  _timeHistory.push_back(detail::Now());
  _lastPosition = position;
  // Both histories are trimmed together so that an index means the same sample in each. Trimming
  // comes before the estimates, which therefore see just the retained samples.
  while (static_cast<int>(_positionHistory.size()) > std::max(1, _sampleCount)) {
    _positionHistory.erase(_positionHistory.begin());
    _timeHistory.erase(_timeHistory.begin());
  }
  CalculateVelocity();
  if (_trackAcceleration) CalculateAcceleration();
}

// Averages the velocities between neighbouring samples, then moves the current estimate toward
// that average. With a smoothing factor of 0.75, a current value of 100 and an average of 500, the
// result is 100 + 400 * 0.25 = 200. A factor of 1 freezes the estimate.
void VelocityTrackerInput::CalculateVelocity() {
  if (_positionHistory.size() < 2) return;
  engine::Vector2 sum;
  int pairs = 0;
  for (std::size_t i = 1; i < _positionHistory.size(); ++i) {
    const float dt = _timeHistory[i] - _timeHistory[i - 1];
    // Pairs a millisecond or less apart are left out of both the sum and the divisor, since so
    // small a time would inflate the velocity. If no pair remains, the old estimate stays and no
    // event is raised.
    if (dt <= 0.001f) continue;
    sum = engine::Vector2(sum + (_positionHistory[i] - _positionHistory[i - 1]) / dt);
    ++pairs;
  }
  if (pairs == 0) return;
  const engine::Vector2 average(sum / static_cast<float>(pairs));
  _currentVelocity = engine::Vector2(_currentVelocity + (average - _currentVelocity) * engine::Clamp01(1.0f - _smoothingFactor));
  detail::RaiseGuarded(_onVelocityChanged, "VelocityTrackerInput", "OnVelocityChanged", _currentVelocity, _currentVelocity.magnitude());
}

void VelocityTrackerInput::CalculateAcceleration() {
  const std::size_t n = _positionHistory.size();
  // Two steps need three positions, so a _sampleCount below 3 never yields an acceleration.
  if (n < 3) return;
  const float dt = detail::DeltaTime();
  // No division by a zero frame time: the previous estimate stays.
  if (dt <= 0.0f) return;
  const engine::Vector2 p1 = _positionHistory[n - 3], p2 = _positionHistory[n - 2], p3 = _positionHistory[n - 1];
  // The second difference of the last three positions, using the current frame time for both
  // steps. Positions 0, 10 and 30 at 0.1 s give velocities 100 and 200, hence 1000; the estimate
  // then moves halfway there, from 0 to 500.
  const engine::Vector2 raw(((p3 - p2) / dt - (p2 - p1) / dt) / dt);
  _currentAcceleration = engine::Vector2(_currentAcceleration + (raw - _currentAcceleration) * 0.5f);
  detail::RaiseGuarded(_onAccelerationChanged, "VelocityTrackerInput", "OnAccelerationChanged", _currentAcceleration);
}

// The first finger down claims the tracker, and later fingers are ignored until that one ends.
void VelocityTrackerInput::FeedTouchBegan(int fingerID, engine::Vector2 position) {
  if (_feedFollowing) return;
  _feedFollowing = true;
  _feedFinger = fingerID;
  StartTracking(position);
}

void VelocityTrackerInput::FeedTouchMoved(int fingerID, engine::Vector2 position) {
  if (_feedFollowing && fingerID == _feedFinger) UpdatePosition(position);
}

void VelocityTrackerInput::FeedTouchEnded(int fingerID, engine::Vector2) {
  if (!_feedFollowing || fingerID != _feedFinger) return;
  // Releases the claim, so the next finger to begin can be followed; the lift of another finger
  // never gets this far.
  _feedFollowing = false;
  StopTracking();
}

}  // namespace CoreModules::InputManagerSystem
