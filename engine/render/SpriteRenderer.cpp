/*
 * Works out a sprite's drawn size and carries its box, mirrored about the pivot, into world space.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

Vector2 SpriteRenderer::DrawnSize() const {
  if (drawMode != SpriteDrawMode::Simple) return size;
  return sprite ? sprite->size() : Vector2::zero();
}

Bounds SpriteRenderer::WorldBounds() const {
  const Vector2 s = DrawnSize();
  const Vector2 pivot = sprite ? sprite->pivot() : Vector2(0.5f, 0.5f);
  // With width 4 and pivot x 0.25 the centre is at x = 1; flipX moves it to -1.
  Vector3 centre((0.5f - pivot.x) * s.x, (0.5f - pivot.y) * s.y, 0.0f);
  // Mirroring flips the picture about the pivot.
  if (flipX) centre.x = -centre.x;
  if (flipY) centre.y = -centre.y;
  return ToWorld(Bounds(centre, Vector3(s.x, s.y, 0.0f)));
}

}  // namespace engine
