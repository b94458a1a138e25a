/*
 * Admits one transition at a time, hands it to the runner and starts the waiting one when it ends.
 * The public calls build a request and a fresh handle and pass both to StartOrQueue, which starts,
 * drops or parks them. Start launches the routine on the driver, and the routine's last step leads
 * to Finish, which marks the service idle and starts the parked request. These steps share
 * isPlaying_ and the pending slot.
 */
#include "kits/presentation/transitions/TransitionService.h"

#include <stdexcept>

#include "engine/core/Object.h"
#include "kits/presentation/transitions/effects/TransitionEffectFactory.h"

namespace CoreModules::TransitionSystem {

// A null factory, scene flow or audio is replaced by a default, so later code uses these members
// without checks. The driver stays a borrowed raw pointer.
TransitionService::TransitionService(ITransitionDriver* driver, TransitionOverlay* overlay,
                                     std::shared_ptr<Effects::ITransitionEffectFactory> factory,
                                     std::shared_ptr<ISceneFlow> sceneFlow, std::shared_ptr<ITransitionAudio> audio)
    : driver_(driver),
      factory_(factory ? std::move(factory) : std::make_shared<Effects::TransitionEffectFactory>()),
      sceneFlow_(sceneFlow ? std::move(sceneFlow) : std::make_shared<HostraSceneFlow>()),
      audio_(audio ? std::move(audio) : NullTransitionAudio::Instance()) {
  if (!driver) throw std::invalid_argument("driver");
  if (!overlay) throw std::invalid_argument("overlay");
  overlay_ = engine::HandleOf(*overlay);
}

TransitionService::~TransitionService() = default;

// The runner receives its own copy of the pointer in Start, so a change reaches the next
// transition to start, a pending one included, but not the one playing.
void TransitionService::SetAudio(std::shared_ptr<ITransitionAudio> audio) {
  audio_ = audio ? std::move(audio) : NullTransitionAudio::Instance();
}

std::shared_ptr<TransitionHandle> TransitionService::Play(const TransitionRequest& request) {
  auto handle = std::make_shared<TransitionHandle>();
  StartOrQueue(request, handle);
  return handle;
}

TransitionRequest TransitionService::BaseRequest(const TransitionPreset* preset) {
  return preset ? preset->ToRequest() : TransitionRequest::Of(TransitionType::Fade);
}

std::shared_ptr<TransitionHandle> TransitionService::PlayPreset(const TransitionPreset* preset,
                                                                std::function<void()> onCovered,
                                                                std::function<void()> onCompleted) {
  TransitionRequest request = BaseRequest(preset);
  // Only a callback that is given replaces the preset's own; the other is passed back in
  // unchanged.
  if (onCovered || onCompleted) {
    request = request.WithCallbacks(onCovered ? std::move(onCovered) : request.OnCovered,
                                    onCompleted ? std::move(onCompleted) : request.OnCompleted);
  }
  return Play(request);
}

std::shared_ptr<TransitionHandle> TransitionService::TransitionCovered(std::function<void()> swap,
                                                                       const TransitionPreset* preset) {
  std::function<void()> covered;
  // An empty swap is not wrapped: the lambda would count as set and throw std::bad_function_call
  // when run.
  if (swap) covered = [swap = std::move(swap)] { swap(); };
  auto handle = std::make_shared<TransitionHandle>();
  StartOrQueue(BaseRequest(preset).WithCallbacks(std::move(covered), nullptr), handle);
  return handle;
}

std::shared_ptr<TransitionHandle> TransitionService::TransitionScene(const std::string& sceneName,
                                                                     const TransitionPreset* preset) {
  auto handle = std::make_shared<TransitionHandle>();
  std::weak_ptr<TransitionHandle> weak = handle;
  ITransitionDriver* driver = driver_;
  std::shared_ptr<ISceneFlow> flow = sceneFlow_;
  auto covered = [weak, driver, flow, sceneName] {
    auto h = weak.lock();
    if (!h) return;
    // Has to happen inside the callback, since the runner checks IsHeld as soon as it returns.
    h->HoldCovered();
    // Flow, name and handle are parameters rather than captures: the closure is a temporary that
    // is gone when the statement ends, while the coroutine frame keeps its parameters across
    // suspensions.
    driver->Run([](std::shared_ptr<ISceneFlow> flow, std::string name, std::shared_ptr<TransitionHandle> h) -> engine::Routine {
      co_await flow->LoadAsync(name, nullptr);
      h->MarkReady();
    }(flow, sceneName, h));
  };
  StartOrQueue(BaseRequest(preset).WithCallbacks(std::move(covered), nullptr), handle);
  return handle;
}

void TransitionService::StartOrQueue(const TransitionRequest& request, const std::shared_ptr<TransitionHandle>& handle) {
  if (!isPlaying_) {
    Start(request, handle);
    return;
  }
  // For a dropped or displaced request only the handle is completed; this method does not invoke
  // the request's OnCovered or OnCompleted.
  if (request.Queue == QueuePolicy::Drop) {
    TransitionRunner::SafeInvoke([&handle] { handle->ForceComplete(); });
    return;
  }
  if (hasPending_) {
    auto displaced = std::move(pendingHandle_);
    hasPending_ = false;
    pendingRequest_ = TransitionRequest();
    TransitionRunner::SafeInvoke([&displaced] { displaced->ForceComplete(); });
  }
  hasPending_ = true;
  pendingRequest_ = request;
  pendingHandle_ = handle;
}

void TransitionService::Start(const TransitionRequest& request, const std::shared_ptr<TransitionHandle>& handle) {
  isPlaying_ = true;
  std::shared_ptr<Effects::ITransitionEffect> effect = factory_->Get(request.Type);
  std::weak_ptr<char> alive = alive_;
  auto onFinished = [this, alive] {
    // The token is tested before this is touched, because the routine can finish after the service
    // is destroyed.
    if (alive.lock()) Finish();
  };
  current_ = driver_->Run(runner_.Play(request, std::move(effect), overlay_, handle, driver_, onFinished, audio_));
}

void TransitionService::Finish() {
  current_ = {};
  isPlaying_ = false;
  if (hasPending_) {
    hasPending_ = false;
    // The request and handle move to locals and the slot is reset before Start, so a request
    // submitted from then on finds the slot free.
    TransitionRequest request = std::move(pendingRequest_);
    auto handle = std::move(pendingHandle_);
    pendingRequest_ = TransitionRequest();
    Start(request, handle);
  }
}

}  // namespace CoreModules::TransitionSystem
