#pragma once
// A sprite: a rectangle of a texture (pixels, bottom-left origin) with a pivot (0..1 of
// the rectangle) and a scale of pixels per world unit.

#include <memory>
#include <string>

#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite {
 public:
  // pixelsPerUnit at or below 0 reads as 100.
  Sprite(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot = {0.5f, 0.5f},
         float pixelsPerUnit = 100.0f);

  std::string name;
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  const Rect& rect() const { return rect_; }
  const Vector2& pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // World-unit size and the local box around the pivot (no depth).
  Vector2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
  Bounds LocalBounds() const;

 private:
  std::shared_ptr<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_;
};

}  // namespace engine
