#pragma once
// The one scene component that composes and drives a level. When created it checks its
// references, builds every gameplay service, registers them in the locator and builds the
// four-state machine; when the scene starts it subscribes to the life-cycle signals, picks
// the level and runs the level-load routine. Each frame it reads taps and ticks the
// current state; each physics step it forwards the physics tick. It is the only place
// that empties the locator, when it is destroyed.
//
// Compose it on an inactive object, set its references, then activate the object: the
// creation call runs when the object first becomes active.

#include <memory>
#include <optional>

#include "core/EventBus.h"
#include "core/Signals.h"
#include "core/StateMachine.h"
#include "core/pooling/PoolService.h"
#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "feel/contracts/ICameraFraming.h"
#include "feel/contracts/IFxService.h"
#include "feel/contracts/PerformanceConfig.h"
#include "gameplay/cannon/AimRules.h"
#include "gameplay/cannon/InputLock.h"
#include "gameplay/cannon/TableFloorAimResolver.h"
#include "gameplay/cannon/TapAimResolver.h"
#include "gameplay/cannon/TapBuffer.h"
#include "gameplay/levels/BoundingPlane.h"
#include "gameplay/levels/ILevelRepository.h"
#include "gameplay/levels/IObjectThemeRules.h"
#include "gameplay/levels/ObjectDatabase.h"
#include "gameplay/levels/ObjectFactory.h"
#include "gameplay/levels/ObjectProfileDatabase.h"
#include "gameplay/levels/config/GameplayConfig.h"
#include "gameplay/loop/GameplayServiceFactories.h"
#include "gameplay/loop/GameplayStates.h"
#include "gameplay/loop/IGameplayFlow.h"
#include "gameplay/loop/IWinCondition.h"
#include "gameplay/loop/LevelBuilder.h"
#include "gameplay/loop/ShotBudget.h"
#include "gameplay/loop/StageTracker.h"
#include "meta/contracts/IBoosterService.h"
#include "meta/contracts/IProgressionService.h"
#include "meta/contracts/IReviveService.h"
#include "meta/contracts/ReplayServices.h"

namespace Quorvel::Gameplay {
class Cannon;
}

namespace Quorvel::Feel {
struct GameplayFeelConfig;
}  // namespace Quorvel::Feel

