/*
 * Keeps clips in a cache keyed by address and answers each request through a callback, at once or
 * from a routine. LoadClipAsync tries the cache, then a load already in flight, and only then
 * starts a new one. The cache and the in-flight flags are shared by all these paths, and the
 * instance that OnCreate registers clears both when it is destroyed.
 */
#include "kits/audio/AudioAddressablesLoader.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace AudioKit {

AudioAddressablesLoader* AudioAddressablesLoader::Instance() {
  if (!engine::Runtime::CurrentOrNull()) return nullptr;
  if (!_instance) {
    engine::Object& o = engine::Object::Create("[AudioAddressablesLoader]");
    AudioAddressablesLoader& created = o.AddComponent<AudioAddressablesLoader>();
    // OnCreate may already have registered the new component, so the handle is filled in only if
    // it is still empty.
    if (!_instance) _instance = engine::HandleOf(created);
  }
  return _instance.Get();
}

void AudioAddressablesLoader::OnCreate() {
  if (_instance && _instance.Get() != this) {
    engine::Object::Destroy(Owner());
    return;
  }
  _instance = engine::HandleOf(*this);
  Owner().KeepAcrossLoads();
}

void AudioAddressablesLoader::OnDestroy() {
  // A duplicate that OnCreate turned away also ends here; comparing pointers keeps it from
  // clearing the live instance's handle.
  if (_instance.RawUnchecked() != this) return;
  ReleaseAll();
  _instance.Reset();
}

void AudioAddressablesLoader::LoadClipAsync(std::string_view address, ClipCallback callback) {
  if (address.empty()) {
    if (callback) callback(nullptr);
    return;
  }
  if (const auto it = _loadedClips.find(address); it != _loadedClips.end()) {
    if (callback) callback(it->second);
    return;
  }
  if (const auto it = _loadingInProgress.find(address); it != _loadingInProgress.end() && it->second) {
    // The routine gets its own copy of the address, because the caller's view may not outlive the
    // first suspension.
    StartRoutine(WaitFor(std::string(address), std::move(callback)));
    return;
  }
  StartRoutine(Load(std::string(address), std::move(callback)));
}

engine::Routine AudioAddressablesLoader::Load(std::string address, ClipCallback callback) {
  // Nothing can load by address here: the load ends in its first step without a clip.
  _loadingInProgress[address] = true;
  _loadingInProgress[address] = false;
  if (callback) callback(nullptr);
  co_return;
}

engine::Routine AudioAddressablesLoader::WaitFor(std::string address, ClipCallback callback) {
  float elapsed = 0.0f;
  for (;;) {
    // Looked up afresh each frame, since ReleaseClip or ReleaseAll can erase the entry while the
    // routine is suspended. A missing entry, a false flag or 10 s of unscaled time ends the wait:
    // at 0.5 s per frame, that is 20 frames.
    const auto it = _loadingInProgress.find(address);
    if (it == _loadingInProgress.end() || !it->second || elapsed >= WaitTimeout) break;
    co_await engine::NextFrame();
    elapsed += engine::Time::UnscaledDeltaTime();
  }
  if (callback) callback(GetLoadedClip(address));
}

std::shared_ptr<engine::AudioClip> AudioAddressablesLoader::GetLoadedClip(std::string_view address) const {
  const auto it = _loadedClips.find(address);
  return it == _loadedClips.end() ? nullptr : it->second;
}

bool AudioAddressablesLoader::IsClipLoaded(std::string_view address) const {
  return _loadedClips.find(address) != _loadedClips.end();
}

void AudioAddressablesLoader::ReleaseClip(std::string_view address) {
  if (address.empty()) return;
  // Drops only the cache's reference; a clip that someone else still holds stays alive.
  if (const auto it = _loadedClips.find(address); it != _loadedClips.end()) _loadedClips.erase(it);
  if (const auto it = _loadingInProgress.find(address); it != _loadingInProgress.end()) _loadingInProgress.erase(it);
}

void AudioAddressablesLoader::ReleaseAll() {
  _loadedClips.clear();
  _loadingInProgress.clear();
}

}  // namespace AudioKit
