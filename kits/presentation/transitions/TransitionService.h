#pragma once
// Plays screen transitions one at a time on unscaled frame time. A request submitted while
// another plays follows its queue policy with a single pending slot: Queue and
// ReplacePending take the slot (completing unplayed the request waiting there), Drop
// completes the new request at once.

#include <memory>

#include "engine/core/Handle.h"
#include "kits/presentation/transitions/ITransitionService.h"
#include "kits/presentation/transitions/TransitionOverlay.h"
#include "kits/presentation/transitions/TransitionRunner.h"
#include "kits/presentation/transitions/TransitionServices.h"
#include "kits/presentation/transitions/effects/ITransitionEffect.h"

namespace CoreModules::TransitionSystem {

class TransitionService final : public ITransitionService {
 public:
  // The driver is a scene component (or a test's stand-in) that outlives the service's
  // transitions; a missing driver or overlay throws std::invalid_argument.
  TransitionService(ITransitionDriver* driver, TransitionOverlay* overlay,
                    std::shared_ptr<Effects::ITransitionEffectFactory> factory = nullptr,
                    std::shared_ptr<ISceneFlow> sceneFlow = nullptr, std::shared_ptr<ITransitionAudio> audio = nullptr);
  ~TransitionService() override;

  const std::shared_ptr<ITransitionAudio>& Audio() const { return audio_; }
  void SetAudio(std::shared_ptr<ITransitionAudio> audio);
  TransitionOverlay* Overlay() const { return overlay_.Get(); }
  Effects::ITransitionEffectFactory& Factory() const { return *factory_; }
  bool HasPending() const { return hasPending_; }

  bool IsPlaying() const override { return isPlaying_; }
  std::shared_ptr<TransitionHandle> Play(const TransitionRequest& request) override;
  std::shared_ptr<TransitionHandle> PlayPreset(const TransitionPreset* preset, std::function<void()> onCovered,
                                               std::function<void()> onCompleted) override;
  std::shared_ptr<TransitionHandle> TransitionCovered(std::function<void()> swap, const TransitionPreset* preset) override;
  std::shared_ptr<TransitionHandle> TransitionScene(const std::string& sceneName, const TransitionPreset* preset) override;

 private:
  void StartOrQueue(const TransitionRequest& request, const std::shared_ptr<TransitionHandle>& handle);
  void Start(const TransitionRequest& request, const std::shared_ptr<TransitionHandle>& handle);
  void Finish();
  static TransitionRequest BaseRequest(const TransitionPreset* preset);

  ITransitionDriver* driver_;
  engine::Handle<TransitionOverlay> overlay_;
  std::shared_ptr<Effects::ITransitionEffectFactory> factory_;
  std::shared_ptr<ISceneFlow> sceneFlow_;
  TransitionRunner runner_;
  engine::RoutineHandle current_;
  bool hasPending_ = false;
  TransitionRequest pendingRequest_;
  std::shared_ptr<TransitionHandle> pendingHandle_;
  std::shared_ptr<ITransitionAudio> audio_;
  bool isPlaying_ = false;
  // Routines outlive a destroyed service only as long as their driver; they check this.
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace CoreModules::TransitionSystem
