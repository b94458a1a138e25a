#pragma once
// RIFF WAVE bytes to float samples (8, 16, 24 and 32-bit integer PCM, 32-bit float) and
// float samples to 16-bit PCM WAVE bytes with the canonical 44-byte header. A malformed
// file decodes as nothing; a declared size past the end is read up to the end.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace CoreModules::SaveLoadSystem {

class WavUtility {
 public:
  // Interleaved as stored; std::nullopt for anything that is not a readable WAVE file.
  static std::optional<std::vector<float>> Decode(const std::vector<std::uint8_t>& wav, int& channels,
                                                  int& sampleRate);
  static std::vector<std::uint8_t> Encode(const std::vector<float>& samples, int channels, int sampleRate);
  static std::shared_ptr<engine::AudioClip> ToAudioClip(const std::vector<std::uint8_t>& wav,
                                                        const std::string& name = "wav");
  static std::vector<std::uint8_t> FromAudioClip(const engine::AudioClip* clip);
};

}  // namespace CoreModules::SaveLoadSystem
