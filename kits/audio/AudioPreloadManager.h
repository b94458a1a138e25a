#pragma once
// Loads the sample data of the registry's clips ahead of use, group by group, and keeps,
// per group, the clips it loaded and their memory. One per process ("[AudioPreloadManager]",
// made on first use, surviving scene loads).

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "kits/audio/AudioRegistry.h"

namespace AudioKit {

class AudioPreloadManager final : public engine::Component {
 public:
  AudioPreloadManager() = default;
  AudioPreloadManager(const AudioPreloadManager&) = delete;

  static AudioPreloadManager* Instance();

  // Keeps the first registry it is given and loads its Critical group.
  void Initialize(std::shared_ptr<AudioRegistry> registry);
  void PreloadGroup(AudioKit::PreloadGroup group);
  // Start it on a component: it loads the group's clips over frames, five at a time.
  engine::Routine PreloadGroupAsync(AudioKit::PreloadGroup group);
  std::vector<std::shared_ptr<engine::AudioClip>> GetClipsInGroup(AudioKit::PreloadGroup group) const;
  void UnloadGroup(AudioKit::PreloadGroup group);
  void UnloadAll();

  bool IsClipLoaded(const std::shared_ptr<engine::AudioClip>& clip) const;
  int GetLoadedClipCount(AudioKit::PreloadGroup group) const;
  int GetTotalLoadedClipCount() const;
  float GetGroupMemoryMB(AudioKit::PreloadGroup group) const;
  float GetTotalMemoryMB() const;

 protected:
  void OnCreate() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  using ClipSet = std::map<int, std::shared_ptr<engine::AudioClip>>;  // by instance id

  static inline engine::Handle<AudioPreloadManager> _instance;
  std::shared_ptr<AudioRegistry> _registry;
  std::map<AudioKit::PreloadGroup, ClipSet> _loadedGroups;
  std::map<AudioKit::PreloadGroup, float> _groupMemorySizes;
};

}  // namespace AudioKit
