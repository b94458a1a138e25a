#pragma once
// Alpha-blended copies of opaque ball materials, made once per source material for the
// whole run and shared by every ball.

#include <memory>

#include "engine/render/Material.h"

namespace Quorvel::Gameplay {

class BallFadeMaterials {
 public:
  static constexpr int TransparentQueue = 3000;
  static constexpr int FirstBlendedQueue = 2450;

  // None for none; the source when it already blends; else its cached or new variant
  // (none, also cached, when it cannot be converted).
  static std::shared_ptr<engine::Material> GetDissolveVariant(const std::shared_ptr<engine::Material>& source);
  static bool CanDissolve(const engine::Material* source);
  static bool AlreadyBlends(const engine::Material& material);
  static bool CanConvert(const engine::Material& material);
  static std::shared_ptr<engine::Material> CreateVariant(const engine::Material& source);
  // Drops every cached variant (start-up hook).
  static void ResetStatics();
  // Cached sources, converted or not.
  static int CachedCount();
};

}  // namespace Quorvel::Gameplay
