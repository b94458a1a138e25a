#pragma once
// Reading RIFF/WAVE data: 16-bit PCM only, any channel count up to 8. Internal to the
// audio service (clips use it); exposed for its tests.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine::audio_detail {

struct DecodedWav {
  int channels = 0;
  int frequency = 0;
  int frames = 0;
  std::vector<float> samples;  // interleaved, -1..1
};

// False with the reason in `error` for data that is not a well-formed 16-bit PCM WAV.
bool DecodeWav(std::span<const std::uint8_t> bytes, DecodedWav& out, std::string& error);

}  // namespace engine::audio_detail
