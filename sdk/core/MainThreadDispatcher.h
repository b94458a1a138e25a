#pragma once
// The SDK's hand-off to the main thread. Any thread may post; posted actions run on the main
// thread at the engine's main-thread drain of the next frame (also posts made before the
// component exists), in the order posted, and actions posted during the drain run in the same
// drain. The persistent object "MainThreadDispatcher" is installed before the first scene.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Olvane::Sdk {

class MainThreadDispatcher : public engine::Component {
 public:
  static void Bootstrap();
  static MainThreadDispatcher* Instance() { return instance.Get(); }
  // Thread-safe; a missing action is ignored.
  static void Enqueue(std::function<void()> action);

 private:
  static inline engine::Handle<MainThreadDispatcher> instance;
};

}  // namespace Olvane::Sdk
