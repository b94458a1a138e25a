#pragma once
// The performance layer's owner, on a persistent object "[Performance]" made before the
// first scene: it loads "PerformanceConfig" (or the code defaults), installs the time
// authority, picks the boot tier, builds the quality director with its seven sinks and the
// monitor, and registers IPerformanceDirector, ITimeAuthority, ISlowMotionBudget and
// IHitStopBudget in the service locator, again at every scene load (the gameplay controller
// clears the locator). Each frame (execution order −10000) it re-asserts the time values
// and ticks the director and the monitor; shots and slow-motion edges guard tier changes.
// At most one exists in a runtime; a second destroys its own object. Which one is the
// runtime's (and the vertical-sync switch it drives) is kept in that runtime, made with it,
// so two runtimes share none. Main thread only.
//
// The app calls RegisterLoadHooks() once before its runtime's first scene.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/delegates/Subscription.h"
#include "feel/contracts/PerformanceConfig.h"
#include "feel/performance/AdaptiveQualityDirector.h"
#include "feel/performance/PerformanceMonitor.h"
#include "feel/performance/QualitySinks.h"

namespace Quorvel::Signals {
struct ShotFiredSignal;
struct LevelLoadedSignal;
struct SlowMotionSignal;
}  // namespace Quorvel::Signals

namespace Quorvel::Performance {

class PerformanceBootstrap final : public engine::Component {
 public:
  static constexpr const char* ObjectName = "[Performance]";

  PerformanceBootstrap() = default;
  PerformanceBootstrap(const PerformanceBootstrap&) = delete;

  // The install, as the runtime's load hook.
  static void RegisterLoadHooks();
  // Installs the current runtime's bootstrap unless it has one.
  static void Install();
  // The vertical-sync switch the current runtime's frame-rate sink drives; set before the
  // install. Without a runtime it does nothing.
  static void SetVSyncKnob(VSyncKnob knob);

  // The current runtime's live instance and its services, or null (Clock: the default time
  // authority).
  static IPerformanceDirector* Director();
  static std::shared_ptr<ITimeAuthority> Clock();
  static PerformanceMonitor* Monitor();
  static const PerformanceConfig* Config();
  static PerformanceBootstrap* Instance();

  AdaptiveQualityDirector* QualityDirector() const { return _director.get(); }
  SlowMotionTierSink* SlowMotionBudget() const { return _slowMotion.get(); }
  HitStopTierSink* HitStopBudget() const { return _hitStop.get(); }

  int ExecutionOrder() const override { return -10000; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnPhysicsStep() override;
  void OnDestroy() override;

 private:
  void Register();
  void SubscribeBus();
  void UnsubscribeBus();
  void OnSceneLoaded(const engine::SceneInfo& scene, engine::SceneLoadMode mode);
  void OnShotFired(const Signals::ShotFiredSignal& signal);
  void OnLevelLoaded(const Signals::LevelLoadedSignal& signal);
  void OnSlowMotion(const Signals::SlowMotionSignal& signal);

  std::unique_ptr<PerformanceConfig> _config;
  std::shared_ptr<ITimeAuthority> _time;
  std::unique_ptr<AdaptiveQualityDirector> _director;
  std::unique_ptr<FrameRateSink> _frameRate;
  std::unique_ptr<RenderTierSink> _render;
  std::unique_ptr<PhysicsTierSink> _physics;
  std::unique_ptr<FxTierSink> _fx;
  std::unique_ptr<TileFloorTierSink> _tileFloor;
  std::unique_ptr<SlowMotionTierSink> _slowMotion;
  std::unique_ptr<HitStopTierSink> _hitStop;
  std::unique_ptr<PerformanceMonitor> _monitor;
  engine::Subscription _shotFired;
  engine::Subscription _levelLoaded;
  engine::Subscription _slowMotionEdge;
  engine::Subscription _sceneLoaded;
  bool _active = false;
};

}  // namespace Quorvel::Performance
