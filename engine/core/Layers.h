#pragma once
// The project's 32 physics layers by number and name, and tag constants.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  static constexpr int Count = 32;
  // -1 for an unknown name.
  static int NameToLayer(std::string_view name);
  // "" for an unnamed layer; out-of-range answers "".
  static std::string LayerToName(int layer);
  // A mask of the named layers; unknown names are ignored.
  static std::uint32_t Mask(std::initializer_list<std::string_view> names);
  static constexpr std::uint32_t Bit(int layer) { return layer >= 0 && layer < Count ? (1u << layer) : 0u; }
  static constexpr std::uint32_t Everything = 0xFFFFFFFFu;
  // Layer 2, "Ignore Raycast": casts leave it out unless their mask names it.
  static constexpr int IgnoreRaycastLayer = 2;
  // What an unmasked ray, line or sphere cast tests: every layer but IgnoreRaycastLayer.
  static constexpr std::uint32_t DefaultRayMask = Everything & ~(1u << IgnoreRaycastLayer);
};

inline constexpr std::string_view UntaggedTag = "Untagged";
inline constexpr std::string_view MainCameraTag = "MainCamera";

}  // namespace engine
