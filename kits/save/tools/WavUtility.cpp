/*
 * Turns WAVE bytes into float samples and back, with audio clips at either end. Decode walks the
 * chunks once, takes the layout from the format chunk and returns at the first data chunk, so the
 * format has to come first. Encode writes a fixed 44-byte header and then 16-bit samples. The two
 * clip methods wrap these and hold no state.
 */
#include "kits/save/tools/WavUtility.h"

#include <algorithm>
#include <cstring>

namespace CoreModules::SaveLoadSystem {

namespace {

// Little-endian, low byte first. The caller must make sure that four bytes from at exist; nothing
// is checked here.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
bool Is(const std::vector<std::uint8_t>& b, std::size_t at, const char* id) { return std::memcmp(&b[at], id, 4) == 0; }

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Byte by byte: GCC 12 takes a ranged insert into the reserved, still empty vector for an
// overflow (a false -Wstringop-overflow).
void PutId(std::vector<std::uint8_t>& out, const char* id) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(id[i]));
}

}  // namespace

std::optional<std::vector<float>> WavUtility::Decode(const std::vector<std::uint8_t>& wav, int& channels,
                                                     int& sampleRate) {
  // Zeroed first, so channels == 0 at the data chunk also means that no format was seen yet. A
  // failure after the format chunk leaves its values in both outputs.
  channels = 0;
  sampleRate = 0;
  if (wav.size() < 44 || !Is(wav, 0, "RIFF")) return std::nullopt;
  int format = 1, bits = 0;
  // The first chunk follows the 12 bytes of RIFF id, size and form type.
  std::size_t at = 12;
  // Sizes are unsigned 32-bit: a chunk can only move the walk forward.
  while (at + 8 <= wav.size()) {
    const std::uint32_t size = U32(wav, at + 4);
    const std::size_t body = at + 8;
    if (Is(wav, at, "fmt ")) {
      if (body + 16 > wav.size()) return std::nullopt;
      format = U16(wav, body);
      channels = U16(wav, body + 2);
      sampleRate = static_cast<int>(U32(wav, body + 4));
      bits = U16(wav, body + 14);
    } else if (Is(wav, at, "data")) {
      if (channels == 0 || bits < 8) return std::nullopt;
      // A declared size of 255 with only 10 bytes left reads 10, which is five 16-bit samples.
      const std::size_t bytes = std::min<std::size_t>(size, wav.size() - body);
      const std::size_t width = static_cast<std::size_t>(bits / 8);
      const std::size_t count = bytes / width;
      std::vector<float> samples(count);
      for (std::size_t i = 0; i < count; ++i) {
        const std::size_t p = body + i * width;
        switch (bits) {
          // 8-bit samples are unsigned around 128: 0 gives -1, 128 gives 0 and 255 gives 127/128.
          case 8: samples[i] = (static_cast<float>(wav[p]) - 128.0f) / 128.0f; break;
          // The cast to signed matters: 0xC000 becomes -16384, so -0.5, where the unsigned value
          // would give 1.5.
          case 16: samples[i] = static_cast<float>(static_cast<std::int16_t>(U16(wav, p))) / 32768.0f; break;
          case 24: {
            std::int32_t v = wav[p] | (wav[p + 1] << 8) | (wav[p + 2] << 16);
            // Copies the sign bit into the top byte: 0x800000 becomes -8388608 and so -1.0.
            if (v & 0x800000) v |= ~0xFFFFFF;
            samples[i] = static_cast<float>(v) / 8388608.0f;
            break;
          }
          case 32: {
            const std::uint32_t raw = U32(wav, p);
            if (format == 3) {
              float f;
              std::memcpy(&f, &raw, 4);
              samples[i] = f;
            } else {
              // Divided as a double, since a float cannot hold every 32-bit integer exactly.
              samples[i] = static_cast<float>(static_cast<double>(static_cast<std::int32_t>(raw)) / 2147483648.0);
            }
            break;
          }
          default: return std::nullopt;
        }
      }
      return samples;
    }
    // Chunks start on even offsets, so a body of 5 bytes is followed by one pad byte that its size
    // does not count.
    const std::size_t next = body + static_cast<std::size_t>(size) + (size & 1u);
    // Stops a walk that would stand still or go back, should the sum wrap where size_t has 32
    // bits.
    if (next <= at) return std::nullopt;
    at = next;
  }
  return std::nullopt;
}

std::vector<std::uint8_t> WavUtility::Encode(const std::vector<float>& samples, int channels, int sampleRate) {
  const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataSize);
  PutId(out, "RIFF");
  // The RIFF size leaves out its own 8 bytes: 44 - 8 = 36, plus the data.
  Put32(out, 36 + dataSize);
  PutId(out, "WAVE");
  PutId(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, static_cast<std::uint16_t>(channels));
  Put32(out, static_cast<std::uint32_t>(sampleRate));
  // Bytes per second; mono at 8000 Hz gives 1 * 2 * 8000 = 16000.
  Put32(out, static_cast<std::uint32_t>(channels * 2 * sampleRate));
  Put16(out, static_cast<std::uint16_t>(channels * 2));
  Put16(out, 16);
  PutId(out, "data");
  Put32(out, dataSize);
  for (const float s : samples) {
    const float clamped = std::clamp(s, -1.0f, 1.0f);
    // The cast cuts toward zero: 0.5 gives 16383.5 and is stored as 16383. The lowest value
    // written is -32767.
    Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(clamped * 32767.0f)));
  }
  return out;
}

std::shared_ptr<engine::AudioClip> WavUtility::ToAudioClip(const std::vector<std::uint8_t>& wav,
                                                           const std::string& name) {
  int channels = 0, rate = 0;
  const auto samples = Decode(wav, channels, rate);
  if (!samples || channels <= 0 || rate <= 0) return nullptr;
  // Whole frames only: 5 samples in 2 channels make 2 frames, and the fifth is left out of the
  // span below.
  const int frames = static_cast<int>(samples->size() / static_cast<std::size_t>(channels));
  auto clip = engine::AudioClip::Create(name, frames, channels, rate);
  if (!clip) return nullptr;
  clip->SetData(std::span<const float>(samples->data(), static_cast<std::size_t>(frames) * channels), 0);
  return clip;
}

std::vector<std::uint8_t> WavUtility::FromAudioClip(const engine::AudioClip* clip) {
  if (!clip) return {};
  // Sized for all channels before GetData, which fills the buffer it is given.
  std::vector<float> samples(static_cast<std::size_t>(clip->Samples()) * static_cast<std::size_t>(clip->Channels()));
  clip->GetData(samples, 0);
  return Encode(samples, clip->Channels(), clip->Frequency());
}

}  // namespace CoreModules::SaveLoadSystem
