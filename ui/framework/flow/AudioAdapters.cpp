/*
 * Connects presentation hooks to sound: transition cues are looked up as audio event ids, and a
 * coin burst plays one UI sound.
 */
#include "kits/audio/AudioHelper.h"
#include "ui/framework/contracts/UiSfx.h"
#include "ui/framework/flow/AudioKitCoinFlyAudio.h"
#include "ui/framework/flow/AudioKitTransitionAudio.h"

namespace Quorvel::Feel {

void AudioKitTransitionAudio::PlayCue(const std::string& cue) {
  if (cue.empty()) return;
  auto it = _cache.find(cue);
  if (it == _cache.end()) {
    AudioKit::AudioEventId id = AudioKit::AudioEventId::None;
    // A cue that fails to parse is cached as None too, so it stays silent without being parsed
    // again.
    if (!AudioKit::TryParseAudioEventId(cue, id)) id = AudioKit::AudioEventId::None;
    it = _cache.emplace(cue, id).first;
  }
  if (it->second != AudioKit::AudioEventId::None) AudioKit::AudioHelper::PlayWithPitch(it->second, 1.0f);
}

}  // namespace Quorvel::Feel

namespace Quorvel::UI {

void AudioKitCoinFlyAudio::OnBurstStarted(int coinCount) {
  if (coinCount > 0) UiSfx::Play(UiSound::CoinFly);
}

}  // namespace Quorvel::UI
