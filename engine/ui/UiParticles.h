#pragma once
// The particles of the ParticleSystem on the same object, drawn as UI quads in canvas
// order: each particle at its position in the node's local space times `scale`, `scale` ×
// its size across, in its colour times the graphic's, with the sprite (by name; empty: a
// plain square). The mesh is rebuilt every frame while particles live (and once more when
// the last one dies).

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiSpriteAtlas.h"

namespace engine {

class UiParticles : public Graphic {
 public:
  std::string sprite;
  float scale = 1.0f;

  std::shared_ptr<Texture> MainTexture() const override;
  Texture* MainTexturePtr() const override;

 protected:
  void OnPopulateMesh(UiVertexHelper& vh) override;
  bool InputsChanged() override;

 private:
  Fresh<bool> hadParticles_;
  Fresh<std::shared_ptr<const UiSprite>> resolved_;
  Fresh<std::string> resolvedName_;
  Fresh<std::uint64_t> resolvedGeneration_;
};

}  // namespace engine
