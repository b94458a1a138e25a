/*
 * Picks the message that explains why recording is off, builds the two services and wires them to
 * a director. Install stores two lambdas that pass state through one shared Built, so the capture
 * builder has to run before the thumbnail builder: the first leaves the configuration and the
 * capture service there, the second uses both to make the director. The controller is handed thin
 * wrappers while the director gets the inner objects, so both work on the same capture service and
 * the same thumbnail.
 */
#include "meta/replay/ReplayServices.h"

#include "engine/devices/DeviceInfo.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "gameplay/loop/GameplayController.h"
#include "meta/replay/ReplayCaptureDirector.h"
#include "meta/replay/ScreenshotThumbnailProvider.h"

namespace Quorvel::Replay {

// The checks form one chain and the first that matches logs its line, so the player's own choice
// hides a declined permission, which in turn hides low memory. The result is the same whichever
// branch is taken.
std::unique_ptr<IReplayCaptureService> ReplayCaptureServiceFactory::Create(const ReplayCaptureConfig* config) {
  if (config && config->enabled) {
    const int memory = engine::DeviceInfo::SystemMemorySize();
    if (ReplayPreferences::DisabledByPlayer()) {
      engine::Log::Info("[Replay] Disabled by the player; recording off.");
    } else if (config->rememberPermissionDenial && ReplayPreferences::PermissionDenied()) {
      // A gate of 0 turns this check off, and a reported size of 0 or less is not held against the
      // device. The comparison is strict: with a gate of 2500, 2499 MB logs the line and 2500 MB
      // does not.
      engine::Log::Info("[Replay] Screen-recording permission was declined earlier; not asking again.");
    } else if (config->minSystemMemoryMB > 0 && memory > 0 && memory < config->minSystemMemoryMB) {
      engine::Log::Info(engine::Format("[Replay] Device has {0}MB RAM ", memory) +
                        engine::Format("(< {0}MB gate). Recording disabled.", config->minSystemMemoryMB));
    }
  }
  return std::make_unique<NullReplayCaptureService>();
}

std::unique_ptr<IReplayThumbnailProvider> ReplayCaptureServiceFactory::CreateThumbnailProvider(
    const ReplayCaptureConfig* config, engine::Object* host) {
  if (!config || !config->enabled || !config->showSharePreview || !host) {
    return std::make_unique<NullReplayThumbnailProvider>();
  }
  // The host owns the component and the returned link holds just a handle, so dropping the link
  // leaves the component in place.
  auto& provider = host->AddComponent<ScreenshotThumbnailProvider>();
  provider.Configure(config->previewThumbnailWidth);
  return std::make_unique<ThumbnailProviderLink>(provider);
}

namespace {
// What the two builders share: the configuration and the capture service built first.
struct Built {
  // Null until the capture builder loads it, unless Install was given one.
  std::shared_ptr<const ReplayCaptureConfig> config;
  std::shared_ptr<IReplayCaptureService> capture;
};

// The controller owns what it registers; the director shares the same services, so
// neither outlives the other's use of them.
class SharedCaptureService final : public IReplayCaptureService {
 public:
  explicit SharedCaptureService(std::shared_ptr<IReplayCaptureService> inner) : _inner(std::move(inner)) {}
  bool IsSupported() const override { return _inner->IsSupported(); }
  bool IsRecording() const override { return _inner->IsRecording(); }
  bool HasRecording() const override { return _inner->HasRecording(); }
  bool UsesRollingBuffer() const override { return _inner->UsesRollingBuffer(); }
  // Hands out the inner event itself, so listeners added here and on the inner service hear the
  // same raise.
  engine::Event<>& RecordingBecameAvailable() override { return _inner->RecordingBecameAvailable(); }
  void StartCapture(engine::Action<ReplayCaptureStartOutcome> answer) override { _inner->StartCapture(std::move(answer)); }
  void PauseCapture() override { _inner->PauseCapture(); }
  void ResumeCapture() override { _inner->ResumeCapture(); }
  void StopCapture(engine::Action<bool> answer) override { _inner->StopCapture(std::move(answer)); }
  void DiscardCapture() override { _inner->DiscardCapture(); }
  void Shutdown() override { _inner->Shutdown(); }
  void Share(const std::string& text, const std::string& subject, engine::Action<bool> answer) override {
    _inner->Share(text, subject, std::move(answer));
  }

 private:
  std::shared_ptr<IReplayCaptureService> _inner;
};

class SharedThumbnailProvider final : public IReplayThumbnailProvider {
 public:
  explicit SharedThumbnailProvider(std::shared_ptr<IReplayThumbnailProvider> inner) : _inner(std::move(inner)) {}
  engine::Texture2D* Thumbnail() const override { return _inner->Thumbnail(); }
  void CaptureNow() override { _inner->CaptureNow(); }
  void Clear() override { _inner->Clear(); }

 private:
  std::shared_ptr<IReplayThumbnailProvider> _inner;
};
}  // namespace

void ReplayServices::Install(Flow::GameplayServiceFactories& services, std::shared_ptr<const ReplayCaptureConfig> config) {
  // Both lambdas hold this by shared pointer, so it outlives Install for as long as either is
  // kept.
  auto built = std::make_shared<Built>();
  built->config = std::move(config);
  services.replayCapture = [built](Flow::GameplayController&) -> std::unique_ptr<IReplayCaptureService> {
    if (!built->config) built->config = ReplayCaptureConfig::Load();
    built->capture = ReplayCaptureServiceFactory::Create(built->config.get());
    return std::make_unique<SharedCaptureService>(built->capture);
  };
  services.replayThumbnail = [built](Flow::GameplayController& controller) -> std::unique_ptr<IReplayThumbnailProvider> {
    std::shared_ptr<IReplayThumbnailProvider> provider =
        ReplayCaptureServiceFactory::CreateThumbnailProvider(built->config.get(), &controller.Owner());
    auto director = std::make_unique<ReplayCaptureDirector>(built->config, built->capture, controller.Bus(), provider);
    controller.Owner().AddComponent<ReplayDirectorHost>().Bind(controller, std::move(director));
    // Drops the hand-over reference; from here the service lives through the controller's wrapper
    // and the director.
    built->capture.reset();
    return std::make_unique<SharedThumbnailProvider>(provider);
  };
}

}  // namespace Quorvel::Replay
