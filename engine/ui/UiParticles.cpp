/*
 * Turns the live particles into a UI mesh, one quad of four vertices and two triangles for each.
 * InputsChanged looks up the sprite and decides whether a rebuild is due; OnPopulateMesh and both
 * texture getters only read the cached result, so a new name shows once InputsChanged has run.
 */
#include "engine/ui/UiParticles.h"

#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

std::shared_ptr<Texture> UiParticles::MainTexture() const {
  const auto& s = *resolved_;
  return s ? s->texture : nullptr;
}

Texture* UiParticles::MainTexturePtr() const {
  const auto& s = *resolved_;
  return s ? s->texture.get() : nullptr;
}

bool UiParticles::InputsChanged() {
  // The generation is compared too, so the same name is looked up again when the atlases change.
  if (*resolvedName_ != sprite || *resolvedGeneration_ != UiAtlases::Generation()) {
    *resolvedName_ = sprite;
    *resolvedGeneration_ = UiAtlases::Generation();
    *resolved_ = sprite.empty() ? nullptr : UiAtlases::FindSprite(sprite);
    return true;
  }
  const ParticleSystem* system = GetComponent<ParticleSystem>();
  const bool has = system && system->ParticleCount() > 0;
  // The stored flag adds one rebuild after the last particle dies, which empties the mesh: counts
  // of 3, 0, 0 give true, true, false.
  const bool changed = has || *hadParticles_;
  *hadParticles_ = has;
  return changed;
}

void UiParticles::OnPopulateMesh(UiVertexHelper& vh) {
  const ParticleSystem* system = GetComponent<ParticleSystem>();
  if (!system) return;
  const UiSprite* s = resolved_->get();
  // A name that finds no sprite draws nothing; only an empty name goes on to the full 0 to 1
  // range.
  if (!sprite.empty() && !s) return;
  const Rect uv = s ? s->Uv() : Rect(0, 0, 1, 1);
  const Matrix4x4 toLocal = glm::inverse(Transform().localToWorldMatrix());
  const bool world = system->main.simulationSpace == ParticleSpace::World;
  const Color tintColor = color * tint;
  for (const ParticleSystem::Particle& p : system->Particles()) {
    Vector3 local = p.position;
    if (world) {
      const Vector3 w = system->WorldPosition(p);
      const glm::vec4 l = toLocal * glm::vec4(w.x, w.y, w.z, 1.0f);
      // Depth is dropped, so world-space particles are flattened onto the node's plane.
      local = Vector3(l.x, l.y, 0);
    }
    // h is half the side: size 4 at scale 10 gives 20, a quad 40 across.
    const float cx = local.x * scale, cy = local.y * scale, h = p.size * scale * 0.5f;
    const Color32 c(p.color * tintColor);
    const int b = vh.currentVertCount();
    vh.AddVert(Vector3(cx - h, cy - h, 0), c, Vector4(uv.xMin(), uv.yMin(), 0, 0));
    vh.AddVert(Vector3(cx - h, cy + h, 0), c, Vector4(uv.xMin(), uv.yMax(), 0, 0));
    vh.AddVert(Vector3(cx + h, cy + h, 0), c, Vector4(uv.xMax(), uv.yMax(), 0, 0));
    vh.AddVert(Vector3(cx + h, cy - h, 0), c, Vector4(uv.xMax(), uv.yMin(), 0, 0));
    vh.AddTriangle(b, b + 1, b + 2);
    vh.AddTriangle(b + 2, b + 3, b);
  }
}

}  // namespace engine
