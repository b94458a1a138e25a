/*
 * Builds the scene that the audio tests share: a runtime, a configuration, a registry, a mixer
 * and, on request, an AudioManager with its sources. Tests fill the registry and the configuration
 * first and then call Compose, which hands both to the manager and activates it. Stored
 * preferences and device data are global, so they are reset before and after each test. The source
 * pointers kept here do not own anything; the engine objects do.
 */
#pragma once
// A runtime with in-memory preferences and helpers to compose the audio kit's scene.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/devices/DeviceInfo.h"
#include "engine/storage/StoredPreferences.h"
#include "kits/audio/AudioManager.h"

namespace AudioKit::test {

// A mono clip of one constant level.
inline ClipRef Tone(std::string name, float seconds, float level = 0.5f, int frequency = 8000) {
  // Rounds to the nearest frame and keeps at least one: 0.2 s at 8000 Hz gives 1600 frames, and a
  // length of 0 gives 1.
  const int frames = std::max(1, static_cast<int>(seconds * static_cast<float>(frequency) + 0.5f));
  auto clip = engine::AudioClip::Create(std::move(name), frames, 1, frequency);
  const std::vector<float> data(static_cast<std::size_t>(frames), level);
  clip->SetData(data, 0);
  return clip;
}

// A component that only hosts routines.
class Host final : public engine::Component {};

class AudioKitTest : public ::testing::Test {
 protected:
  AudioKitTest() {
    // The base constructor runs before the body of a derived fixture, so a manager composed there
    // or in a test reads no values left by an earlier test.
    engine::StoredPreferences::UseMemoryBackend();
    engine::StoredPreferences::DeleteAll();
    engine::DeviceInfo::Reset();
  }
  ~AudioKitTest() override {
    engine::StoredPreferences::DeleteAll();
    engine::DeviceInfo::Reset();
  }

  engine::AudioSource& NewSource(engine::Object& on) {
    auto& s = on.AddComponent<engine::AudioSource>();
    // Otherwise activating the object could start a source by itself, and the tests rely on
    // sources that are silent until the kit plays them.
    s.SetPlayOnAwake(false);
    return s;
  }

  // The manager's scene: `voices` pooled sources, a fallback, a music and a loop source,
  // routed to the mixer's SFX and Music groups. `edit` runs before the object is activated.
  AudioManager& Compose(int voices = 4, const std::function<void(AudioManager&)>& edit = {}) {
    engine::Object& o = engine::Object::Create("Audio");
    // The manager must not start before its fields are filled, so the object stays inactive until
    // the end of the setup.
    o.SetActive(false);
    std::vector<SourceRef> pool;
    for (int i = 0; i < voices; ++i) {
      auto& v = NewSource(o);
      pool.push_back(engine::HandleOf(v));
      // A second Compose adds to voicesMade but replaces fallback, music and loop, which then
      // point into the newer scene.
      voicesMade.push_back(&v);
    }
    fallback = &NewSource(o);
    music = &NewSource(o);
    music->SetLoop(true);
    loop = &NewSource(o);
    auto& m = o.AddComponent<AudioManager>();
    m._config = config;
    m._registry = registry;
    m._sfxPool = pool;
    m._sfxFallback = engine::HandleOf(*fallback);
    m._bgmSource = engine::HandleOf(*music);
    m._loopSfxSource = engine::HandleOf(*loop);
    m._sfxMixerGroup = mixer->FindGroup("SFX");
    m._bgmMixerGroup = mixer->FindGroup("Music");
    if (edit) edit(m);
    o.SetActive(true);
    return m;
  }

  // The reference points into the registry's vector, so the next AddEntry may invalidate it. Use
  // it at once and before Compose, as for setting a preload group.
  AudioEntry& AddEntry(AudioEventId id, ClipRef clip) {
    AudioEntry e;
    e.eventId = id;
    e.clip = std::move(clip);
    registry->_entries.push_back(e);
    registry->InvalidateCache();
    return registry->_entries.back();
  }

  BgmPlaylist& AddPlaylist(BgmPlaylistId id, std::string name, std::vector<ClipRef> clips) {
    registry->_playlists.push_back({id, std::move(name), std::move(clips)});
    registry->InvalidateCache();
    return registry->_playlists.back();
  }

  // The group names must match those that Compose looks up. Gameplay lists no levels, while Win
  // and NoMoves lower groups by the given decibels.
  static std::shared_ptr<engine::AudioMixer> MakeMixer() {
    auto m = engine::AudioMixer::Create("MainMixer");
    m->AddGroup("Music");
    m->AddGroup("SFX");
    m->AddSnapshot("Gameplay", {});
    m->AddSnapshot("Win", {{"Music", -14.0f}});
    m->AddSnapshot("NoMoves", {{"Music", -20.0f}, {"SFX", -3.0f}});
    return m;
  }

  // Declared first and so destroyed last: the objects and clips below are released while the
  // runtime still exists.
  engine::Runtime rt;
  std::shared_ptr<AudioConfig> config = std::make_shared<AudioConfig>();
  std::shared_ptr<AudioRegistry> registry = std::make_shared<AudioRegistry>();
  std::shared_ptr<engine::AudioMixer> mixer = MakeMixer();
  std::vector<engine::AudioSource*> voicesMade;
  engine::AudioSource* fallback = nullptr;
  engine::AudioSource* music = nullptr;
  engine::AudioSource* loop = nullptr;
};

}  // namespace AudioKit::test
