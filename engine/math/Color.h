#pragma once
// RGBA colours with float channels (0..1, values beyond are kept) and with byte channels.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  // 235/255 green and 4/255 blue: the warm yellow the game's texts use.
  static constexpr Color yellow() { return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}; }
  static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
  static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
  constexpr Color operator/(float k) const { return {r / k, g / k, b / k, a / k}; }
  constexpr bool operator==(const Color&) const = default;

  float& operator[](int i) { return i == 0 ? r : i == 1 ? g : i == 2 ? b : a; }
  float operator[](int i) const { return i == 0 ? r : i == 1 ? g : i == 2 ? b : a; }
};

constexpr Color operator*(float k, const Color& c) { return c * k; }

struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  // Channels clamped to 0..1 and rounded to the nearest byte.
  explicit Color32(const Color& c);
  Color ToColor() const;
  constexpr bool operator==(const Color32&) const = default;
};

Color Lerp(const Color& a, const Color& b, float t);  // t clamped
Color LerpUnclamped(const Color& a, const Color& b, float t);

// Hue, saturation and value each nominally in 0..1; nothing is clamped, so a value
// above 1 gives channels above 1. Hue wraps around.
Color HsvToRgb(float h, float s, float v, float alpha = 1.0f);
void RgbToHsv(const Color& c, float& h, float& s, float& v);

// "#RRGGBB" in upper case; channels clamped and rounded to bytes; alpha left out.
std::string ToHtml(const Color& c);
// "#RRGGBBAA" in upper case.
std::string ToHtmlWithAlpha(const Color& c);
// Accepts "#RGB", "#RGBA", "#RRGGBB" and "#RRGGBBAA" (either case; alpha 1 when absent).
// Anything else answers false and leaves `out` unchanged.
bool TryParseHtml(std::string_view text, Color& out);

}  // namespace engine
