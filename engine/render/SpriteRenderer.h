#pragma once
// Draws a sprite tinted by a colour, optionally mirrored; in the sliced and tiled modes at
// `size` (world units) instead of the sprite's own size.

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteDrawMode { Simple = 0, Sliced = 1, Tiled = 2 };

class SpriteRenderer : public Renderer {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vector2 size{1.0f, 1.0f};

  // The drawn size: the sprite's in simple mode, `size` otherwise (zero without a sprite
  // in simple mode).
  Vector2 DrawnSize() const;
  Bounds WorldBounds() const override;
};

}  // namespace engine
