/*
 * Answers the tutorial's questions about the running game by asking the service that holds each
 * fact, with a fallback when that service is missing. Cannon, level index and shot budget come
 * through the gameplay flow. Most fallbacks let the tutorial go on: without a budget there are
 * shots left, and without a registry the level can still be live.
 */
#include "tutorial/game/QuorvelTutorialContext.h"

#include "core/GameServices.h"
#include "core/IEventBus.h"
#include "gameplay/cannon/Cannon.h"
#include "gameplay/levels/IObjectRegistry.h"
#include "gameplay/loop/IGameplayFlow.h"
#include "gameplay/loop/ShotBudget.h"
#include "meta/contracts/GameProgress.h"
#include "meta/contracts/IBoosterService.h"

namespace Quorvel::Tutorial {

namespace {
// The locator drops services that are gone, so each lookup is fresh: a found reference is
// never kept past the call that uses it.
template <class T>
T* Lookup() {
  T* service = nullptr;
  Core::GameServices::TryGet(service);
  return service;
}
}  // namespace

Flow::IGameplayFlow* QuorvelTutorialContext::Flow() { return Lookup<Flow::IGameplayFlow>(); }
Core::IEventBus* QuorvelTutorialContext::Bus() { return Lookup<Core::IEventBus>(); }
Boosters::IBoosterService* QuorvelTutorialContext::Boosters() { return Lookup<::Quorvel::Boosters::IBoosterService>(); }
ITutorialHudAnchors* QuorvelTutorialContext::Hud() { return Lookup<ITutorialHudAnchors>(); }
Objects::IObjectRegistry* QuorvelTutorialContext::Objects() { return Lookup<::Quorvel::Objects::IObjectRegistry>(); }

int QuorvelTutorialContext::CurrentLevelIndex() {
  Flow::IGameplayFlow* flow = Flow();
  return flow ? flow->LevelIndex() : 1;
}

// Goes by the progress in GameProgress and not by the level loaded in the flow: progress 1 is a
// first play, 2 no longer is.
bool QuorvelTutorialContext::IsFirstPlay() { return Meta::GameProgress::CurrentLevel() < 2; }

engine::Camera* QuorvelTutorialContext::WorldCamera() {
  // The handle is read at each call, so an override that yields no camera falls back to the main
  // one.
  if (engine::Camera* camera = _cameraOverride.Get()) return camera;
  return engine::Camera::Main();
}

engine::Object* QuorvelTutorialContext::Cannon() {
  Flow::IGameplayFlow* flow = Flow();
  Gameplay::Cannon* cannon = flow ? flow->Cannon() : nullptr;
  return cannon ? &cannon->Owner() : nullptr;
}

bool QuorvelTutorialContext::HasBallsInFlight() {
  Flow::IGameplayFlow* flow = Flow();
  Gameplay::Cannon* cannon = flow ? flow->Cannon() : nullptr;
  return cannon && cannon->HasBallsInFlight();
}

int QuorvelTutorialContext::RemainingObjects() {
  ::Quorvel::Objects::IObjectRegistry* registry = Objects();
  return registry ? registry->RemainingCount() : 0;
}

bool QuorvelTutorialContext::HasShotsLeft() {
  Flow::IGameplayFlow* flow = Flow();
  Flow::ShotBudget* budget = flow ? flow->Budget() : nullptr;
  return budget ? budget->HasShots() : true;
}

bool QuorvelTutorialContext::IsLevelLive() {
  ::Quorvel::Boosters::IBoosterService* boosters = Boosters();
  if (boosters && !boosters->BoostersAllowed()) return false;
  // A stage with nothing left to break is won; only its announcement is still to come.
  ::Quorvel::Objects::IObjectRegistry* registry = Objects();
  // RemainingObjects cannot stand in here: it returns 0 without a registry, which would read as a
  // won stage, while a missing registry has to count as live.
  return !registry || registry->RemainingCount() > 0;
}

}  // namespace Quorvel::Tutorial
