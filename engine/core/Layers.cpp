/*
 * Translates between layer names and numbers by scanning one fixed table, and ORs the bits of
 * named layers into a mask.
 */
#include "engine/core/Layers.h"

namespace engine {
namespace {
// Unnamed layers stay empty; the game's layers keep their fixed numbers.
const std::array<std::string_view, Layers::Count> kNames = {
    "Default", "", "Ignore Raycast", "", "", "UI", "ObjectCollider", "Table", "Ground",
    "ParticleObject", "", "", "Ball", "", "Obstacle", "", "", "", "", "", "", "", "", "", "", "",
    "", "", "", "", "", ""};
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Without this an empty name would match the first unnamed entry and return 1.
  if (name.empty()) return -1;
  for (int i = 0; i < Count; ++i)
    if (kNames[i] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= Count) return {};
  return std::string(kNames[layer]);
}

std::uint32_t Layers::Mask(std::initializer_list<std::string_view> names) {
  std::uint32_t mask = 0;
  // An unknown name yields -1, whose Bit is 0; "UI" and "Table" give bits 5 and 7, so 0xA0.
  for (std::string_view n : names) mask |= Bit(NameToLayer(n));
  return mask;
}

}  // namespace engine
