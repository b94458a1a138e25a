#pragma once
// The SDK's reachability poller: once a second of unscaled time it reads the internet
// reachability and raises NetworkChanged when being online flipped. Carrier data and local
// network both count as online. The persistent object "NetworkOV" is installed before the
// first scene. Handlers may be added and removed from any thread.

#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Delegate.h"
#include "engine/devices/Application.h"

namespace Olvane::Sdk {

// An event whose handler list any thread may change; raised over a snapshot.
class LockedEvent {
 public:
  using Handler = engine::Action<bool>;
  void Add(Handler handler);
  void Remove(const Handler& handler);
  std::vector<Handler> Snapshot() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Handler> handlers_;
};

class NetworkOV : public engine::Component {
 public:
  static constexpr float PollInterval = 1.0f;

  static void Bootstrap();
  static NetworkOV* Instance() { return instance.Get(); }
  static bool HasNetwork();
  // The engine's reachability (what every reader in the game consults).
  static engine::InternetReachability Reachability();
  static LockedEvent& NetworkChanged();

  // A source of the device's real state (the game build: the machine's own network): read at
  // once and at every poll, and each changed reading is handed to the engine's reachability.
  // Cleared (null), the engine's reachability gets back the value it had before the source.
  static void SetReachabilitySource(std::function<engine::InternetReachability()> source);
  static bool LastKnownHasNetwork() { return lastKnownHasNetwork; }

 protected:
  void OnUpdate() override;

 private:
  static inline engine::Handle<NetworkOV> instance;
  static inline bool lastKnownHasNetwork = true;
  double nextPollTime = 0.0;
};

}  // namespace Olvane::Sdk
