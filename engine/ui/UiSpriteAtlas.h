#pragma once
// Sprite atlases for the UI: one texture and its named sprites (pixel rectangle with the
// origin at the bottom left, nine-slice border left/bottom/right/top in pixels, pivot,
// pixels per unit). An atlas is read by name from the assets: "ui/<name>.json" describes it
// and names its PNG beside it. Images refer to sprites by name: "sprite" searches the
// registered atlases in registration order, "atlas/sprite" one atlas.
//
// Late binding: asking for a sprite of an atlas that is not registered raises
// AtlasRequested(tag, bind) once per tag; a handler that calls bind(atlas) registers it.
// Without an answer the sprite reads as absent and the image draws nothing of it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/delegates/Event.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

namespace engine {

struct UiSprite {
  std::string name;
  std::shared_ptr<Texture2D> texture;
  Rect rect;                 // pixels in the texture
  Vector4 border;            // left, bottom, right, top, pixels
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;

  // rect as 0..1 of the texture
  Rect Uv() const;
  bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

class UiSpriteAtlas {
 public:
  std::string name;
  std::shared_ptr<Texture2D> texture;
  std::vector<std::shared_ptr<const UiSprite>> sprites;

  std::shared_ptr<const UiSprite> Find(std::string_view spriteName) const;
  // From "ui/<name>.json" and its PNG; null with a warning when missing or malformed.
  static std::shared_ptr<UiSpriteAtlas> Load(std::string_view name);
  // From a description's text and the PNG bytes (the loader's core, used by tools and tests).
  static std::shared_ptr<UiSpriteAtlas> FromDescription(std::string_view name, std::string_view json,
                                                        const std::vector<std::uint8_t>& png, std::string& error);
};

using UiAtlasBinding = std::function<void(std::shared_ptr<UiSpriteAtlas>)>;

class UiAtlases {
 public:
  // Registers (replacing one of the same name).
  static void Register(std::shared_ptr<UiSpriteAtlas> atlas);
  static std::shared_ptr<UiSpriteAtlas> Find(std::string_view name);
  // Registered, else asked for through AtlasRequested, else loaded from the assets.
  static std::shared_ptr<UiSpriteAtlas> GetOrLoad(std::string_view name);
  // "sprite" or "atlas/sprite"; null when absent (an unknown atlas is requested once).
  static std::shared_ptr<const UiSprite> FindSprite(std::string_view name);
  static Event<const std::string&, UiAtlasBinding>& AtlasRequested();
  // Grows whenever the registered atlases change (images re-resolve their names then).
  static std::uint64_t Generation();
  // Drops every atlas and forgets which tags were requested.
  static void Clear();
};

}  // namespace engine
