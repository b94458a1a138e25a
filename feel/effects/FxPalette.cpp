/*
 * Works out the colours that tint a break or impact effect, on plain values and without shared
 * state. Derive turns one base colour and a material into the three targets, and the constructor
 * holds strength and variation to their ranges. Tint then moves an authored colour towards the
 * target of its channel, and Spread makes a darker and a lighter colour from the tinted one.
 */
#include "feel/effects/FxPalette.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace Quorvel::Fx {

using engine::Color;
using Objects::ObjectMaterial;

namespace {

float Clamp(float v, float lo, float hi) { return v > lo ? (v < hi ? v : hi) : lo; }  // NaN goes low

// Compares the squared distance over all four channels, so the limit is a distance of 0.00001. A
// lone difference of 0.000005 matches, one of 0.00002 does not.
bool ColorsMatch(const Color& a, const Color& b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

// The tolerance is one millionth of the larger magnitude. The tiny fixed floor lets two zeros
// match, since 0 < 0 would fail.
bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)),
                                     8.0f * std::numeric_limits<float>::denorm_min());
}

std::size_t HashColor(const Color& c) {
  std::size_t h = std::hash<float>()(c.r);
  h = h * 31 + std::hash<float>()(c.g);
  h = h * 31 + std::hash<float>()(c.b);
  return h * 31 + std::hash<float>()(c.a);
}

}  // namespace

FxPalette::FxPalette(const Color& splash_, const Color& shard_, const Color& dust_, float strength_, float variation_)
    : splash(splash_), shard(shard_), dust(dust_), strength(Clamp(strength_, 0.0f, 1.0f)),
      variation(Clamp(variation_, 0.0f, 0.5f)) {}

Color FxPalette::Target(FxTintChannel channel) const {
  switch (channel) {
    case FxTintChannel::Splash:
      return splash;
    case FxTintChannel::Shard:
      return shard;
    case FxTintChannel::Dust:
      return dust;
    // Keep lands here too, but Tint returns before asking for its target.
    default:
      return Color::white();
  }
}

// RGB is blended towards the target while alpha is multiplied, so a fully transparent authored
// colour stays transparent. With strength 0.5 and a target alpha of 0.5, the authored alpha is
// scaled by 0.75.
Color FxPalette::Tint(FxTintChannel channel, const Color& authored) const {
  if (channel == FxTintChannel::Keep || !IsActive()) return authored;
  const Color t = Target(channel);
  const float s = strength;
  return Color(authored.r + s * (t.r - authored.r), authored.g + s * (t.g - authored.g),
               authored.b + s * (t.b - authored.b), authored.a * (1.0f + Clamp(s, 0.0f, 1.0f) * (t.a - 1.0f)));
}

void FxPalette::Spread(const Color& tinted, Color& dark, Color& light) const {
  // With variation 0.15, a channel of 0.4 becomes 0.4 * 0.91 = 0.364 in the dark colour and 0.4 +
  // 0.6 * 0.15 = 0.49 in the light one.
  const float k = 1.0f - 0.6f * variation;
  dark = Color(tinted.r * k, tinted.g * k, tinted.b * k, tinted.a);
  const float v = Clamp(variation, 0.0f, 1.0f);
  light = Color(tinted.r + (1.0f - tinted.r) * v, tinted.g + (1.0f - tinted.g) * v, tinted.b + (1.0f - tinted.b) * v,
                tinted.a);
}

FxPalette FxPalette::Scaled(float factor) const {
  FxPalette copy = *this;
  copy.strength = Clamp(strength * factor, 0.0f, 1.0f);
  return copy;
}

Color FxPalette::WaterSplash(float h, float s, float v) {
  return engine::HsvToRgb(h, Clamp(s * 0.45f, 0.08f, 0.3f), std::max(v, 0.92f), 0.85f);
}

float FxPalette::ShardLift(ObjectMaterial material) {
  switch (material) {
    case ObjectMaterial::Metal:
      return 0.2f;
    case ObjectMaterial::Glass:
      return 0.35f;
    case ObjectMaterial::Ice:
      return 0.45f;
    default:
      return 0.15f;  // stone, wood and the rest
  }
}

float FxPalette::DustSaturation(ObjectMaterial material) {
  switch (material) {
    case ObjectMaterial::Glass:
      return 0.45f;
    case ObjectMaterial::Paper:
    case ObjectMaterial::Plastic:
      return 0.3f;
    default:
      return 0.15f;
  }
}

FxPalette FxPalette::Derive(const Color& baseColor, ObjectMaterial material, float strength, float variation) {
  float h = 0.0f, s = 0.0f, v = 0.0f;
  engine::RgbToHsv(baseColor, h, s, v);
  const Color splash = material == ObjectMaterial::Ice
                           ? WaterSplash(h, s, v)
                           : engine::HsvToRgb(h, Clamp(s * 1.05f, 0.0f, 1.0f), std::max(v, 0.55f), 1.0f);
  const float lift = ShardLift(material);
  // The shard starts from the finished splash, not the base colour, and moves each channel towards
  // 1. For glass, 0.4 becomes 0.4 + 0.6 * 0.35 = 0.61.
  const Color shard(splash.r + (1.0f - splash.r) * lift, splash.g + (1.0f - splash.g) * lift,
                    splash.b + (1.0f - splash.b) * lift, splash.a + (1.0f - splash.a) * lift);
  const Color dust = engine::HsvToRgb(h, s * DustSaturation(material), std::max(v, 0.9f), 1.0f);
  return FxPalette(splash, shard, dust, strength, variation);
}

bool FxPalette::Equals(const FxPalette& other) const {
  return ColorsMatch(splash, other.splash) && ColorsMatch(shard, other.shard) && ColorsMatch(dust, other.dust) &&
         Approximately(strength, other.strength) && Approximately(variation, other.variation);
}

std::size_t FxPalette::Hash() const {
  std::size_t h = HashColor(splash);
  h = h * 31 + HashColor(shard);
  h = h * 31 + HashColor(dust);
  h = h * 31 + std::hash<float>()(strength);
  return h * 31 + std::hash<float>()(variation);
}

}  // namespace Quorvel::Fx
