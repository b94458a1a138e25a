/*
 * Supplies the default pieces a transition runs on: a silent audio sink, the unscaled frame time
 * and a scene load polled once per frame.
 */
#include "kits/presentation/transitions/TransitionServices.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace CoreModules::TransitionSystem {

const std::shared_ptr<ITransitionAudio>& NullTransitionAudio::Instance() {
  static const std::shared_ptr<ITransitionAudio> instance = std::make_shared<NullTransitionAudio>();
  return instance;
}

float UnscaledTimeDriver::Delta() { return engine::Time::UnscaledDeltaTime(); }

engine::Routine HostraSceneFlow::LoadAsync(std::string sceneName, std::function<void(float)> onProgress) {
  engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
  // With no runtime, or no load object below, the routine ends without reporting progress, and a
  // caller awaiting it simply continues.
  if (!runtime) co_return;
  std::shared_ptr<engine::AsyncSceneLoad> load = runtime->LoadSceneAsync(sceneName);
  if (!load) co_return;
  while (!load->IsDone()) {
    if (onProgress) onProgress(load->Progress());
    co_await engine::NextFrame{};
  }
  if (onProgress) onProgress(1.0f);
}

}  // namespace CoreModules::TransitionSystem
