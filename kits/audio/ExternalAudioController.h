#pragma once
// Sources that belong to other scene objects: started on request, remembered, stopped with
// or without a short fade, and all stopped at once when sound effects go off or an
// advertisement opens. The caller keeps ownership of its source.

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace AudioKit {

class ExternalAudioController {
 public:
  static constexpr float FadeOutSeconds = 0.3f;

  explicit ExternalAudioController(engine::Component& host) : _host(host) {}
  ExternalAudioController(const ExternalAudioController&) = delete;
  ExternalAudioController& operator=(const ExternalAudioController&) = delete;

  void Play(engine::AudioSource* source, bool loop = false);
  void Stop(engine::AudioSource* source, bool fadeOut = false);
  void StopAll();
  int TrackedCount() const { return static_cast<int>(_trackedSources.size()); }

 private:
  void Track(engine::AudioSource& source);
  void Untrack(const engine::Handle<engine::AudioSource>& source);
  engine::Routine FadeOut(engine::Handle<engine::AudioSource> source);

  engine::Component& _host;
  // A set kept in the order the sources were first played.
  std::vector<engine::Handle<engine::AudioSource>> _trackedSources;
};

}  // namespace AudioKit
