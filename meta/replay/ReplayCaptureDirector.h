#pragma once
// Records a level through the capture service and shares it, and takes the cleared-stage
// thumbnail. With the do-nothing capture service (the only one this build makes) only the
// thumbnail is live.

#include <memory>
#include <string>

#include "core/IEventBus.h"
#include "core/Signals.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Subscription.h"
#include "meta/contracts/ReplayServices.h"
#include "meta/replay/ReplayCaptureConfig.h"

namespace Quorvel::Flow {
class GameplayController;
}

namespace Quorvel::Replay {

class ReplayCaptureDirector {
 public:
  static constexpr int MaxTransientFailures = 3;

  // No configuration: the defaults; no service: the null one; no provider: the null one.
  // The bus must outlive the director or be left by Dispose first.
  ReplayCaptureDirector(std::shared_ptr<const ReplayCaptureConfig> config, std::shared_ptr<IReplayCaptureService> service,
                        Core::IEventBus* bus, std::shared_ptr<IReplayThumbnailProvider> thumbnails);
  ~ReplayCaptureDirector();
  ReplayCaptureDirector(const ReplayCaptureDirector&) = delete;
  ReplayCaptureDirector& operator=(const ReplayCaptureDirector&) = delete;

  void Tick(float unscaledSeconds);
  void NotifyApplicationPause(bool paused);
  void Dispose();

  bool ShutDown() const { return _shutDown; }
  bool ThumbnailTaken() const { return _thumbnailTaken; }
  int CapturedLevel() const { return _capturedLevel; }
  int SessionRecordings() const { return _sessionRecordings; }
  bool Sharing() const { return _sharing; }
  bool PausedForRevive() const { return _pausedForRevive; }

 private:
  void OnStageSettled(Signals::StageSettledSignal signal);
  void OnLevelLoaded(Signals::LevelLoadedSignal signal);
  void OnLevelStarted(Signals::LevelStartedSignal signal);
  void OnLevelWon(Signals::LevelWonSignal signal);
  void OnLevelLost(Signals::LevelLostSignal signal);
  void OnReviveGranted(Signals::ReviveGrantedSignal signal);
  void OnShareRequested(Signals::ReplayShareRequestedSignal signal);
  void OnRecordingAvailable();
  void TakeThumbnail();
  void Discard();
  void PublishState(bool recording);
  void Shutdown(const std::string& reason);
  void Log(const std::string& line) const;
  void LeaveAvailability();
  void Unsubscribe();

  std::shared_ptr<const ReplayCaptureConfig> _config;
  std::shared_ptr<IReplayCaptureService> _service;
  Core::IEventBus* _bus;
  std::shared_ptr<IReplayThumbnailProvider> _thumbnails;
  engine::Subscription _subscriptions[7];
  bool _listeningAvailability = false;
  int _capturedLevel = -1;
  float _elapsed = 0.0f;
  bool _pausedForRevive = false;
  bool _sharing = false;
  int _sessionRecordings = 0;
  bool _sessionDenied = false;
  int _transientFailures = 0;
  bool _thumbnailTaken = false;
  bool _shutDown = false;
  bool _disposed = false;
  // Set while the director lives: answers arriving later are dropped.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// The director on the gameplay controller's object: ticked each frame with unscaled time
// once the level is ready, told of application pauses, disposed with the object.
class ReplayDirectorHost final : public engine::Component {
 public:
  void Bind(Flow::GameplayController& controller, std::unique_ptr<ReplayCaptureDirector> director);
  ReplayCaptureDirector* Director() const { return _director.get(); }

 protected:
  void OnUpdate() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  engine::Handle<Flow::GameplayController> _controller;
  std::unique_ptr<ReplayCaptureDirector> _director;
};

}  // namespace Quorvel::Replay
