#pragma once
// The mouse cursor's image. Anything on the main thread sets it here; the open window shows
// it as a colour cursor from its next pumped frame, and headless runs read it back (nothing
// else records it). One process-wide cursor, as there is one window.

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

namespace engine {

class Cursor {
 public:
  struct Image {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;  // rows bottom first, as textures keep them
    Vector2 hotspot;              // pixels from the image's top-left corner
  };

  // The pixels of `rect` (texture pixels, bottom-left origin, clipped to the texture). An
  // empty rectangle keeps the default cursor.
  static void SetImage(const Texture2D& texture, const Rect& rect, Vector2 hotspot);
  static void SetDefault();
  static bool IsCustom();
  static const Image& Current();
  // Grows with every change, so the window knows when to rebuild its cursor.
  static std::uint64_t Revision();
};

}  // namespace engine