namespace Quorvel::Flow {

class GameplayFeel;

class GameplayController final : public engine::Component,
                                 public IGameplayFlow,
                                 public IGameplayVerdict,
                                 public Boosters::IBoosterGate {
 public:
  // Scene references (code defaults hold when unset).
  engine::Handle<engine::Camera> mainCamera;
  engine::Handle<Gameplay::Cannon> cannon;
  engine::Handle<engine::Object> stagesRoot;
  engine::Handle<engine::Object> poolRoot;
  engine::Handle<Gameplay::BoundingPlane> boundingPlane;
  bool anchorCannonToScreen = true;
  engine::Handle<engine::Object> tablePrefab;
  engine::Handle<engine::Object> blockerPrefab;
  std::shared_ptr<Objects::ObjectDatabase> objectDatabase;
  std::shared_ptr<Objects::ObjectProfileDatabase> profileDatabase;
  std::shared_ptr<GameplayConfig> config;
  // Overrides the performance layer's boot configuration (null: the bootstrap's).
  std::shared_ptr<Performance::PerformanceConfig> performanceConfig;
  // The feel layer's tuning, read at start (null: the "GameplayFeelConfig" asset; without
  // either the feel layer is inert).
  std::shared_ptr<Feel::GameplayFeelConfig> feelConfig;
  static constexpr const char* FeelConfigResource = "GameplayFeelConfig";
  int startLevelIndex = 1;
  bool useSavedProgress = true;
  // The services above the loop; unset ones stay null objects (see GameplayServiceFactories).
  GameplayServiceFactories services;

  GameplayController();
  ~GameplayController() override;
  GameplayController(const GameplayController&) = delete;

  // Runs before every other component, so the services exist when they start.
  int ExecutionOrder() const override { return -1000; }

  // IGameplayFlow
  Gameplay::Cannon* Cannon() const override;
  StageTracker* Tracker() override { return &_tracker; }
  ShotBudget* Budget() override { return &_budget; }
  IWinCondition* WinCondition() const override { return _winCondition.get(); }
  Core::IEventBus* Bus() const override { return _bus.get(); }
  const GameplayConfig* Config() const override { return config.get(); }
  Boosters::IBoosterService* Boosters() const override { return _boosters.get(); }
  int LevelIndex() const override;
  bool TryConsumeTap(engine::Vector2& screenPosition) override;
  bool HasPendingTap() const override;
  bool TryConsumeSkipTap() override;
  void GoToFiring() override;
  void GoToSettling() override;
  void GoToWon() override;
  void GoToLost() override;

  // IGameplayVerdict: what a decided level changes before its signal goes out.
  void DecideLevelWon(int levelIndex) override;
  void DecideLevelLost() override;

  // IBoosterGate
  bool BoostersAllowed() const override { return _levelReady && !_levelDecided; }
  bool CanTakeShots() const override;
  int PlayerProgressLevel() override;

  void LoadLevel(int levelIndex);
  void RestartLevel() { LoadLevel(LevelIndex()); }
  void LoadNextLevel();
  float GetProgress() const;
  bool IsPlaying() const;
  bool LevelReady() const { return _levelReady; }
  bool LevelDecided() const { return _levelDecided; }
  // The last LoadLevel ended without a playable level (logged).
  bool LoadFailed() const { return _loadFailed; }
  const StageInstance& Stage() const { return *_stage; }
  const Core::StateMachine& Machine() const { return _machine; }
  Level::ILevelRepository* Repository() const { return _repository.get(); }
  Core::Pooling::PoolService* Pools() const { return _pools.get(); }
  // The feel services (time, stops, shakes, kicks, sounds, vibrations); null before the
  // start and when the feel layer is inert.
  GameplayFeel* FeelServices() const { return _feel.get(); }
  // The level most recently loaded, or null.
  const Level::LevelData* CurrentLevel() const { return _level.get(); }

  static void LogSettle(const StageSettleReport& report);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnPhysicsStep() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void BuildServices();
  template <class T>
  std::unique_ptr<T> Build(const GameplayServiceFactories::Builder<T>& builder);
  void EnsurePerformanceLayer();
  void BuildFeel();
  const Performance::PerformanceConfig* BootPerformanceConfig() const;
  void RegisterServices();
  void Subscribe();
  void Unsubscribe();
  void ReadInput();
  void RefitShooterArea();
  Gameplay::AimFloorRule ReadAimFloorRule() const;
  Objects::StageBounds BoundsForStage(float lowestSurface) const;
  engine::Routine LoadLevelRoutine(int levelIndex);
  void DeclarePoolDemand(const Level::LevelData& level);
  void PrepareNewLevel();

  void OnNextLevelRequested(Signals::NextLevelRequestedSignal signal);
  void OnReplayRequested(Signals::ReplayLevelRequestedSignal signal);
  void OnReviveGranted(Signals::ReviveGrantedSignal signal);
  void OnHomeRequested(Signals::HomeRequestedSignal signal);
  void OnLevelPresented(Signals::LevelPresentedSignal signal);
  void OnTutorialStep(Signals::TutorialStepSignal signal);
  void OnFramingChanged();
  void OnShotRefused(engine::Vector2 screenPosition, engine::Vector3 worldPoint);

  ShotBudget _budget;
  StageTracker _tracker;
  std::unique_ptr<IPhysicsStepper> _settleStepper;
  std::unique_ptr<StageInstance> _stage;
  std::unique_ptr<Core::EventBus> _bus;
  std::unique_ptr<Core::Pooling::PoolService> _pools;
  Fx::IFxService* _fx = nullptr;
  std::unique_ptr<Fx::IFxService> _ownedFx;
  std::unique_ptr<Meta::DailyCoins::IDailyCoinRewardService> _dailyCoins;
  std::unique_ptr<Meta::StarterCoins::IStarterCoinsService> _starterCoins;
  std::unique_ptr<GameplayFeel> _feel;
  std::unique_ptr<Objects::ObjectFactory> _objectFactory;
  std::unique_ptr<LevelBuilder> _builder;
  std::shared_ptr<Level::ILevelRepository> _repository;
  std::shared_ptr<const Theming::IObjectThemeRules> _theme;
  std::unique_ptr<IWinCondition> _winCondition;
  std::unique_ptr<Boosters::IBoosterService> _boosters;
  std::unique_ptr<Meta::Unlocks::IProgressionService> _progression;
  std::unique_ptr<Replay::IReplayCaptureService> _replay;
  std::unique_ptr<Replay::IReplayThumbnailProvider> _replayThumbnail;
  std::unique_ptr<Meta::Revive::IReviveService> _revive;
  std::shared_ptr<Gameplay::TapAimResolver> _aimResolver;
  std::shared_ptr<Gameplay::TableFloorAimResolver> _cannonResolver;
  Core::StateMachine _machine;
  std::unique_ptr<FiringState> _firing;
  std::unique_ptr<SettlingState> _settling;
  std::unique_ptr<WonState> _won;
  std::unique_ptr<LostState> _lost;
  Level::LevelPtr _level;
  std::unique_ptr<TapBuffer> _taps;
  bool _levelReady = false;
  InputLock _inputLock;
  int _tutorialLocksHeld = 0;
  float _skipArmedAt = -1.0f;
  Feel::ICameraFraming* _framing = nullptr;
  engine::Handle<engine::Component> _framingComponent;
  bool _refitting = false;
  bool _levelDecided = false;
  int _progressLevelCache = -1;
  bool _built = false;
  bool _loadFailed = false;
  bool _subscribed = false;
  engine::RoutineHandle _loadRoutine;
};

}  // namespace Quorvel::Flow
