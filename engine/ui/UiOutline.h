#pragma once
// An outline around a graphic: four copies of its triangles, moved by ±effectDistance on
// each axis and coloured effectColor (its alpha times each vertex's when useGraphicAlpha),
// drawn beneath the graphic.

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/UiMeshModifier.h"

namespace engine {

class UiOutline : public UiMeshEffect {
 public:
  Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
  Vector2 effectDistance{1.0f, -1.0f};
  bool useGraphicAlpha = true;

  void ModifyMesh(UiVertexHelper& vh) override;
  bool ParametersChanged() override;

 private:
  Fresh<Color> builtColor_;
  Fresh<Vector2> builtDistance_;
  Fresh<bool> builtAlpha_;
};

}  // namespace engine
