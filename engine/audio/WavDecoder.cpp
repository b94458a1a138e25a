/*
 * Decodes 16-bit PCM WAV bytes into interleaved floats. DecodeWav walks the chunks in file order,
 * takes the layout from the format chunk, skips chunks it does not know and finishes at the first
 * data chunk, which must come after the format. `out` is written only once every check has passed;
 * a failure returns false with the reason in `error`.
 */
#include "engine/audio/WavDecoder.h"

#include <climits>
#include <cstddef>

namespace engine::audio_detail {
namespace {

// Builds the little-endian value byte by byte, so neither alignment nor the host's byte order
// matters: 44 AC 00 00 gives 44100. Bounds are the caller's job, here and in U16 and Tag.
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

bool Tag(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
  for (int i = 0; i < 4; ++i) {
    if (b[at + static_cast<std::size_t>(i)] != static_cast<std::uint8_t>(tag[i])) return false;
  }
  return true;
}

bool Fail(std::string& error, const char* why) {
  error = why;
  return false;
}

}  // namespace

bool DecodeWav(std::span<const std::uint8_t> bytes, DecodedWav& out, std::string& error) {
  if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) {
    return Fail(error, "not a RIFF/WAVE file");
  }
  bool haveFormat = false;
  int channels = 0;
  int frequency = 0;
  std::size_t blockAlign = 0;
  std::size_t at = 12;
  // Needs room for a whole 8-byte chunk header; fewer bytes left at the end are ignored.
  while (at + 8 <= bytes.size()) {
    const std::uint32_t size = U32(bytes, at + 4);
    const std::size_t body = at + 8;
    // Compared with the bytes left, which cannot go negative after the loop test, instead of
    // adding `size` to an offset, which could overflow where size_t is 32 bits.
    if (size > bytes.size() - body) return Fail(error, "a chunk runs past the end of the file");
    if (Tag(bytes, at, "fmt ")) {
      // The fields read below end at byte 16 of the chunk, so this check covers them all.
      if (size < 16) return Fail(error, "the format chunk is too short");
      std::uint16_t format = U16(bytes, body);
      if (format == 0xFFFE) {
        // Extensible format: the sub-format's first two bytes name the coding.
        if (size < 40) return Fail(error, "the extensible format chunk is too short");
        format = U16(bytes, body + 24);
      }
      if (format != 1) return Fail(error, "only PCM data is supported");
      channels = U16(bytes, body + 2);
      const std::uint32_t rate = U32(bytes, body + 4);
      blockAlign = U16(bytes, body + 12);
      const int bits = U16(bytes, body + 14);
      if (bits != 16) return Fail(error, "only 16-bit samples are supported");
      if (channels < 1 || channels > 8) return Fail(error, "the channel count is not 1..8");
      if (rate < 1 || rate > 384000) return Fail(error, "the sample rate is not 1..384000");
      // With at least one channel this also ensures a non-zero blockAlign, which the data chunk
      // divides by.
      if (blockAlign != static_cast<std::size_t>(channels) * 2) return Fail(error, "the block size does not match");
      frequency = static_cast<int>(rate);
      haveFormat = true;
    } else if (Tag(bytes, at, "data")) {
      if (!haveFormat) return Fail(error, "the data chunk comes before the format chunk");
      // A partial frame at the end is dropped: 10 bytes of stereo at 4 bytes a frame give 2
      // frames.
      const std::size_t frames = size / blockAlign;
      if (frames == 0) return Fail(error, "the file holds no samples");
      if (frames > static_cast<std::size_t>(INT_MAX)) return Fail(error, "the file is too long");
      out.channels = channels;
      out.frequency = frequency;
      out.frames = static_cast<int>(frames);
      out.samples.resize(frames * static_cast<std::size_t>(channels));
      for (std::size_t i = 0; i < out.samples.size(); ++i) {
        // The cast to a signed type restores negative samples: 0xFFFF becomes -1.
        const auto raw = static_cast<std::int16_t>(U16(bytes, body + 2 * i));
        // Maps -32768 to exactly -1.0 and 16384 to 0.5; the largest value, 32767, stays just below
        // 1.0.
        out.samples[i] = static_cast<float>(raw) / 32768.0f;
      }
      return true;
    }
    at = body + size + (size & 1u);  // chunks are padded to even sizes
  }
  return Fail(error, haveFormat ? "the file has no data chunk" : "the file has no format chunk");
}

}  // namespace engine::audio_detail
