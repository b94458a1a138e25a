/*
 * Builds little-endian RIFF/WAVE files byte by byte, so the result does not depend on the host's
 * byte order. MakeWav writes a 44-byte header followed by the samples, and the fields of WavShape
 * let a test state a format that the samples do not have.
 */
#pragma once
// Builds WAV files in memory for the tests.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::test {

inline void PutU32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void PutU16(std::vector<std::uint8_t>& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Copies exactly four characters without a terminator, so the tag must have at least four.
inline void PutTag(std::vector<std::uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// These values go into the header as they are. The samples are written as 16 bits whatever `bits`
// says.
struct WavShape {
  int channels = 1;
  int frequency = 8000;
  int bits = 16;
  int format = 1;
};

// A canonical RIFF/WAVE file around 16-bit samples (interleaved).
inline std::vector<std::uint8_t> MakeWav(const std::vector<std::int16_t>& samples, WavShape shape = {}) {
  std::vector<std::uint8_t> b;
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  PutTag(b, "RIFF");
  // The size leaves out the first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for the
  // data header. Two samples give 40 in a 48-byte file.
  PutU32(b, 36 + dataBytes);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  PutU32(b, 16);
  PutU16(b, static_cast<std::uint16_t>(shape.format));
  PutU16(b, static_cast<std::uint16_t>(shape.channels));
  PutU32(b, static_cast<std::uint32_t>(shape.frequency));
  // Bytes per second; 44100 Hz in 16-bit stereo gives 176400.
  PutU32(b, static_cast<std::uint32_t>(shape.frequency * shape.channels * shape.bits / 8));
  PutU16(b, static_cast<std::uint16_t>(shape.channels * shape.bits / 8));
  PutU16(b, static_cast<std::uint16_t>(shape.bits));
  PutTag(b, "data");
  PutU32(b, dataBytes);
  for (std::int16_t s : samples) PutU16(b, static_cast<std::uint16_t>(s));
  return b;
}

// `seconds` of a constant level (a DC clip) at `frequency`, mono.
inline std::vector<std::int16_t> Constant(double seconds, int frequency, std::int16_t level) {
  // The parentheses select the count-and-value constructor; braces would mean a list of two
  // elements.
  return std::vector<std::int16_t>(static_cast<std::size_t>(std::lround(seconds * frequency)), level);
}

}  // namespace engine::test
