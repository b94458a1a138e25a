/*
 * Converts colours between float channels, bytes, hue/saturation/value and HTML hex text. Writing
 * text goes through Color32, so clamping and rounding sit in ToByte alone; parsing runs the other
 * way, from digits to bytes to floats. Nothing here keeps state between calls.
 */
#include "engine/math/Color.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Maths.h"

namespace engine {
namespace {

std::uint8_t ToByte(float channel) {
  // NaN is replaced before lround, whose result for it is unspecified. Halves round away from
  // zero: 0.5 gives 127.5, hence 128.
  const float c = std::isnan(channel) ? 0.0f : Clamp01(channel);
  return static_cast<std::uint8_t>(std::lround(c * 255.0f));
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void AppendHex(std::string& out, std::uint8_t byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out.push_back(kDigits[byte >> 4]);
  out.push_back(kDigits[byte & 15]);
}

}  // namespace

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color Color32::ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

Color LerpUnclamped(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

Color HsvToRgb(float h, float s, float v, float alpha) {
  // Without saturation the hue is not read at all, so a grey needs no valid hue.
  if (s == 0.0f) return {v, v, v, alpha};
  // Hue 1.25 wraps to 0.25, giving sector 1.5 and f 0.5; with s and v at 1, case 1 returns (0.5,
  // 1, 0).
  const float sector = Repeat(h, 1.0f) * 6.0f;
  const float whole = std::floor(sector);
  const float f = sector - whole;
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  // Repeat may return its length itself, making whole 6; the remainder brings that back to case 0.
  switch (static_cast<int>(whole) % 6) {
    case 0: return {v, t, p, alpha};
    case 1: return {q, v, p, alpha};
    case 2: return {p, v, t, alpha};
    case 3: return {p, q, v, alpha};
    case 4: return {t, p, v, alpha};
    default: return {v, p, q, alpha};
  }
}

void RgbToHsv(const Color& c, float& h, float& s, float& v) {
  const float hi = std::max({c.r, c.g, c.b});
  const float lo = std::min({c.r, c.g, c.b});
  const float delta = hi - lo;
  v = hi;
  s = hi != 0.0f ? delta / hi : 0.0f;
  if (delta == 0.0f) {
    h = 0.0f;
    return;
  }
  float sixths;
  // Exact comparison works because hi is a copy of one of the channels. On a tie the earlier
  // channel wins: (1, 1, 0) takes the red branch and gets hue 1/6.
  if (hi == c.r)
    sixths = (c.g - c.b) / delta;
  else if (hi == c.g)
    sixths = 2.0f + (c.b - c.r) / delta;
  else
    sixths = 4.0f + (c.r - c.g) / delta;
  // The red branch can be negative: (1, 0, 1) gives -1, which wraps to 5/6. A tiny negative may
  // round up to 1, which the next line folds to 0.
  h = Repeat(sixths / 6.0f, 1.0f);
  if (h >= 1.0f) h = 0.0f;
}

std::string ToHtml(const Color& c) {
  std::string out = "#";
  const Color32 b(c);
  AppendHex(out, b.r);
  AppendHex(out, b.g);
  AppendHex(out, b.b);
  return out;
}

std::string ToHtmlWithAlpha(const Color& c) {
  std::string out = ToHtml(c);
  AppendHex(out, Color32(c).a);
  return out;
}

bool TryParseHtml(std::string_view text, Color& out) {
  if (text.empty() || text[0] != '#') return false;
  const std::string_view hex = text.substr(1);
  int digits[8];
  // This check also bounds the loop below to the eight slots of digits.
  if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
  for (std::size_t i = 0; i < hex.size(); ++i) {
    digits[i] = HexValue(hex[i]);
    if (digits[i] < 0) return false;
  }
  std::uint8_t channel[4] = {0, 0, 0, 255};
  const bool shortForm = hex.size() <= 4;
  const std::size_t count = shortForm ? hex.size() : hex.size() / 2;
  for (std::size_t i = 0; i < count; ++i) {
    // Times 17 doubles a short digit: 8 becomes 136, which is 0x88, and F becomes 255.
    channel[i] = shortForm ? static_cast<std::uint8_t>(digits[i] * 17)
                           : static_cast<std::uint8_t>(digits[2 * i] * 16 + digits[2 * i + 1]);
  }
  out = Color32(channel[0], channel[1], channel[2], channel[3]).ToColor();
  return true;
}

}  // namespace engine
