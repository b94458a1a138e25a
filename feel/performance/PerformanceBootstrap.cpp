/*
 * Assembles the performance layer when its component is created, then drives it from the frame,
 * physics, scene and bus callbacks. The static accessors reach the live instance through a slot
 * held by the current runtime, and yield a fallback or null when there is none. Creation order
 * matters: configuration, time authority, boot tier, director, sinks, monitor, then registration.
 * Destruction releases the subscriptions before it puts the engine settings back.
 */
#include "feel/performance/PerformanceBootstrap.h"

#include "core/GameServices.h"
#include "core/IEventBus.h"
#include "core/Signals.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/gl/Graphics.h"
#include "engine/resources/Resources.h"
#include "feel/performance/DeviceTierProbe.h"
#include "feel/performance/TimeAuthority.h"

namespace Quorvel::Performance {

namespace {

// The runtime's bootstrap and the vertical-sync switch its frame-rate sink is built with.
class BootstrapSlot final : public engine::RuntimeExtension {
 public:
  explicit BootstrapSlot(engine::Runtime&) {}
  engine::Handle<PerformanceBootstrap> instance;
  VSyncKnob vsync;
};

// Nothing needs the value: initialising it is what enrols the slot type.
[[maybe_unused]] const bool kJoinsEveryRuntime = engine::JoinEveryRuntime<BootstrapSlot>("feel.performance");

BootstrapSlot* SlotOrNull() {
  return engine::CurrentExtensionOrNull<BootstrapSlot>();
}

}  // namespace

void PerformanceBootstrap::RegisterLoadHooks() {
  using engine::LoadHooks;
  LoadHooks::Add(LoadHooks::Stage::Install, "PerformanceBootstrap.Install", &PerformanceBootstrap::Install);
}

void PerformanceBootstrap::Install() {
  // Makes a repeated install harmless.
  if (Instance()) return;
  // Must come before AddComponent, whose creation step installs the time authority with the
  // configured step.
  TimeAuthority::CaptureBootStep();
  engine::Object& o = engine::Object::Create(ObjectName);
  o.KeepAcrossLoads();
  o.AddComponent<PerformanceBootstrap>();  // its creation step records it
}

// OnCreate copies the switch into the frame-rate sink, so a later call does not reach a sink
// already built.
void PerformanceBootstrap::SetVSyncKnob(VSyncKnob knob) {
  if (BootstrapSlot* slot = SlotOrNull()) slot->vsync = std::move(knob);
}

PerformanceBootstrap* PerformanceBootstrap::Instance() {
  BootstrapSlot* slot = SlotOrNull();
  return slot ? slot->instance.Get() : nullptr;
}

IPerformanceDirector* PerformanceBootstrap::Director() {
  PerformanceBootstrap* b = Instance();
  return b ? b->_director.get() : nullptr;
}

// The shared pointer keeps the clock alive for its holder, whereas the director, monitor and
// configuration pointers are valid only as long as the bootstrap.
std::shared_ptr<ITimeAuthority> PerformanceBootstrap::Clock() {
  PerformanceBootstrap* b = Instance();
  return b && b->_time ? b->_time : TimeAuthority::Default();
}

PerformanceMonitor* PerformanceBootstrap::Monitor() {
  PerformanceBootstrap* b = Instance();
  return b ? b->_monitor.get() : nullptr;
}

const PerformanceConfig* PerformanceBootstrap::Config() {
  PerformanceBootstrap* b = Instance();
  return b ? b->_config.get() : nullptr;
}

void PerformanceBootstrap::OnCreate() {
  BootstrapSlot* slot = SlotOrNull();
  if (!slot) return;
  // A duplicate leaves before _active is set and before anything is built, so its update, physics
  // and destroy callbacks return early instead of using null members.
  if (PerformanceBootstrap* live = slot->instance.Get(); live && live != this) {
    engine::Object::Destroy(Owner());
    return;
  }
  slot->instance = engine::HandleOf(*this);
  Owner().KeepAcrossLoads();
  _active = true;

  _config = std::make_unique<PerformanceConfig>();
  if (!engine::Resources::TryLoadConfig(PerformanceConfig::ResourcePath, *_config)) {
    *_config = PerformanceConfig::CreateDefault();
    engine::Log::Warning(
        "[Perf] Không thấy Resources/PerformanceConfig.asset — dùng mặc định trong code. Chạy Quorvel ▸ "
        "Performance ▸ Create Config Asset.");
  }
  // The ratios need a gap, or a tier could be raised and dropped on the same frame time. With a
  // next budget of 10 ms, an upgrade ratio of 1.2 and a downgrade ratio of 1.0, a median of 11 ms
  // would qualify for both; the replacement ratio of 0.6 allows the rise only below 6 ms.
  if (!(_config->downgradeRatio > _config->upgradeRatio)) {
    _config->upgradeRatio = _config->downgradeRatio * 0.6f;
    engine::Log::Warning("[Perf] downgradeRatio phải lớn hơn upgradeRatio — dùng upgradeRatio = downgradeRatio × 0.6.");
  }

  _time = TimeAuthority::Install(_config->fixedTimestep, _config->maxPhysicsStepsPerFrame);

  // The configured tier is used as it is without the probe, and as the probe's fallback with it.
  PerformanceTier boot = _config->startTier;
  if (_config->probeDeviceOnBoot) boot = DeviceTierProbe::Detect(_config->startTier);

  // The director keeps this raw pointer; _config is declared first among the members and is
  // therefore destroyed last.
  _director = std::make_unique<AdaptiveQualityDirector>(_config.get(), boot);
  // Several sinks record the engine's present settings in their constructors for a later restore,
  // so each must be built before AddSink applies the boot tier to it.
  _frameRate = std::make_unique<FrameRateSink>(slot->vsync);
  _render = std::make_unique<RenderTierSink>(&engine::RenderPipelineSettings::Active());
  _physics = std::make_unique<PhysicsTierSink>(_config->bounceThreshold);
  _fx = std::make_unique<FxTierSink>();
  _tileFloor = std::make_unique<TileFloorTierSink>();
  _slowMotion = std::make_unique<SlowMotionTierSink>();
  _hitStop = std::make_unique<HitStopTierSink>();
  _director->AddSink(_frameRate.get());
  _director->AddSink(_render.get());
  _director->AddSink(_physics.get());
  _director->AddSink(_fx.get());
  _director->AddSink(_tileFloor.get());
  _director->AddSink(_slowMotion.get());
  _director->AddSink(_hitStop.get());

  if (_config->monitorEnabled) _monitor = std::make_unique<PerformanceMonitor>(_config->sampleFrames);
  if (_config->logTierChanges) {
    engine::Log::Info("[Perf] Boot ở bậc " + _director->CurrentProfile().label + ". " + DeviceTierProbe::Describe());
  }
  // Makes the services available before any scene event arrives; the bus is first looked up at a
  // scene load.
  Register();
  _sceneLoaded = engine::Runtime::Current().SceneLoaded().Listen(
      engine::Action<const engine::SceneInfo&, engine::SceneLoadMode>(this, &PerformanceBootstrap::OnSceneLoaded));
}

void PerformanceBootstrap::Register() {
  Core::GameServices::Register<IPerformanceDirector>(_director.get());
  Core::GameServices::Register<ITimeAuthority>(_time.get());
  if (_slowMotion) Core::GameServices::Register<ISlowMotionBudget>(_slowMotion.get());
  if (_hitStop) Core::GameServices::Register<IHitStopBudget>(_hitStop.get());
}

// The bus is fetched again because the locator may hold a different one by now. Sampling and peaks
// restart so that the load's own long frames do not count against the tier.
void PerformanceBootstrap::OnSceneLoaded(const engine::SceneInfo&, engine::SceneLoadMode) {
  Register();
  SubscribeBus();
  _director->NotifyLevelLoaded();
  if (_monitor) _monitor->ResetPeaks();
  _time->ResetScale();
}

void PerformanceBootstrap::SubscribeBus() {
  // Dropping the old subscriptions first prevents a signal from being handled twice, and leaves
  // none behind if no bus is found.
  UnsubscribeBus();
  Core::IEventBus* bus = nullptr;
  if (!Core::GameServices::TryGet<Core::IEventBus>(bus)) return;
  _shotFired = bus->Listen(this, &PerformanceBootstrap::OnShotFired);
  _levelLoaded = bus->Listen(this, &PerformanceBootstrap::OnLevelLoaded);
  _slowMotionEdge = bus->Listen(this, &PerformanceBootstrap::OnSlowMotion);
}

void PerformanceBootstrap::UnsubscribeBus() {
  _shotFired.Reset();
  _levelLoaded.Reset();
  _slowMotionEdge.Reset();
}

void PerformanceBootstrap::OnUpdate() {
  if (!_active || !_config) return;
  // Unscaled time, so slow motion does not pass for a change in frame rate.
  const float delta = engine::Time::UnscaledDeltaTime();
  // Runs ahead of the monitor, which prints the time values.
  if (_config->enforceTimeCoherence) _time->Tick();
  _director->Tick(delta);
  if (_monitor) _monitor->Tick(delta, _director.get(), _time.get());
}

// Steps are only counted here; the monitor's next Tick turns them into a per-frame figure.
void PerformanceBootstrap::OnPhysicsStep() {
  if (_active && _monitor) _monitor->CountPhysicsStep();
}

void PerformanceBootstrap::OnShotFired(const Signals::ShotFiredSignal&) { _director->GuardMoneyMoment(); }

void PerformanceBootstrap::OnSlowMotion(const Signals::SlowMotionSignal&) { _director->GuardMoneyMoment(); }

// A level can arrive without a scene load, so measuring restarts here too, but the registrations,
// subscriptions and time scale are left alone.
void PerformanceBootstrap::OnLevelLoaded(const Signals::LevelLoadedSignal&) {
  _director->NotifyLevelLoaded();
  if (_monitor) _monitor->ResetPeaks();
}

void PerformanceBootstrap::OnDestroy() {
  BootstrapSlot* slot = SlotOrNull();
  // Only the recorded, fully built instance may undo the setup; a duplicate has no director to
  // restore and must not clear the slot.
  if (!_active || !slot || slot->instance.RawUnchecked() != this) return;
  // Released first so that no callback reaches the director during the restore.
  _sceneLoaded.Reset();
  UnsubscribeBus();
  _director->RestoreAll();
  _time->ResetScale();
  slot->instance.Reset();
  _active = false;
}

}  // namespace Quorvel::Performance
