#pragma once
// The runner's game context: services looked up in GameServices on first use (and again
// while missing), the camera override or the main camera, and the lesson slot of the
// loaded level.

#include <functional>

#include "tutorial/game/IQuorvelTutorialContext.h"

namespace Quorvel::Flow {
class IGameplayFlow;
}

namespace Quorvel::Tutorial {

class QuorvelTutorialContext final : public IQuorvelTutorialContext {
 public:
  // `stageCovered` is read at every look; it may be empty, and must outlive the context.
  explicit QuorvelTutorialContext(engine::Handle<engine::Camera> cameraOverride = {},
                                  const std::function<bool()>* stageCovered = nullptr)
      : _cameraOverride(std::move(cameraOverride)), _stageCovered(stageCovered) {}

  int CurrentLevelIndex() override;
  bool IsFirstPlay() override;
  BaseUI::Tutorial::TransformList GetExtraHighlights(const std::string&) override { return nullptr; }

  Core::IEventBus* Bus() override;
  ::Quorvel::Boosters::IBoosterService* Boosters() override;
  ITutorialHudAnchors* Hud() override;
  engine::Camera* WorldCamera() override;
  ::Quorvel::Objects::IObjectRegistry* Objects() override;
  engine::Object* Cannon() override;
  bool HasBallsInFlight() override;
  int RemainingObjects() override;
  bool HasShotsLeft() override;
  bool IsLevelLive() override;
  bool IsStageCovered() override { return _stageCovered && *_stageCovered && (*_stageCovered)(); }
  bool BoosterLessonTaken() override { return _boosterLessonTaken; }
  void SetBoosterLessonTaken(bool taken) override { _boosterLessonTaken = taken; }

 private:
  Flow::IGameplayFlow* Flow();

  engine::Handle<engine::Camera> _cameraOverride;
  const std::function<bool()>* _stageCovered = nullptr;
  bool _boosterLessonTaken = false;
};

}  // namespace Quorvel::Tutorial
