#pragma once
// The base kit's older reward animation: copies of an icon pop up at a point and fly along
// curved paths to a counter that bounces as each arrives (at most eight flights per amount),
// and a one-call particle trigger. Scaled time throughout.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
class Object;
class ParticleSystem;
class UiText;
}  // namespace engine

class ObjFly : public engine::Component {
 public:
  engine::Vector2 Position() const;
  void SetPosition(engine::Vector2 p);
  void FlyTo(engine::Vector2 position, float duration, std::function<void()> callBack);
  void FlyTo(engine::Handle<engine::Object> target, float duration, std::function<void()> callBack, int index);
  void FlySlowDownTo(engine::Vector2 position, float duration) { FlyTo(position, duration, {}); }

 private:
  void Restart(engine::Routine routine);
  engine::Routine ToPoint(engine::Vector2 target, float duration, std::function<void()> callBack);
  engine::Routine ToTarget(engine::Handle<engine::Object> target, float duration, std::function<void()> callBack, int index);

  engine::RoutineHandle _flight;
};

class FlyViewManager : public engine::Component {
 public:
  static constexpr int MaxFlights = 8;
  static constexpr float LaunchGap = 0.03f;
  static constexpr float FlightSeconds = 0.5f;

  engine::Handle<engine::Camera> TargetCamera;
  engine::Handle<ObjFly> coinFlyObj;
  engine::Handle<engine::UiText> storeSth;
  engine::Handle<engine::Object> targetTrans;
  engine::Handle<engine::Object> flyObjParent;
  engine::Handle<engine::Object> storeObjParent;
  double coinFake = 0;

  virtual void Collect(double n, engine::Vector3 position, std::function<void()> callBack = {});
  void CollectInCenter(double n, std::function<void()> callBack = {});
  void CollectFromMousePosition(double n, std::function<void()> callBack = {});
  void SetTargetTran(engine::Handle<engine::Object> target) { targetTrans = target; }
  std::size_t InFlight() const { return _inFlight.size(); }
  // The value of each flight one Collect launches, in order.
  static std::vector<double> Split(double n);

 private:
  engine::Routine CollectRoutine(double n, engine::Vector3 position, std::function<void()> callBack);
  engine::Routine Flight(double value, engine::Vector3 position, int index);

  std::vector<engine::Handle<ObjFly>> _inFlight;
};

class Effect : public engine::Component {
 public:
  std::vector<engine::Handle<engine::ParticleSystem>> listParticles;
  void PlayEffect();
};
