#pragma once
// The boot cover as the game opens it: builds the loading overlay, opens its "boot" task,
// reports 0.85 when the level is loaded and completes the task when the level starts. A boot
// that never starts a level (a broken level file, a stuck load) is let through after the
// timeout, with a warning, so the cover never stays up for good.

#include <memory>

#include "engine/core/Component.h"
#include "engine/delegates/Subscription.h"
#include "ui/framework/loading/LoadingOverlay.h"

namespace Quorvel::Core {
class IEventBus;
}
class ILoadingTask;

class BootLoading : public engine::Component {
 public:
  static constexpr float LevelLoadedProgress = 0.85f;

  // Builds the overlay, puts this driver on it and opens the task.
  static BootLoading& Open(Quorvel::Core::IEventBus& bus, float timeoutSeconds,
                           const LoadingOverlaySettings& settings = {});

  const LoadingOverlayParts& Parts() const { return _parts; }
  // The cover is up (the task is open, or the cover is still fading out).
  bool Covered() const;
  bool TaskOpen() const;

 protected:
  void OnUpdate() override;

 private:
  void Finish();

  LoadingOverlayParts _parts;
  std::shared_ptr<ILoadingTask> _task;
  engine::Subscription _loaded, _started;
  float _timeout = 12.0f;
  float _waited = 0.0f;
};
