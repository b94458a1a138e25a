/*
 * Starts and stops sources owned by others and keeps a list of handles to them without duplicates.
 * Play adds a source, a finished stop removes it, and StopAll stops what is left and empties the
 * list. A source that ends by itself stays listed until one of these stops.
 */
#include "kits/audio/ExternalAudioController.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace AudioKit {

void ExternalAudioController::Track(engine::AudioSource& source) {
  const auto handle = engine::HandleOf(source);
  if (std::find(_trackedSources.begin(), _trackedSources.end(), handle) == _trackedSources.end()) {
    _trackedSources.push_back(handle);
  }
}

void ExternalAudioController::Untrack(const engine::Handle<engine::AudioSource>& source) {
  std::erase(_trackedSources, source);
}

void ExternalAudioController::Play(engine::AudioSource* source, bool loop) {
  if (!source) return;
  source->SetLoop(loop);
  source->Play();
  Track(*source);
}

void ExternalAudioController::Stop(engine::AudioSource* source, bool fadeOut) {
  if (!source) return;
  if (fadeOut && source->IsPlaying()) {
    _host.StartRoutine(FadeOut(engine::HandleOf(*source)));
    return;
  }
  source->Stop();
  Untrack(engine::HandleOf(*source));
}

// Runs on DeltaTime, unlike the music fades. The starting volume is put back after the stop, so
// the owner's next play is not silent. From 0.6, the level after 0.1 seconds is 0.4.
engine::Routine ExternalAudioController::FadeOut(engine::Handle<engine::AudioSource> source) {
  const float start = source->Volume();
  float elapsed = 0.0f;
  while (source && elapsed < FadeOutSeconds) {
    co_await engine::NextFrame();
    elapsed += engine::Time::DeltaTime();
    if (source) source->SetVolume(start * (1.0f - std::min(elapsed / FadeOutSeconds, 1.0f)));
  }
  if (source) {
    source->Stop();
    source->SetVolume(start);
  }
  Untrack(source);
}

void ExternalAudioController::StopAll() {
  for (const auto& source : _trackedSources) {
    if (engine::AudioSource* s = source.Get()) s->Stop();
  }
  _trackedSources.clear();
}

}  // namespace AudioKit
