#pragma once
// Clips by asset address, with a cache and de-duplicated loads in flight. No address-based
// loading exists here: a load finishes at once with no clip, and the cache only ever holds
// what nothing puts there. One per process ("[AudioAddressablesLoader]").

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/delegates/Delegate.h"
#include "engine/delegates/Event.h"

namespace AudioKit {

class AudioAddressablesLoader final : public engine::Component {
 public:
  using ClipCallback = engine::Action<std::shared_ptr<engine::AudioClip>>;
  static constexpr float WaitTimeout = 10.0f;

  AudioAddressablesLoader() = default;
  AudioAddressablesLoader(const AudioAddressablesLoader&) = delete;

  static AudioAddressablesLoader* Instance();

  static bool IsAddressablesAvailable() { return false; }
  int LoadedClipCount() const { return static_cast<int>(_loadedClips.size()); }

  void LoadClipAsync(std::string_view address, ClipCallback callback = nullptr);
  std::shared_ptr<engine::AudioClip> GetLoadedClip(std::string_view address) const;
  bool IsClipLoaded(std::string_view address) const;
  void ReleaseClip(std::string_view address);
  void ReleaseAll();

  engine::Event<const std::string&, const std::shared_ptr<engine::AudioClip>&>& OnClipLoaded() { return _onClipLoaded; }
  engine::Event<const std::string&, const std::string&>& OnClipLoadFailed() { return _onClipLoadFailed; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  engine::Routine Load(std::string address, ClipCallback callback);
  engine::Routine WaitFor(std::string address, ClipCallback callback);

  static inline engine::Handle<AudioAddressablesLoader> _instance;
  std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> _loadedClips;
  std::map<std::string, bool, std::less<>> _loadingInProgress;
  engine::Event<const std::string&, const std::shared_ptr<engine::AudioClip>&> _onClipLoaded;
  engine::Event<const std::string&, const std::string&> _onClipLoadFailed;
};

}  // namespace AudioKit
