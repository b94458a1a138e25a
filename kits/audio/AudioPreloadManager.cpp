/*
 * Loads and unloads clip sample data by preload group and tells which clips and how much memory
 * each group holds. Initialize must come first: it supplies the registry that both preload paths
 * read through GetClipsInGroup, and without it they log an error and load nothing. Both paths
 * record clips in _loadedGroups and a sum in _groupMemorySizes. UnloadGroup walks the recorded
 * clips to release their data and resets both, while the query methods only read them.
 */
#include "kits/audio/AudioPreloadManager.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "kits/audio/AudioKitLog.h"

namespace AudioKit {
namespace {

constexpr float kBytesPerMiB = 1048576.0f;
// OnCreate and UnloadAll walk this list, so a group left out of it would not be unloaded at quit
// or destruction.
constexpr AudioKit::PreloadGroup kGroups[] = {PreloadGroup::Critical, PreloadGroup::Gameplay, PreloadGroup::Optional};

float MiB(const engine::AudioClip& clip) { return static_cast<float>(clip.MemorySizeBytes()) / kBytesPerMiB; }

}  // namespace

AudioPreloadManager* AudioPreloadManager::Instance() {
  if (!engine::Runtime::CurrentOrNull()) return nullptr;
  if (!_instance) {
    engine::Object& o = engine::Object::Create("[AudioPreloadManager]");
    AudioPreloadManager& created = o.AddComponent<AudioPreloadManager>();
    // OnCreate may already have registered the component while it was being added, so the handle
    // is filled in only when still empty.
    if (!_instance) _instance = engine::HandleOf(created);
  }
  return _instance.Get();
}

void AudioPreloadManager::OnCreate() {
  if (_instance && _instance.Get() != this) {
    // A second copy destroys its object without registering; its OnDestroy then finds another
    // instance in the handle and leaves that handle alone.
    engine::Object::Destroy(Owner());
    return;
  }
  _instance = engine::HandleOf(*this);
  Owner().KeepAcrossLoads();
  for (auto g : kGroups) {
    _loadedGroups[g];
    _groupMemorySizes[g] = 0.0f;
  }
}

void AudioPreloadManager::OnApplicationQuit() { UnloadAll(); }

void AudioPreloadManager::OnDestroy() {
  if (_instance.RawUnchecked() != this) return;
  UnloadAll();
  _instance.Reset();
}

void AudioPreloadManager::Initialize(std::shared_ptr<AudioRegistry> registry) {
  if (_registry) return;
  _registry = std::move(registry);
  PreloadGroup(PreloadGroup::Critical);
}

std::vector<std::shared_ptr<engine::AudioClip>> AudioPreloadManager::GetClipsInGroup(AudioKit::PreloadGroup group) const {
  std::vector<std::shared_ptr<engine::AudioClip>> clips;
  if (!_registry) return clips;
  for (const AudioEntry& e : _registry->Entries()) {
    if (e.preloadGroup == group && e.clip) clips.push_back(e.clip);
  }
  return clips;
}

void AudioPreloadManager::PreloadGroup(AudioKit::PreloadGroup group) {
  if (!_registry) {
    AudioKitLog::Error("[AudioPreloadManager] Not initialized! Call Initialize() first.");
    return;
  }
  float sum = 0.0f;
  ClipSet& loaded = _loadedGroups[group];
  for (const auto& clip : GetClipsInGroup(group)) {
    clip->LoadAudioData();
    loaded[clip->InstanceId()] = clip;
    sum += MiB(*clip);
  }
  // Assigned, not added: preloading a group again records the same clips under the same ids and
  // must not double its figure.
  _groupMemorySizes[group] = sum;
}

engine::Routine AudioPreloadManager::PreloadGroupAsync(AudioKit::PreloadGroup group) {
  if (!_registry) {
    AudioKitLog::Error("[AudioPreloadManager] Not initialized!");
    co_return;
  }
  int count = 0;
  float sum = 0.0f;
  for (const auto& clip : GetClipsInGroup(group)) {
    clip->LoadAudioData();
    // Yields at counts 0, 5, 10 and so on, after the load call but before the clip is recorded, so
    // a group of 12 clips yields three times.
    if (count % 5 == 0) co_await engine::NextFrame();
    _loadedGroups[group][clip->InstanceId()] = clip;
    sum += MiB(*clip);
    ++count;
  }
  _groupMemorySizes[group] = sum;
}

void AudioPreloadManager::UnloadGroup(AudioKit::PreloadGroup group) {
  const auto it = _loadedGroups.find(group);
  if (it == _loadedGroups.end()) return;
  for (auto& [id, clip] : it->second) clip->UnloadAudioData();
  _groupMemorySizes[group] = 0.0f;
  it->second.clear();
}

void AudioPreloadManager::UnloadAll() {
  for (auto g : kGroups) UnloadGroup(g);
}

// Answers from this manager's own records, so a clip loaded by other code reads as not loaded.
bool AudioPreloadManager::IsClipLoaded(const std::shared_ptr<engine::AudioClip>& clip) const {
  if (!clip) return false;
  for (const auto& [group, set] : _loadedGroups) {
    if (set.count(clip->InstanceId())) return true;
  }
  return false;
}

int AudioPreloadManager::GetLoadedClipCount(AudioKit::PreloadGroup group) const {
  const auto it = _loadedGroups.find(group);
  return it == _loadedGroups.end() ? 0 : static_cast<int>(it->second.size());
}

int AudioPreloadManager::GetTotalLoadedClipCount() const {
  int total = 0;
  for (const auto& [group, set] : _loadedGroups) total += static_cast<int>(set.size());
  return total;
}

float AudioPreloadManager::GetGroupMemoryMB(AudioKit::PreloadGroup group) const {
  const auto it = _groupMemorySizes.find(group);
  return it == _groupMemorySizes.end() ? 0.0f : it->second;
}

float AudioPreloadManager::GetTotalMemoryMB() const {
  float total = 0.0f;
  for (const auto& [group, mb] : _groupMemorySizes) total += mb;
  return total;
}

}  // namespace AudioKit
