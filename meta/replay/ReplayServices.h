#pragma once
// The replay services as the gameplay controller builds them: the capture service (the
// do-nothing one in every case, after logging why recording is off), the thumbnail
// provider on the controller's object, and the director that uses both.

#include <memory>

#include "engine/core/Object.h"
#include "gameplay/loop/GameplayServiceFactories.h"
#include "meta/contracts/ReplayServices.h"
#include "meta/replay/ReplayCaptureConfig.h"

namespace Quorvel::Replay {

class ReplayCaptureServiceFactory {
 public:
  ReplayCaptureServiceFactory() = delete;
  static std::unique_ptr<IReplayCaptureService> Create(const ReplayCaptureConfig* config);
  // The null provider for a missing or disabled configuration, no share preview or no
  // host; otherwise a ScreenshotThumbnailProvider added to the host, reached through a link.
  static std::unique_ptr<IReplayThumbnailProvider> CreateThumbnailProvider(const ReplayCaptureConfig* config,
                                                                           engine::Object* host);
};

class ReplayServices {
 public:
  ReplayServices() = delete;
  // Fills the capture and thumbnail builders from the "ReplayCaptureConfig" asset (or the
  // given configuration) and puts the director on the controller's object.
  static void Install(Flow::GameplayServiceFactories& services, std::shared_ptr<const ReplayCaptureConfig> config = nullptr);
};

}  // namespace Quorvel::Replay
