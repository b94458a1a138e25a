/*
 * Records levels as gameplay signals arrive: a level start begins a capture, a loss pauses or
 * discards it, a revive resumes it and a win saves it. It also takes one picture per loaded level
 * and answers share requests. The capture service reports back through callbacks, and the director
 * publishes the results on the bus for others to show. Shutdown ends capturing for good after a
 * refusal or repeated failures, while Dispose is the quiet clean-up. The host component feeds in
 * frame time and application pauses.
 */
#include "meta/replay/ReplayCaptureDirector.h"

#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "gameplay/loop/GameplayController.h"

namespace Quorvel::Replay {

// A null config, service or thumbnail provider is replaced by a default or null object, so the
// methods use them unchecked. Only the bus may stay null, and then nothing is subscribed.
ReplayCaptureDirector::ReplayCaptureDirector(std::shared_ptr<const ReplayCaptureConfig> config,
                                             std::shared_ptr<IReplayCaptureService> service, Core::IEventBus* bus,
                                             std::shared_ptr<IReplayThumbnailProvider> thumbnails)
    : _config(config ? std::move(config) : std::make_shared<const ReplayCaptureConfig>()),
      _service(service ? std::move(service) : std::make_shared<NullReplayCaptureService>()),
      _bus(bus),
      _thumbnails(thumbnails ? std::move(thumbnails) : std::make_shared<NullReplayThumbnailProvider>()) {
  if (!_bus) return;
  // These two come before the support check, so the picture of a cleared stage is taken even where
  // recording is not supported.
  _subscriptions[0] = _bus->Listen(this, &ReplayCaptureDirector::OnStageSettled);
  _subscriptions[1] = _bus->Listen(this, &ReplayCaptureDirector::OnLevelLoaded);
  if (!_service->IsSupported()) return;
  _service->RecordingBecameAvailable().Add(engine::Action<>(this, &ReplayCaptureDirector::OnRecordingAvailable));
  _listeningAvailability = true;
  _subscriptions[2] = _bus->Listen(this, &ReplayCaptureDirector::OnLevelStarted);
  _subscriptions[3] = _bus->Listen(this, &ReplayCaptureDirector::OnLevelWon);
  _subscriptions[4] = _bus->Listen(this, &ReplayCaptureDirector::OnLevelLost);
  _subscriptions[5] = _bus->Listen(this, &ReplayCaptureDirector::OnReviveGranted);
  _subscriptions[6] = _bus->Listen(this, &ReplayCaptureDirector::OnShareRequested);
}

// Dispose ends the listening first. The pending callbacks hold weak pointers to _alive, which
// expire when that member is destroyed, and they return on that.
ReplayCaptureDirector::~ReplayCaptureDirector() {
  Dispose();
  *_alive = false;
}

void ReplayCaptureDirector::Log(const std::string& line) const {
  if (_config->verboseLogging) engine::Log::Info("[Replay] " + line);
}

void ReplayCaptureDirector::PublishState(bool recording) {
  if (_bus) _bus->Publish(Signals::ReplayRecordingStateChangedSignal(recording));
}

// The flag limits this to one picture per loaded level, from the settled stage or the win,
// whichever comes first.
void ReplayCaptureDirector::TakeThumbnail() {
  _thumbnailTaken = true;
  _thumbnails->CaptureNow();
}

void ReplayCaptureDirector::Discard() {
  _service->DiscardCapture();
  PublishState(false);
}

void ReplayCaptureDirector::OnStageSettled(Signals::StageSettledSignal signal) {
  if (!_thumbnailTaken && signal.RemainingObjects < 1) TakeThumbnail();
}

// A finished recording is dropped here too, so it can be shared only until the next level loads.
void ReplayCaptureDirector::OnLevelLoaded(Signals::LevelLoadedSignal) {
  _pausedForRevive = false;
  _sharing = false;
  _thumbnailTaken = false;
  _thumbnails->Clear();
  if (_service->IsRecording() || _service->HasRecording()) Discard();
}

void ReplayCaptureDirector::Tick(float unscaledSeconds) {
  // A rolling buffer has no time limit here. Otherwise a capture that reaches the limit, 90
  // seconds by default, is discarded and not saved.
  if (_shutDown || !_service->IsRecording() || _service->UsesRollingBuffer()) return;
  _elapsed += unscaledSeconds;
  if (_elapsed >= _config->maxRecordSeconds) Discard();
}

void ReplayCaptureDirector::NotifyApplicationPause(bool paused) {
  if (_shutDown || !_service->IsSupported() || !paused || !_config->discardWhenBackgrounded) return;
  // A capture held for a revive counts as well, although the service may not report it as
  // recording.
  if (!_service->IsRecording() && !_pausedForRevive) return;
  _pausedForRevive = false;
  Discard();
}

void ReplayCaptureDirector::OnLevelStarted(Signals::LevelStartedSignal signal) {
  if (_sessionDenied || _service->IsRecording() || _transientFailures >= MaxTransientFailures ||
      !_service->IsSupported()) {
    return;
  }
  // With the default of 2, level 1 is not recorded.
  if (signal.LevelIndex < _config->minLevelIndex) {
    Log(engine::Format("Level {0} is below minLevelIndex ", signal.LevelIndex) +
        engine::Format("({0}); not recording.", _config->minLevelIndex));
    return;
  }
  // Only captures that really started are counted. With a cap of 3 the fourth start is refused; 0
  // means no cap.
  if (_config->maxRecordingsPerSession >= 1 && _sessionRecordings >= _config->maxRecordingsPerSession) {
    Log(engine::Format("Session recording cap reached ({0}).", _config->maxRecordingsPerSession));
    return;
  }
  // Kept for later, as the ready signal and the share text both name this level.
  _capturedLevel = signal.LevelIndex;
  _elapsed = 0.0f;
  _pausedForRevive = false;
  // The service may answer after the director is gone, so the callback checks this pointer before
  // it touches any member.
  std::weak_ptr<bool> alive = _alive;
  _service->StartCapture(engine::Action<ReplayCaptureStartOutcome>([this, alive](ReplayCaptureStartOutcome outcome) {
    if (alive.expired() || _shutDown) return;
    if (outcome == ReplayCaptureStartOutcome::Started) {
      // Only failures in a row count; one good start clears them.
      _transientFailures = 0;
      ++_sessionRecordings;
      PublishState(true);
    } else if (outcome == ReplayCaptureStartOutcome::PermissionDenied) {
      _sessionDenied = true;
      // Remembered beyond this session only if the config asks for it; the session itself is
      // closed either way.
      if (_config->rememberPermissionDenial) ReplayPreferences::SetPermissionDenied(true);
      Shutdown("player declined the permission");
    } else if (++_transientFailures > 2) {
      // Reached on the third failure in a row, as the first two bring the count only to 1 and 2.
      Shutdown(engine::Format("recording failed {0} times", _transientFailures));
    }
  }));
}

void ReplayCaptureDirector::OnLevelWon(Signals::LevelWonSignal) {
  // The win can arrive before the stage has settled, so the picture is taken now if there is none
  // yet.
  if (!_thumbnailTaken) TakeThumbnail();
  if (!_service->IsRecording() && !_pausedForRevive) return;
  _pausedForRevive = false;
  // Published before StopCapture so that a failure answered at once still follows it. Success is
  // not announced here: the ready signal comes from OnRecordingAvailable.
  if (_bus) _bus->Publish(Signals::ReplaySavingSignal());
  std::weak_ptr<bool> alive = _alive;
  _service->StopCapture(engine::Action<bool>([this, alive](bool saved) {
    if (alive.expired()) return;
    if (!saved && _bus) _bus->Publish(Signals::ReplaySaveFailedSignal());
  }));
  PublishState(false);
}

void ReplayCaptureDirector::OnLevelLost(Signals::LevelLostSignal) {
  if (!_service->IsRecording()) return;
  // The capture is kept in case a revive is granted; without one, a win saves it or the next level
  // load clears the mark.
  if (_config->keepAcrossRevive) {
    _service->PauseCapture();
    _pausedForRevive = true;
  } else {
    _service->DiscardCapture();
  }
  PublishState(false);
}

void ReplayCaptureDirector::OnReviveGranted(Signals::ReviveGrantedSignal) {
  // Only a capture paused by a loss is resumed, so a revive without one publishes nothing.
  if (!_pausedForRevive) return;
  _pausedForRevive = false;
  _service->ResumeCapture();
  PublishState(true);
}

void ReplayCaptureDirector::OnRecordingAvailable() {
  if (_bus) _bus->Publish(Signals::ReplayReadySignal(_capturedLevel));
}

void ReplayCaptureDirector::OnShareRequested(Signals::ReplayShareRequestedSignal) {
  if (_sharing) return;
  if (!_service->HasRecording()) {
    // Answers even with nothing to share, so whoever asked is not left waiting.
    if (_bus) _bus->Publish(Signals::ReplayShareFinishedSignal(false));
    return;
  }
  // Set before Share, because the callback clears it and may run at once. Further requests are
  // ignored until then or until a new level loads.
  _sharing = true;
  // A text that is not a valid format comes back as written.
  const std::string text = engine::Format(_config->shareText, _capturedLevel);
  std::weak_ptr<bool> alive = _alive;
  _service->Share(text, _config->shareSubject, engine::Action<bool>([this, alive](bool shared) {
                    if (alive.expired()) return;
                    _sharing = false;
                    if (_bus) _bus->Publish(Signals::ReplayShareFinishedSignal(shared));
                  }));
}

void ReplayCaptureDirector::LeaveAvailability() {
  if (_listeningAvailability) {
    _service->RecordingBecameAvailable().Remove(engine::Action<>(this, &ReplayCaptureDirector::OnRecordingAvailable));
  }
  _listeningAvailability = false;
}

void ReplayCaptureDirector::Unsubscribe() {
  for (engine::Subscription& s : _subscriptions) s.Reset();
}

void ReplayCaptureDirector::Shutdown(const std::string& reason) {
  if (_shutDown) return;
  _shutDown = true;
  Log("Shutting down replay capture: " + reason);
  // The director stops listening before the service shuts down, so a late recording is not
  // announced as ready.
  LeaveAvailability();
  _service->Shutdown();
  _thumbnails->Clear();
  // This ends the picture subscriptions too, so no thumbnails are taken after a shutdown.
  Unsubscribe();
  PublishState(false);
}

// Runs from the host's OnDestroy and again from the destructor, hence the guard. Unlike Shutdown
// it publishes no state, and it leaves a service that was already shut down alone.
void ReplayCaptureDirector::Dispose() {
  if (_disposed) return;
  _disposed = true;
  Unsubscribe();
  _thumbnails->Clear();
  if (!_shutDown && _service->IsSupported()) {
    LeaveAvailability();
    _service->DiscardCapture();
  }
}

void ReplayDirectorHost::Bind(Flow::GameplayController& controller, std::unique_ptr<ReplayCaptureDirector> director) {
  // A handle, not a pointer: OnUpdate asks it each frame and skips the tick once the controller is
  // gone.
  _controller = engine::HandleOf(controller);
  _director = std::move(director);
}

void ReplayDirectorHost::OnUpdate() {
  Flow::GameplayController* controller = _controller.Get();
  // Time counts only while the level is ready, and unscaled, so slow motion does not stretch the
  // recording limit.
  if (_director && controller && controller->LevelReady()) _director->Tick(engine::Time::UnscaledDeltaTime());
}

void ReplayDirectorHost::OnApplicationPause(bool paused) {
  if (_director) _director->NotifyApplicationPause(paused);
}

void ReplayDirectorHost::OnDestroy() {
  if (_director) _director->Dispose();
}

}  // namespace Quorvel::Replay
