#pragma once
// An image on the UI: a sprite by its registered name (empty: a plain tinted rectangle;
// a name no atlas has draws nothing), drawn simple, nine-sliced or filled.
// - Simple: the sprite over the rectangle; with preserveAspect, the largest box of the
//   sprite's aspect centred in it.
// - Sliced (and Tiled, drawn sliced): the border stays its size (pixels × 100 / pixels per
//   unit / pixelsPerUnitMultiplier), the middle stretches; borders wider than the rectangle
//   shrink in proportion; fillCenter false leaves the middle out.
// - Filled: fillAmount (0..1) of the rectangle from fillOrigin: Horizontal (0 left, 1 right),
//   Vertical (0 bottom, 1 top), Radial360 (0 bottom, 1 right, 2 top, 3 left) turning
//   clockwise or not; Radial90 and Radial180 fill like Radial360.

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiSpriteAtlas.h"

namespace engine {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

class UiImage : public Graphic {
 public:
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1.0f;  // 0..1
  bool fillCenter = true;
  bool preserveAspect = false;
  float pixelsPerUnitMultiplier = 1.0f;

  // The sprite the name resolves to now (null: none or not found).
  std::shared_ptr<const UiSprite> ResolvedSprite();
  std::shared_ptr<Texture> MainTexture() const override;
  Texture* MainTexturePtr() const override;

 protected:
  void OnPopulateMesh(UiVertexHelper& vh) override;
  bool InputsChanged() override;

 private:
  // ResolvedSprite without a copy of the shared pointer (asked for every frame).
  const UiSprite* Resolve();
  // The name is not kept here: Resolve compares it once against the name it resolved, and
  // the mesh reads only the sprite it found and whether there is a name at all.
  struct Built {
    bool blank = true;  // no name
    int type = -1, fillMethod = 0, fillOrigin = 0;
    bool fillClockwise = true, fillCenter = true, preserveAspect = false;
    float fillAmount = 1, multiplier = 1;
    const UiSprite* resolved = nullptr;
  };
  Fresh<Built> built_;
  Fresh<std::shared_ptr<const UiSprite>> resolved_;
  Fresh<Texture*> texture_;  // resolved_'s texture (a sprite is immutable), read every pass
  Fresh<std::string> resolvedName_;
  Fresh<std::uint64_t> resolvedGeneration_;
  Fresh<bool> warned_;
};

// Any texture (a render texture too) over the rectangle, showing uvRect of it.
class UiRawImage : public Graphic {
 public:
  std::shared_ptr<Texture> texture;  // null: white
  Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

  std::shared_ptr<Texture> MainTexture() const override { return texture; }
  Texture* MainTexturePtr() const override { return texture.get(); }

 protected:
  void OnPopulateMesh(UiVertexHelper& vh) override;
  bool InputsChanged() override;

 private:
  Fresh<Rect> builtUv_;
};

}  // namespace engine
