/*
 * Keeps motion state for each finger id and offers const queries on it, from raw velocity to a
 * predicted position. Began and moved touches both go to UpdateFingerKinematics, so a finger needs
 * no separate start call. Ended and cancelled touches both go to RemoveFingerData, and the
 * position that comes with them is not used. Past velocities sit in a CircularBuffer per finger,
 * read from the newest backwards.
 */
#pragma once
// Motion estimates from positions a host feeds: per finger the latest velocity and
// acceleration, a short ring of past velocities for smoothed values and a position
// prediction. Recording is constant time and allocates nothing after a finger's first
// update. Main thread only.

#include <stdexcept>
#include <vector>

#include "engine/core/Component.h"
#include "input/core/SmallMap.h"
#include "input/gestures/TouchFeed.h"

namespace CoreModules::InputManagerSystem {

class iFingerKinematics {
 public:
  virtual ~iFingerKinematics() = default;
  virtual engine::Vector2 CalculateVelocity(int fingerID) const = 0;
  virtual engine::Vector2 CalculateAcceleration(int fingerID) const = 0;
  virtual engine::Vector2 GetSmoothedVelocity(int fingerID, int frameCount) const = 0;
  virtual engine::Vector2 GetSmoothedAcceleration(int fingerID, int frameCount) const = 0;
  virtual engine::Vector2 PredictPosition(int fingerID, float duration) const = 0;
  virtual float GetSpeed(int fingerID) const = 0;
  virtual engine::Vector2 GetDirection(int fingerID) const = 0;
  virtual bool IsFastMoving(int fingerID, float speedThreshold) const = 0;
};

class FingerKinematics : public engine::Component, public iFingerKinematics, public iTouchFeed {
 public:
  // A fixed ring; index 0 is the newest item.
  template <class T>
  class CircularBuffer {
   public:
    // A capacity below 1 is raised to 1.
    explicit CircularBuffer(int capacity) : _buffer(static_cast<std::size_t>(capacity < 1 ? 1 : capacity)) {}
    // _head is the next slot to write, so once the ring is full a new item replaces the oldest.
    // With capacity 3, four adds leave _head at 1 and _count at 3.
    void Add(const T& item) {
      _buffer[static_cast<std::size_t>(_head)] = item;
      _head = (_head + 1) % Capacity();
      if (_count < Capacity()) ++_count;
    }
    const T& operator[](int index) const {
      // Only filled slots can be read, so callers must bound their loops by Count(), not
      // Capacity().
      if (index < 0 || index >= _count) throw std::out_of_range("Index was out of range.");
      int slot = _head - 1 - index;
      // One wrap is enough because index stays below the capacity: with capacity 5, _head 1 and
      // index 2, the slot is -2, then 3.
      if (slot < 0) slot += Capacity();
      return _buffer[static_cast<std::size_t>(slot)];
    }
    int Count() const { return _count; }
    int Capacity() const { return static_cast<int>(_buffer.size()); }
    // Overwrites the items as well as the counters; the capacity stays.
    void Clear() {
      _head = _count = 0;
      std::fill(_buffer.begin(), _buffer.end(), T{});
    }

   private:
    std::vector<T> _buffer;
    int _head = 0;
    int _count = 0;
  };

  // A CircularBuffer cannot be resized, so a ring already built keeps its capacity when this
  // changes.
  int _velocitySmoothFrames = 5;
  float _maxPredictionTime = 1.0f;

  FingerKinematics() = default;
  FingerKinematics(const FingerKinematics& other);

  engine::Vector2 CalculateVelocity(int fingerID) const override;
  engine::Vector2 CalculateAcceleration(int fingerID) const override;
  engine::Vector2 GetSmoothedVelocity(int fingerID, int frameCount) const override;
  engine::Vector2 GetSmoothedAcceleration(int fingerID, int frameCount) const override;
  engine::Vector2 PredictPosition(int fingerID, float duration) const override;
  float GetSpeed(int fingerID) const override;
  engine::Vector2 GetDirection(int fingerID) const override;
  // The comparison is strict: a speed equal to the threshold is not fast.
  bool IsFastMoving(int fingerID, float speedThreshold) const override { return GetSpeed(fingerID) > speedThreshold; }

  void UpdateFingerKinematics(int fingerID, engine::Vector2 currentPosition);
  void RemoveFingerData(int fingerID);

  void FeedTouchBegan(int fingerID, engine::Vector2 position) override { UpdateFingerKinematics(fingerID, position); }
  void FeedTouchMoved(int fingerID, engine::Vector2 position) override { UpdateFingerKinematics(fingerID, position); }
  void FeedTouchEnded(int fingerID, engine::Vector2) override { RemoveFingerData(fingerID); }
  void FeedTouchCanceled(int fingerID, engine::Vector2) override { RemoveFingerData(fingerID); }

 private:
  struct FrameData {
    engine::Vector2 position;
    float time = 0.0f;
  };
  engine::Vector2 GetHistoricalSmoothedVelocity(int fingerID, int frameCount, int offset) const;
  // The public field may hold 0 or a negative number; this reads it as at least 1.
  int RingFrames() const { return _velocitySmoothFrames < 1 ? 1 : _velocitySmoothFrames; }

  // One finger's state is spread over these maps, so code that adds or drops a finger has to
  // consider each of them.
  SmallMap<int, CircularBuffer<engine::Vector2>> _velocityHistory;
  SmallMap<int, FrameData> _lastFrameData;
  SmallMap<int, engine::Vector2> _currentVelocity;
  SmallMap<int, engine::Vector2> _currentAcceleration;
  SmallMap<int, engine::Vector2> _lastVelocity;
};

}  // namespace CoreModules::InputManagerSystem
