#pragma once
// What the game's steps ask of the game. Every service or object may be missing (null).

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "tutorial/contracts/ITutorialHudAnchors.h"
#include "tutorial/engine/TutorialInterfaces.h"

namespace Quorvel::Core {
class IEventBus;
}
namespace Quorvel::Boosters {
class IBoosterService;
}
namespace Quorvel::Objects {
class IObjectRegistry;
}

namespace Quorvel::Tutorial {

class IQuorvelTutorialContext : public BaseUI::Tutorial::ITutorialContext {
 public:
  virtual Core::IEventBus* Bus() = 0;
  virtual ::Quorvel::Boosters::IBoosterService* Boosters() = 0;
  virtual ITutorialHudAnchors* Hud() = 0;
  virtual engine::Camera* WorldCamera() = 0;
  virtual ::Quorvel::Objects::IObjectRegistry* Objects() = 0;
  // The cannon's scene object.
  virtual engine::Object* Cannon() = 0;
  virtual bool HasBallsInFlight() = 0;
  virtual int RemainingObjects() = 0;
  virtual bool HasShotsLeft() = 0;
  // The level is ready and not decided.
  virtual bool IsLevelLive() = 0;
  // A popup stands over the stage (a lesson's layer would cover it, and its dim the lesson's
  // hole). None by default.
  virtual bool IsStageCovered() { return false; }
  // A booster lesson already started on this loaded level.
  virtual bool BoosterLessonTaken() = 0;
  virtual void SetBoosterLessonTaken(bool taken) = 0;
};

// Whether the game is calm enough for a step to start: the level is live, no popup stands
// over it and the display has settled (true without a context or without display anchors).
class TutorialReadiness {
 public:
  static bool IsReady(IQuorvelTutorialContext* ctx) {
    if (!ctx) return true;
    if (!ctx->IsLevelLive() || ctx->IsStageCovered()) return false;
    ITutorialHudAnchors* hud = ctx->Hud();
    return hud ? hud->IsSettled() : true;
  }
};

}  // namespace Quorvel::Tutorial
