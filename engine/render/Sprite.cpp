/*
 * Builds sprites and places their local box so that the pivot lies at the origin.
 */
#include "engine/render/Sprite.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f) {
  if (texture_) name = texture_->name;
}

Bounds Sprite::LocalBounds() const {
  const Vector2 s = size();
  // 200x100 pixels at 100 per unit with pivot (0, 0) give a centre of (1, 0.5).
  return Bounds(Vector3((0.5f - pivot_.x) * s.x, (0.5f - pivot_.y) * s.y, 0.0f), Vector3(s.x, s.y, 0.0f));
}

}  // namespace engine
