#pragma once
// The colours an effect takes from the product that broke: splash, shard and dust
// targets with a strength (how far authored colours move towards them) and a variation
// (the spread between a darker and a lighter colour), the rules that derive a palette
// from one base colour and a material, and the colour arithmetic of tinting.

#include <cstddef>

#include "core/ObjectType.h"
#include "engine/math/Color.h"

namespace Quorvel::Fx {

enum class FxTintChannel : int { Keep = 0, Splash = 1, Shard = 2, Dust = 3 };

struct FxPalette {
  engine::Color splash{0, 0, 0, 0};
  engine::Color shard{0, 0, 0, 0};
  engine::Color dust{0, 0, 0, 0};
  float strength = 0.0f;   // 0..1
  float variation = 0.0f;  // 0..0.5

  constexpr FxPalette() = default;
  FxPalette(const engine::Color& splash, const engine::Color& shard, const engine::Color& dust, float strength,
            float variation);

  static const FxPalette None;

  bool IsActive() const { return strength > 0.001f; }
  engine::Color Target(FxTintChannel channel) const;
  engine::Color Tint(FxTintChannel channel, const engine::Color& authored) const;
  void Spread(const engine::Color& tinted, engine::Color& dark, engine::Color& light) const;
  FxPalette Scaled(float factor) const;

  static FxPalette Derive(const engine::Color& baseColor, Objects::ObjectMaterial material, float strength,
                          float variation);
  static engine::Color WaterSplash(float h, float s, float v);
  static float ShardLift(Objects::ObjectMaterial material);
  static float DustSaturation(Objects::ObjectMaterial material);

  bool Equals(const FxPalette& other) const;
  bool operator==(const FxPalette& other) const { return Equals(other); }
  bool operator!=(const FxPalette& other) const { return !Equals(other); }
  std::size_t Hash() const;
};

inline constexpr FxPalette FxPalette::None{};

}  // namespace Quorvel::Fx
