#pragma once
// The radial mask that lets a gradient-mask transition close and open around the tapped play
// button: 1 at the tap, falling to 0 at the farthest screen corner. Building one touches every
// texel, so the last mask is kept for its quantised tap point and aspect.

#include <memory>

#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

namespace Quorvel::UI {

class TapIrisMask {
 public:
  static constexpr int Resolution = 128;

  TapIrisMask() = delete;

  // The mask for a tap in viewport coordinates (0..1, the texture's columns and rows), kept
  // by the current runtime (FlowServices) until a tap in another cell or another aspect.
  static std::shared_ptr<engine::Texture2D> Get(engine::Vector2 center01);
  // A new mask for a centre and aspect (width / height), not cached.
  static std::shared_ptr<engine::Texture2D> Build(engine::Vector2 center, float aspect);
  // The value the mask holds at (u, v), before it is written as a byte.
  static float Value(engine::Vector2 center, float aspect, float u, float v);
  // Tests: forgets the runtime's mask.
  static void ResetCache();
};

}  // namespace Quorvel::UI
