#pragma once
// Mesh modifiers rewrite a graphic's mesh after it is built (positions, colours, UV0–UV3,
// normals and tangents, in the toolkit's vertex order), once per rebuild, in component
// order. UiMeshEffect is the component base: enabling, disabling or destroying it rebuilds
// the graphic on its object; a change of its own fields should call SetVerticesDirty on
// that graphic (or answer ParametersChanged).

#include "engine/core/Component.h"
#include "engine/ui/UiVertexHelper.h"

namespace engine {

class Graphic;

class IUiMeshModifier {
 public:
  virtual ~IUiMeshModifier() = default;
  virtual void ModifyMesh(UiVertexHelper& vh) = 0;
  // Asked before each pass: whether its fields changed since the last build.
  virtual bool ParametersChanged() { return false; }
};

class UiMeshEffect : public Component, public IUiMeshModifier {
 public:
  Graphic* TargetGraphic() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
