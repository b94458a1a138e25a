/*
 * Builds the object graph of one playable level and drives it from load to verdict. Creation makes
 * the owned services and lends raw pointers to the factory, cannon, states and locator, so build
 * order and teardown order both matter. Each level request funnels into LoadLevel, whose coroutine
 * clears the old level, warms the pools, builds and frames the stage, and then enters the firing
 * state. Two flags gate the rest: _levelReady opens per-frame work once loading ends, and
 * _levelDecided closes play after a win or loss. Taps go through a short buffer that the current
 * state consumes by way of the flow interface.
 */
#include "gameplay/loop/GameplayController.h"

#include <algorithm>
#include <map>

#include "core/GameServices.h"
#include "core/ObjectPhysicsDefaults.h"
#include "core/pooling/PoolServiceInterfaces.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/Resources.h"
#include "feel/contracts/FxBudget.h"
#include "feel/contracts/IFxDiagnostics.h"
#include "feel/contracts/NullFxService.h"
#include "feel/contracts/StageFooting.h"
#include "feel/director/CameraFovImpulse.h"
#include "feel/director/CameraShaker.h"
#include "feel/director/GameplayFeelConfig.h"
#include "feel/performance/PerformanceBootstrap.h"
#include "feel/performance/TimeAuthority.h"
#include "gameplay/cannon/Cannon.h"
#include "gameplay/cannon/CannonScreenAnchor.h"
#include "gameplay/cannon/IAimResolver.h"
#include "gameplay/cannon/TapInput.h"
#include "gameplay/levels/ContactNode.h"
#include "gameplay/levels/ObjectSubstitutionResolver.h"
#include "gameplay/levels/ObjectThemeLevelTransform.h"
#include "gameplay/levels/ResourcesLevelRepository.h"
#include "gameplay/levels/SupermarketThemeConfig.h"
#include "gameplay/levels/ThemedLevelRepository.h"
#include "gameplay/levels/TypeSizeKey.h"
#include "gameplay/loop/GameplayFeel.h"
#include "meta/contracts/GameProgress.h"
#include "meta/contracts/IDailyCoinRewardService.h"
#include "meta/contracts/IStarterCoinsService.h"
#include "meta/contracts/NullBoosterService.h"
#include "ui/screens/contracts/IShooterArea.h"
#include "ui/screens/contracts/IShooterAreaLayout.h"

