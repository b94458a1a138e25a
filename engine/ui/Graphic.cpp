#include "engine/ui/Graphic.h"

#include "engine/core/Object.h"
#include "engine/ui/UiMeshModifier.h"
#include "engine/ui/UiRect.h"

namespace engine {

Color32 Graphic::BakedColor() const { return Color32(color * tint); }

void Graphic::OnPopulateMesh(UiVertexHelper& vh) {
  const UiRect* node = GetComponent<UiRect>();
  const Rect r = node ? node->rect() : Rect();
  const Color32 c = BakedColor();
  vh.AddVert(Vector3(r.xMin(), r.yMin(), 0), c, Vector4(0, 0, 0, 0));
  vh.AddVert(Vector3(r.xMin(), r.yMax(), 0), c, Vector4(0, 1, 0, 0));
  vh.AddVert(Vector3(r.xMax(), r.yMax(), 0), c, Vector4(1, 1, 0, 0));
  vh.AddVert(Vector3(r.xMax(), r.yMin(), 0), c, Vector4(1, 0, 0, 0));
  vh.AddTriangle(0, 1, 2);
  vh.AddTriangle(2, 3, 0);
}

bool Graphic::UpdateMesh(bool force) { return UpdateMesh(UiNodeParts::Kept(Owner()), force); }

bool Graphic::InputsStale(const UiNodeParts* parts) {
  // Kept when the node has a UiRect (found as GetComponent finds it).
  const UiRect* node = parts ? parts->rect : nullptr;
  const Rect r = node ? node->rect() : Rect();
  const bool changed = StaleApartFromModifiers(r == *builtRect_);
  // The flag sits on the line the walk read; the list's own line only when there are any.
  const Modifiers modifiers = !parts ? Modifiers::LookUp : parts->anyModifiers ? Modifiers::Kept : Modifiers::None;
  return ModifiersChanged(parts, modifiers) || changed;
}

bool Graphic::InputsStaleAtRest(const UiNodeParts* parts, Modifiers modifiers) {
  const bool changed = StaleApartFromModifiers(true);
  return ModifiersChanged(parts, modifiers) || changed;
}

bool Graphic::StaleApartFromModifiers(bool sameRect) {
  const Color baked = color * tint;
  const bool changed = !*clean_ || !sameRect || !(baked == *builtColor_);
  // Every compare runs: each takes its copy as it answers.
  return InputsChanged() || changed;
}

bool Graphic::AnyModifierChanged(const UiNodeParts* parts, Modifiers modifiers) {
  bool changed = false;
  if (modifiers == Modifiers::Kept) {
    for (const auto& m : parts->modifiers) {
      if (m.component->Enabled() && !m.component->DestroyRequested()) changed = m.part->ParametersChanged() || changed;
    }
  } else if (modifiers == Modifiers::LookUp) {
    for (const auto& c : Owner().Components()) {
      auto* m = dynamic_cast<IUiMeshModifier*>(c.get());
      if (m && c->Enabled() && !c->DestroyRequested()) changed = m->ParametersChanged() || changed;
    }
  }
  return changed;
}

bool Graphic::UpdateMesh(const UiNodeParts* parts, bool force) {
  // Every kind's compare runs, forced or not: each keeps its copy of what it was built from.
  if (!InputsStale(parts) && !force) return false;
  const UiRect* node = parts ? parts->rect : nullptr;
  const Rect r = node ? node->rect() : Rect();
  const Color baked = color * tint;
  *clean_ = true;
  *builtRect_ = r;
  *builtColor_ = baked;
  ++*builds_;
  UiMesh& mesh = *mesh_;
  mesh.Clear();
  UiVertexHelper vh(mesh);
  OnPopulateMesh(vh);
  const std::size_t built = mesh.indices.size();
  for (const auto& c : Owner().Components()) {
    auto* m = dynamic_cast<IUiMeshModifier*>(c.get());
    if (m && c->Enabled() && !c->DestroyRequested()) m->ModifyMesh(vh);
  }
  // A modifier that rewrote the triangles leaves one run over the first texture.
  if (!mesh.subMeshes.empty() && mesh.indices.size() != built) {
    UiSubMesh first = mesh.subMeshes.front();
    first.firstIndex = 0;
    first.indexCount = static_cast<std::uint32_t>(mesh.indices.size());
    mesh.subMeshes.assign(1, first);
  }
  OnMeshBuilt();
  return true;
}

Graphic* UiMeshEffect::TargetGraphic() const { return GetComponent<Graphic>(); }

void UiMeshEffect::OnEnable() {
  if (Graphic* g = TargetGraphic()) g->SetVerticesDirty();
}

void UiMeshEffect::OnDisable() {
  if (Graphic* g = TargetGraphic()) g->SetVerticesDirty();
}

}  // namespace engine
