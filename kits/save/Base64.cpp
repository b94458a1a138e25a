#include "kits/save/Base64.h"

#include <array>
#include <cstring>

namespace CoreModules::SaveLoadSystem {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> MakeTable() {
  std::array<std::int8_t, 256> t{};
  for (auto& v : t) v = -1;
  for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  return t;
}
constexpr std::array<std::int8_t, 256> kTable = MakeTable();

// The two characters of every 12 bits: a triple is two lookups.
constexpr std::array<char, 8192> MakePairs() {
  std::array<char, 8192> t{};
  for (int i = 0; i < 4096; ++i) {
    t[2 * i] = kAlphabet[i >> 6];
    t[2 * i + 1] = kAlphabet[i & 63];
  }
  return t;
}
constexpr std::array<char, 8192> kPairs = MakePairs();

// A character's six bits already in their place of the quartet's 24; anything outside the
// alphabet (padding too) sets the top byte, so one test covers the four.
constexpr std::array<std::uint32_t, 256> MakePlaced(int shift) {
  std::array<std::uint32_t, 256> t{};
  for (int c = 0; c < 256; ++c) {
    t[c] = kTable[c] < 0 ? 0xFF000000u : static_cast<std::uint32_t>(kTable[c]) << shift;
  }
  return t;
}
constexpr std::array<std::uint32_t, 256> kPlaced0 = MakePlaced(18), kPlaced1 = MakePlaced(12), kPlaced2 = MakePlaced(6),
                                         kPlaced3 = MakePlaced(0);

bool Fail(std::string* error, const char* reason) {
  if (error) *error = reason;
  return false;
}
}  // namespace

std::string Base64::Encode(std::string_view bytes) {
  return Encode(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
  std::string out;
  Append(out, bytes);
  return out;
}

void Base64::Append(std::string& out, std::span<const std::uint8_t> bytes) {
  // Written through a pointer into the sized text: appending a character at a time costs
  // several times the encoding itself on long blobs.
  const std::size_t start = out.size();
  out.resize(start + (bytes.size() + 2) / 3 * 4);
  char* p = out.data() + start;
  const std::uint8_t* b = bytes.data();
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3, p += 4) {
    const std::uint32_t v = (static_cast<std::uint32_t>(b[i]) << 16) | (static_cast<std::uint32_t>(b[i + 1]) << 8) | b[i + 2];
    std::memcpy(p, &kPairs[2 * (v >> 12)], 2);
    std::memcpy(p + 2, &kPairs[2 * (v & 0xFFF)], 2);
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    const std::uint32_t v = (static_cast<std::uint32_t>(b[i]) << 16) | (rest == 2 ? static_cast<std::uint32_t>(b[i + 1]) << 8 : 0u);
    p[0] = kAlphabet[(v >> 18) & 63];
    p[1] = kAlphabet[(v >> 12) & 63];
    p[2] = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    p[3] = '=';
  }
}

namespace {

// The careful reading of one quartet: padding rules, and the reason for a refusal.
bool DecodeQuartet(const char* q, bool last, std::uint8_t*& out, std::string* error) {
  int pad = 0;
  std::uint32_t v = 0;
  for (std::size_t k = 0; k < 4; ++k) {
    const char c = q[k];
    if (c == '=') {
      // Padding only at the very end, and only in the last two places.
      if (!last || k < 2) return Fail(error, "not Base64: misplaced padding");
      ++pad;
      v <<= 6;
      continue;
    }
    if (pad > 0) return Fail(error, "not Base64: data after the padding");
    const std::int8_t d = kTable[static_cast<unsigned char>(c)];
    if (d < 0) return Fail(error, "not Base64: a character outside the alphabet");
    v = (v << 6) | static_cast<std::uint32_t>(d);
  }
  if ((pad == 1 && (v & 0xFF) != 0) || (pad == 2 && (v & 0xFFFF) != 0)) {
    return Fail(error, "not Base64: stray bits before the padding");
  }
  *out++ = static_cast<std::uint8_t>(v >> 16);
  if (pad < 2) *out++ = static_cast<std::uint8_t>(v >> 8);
  if (pad < 1) *out++ = static_cast<std::uint8_t>(v);
  return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text, std::string* error) {
  if (text.size() % 4 != 0) {
    Fail(error, "not Base64: the length is not a multiple of 4");
    return std::nullopt;
  }
  std::vector<std::uint8_t> out(text.size() / 4 * 3);
  std::uint8_t* p = out.data();
  const char* q = text.data();
  const std::size_t quartets = text.size() / 4;
  for (std::size_t i = 0; i < quartets; ++i, q += 4) {
    const std::uint32_t v = kPlaced0[static_cast<unsigned char>(q[0])] | kPlaced1[static_cast<unsigned char>(q[1])] |
                            kPlaced2[static_cast<unsigned char>(q[2])] | kPlaced3[static_cast<unsigned char>(q[3])];
    if ((v & 0xFF000000u) != 0 || i + 1 == quartets) {
      // Padding, a stray character or the last quartet: read with every rule and reason.
      if (!DecodeQuartet(q, i + 1 == quartets, p, error)) return std::nullopt;
      continue;
    }
    p[0] = static_cast<std::uint8_t>(v >> 16);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v);
    p += 3;
  }
  out.resize(static_cast<std::size_t>(p - out.data()));
  return out;
}

}  // namespace CoreModules::SaveLoadSystem