namespace Quorvel::Flow {

using Core::GameServices;

GameplayController::GameplayController()
    : _settleStepper(std::make_unique<ScriptPhysicsStepper>()),
      _stage(std::make_unique<StageInstance>()),
      _inputLock(engine::Func<bool()>([] { return Gameplay::TapInput::AnyPointerHeld(); })) {}

// Defaulted here and not in the header, because GameplayFeel is only forward-declared there and
// unique_ptr needs the full type to delete it.
GameplayController::~GameplayController() = default;

Gameplay::Cannon* GameplayController::Cannon() const { return cannon.Get(); }

// Before any level has loaded this falls back to startLevelIndex. A level that could not be read
// leaves _level alone, so a restart then goes back to the level loaded before it.
int GameplayController::LevelIndex() const { return _level ? _level->levelIndex : startLevelIndex; }

// ---- creation ---------------------------------------------------------------------

void GameplayController::OnCreate() {
  // Both early returns leave _built false, and that flag makes OnStart, OnUpdate, OnPhysicsStep
  // and LoadLevel do nothing, even if someone enables the component again.
  if (!config) {
    engine::Log::Error("[Gameplay] No GameplayConfig assigned. Cannot start.", this);
    SetEnabled(false);
    return;
  }
  if (!cannon) {
    engine::Log::Error("[Gameplay] No Cannon assigned. Cannot start.", this);
    SetEnabled(false);
    return;
  }
  if (!mainCamera) {
    if (engine::Camera* main = engine::Camera::Main()) mainCamera = engine::HandleOf(*main);
  }
  if (engine::Camera* camera = mainCamera.Get()) {
    _framing = camera->Owner().GetComponent<Feel::ICameraFraming>();
    if (auto* component = dynamic_cast<engine::Component*>(_framing)) {
      // The framing interface is a raw pointer that cannot tell when its camera is gone. The
      // component handle is kept beside it, and later uses test both.
      _framingComponent = engine::HandleOf(*component);
      _framing->FramingChanged().Add(engine::Action<>(this, &GameplayController::OnFramingChanged));
    }
  }
  Gameplay::Cannon& gun = *cannon.Get();
  auto* anchor = gun.GetComponent<Gameplay::CannonScreenAnchor>();
  if (anchorCannonToScreen) {
    if (!anchor) anchor = &gun.Owner().AddComponent<Gameplay::CannonScreenAnchor>();
    anchor->Initialize(mainCamera.Get());
  } else if (anchor) {
    anchor->SetEnabled(false);
  }
  if (!stagesRoot) stagesRoot = Owner().GetHandle();
  // Must exist before BuildServices, which dereferences it to parent the pools.
  if (!poolRoot) poolRoot = engine::Object::Create("[Pools]").GetHandle();
  _taps = std::make_unique<TapBuffer>(config->tapBufferTime, config->tapQueueSize);
  BuildServices();
  _firing = std::make_unique<FiringState>(this);
  _settling = std::make_unique<SettlingState>(this);
  _won = std::make_unique<WonState>(this, this);
  _lost = std::make_unique<LostState>(this, this);
  // Set last, so no frame or load request can run against a half-built controller.
  _built = true;
}

// The builder calls this through a lambda once it knows the lowest table surface of a stage. Only
// the cleared height depends on that surface; the kill plane and linger time come straight from
// the config.
Objects::StageBounds GameplayController::BoundsForStage(float lowestSurface) const {
  return Objects::StageBounds(
      Objects::StageClearance::ResolveClearedBelowY(config->clearedBelowY, lowestSurface,
                                                    config->clearanceBelowTableSurface),
      config->killPlaneY, config->outOfPlayLinger);
}

template <class T>
std::unique_ptr<T> GameplayController::Build(const GameplayServiceFactories::Builder<T>& builder) {
  // An unset builder yields null and each caller picks its own fallback. The builder receives this
  // controller, so it can reach only what has been built by the time it is called.
  return builder ? builder(*this) : nullptr;
}

void GameplayController::BuildServices() {
  const GameplayConfig& c = *config;
  EnsurePerformanceLayer();
  // The bus and the pools come first because the object factory, the builder and the cannon below
  // are handed raw pointers to them.
  _bus = std::make_unique<Core::EventBus>();
  _pools = std::make_unique<Core::Pooling::PoolService>(&poolRoot->Transform());
  // These budgets and the contact offset are static, so they are written before any effect service
  // or object factory is created.
  Fx::FxBudget::DebrisGroupsAuthored = c.debrisMaxLiveGroups;
  Fx::FxBudget::DebrisBodiesAuthored = c.debrisMaxLiveBodies;
  Fx::FxBudget::DebrisSpawnsPerFrameAuthored = c.debrisSpawnsPerFrame;
  Objects::ObjectPhysicsDefaults::ContactOffset = c.objectContactOffset;
  _ownedFx = Build(services.fx);
  // From here on _fx is never null: it points at the owned service or at the shared null one.
  // OnUpdate relies on this and calls it unchecked.
  _fx = _ownedFx ? _ownedFx.get() : &Fx::NullFxService::Instance();
  _tracker.Clear();
  // No stage exists yet, so the factory starts with the plain configured height. BoundsForStage
  // supplies the height that follows the table.
  _objectFactory = std::make_unique<Objects::ObjectFactory>(
      objectDatabase, profileDatabase, _pools.get(), &_tracker, _bus.get(),
      Objects::StageBounds(c.clearedBelowY, c.killPlaneY, c.outOfPlayLinger));
  _builder = std::make_unique<LevelBuilder>(_objectFactory.get(), _pools.get(), tablePrefab.Get(), blockerPrefab.Get(),
                                            &stagesRoot->Transform(),
                                            [this](float lowest) { return BoundsForStage(lowest); });
  auto inner = std::make_shared<Level::ResourcesLevelRepository>(c.levelFolder, c.levelCount, 4);
  // With an object database the level repository is wrapped so that loaded levels pass through the
  // theme transform. Without one, levels are served as stored and no theme rules are registered.
  if (objectDatabase) {
    _theme = Theming::SupermarketThemeConfig::LoadRules();
    auto resolver = std::make_shared<Theming::ObjectSubstitutionResolver>(objectDatabase.get(), _theme);
    auto transform = std::make_shared<Theming::ObjectThemeLevelTransform>(resolver);
    _repository = std::make_shared<Theming::ThemedLevelRepository>(inner, transform, 4);
  } else {
    _theme.reset();
    _repository = inner;
  }
  _winCondition = std::make_unique<ClearAllObjectsWinCondition>();
  // Services the scene did not provide keep their null objects, so the loop stays whole.
  _boosters = Build(services.boosters);
  // The controller passes itself in as the booster gate, which answers whether boosters are
  // allowed and whether shots remain.
  if (!_boosters) _boosters = std::make_unique<Boosters::NullBoosterService>(this);
  _progression = Build(services.progression);
  if (!_progression) _progression = std::make_unique<Meta::Unlocks::NullProgressionService>(c.levelsPerUnlock);
  _replay = Build(services.replayCapture);
  if (!_replay) _replay = std::make_unique<Replay::NullReplayCaptureService>();
  _replayThumbnail = Build(services.replayThumbnail);
  if (!_replayThumbnail) _replayThumbnail = std::make_unique<Replay::NullReplayThumbnailProvider>();
  // These two may stay null. RegisterServices then registers the shared null instances in their
  // place, while the members keep showing that nothing is owned.
  _dailyCoins = Build(services.dailyCoins);
  _starterCoins = Build(services.starterCoins);
  // Has to run before the cannon resolver is made, since it also creates _aimResolver, which that
  // resolver wraps.
  RegisterServices();

  // The floor rule is passed as a function and not as a value, so the resolver can read the
  // current config each time it asks.
  _cannonResolver = std::make_shared<Gameplay::TableFloorAimResolver>(
      _aimResolver, boundingPlane.Get(), engine::Func<Gameplay::AimFloorRule()>([this] { return ReadAimFloorRule(); }));
  _cannonResolver->Refused().Add(
      engine::Action<engine::Vector2, engine::Vector3>(this, &GameplayController::OnShotRefused));
  if (Gameplay::Cannon* gun = cannon.Get()) {
    gun->Bind(_pools.get(), _bus.get(), _cannonResolver);
  } else {
    engine::Log::Error("[Gameplay] No Cannon assigned.", this);
  }
}

void GameplayController::EnsurePerformanceLayer() {
  // The app's load hooks normally install it before the first scene; a runtime without
  // them gets it here, so the time authority and the budgets exist before the feel layer.
  if (Performance::PerformanceBootstrap::Instance()) return;
  // Reached only when no bootstrap is installed, so the time statics of a running performance
  // layer are not reset.
  Performance::TimeAuthority::ResetStatics();
  Performance::PerformanceBootstrap::Install();
}

void GameplayController::BuildFeel() {
  if (!feelConfig) {
    auto loaded = std::make_shared<Feel::GameplayFeelConfig>();
    // An assigned config wins and the named asset is the second choice. If both are missing, _feel
    // stays null, which is why its users test it first.
    if (engine::Resources::TryLoadConfig(FeelConfigResource, *loaded)) feelConfig = std::move(loaded);
  }
  if (!feelConfig) {
    engine::Log::Warning("[Feel] No GameplayFeelConfig assigned; the feel layer is inert.", this);
    return;
  }
  // The parts borrow the bus, the tracker and the profiles. OnDestroy therefore drops _feel while
  // those still exist. The shaker and the field-of-view impulse stay unset when there is no
  // camera.
  GameplayFeelParts parts;
  parts.config = feelConfig;
  parts.bus = _bus.get();
  parts.bodies = &_tracker;
  parts.profiles = profileDatabase.get();
  if (engine::Camera* camera = mainCamera.Get()) {
    parts.shake = camera->Owner().GetComponent<Feel::CameraShaker>();
    parts.fov = camera->Owner().GetComponent<Feel::CameraFovImpulse>();
  }
  _feel = std::make_unique<GameplayFeel>(std::move(parts));
  _feel->Register();
}

const Performance::PerformanceConfig* GameplayController::BootPerformanceConfig() const {
  // The result can still be null when the bootstrap has no config either, so LoadLevelRoutine
  // checks it before each use.
  return performanceConfig ? performanceConfig.get() : Performance::PerformanceBootstrap::Config();
}

// The locator is given raw pointers while ownership stays with the members, so OnDestroy clears it
// before the members themselves are destroyed.
void GameplayController::RegisterServices() {
  GameServices::Register<Core::IEventBus>(_bus.get());
  GameServices::Register<Boosters::IBoosterService>(_boosters.get());
  GameServices::Register<Meta::Unlocks::IProgressionService>(_progression.get());
  GameServices::Register<Core::Pooling::IPoolService>(_pools.get());
  GameServices::Register<Core::Pooling::IPoolStatistics>(_pools.get());
  GameServices::Register<Fx::IFxService>(_fx);
  // Diagnostics are optional: the entry exists only when the effect service in use also implements
  // that interface.
  if (auto* diagnostics = dynamic_cast<Fx::IFxDiagnostics*>(_fx)) GameServices::Register<Fx::IFxDiagnostics>(diagnostics);
  GameServices::Register<Objects::IObjectRegistry>(&_tracker);
  GameServices::Register<Objects::IStageBodies>(&_tracker);
  GameServices::Register<Objects::IObjectFactory>(_objectFactory.get());
  GameServices::Register<Level::ILevelRepository>(_repository.get());
  if (_theme) GameServices::Register<Theming::IObjectThemeRules>(const_cast<Theming::IObjectThemeRules*>(_theme.get()));
  GameServices::Register<IWinCondition>(_winCondition.get());
  GameServices::Register<IGameplayFlow>(this);
  GameServices::Register<Meta::DailyCoins::IDailyCoinRewardService>(
      _dailyCoins ? _dailyCoins.get() : &Meta::DailyCoins::NullDailyCoinRewardService::Instance());
  GameServices::Register<Meta::StarterCoins::IStarterCoinsService>(
      _starterCoins ? _starterCoins.get() : &Meta::StarterCoins::NullStarterCoinsService::Instance());
  GameServices::Register<Replay::IReplayCaptureService>(_replay.get());
  GameServices::Register<Replay::IReplayThumbnailProvider>(_replayThumbnail.get());
  // Built after the services above are registered, so its builder can already find them in the
  // locator. The aim resolver is not there yet at this point.
  _revive = Build(services.revive);
  if (!_revive) _revive = std::make_unique<Meta::Revive::NullReviveService>();
  GameServices::Register<Meta::Revive::IReviveService>(_revive.get());
  _aimResolver = std::make_shared<Gameplay::TapAimResolver>(mainCamera.Get(), boundingPlane.Get());
  GameServices::Register<Gameplay::IAimResolver>(_aimResolver.get());
}

// ---- start, frames, steps -----------------------------------------------------------

void GameplayController::Subscribe() {
  // The controller's own verdicts reach it through IGameplayVerdict, never through the
  // won and lost signals, so their subscribers' order cannot change progress.
  _bus->Subscribe(this, &GameplayController::OnNextLevelRequested);
  _bus->Subscribe(this, &GameplayController::OnReplayRequested);
  _bus->Subscribe(this, &GameplayController::OnReviveGranted);
  _bus->Subscribe(this, &GameplayController::OnHomeRequested);
  _bus->Subscribe(this, &GameplayController::OnLevelPresented);
  _bus->Subscribe(this, &GameplayController::OnTutorialStep);
  if (_feel) _feel->Subscribe();
  _subscribed = true;
}

void GameplayController::Unsubscribe() {
  // A controller whose creation was refused, or that was destroyed before its start, never
  // subscribed and may have no bus at all.
  if (!_subscribed || !_bus) return;
  _bus->Unsubscribe(this, &GameplayController::OnNextLevelRequested);
  _bus->Unsubscribe(this, &GameplayController::OnReplayRequested);
  _bus->Unsubscribe(this, &GameplayController::OnReviveGranted);
  _bus->Unsubscribe(this, &GameplayController::OnHomeRequested);
  _bus->Unsubscribe(this, &GameplayController::OnLevelPresented);
  _bus->Unsubscribe(this, &GameplayController::OnTutorialStep);
  if (_feel) _feel->Unsubscribe();
  _subscribed = false;
}

void GameplayController::OnStart() {
  if (!_built) return;
  // At start, as the feel director will: the references may be set until then.
  BuildFeel();
  // Follows BuildFeel because it also subscribes the feel layer, and comes before LoadLevel so
  // that no signal of the first load is missed.
  Subscribe();
  int level = useSavedProgress ? Meta::GameProgress::CurrentLevel() : startLevelIndex;
  // Keeps the level within 1 and the level count. With 20 levels, a saved 25 becomes 20 and a
  // saved 0 becomes 1. With no levels the min gives 0, and the max below lifts it back to 1, so
  // the load fails with a logged error.
  level = level < 1 ? 1 : std::min(level, _repository->LevelCount());
  LoadLevel(std::max(1, level));
}

void GameplayController::OnUpdate() {
  if (!_built) return;
  // Uses unscaled time so that stops and slow motion can run out while the game clock is slowed.
  // It sits above the ready check, so effects also advance during a load.
  if (_feel) _feel->Tick(engine::Time::UnscaledDeltaTime());
  _fx->Tick();
  if (!_levelReady) return;
  _boosters->Tick(engine::Time::UnscaledDeltaTime());
  if (!_levelDecided) ReadInput();
  _machine.Tick(engine::Time::DeltaTime());
}

void GameplayController::OnPhysicsStep() {
  if (_built && _levelReady) _machine.FixedTick(engine::Time::DeltaTime());
}

void GameplayController::ReadInput() {
  if (_inputLock.IsLocked()) {
    // Taps buffered before the lock are dropped too; otherwise one could fire a shot as soon as
    // the lock opens.
    _taps->Clear();
    return;
  }
  engine::Vector2 position;
  if (!Gameplay::TapInput::TryReadStageTap(position)) return;
  UI::IShooterArea* area = nullptr;
  // The shooter area is optional. When none is registered, taps anywhere on the stage count; when
  // there is one, a tap it refuses is discarded and not buffered.
  if (GameServices::TryGet<UI::IShooterArea>(area) && !area->AllowsShot(position)) return;
  // Stamped with the same scaled clock that TryConsumeTap passes in, so the age of a tap is
  // measured on one clock.
  _taps->Push(position, engine::Time::Now());
}

void GameplayController::OnApplicationPause(bool /*paused*/) {
  // The replay director hears pauses once it lands; the null capture has nothing to do.
}

void GameplayController::OnDisable() {
  // A controller switched off mid hit-stop or slow motion must not leave the game slowed.
  if (_feel) _feel->Reset();
}

void GameplayController::OnDestroy() {
  // Goes first, while the bus and the feel layer are both still alive to be unsubscribed.
  Unsubscribe();
  // The camera may have been destroyed earlier. The handle is then empty and the raw framing
  // pointer must not be touched.
  if (_framing && _framingComponent) {
    _framing->FramingChanged().Remove(engine::Action<>(this, &GameplayController::OnFramingChanged));
  }
  _framing = nullptr;
  _framingComponent.Reset();
  _feel.reset();
  _revive.reset();
  // Services built by the scene may hold pooled instances: they go before the pools do.
  _boosters.reset();
  // Live effects go back to their pools before the pools are disposed below.
  if (_ownedFx) {
    _ownedFx->ReturnAll();
    _ownedFx.reset();
  }
  // Keeps the pointer valid after the owned service is gone.
  _fx = &Fx::NullFxService::Instance();
  if (_pools) _pools->Dispose();
  GameServices::Clear();
  Contacts::ContactNode::ResetRegistry();
}

// ---- flow view --------------------------------------------------------------------

bool GameplayController::TryConsumeTap(engine::Vector2& screenPosition) {
  return _taps && _taps->TryConsume(engine::Time::Now(), screenPosition);
}

bool GameplayController::HasPendingTap() const { return _taps && _taps->HasPending(); }

bool GameplayController::TryConsumeSkipTap() {
  if (!config || !config->levelEndTapToSkip || !_taps) return false;
  const float now = engine::Time::UnscaledNow();
  if (_skipArmedAt < 0.0f) _skipArmedAt = now;
  engine::Vector2 position;
  if (!_taps->TryConsume(engine::Time::Now(), position)) return false;
  // A tap inside the guard is used up without skipping.
  return now - _skipArmedAt >= config->levelEndSkipGuard;
}

void GameplayController::GoToFiring() { _machine.ChangeState(_firing.get()); }
void GameplayController::GoToSettling() { _machine.ChangeState(_settling.get()); }
void GameplayController::GoToWon() { _machine.ChangeState(_won.get()); }
void GameplayController::GoToLost() { _machine.ChangeState(_lost.get()); }

// An empty budget does not end shooting while a booster makes shots free.
bool GameplayController::CanTakeShots() const { return _budget.HasShots() || (_boosters && _boosters->ShotsAreFree()); }

int GameplayController::PlayerProgressLevel() {
  // Any value below 1 means unknown, so the stored progress is read once and then reused. Winning
  // and loading a level both set it back to -1.
  if (_progressLevelCache < 1) _progressLevelCache = Meta::GameProgress::CurrentLevel();
  return _progressLevelCache;
}

float GameplayController::GetProgress() const { return _winCondition ? _winCondition->GetProgress(_tracker) : 0.0f; }

bool GameplayController::IsPlaying() const {
  // The null test matters: in a controller that was never fully created, the state pointers are
  // null as well and would match a null current state.
  return _machine.Current() && (_machine.Current() == _firing.get() || _machine.Current() == _settling.get());
}

Gameplay::AimFloorRule GameplayController::ReadAimFloorRule() const {
  return config ? Gameplay::AimFloorRule(config->blockShotsBelowTable, config->belowTableTolerance)
                : Gameplay::AimFloorRule::Off;
}

void GameplayController::DecideLevelWon(int levelIndex) {
  // Closes the booster gate before progress changes.
  _levelDecided = true;
  Meta::GameProgress::NotifyLevelWon(levelIndex, _repository->LevelCount());
  // The stored level may just have risen, so the next PlayerProgressLevel call must read it again.
  _progressLevelCache = -1;
  // The stored level is raised first: the schedule-driven progression reads it.
  if (_progression) _progression->NotifyLevelWon();
}

// Progress is left alone. The flag is not final here, as OnReviveGranted can clear it again.
void GameplayController::DecideLevelLost() { _levelDecided = true; }

// ---- level requests ---------------------------------------------------------------

void GameplayController::LoadLevel(int levelIndex) {
  if (!_built) return;
  _progressLevelCache = -1;
  // Cancels a load still under way, so two loads never build into the same stage. PrepareNewLevel
  // then clears whatever the cancelled one left behind.
  StopAllRoutines();
  _loadRoutine = StartRoutine(LoadLevelRoutine(levelIndex));
}

void GameplayController::LoadNextLevel() {
  // The last level repeats: with 20 levels, index 20 gives min(21, 20) = 20.
  LoadLevel(std::max(1, std::min(LevelIndex() + 1, _repository->LevelCount())));
}

void GameplayController::OnNextLevelRequested(Signals::NextLevelRequestedSignal) { LoadNextLevel(); }

void GameplayController::OnReplayRequested(Signals::ReplayLevelRequestedSignal) {
  // The inner max keeps the upper bound at 1 or more, because std::clamp is undefined when the
  // upper bound is below the lower one, as it would be with no levels.
  LoadLevel(std::clamp(LevelIndex(), 1, std::max(1, _repository->LevelCount())));
}

void GameplayController::OnHomeRequested(Signals::HomeRequestedSignal) {
  // Going home reloads the current level, just as a replay does.
  LoadLevel(std::clamp(LevelIndex(), 1, std::max(1, _repository->LevelCount())));
}

void GameplayController::OnReviveGranted(Signals::ReviveGrantedSignal signal) {
  // Only a lost, announced-or-announcing level can be revived: anywhere else the grant
  // would re-run a decided level.
  if (!_levelReady || _machine.Current() != _lost.get()) {
    engine::Log::Warning("[Gameplay] Revive granted while no lost level is in play; ignored.", this);
    return;
  }
  // A grant of zero or less still adds one ball, so the revived level never returns to firing
  // without a shot.
  _budget.Grant(std::max(1, signal.ExtraBalls));
  // Cleared before the firing state is entered, so boosters are allowed again from its first
  // moment.
  _levelDecided = false;
  _bus->Publish(Signals::BallCountChangedSignal(_budget.Remaining()));
  GoToFiring();
}

void GameplayController::OnLevelPresented(Signals::LevelPresentedSignal) {
  if (!_levelReady) return;
  RefitShooterArea();
  if (Gameplay::Cannon* gun = cannon.Get()) gun->PlayEntrance();
}

void GameplayController::OnTutorialStep(Signals::TutorialStepSignal signal) {
  if (!signal.BlocksInput) return;
  if (signal.Active) {
    // Counts the locks taken for tutorial steps. An end signal without a matching start, or one
    // arriving after a level change reset the count, then cannot release a lock held by someone
    // else.
    ++_tutorialLocksHeld;
    _inputLock.Acquire();
    _taps->Clear();
  } else if (_tutorialLocksHeld >= 1) {
    --_tutorialLocksHeld;
    _inputLock.Release();
  }
}

void GameplayController::OnFramingChanged() {
  // Fitting the plane may itself raise a framing change, and the flag stops that from nesting.
  // Changes during a load are skipped because the load routine fits the plane itself.
  if (_refitting || !_levelReady) return;
  Gameplay::BoundingPlane* plane = boundingPlane.Get();
  if (!plane) return;
  _refitting = true;
  plane->Fit(&_stage->Objects, &_stage->Tables, mainCamera.Get());
  _refitting = false;
  RefitShooterArea();
}

void GameplayController::OnShotRefused(engine::Vector2 screenPosition, engine::Vector3 worldPoint) {
  if (_bus) _bus->Publish(Signals::ShotRefusedSignal(screenPosition, worldPoint));
}

void GameplayController::RefitShooterArea() {
  UI::IShooterAreaLayout* layout = nullptr;
  if (!GameServices::TryGet<UI::IShooterAreaLayout>(layout)) return;
  float y = 0.0f;
  Gameplay::BoundingPlane* plane = boundingPlane.Get();
  if (config && config->shooterAreaFollowsTable && plane && plane->TryGetTableEdgeViewportY(y)) {
    layout->SetFloor(Gameplay::ShooterAreaFloor::Resolve(y, config->shooterAreaTableMargin));
  } else {
    // Runs when the option is off or no table edge is known, so a floor set for an earlier level
    // does not linger.
    layout->ResetFloor();
  }
}

void GameplayController::LogSettle(const StageSettleReport& report) {
  // A stage without bodies has nothing to settle and is not worth a log line.
  if (report.Bodies == 0) return;
  if (report.Converged) {
    engine::Log::Info(engine::Format("[BuildSettle] {0}", report.ToString()));
  } else {
    // The message suggests raising buildSettleMaxSteps or inspecting the level, because some
    // objects found no resting place along the Y axis.
    engine::Log::Warning(
        engine::Format("[BuildSettle] {0} — tăng buildSettleMaxSteps hoặc soi level này: ", report.ToString()) +
        "có vật không tìm được chỗ đứng theo trục Y.");
  }
}

// ---- the level-load routine ---------------------------------------------------------

void GameplayController::PrepareNewLevel() {
  // Cleared before anything is torn down, so updates, physics ticks and signal handlers stay away
  // from the stage while it is taken apart.
  _levelReady = false;
  _levelDecided = false;
  _loadFailed = false;
  _machine.Stop();
  _taps->Clear();
  // The count and the lock are reset together. If only the lock were reset, a late tutorial end
  // would release a lock that is no longer held.
  _tutorialLocksHeld = 0;
  _skipArmedAt = -1.0f;
  _inputLock.Reset();
  // Balls, stage objects and effects are all handed back before the pools are told that a new
  // level begins.
  if (Gameplay::Cannon* gun = cannon.Get()) gun->RecycleAll();
  _builder->Teardown(_stage.get());
  _tracker.Clear();
  if (_fx) _fx->ReturnAll();
  _pools->BeginLevel();
}

void GameplayController::DeclarePoolDemand(const Level::LevelData& level) {
  if (Gameplay::Cannon* gun = cannon.Get()) {
    // Balls in play at once are capped, so a long level does not need one per move. With 30 moves,
    // a cap of 8 and a headroom of 2 this warms 10; with 5 moves it warms 7.
    gun->PrewarmBalls(std::min(level.moveCount, gun->MaxLiveBalls()) + config->ballPoolHeadroom);
  }
  const std::vector<Objects::ObjectType> types = level.GetDistinctObjectTypes();
  _fx->PrewarmForLevel(&types);
  if (engine::Object* table = tablePrefab.Get()) _pools->Reserve(table, 2, 0);
  if (engine::Object* blocker = blockerPrefab.Get()) _pools->Reserve(blocker, 1, 0);
  if (auto* source = dynamic_cast<Core::Pooling::IPoolDemandSource*>(_boosters.get())) source->DeclarePoolDemand(*_pools);
  if (!level.stages) return;
  std::map<Objects::TypeSizeKey, int> counts;
  for (const auto& stage : *level.stages) {
    if (!stage || !stage->objects) continue;
    for (const auto& row : *stage->objects) {
      // Rows are counted per type and size over all stages. Three rows of a kind in one stage and
      // two in another reserve five.
      if (row) ++counts[Objects::TypeSizeKey{row->type, row->size}];
    }
  }
  _objectFactory->ReserveForLevel(&counts);
}

// Runs across several frames, and LoadLevel can cancel it at any await. _levelReady stays false
// until the end, so an interrupted or failed load never counts as playable.
engine::Routine GameplayController::LoadLevelRoutine(int levelIndex) {
  PrepareNewLevel();
  Level::LevelPtr level;
  if (!_repository->TryLoad(levelIndex, level) || !level) {
    engine::Log::Error(engine::Format("[Gameplay] Could not load level {0}.", levelIndex), this);
    _loadFailed = true;
    co_return;
  }
  _level = level;
  _budget.Reset(level->moveCount);
  _boosters->ResetForLevel();
  if (Gameplay::Cannon* gun = cannon.Get()) gun->SetRigScale(1.0f);
  DeclarePoolDemand(*level);
  const Performance::PerformanceConfig* perf = BootPerformanceConfig();
  // Trims after the demand is declared and before warming. A retain count below 1, or no config,
  // leaves idle instances as they are.
  if (perf && perf->idleRetainPerPrefab >= 1) _pools->TrimForLevel(perf->idleRetainPerPrefab);
  co_await _pools->WarmReserved(perf ? perf->prewarmBudgetMsPerFrame : 0.0f);
  co_await engine::NextFrame{};

  // A level without stages gives a null stage, which the builder and the row count below both have
  // to accept.
  const Level::LevelStageData* stage =
      level->stages && !level->stages->empty() ? (*level->stages)[0].get() : nullptr;
  _builder->Build(stage, *_stage);
  // Counts the rows that should produce objects. A stage that lists none is allowed through, but
  // 12 rows with no object built is a failed load.
  int rows = 0;
  if (stage && stage->objects) {
    for (const auto& row : *stage->objects) rows += row ? 1 : 0;
  }
  if (rows >= 1 && _stage->Objects.empty()) {
    // Nothing of the stage could be built: announcing it would hand the player a won level.
    engine::Log::Error(engine::Format("[LevelBuilder] None of the {0} object rows of level {1} could be built.", rows,
                                      levelIndex),
                       this);
    engine::Log::Error(engine::Format("[Gameplay] Could not load level {0}.", levelIndex), this);
    _builder->Teardown(_stage.get());
    _tracker.Clear();
    _loadFailed = true;
    co_return;
  }
  // Pushes the fresh object positions into the physics world, so the settling below starts from
  // where the builder placed them.
  if (engine::PhysicsWorld* world = engine::PhysicsWorld::CurrentOrNull()) world->SyncTransforms();
  _tracker.MarkStageBuilt();
  // A step limit of 0 turns the pre-settle off, and the stage then gets only the single physics
  // step awaited below.
  if (config->buildSettleMaxSteps >= 1) {
    const StageSettleSettings settings(config->buildSettleMaxSteps, config->buildSettleQuietSpeed,
                                       config->buildSettleQuietSteps, engine::Time::FixedDeltaTime(),
                                       config->buildSettleFreeSteps);
    _tracker.PreSettle(_settleStepper.get(), settings);
  }
  co_await engine::NextPhysicsStep{};

  _tracker.SettleAll();
  Gameplay::BoundingPlane* plane = boundingPlane.Get();
  if (plane) plane->Fit(&_stage->Objects, &_stage->Tables, mainCamera.Get());
  // Framing needs a living camera component and a fitted plane. Without them the camera keeps its
  // current view and the level still starts.
  if (_framing && _framingComponent && plane && plane->IsFitted()) {
    if (anchorCannonToScreen && cannon) {
      auto* anchor = cannon->GetComponent<Gameplay::CannonScreenAnchor>();
      // Refreshed before the camera is solved, so framing works with the current cannon anchor.
      if (anchor && anchor->Enabled()) anchor->RefreshProbe();
    }
    const Feel::StageFooting footing =
        plane->HasFootBounds() ? Feel::StageFooting(plane->FootBounds()) : Feel::StageFooting::None;
    _framing->SetFocus(plane->ContentBounds(), plane->LowestTargetY(), footing);
    // A framing change raised here is ignored by OnFramingChanged, since the level is not ready
    // yet. The aim area is therefore refreshed by hand right after, once the camera has its new
    // view.
    _framing->SolveNow();
    plane->RefreshAimArea();
  }
  RefitShooterArea();
  // Announced while play is still closed, with the ball count following, so listeners get one
  // frame to set up before the level starts.
  _bus->Publish(Signals::LevelLoadedSignal(level->levelIndex, _tracker.RemainingCount(), _budget.Total(),
                                           level->difficulty));
  _bus->Publish(Signals::BallCountChangedSignal(_budget.Remaining()));
  co_await engine::NextFrame{};

  // Tables begin to simulate only now, after settling and framing are done.
  _stage->SetTablesSimulating(true);
  _pools->NotifyLevelPlayable();
  // Set before LevelStarted goes out, so subscribers that ask about boosters or readiness already
  // get the playable answer. Firing begins only after they have run.
  _levelReady = true;
  _bus->Publish(Signals::LevelStartedSignal(level->levelIndex));
  _machine.ChangeState(_firing.get());
}

}  // namespace Quorvel::Flow
