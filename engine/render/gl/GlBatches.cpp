// Sorting and instancing: a camera's items in the order they draw (opaque by queue, the
// transparent ones back to front, stretches of order-free meshes by program, material and
// mesh), and runs of one mesh and material drawn as one instanced draw.
#include <algorithm>

#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/render/gl/GlRendererImpl.h"

namespace engine {

// Appends one item and, for opaque meshes only, fills in what sorting and instancing need. The
// distance is measured along the camera's forward axis, so the frame's camera values must be set
// first. The item points at the component and material, which must both live until the items are
// drawn.
void GlRenderer::Impl::Add(Kind kind, Component& c, const Material& material, int order) {
  const Vector3 d = c.Transform().position() - frame.cameraPosition;
  Item& item = items.emplace_back(Item{kind, &c, &material, QueueOf(material), order, Vector3::Dot(d, frame.cameraForward)});
  if (kind != Kind::Mesh || item.queue >= TransparentFrom) return;
  auto& r = static_cast<MeshRenderer&>(c);
  auto* filter = r.GetComponent<MeshFilter>();
  item.mesh = filter ? cache.MeshFor(filter->sharedMesh) : nullptr;
  item.program = ProgramOf(material, LitShader);
  item.materialRank = RankOf(&material);
  item.meshRank = RankOf(item.mesh);
  if (!item.mesh || !item.program) return;
  int src = 0, dst = 0;
  const bool overrides = r.HasPropertyOverrides();
  PropertyOverrides values;
  if (overrides) r.GetPropertyOverrides(values);
  // Order is free only where the depth buffer settles the result: the mesh writes depth, tests it
  // and does not blend. Overrides are consulted because they can carry blend factors.
  item.sortable = item.program->asset->zWrite && item.program->asset->depthTest != DepthTest::Always &&
                  !Blends(*item.program, Values{overrides ? &values : nullptr, &material, item.program->asset.get()}, src, dst);
  // A run is bound once without overrides, so a mesh with values of its own is sorted but drawn
  // alone.
  item.instanceable = item.sortable && !overrides;
}

// Meshes get an item per non-null material, so slots {A, null, B} give two; a renderer without any
// material gets the fallback.
void GlRenderer::Impl::AddRenderer(Kind kind, Renderer& r, const Material& fallback) {
  bool any = false;
  for (const auto& m : r.SharedMaterials()) {
    if (!m) continue;
    Add(kind, r, *m, r.sortingOrder);
    any = true;
    if (kind != Kind::Mesh) break;  // one material draws the flat kinds
  }
  if (!any) Add(kind, r, fallback, r.sortingOrder);
}

// Rebuilds the items for the current camera. Ranks restart here, so they compare only within one
// gathering.
void GlRenderer::Impl::Gather(Runtime& runtime) {
  items.clear();
  ranks.clear();
  for (Renderer* r : runtime.FindAll<Renderer>()) {
    if (auto* mesh = dynamic_cast<MeshRenderer*>(r)) {
      if (mesh->shadowCasting != ShadowCasting::ShadowsOnly) AddRenderer(Kind::Mesh, *mesh, fallbackLit);
    } else if (auto* sprite = dynamic_cast<SpriteRenderer*>(r)) {
      if (sprite->sprite) AddRenderer(Kind::Sprite, *sprite, fallbackSprite);
    } else if (auto* line = dynamic_cast<LineRenderer*>(r)) {
      if (line->PositionCount() >= 2) AddRenderer(Kind::Line, *line, fallbackSprite);
    } else if (auto* trail = dynamic_cast<TrailRenderer*>(r)) {
      if (trail->PositionCount() >= 2) AddRenderer(Kind::Trail, *trail, fallbackSprite);
    } else if (auto* particles = dynamic_cast<ParticleSystemRenderer*>(r)) {
      if (auto* system = particles->GetComponent<ParticleSystem>(); system && system->ParticleCount() > 0) {
        AddRenderer(Kind::Particles, *particles, fallbackParticle);
      }
    }
  }
  for (WorldText* text : runtime.FindAll<WorldText>()) {
    if (!text->text.empty()) Add(Kind::Text, *text, textMaterial, 0);
  }
  // Being stable, this keeps opaque items of one queue in the order they were found. Transparent
  // ones of one queue go by sorting order before distance: order 0 at distance 2 draws before
  // order 1 at distance 9.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    const bool ta = a.queue >= TransparentFrom, tb = b.queue >= TransparentFrom;
    if (ta != tb) return tb;
    if (a.queue != b.queue) return a.queue < b.queue;
    if (!ta) return false;
    if (a.order != b.order) return a.order < b.order;
    return a.distance > b.distance;  // back to front
  });
  // Each stretch of sortable meshes by program, material and mesh, so binds repeat least
  // and runs instance; anything else keeps its place between them.
  for (std::size_t i = 0; i < items.size();) {
    std::size_t end = i;
    while (end < items.size() && items[end].sortable && items[end].queue == items[i].queue) ++end;
    if (end > i + 1) {
      std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(i), items.begin() + static_cast<std::ptrdiff_t>(end),
                       [](const Item& a, const Item& b) {
                         if (a.program->id != b.program->id) return a.program->id < b.program->id;
                         if (a.materialRank != b.materialRank) return a.materialRank < b.materialRank;
                         return a.meshRank < b.meshRank;
                       });
    }
    // An unsortable item leaves `end` at `i`, so the index must step by one or the loop would
    // never finish.
    i = end > i ? end : i + 1;
  }
}

// Draws the matching neighbours from `first` on with one instanced call and returns how many it
// covered. 0 means nothing was drawn and the caller must draw the item itself.
std::size_t GlRenderer::Impl::DrawRun(std::size_t first) {
  const Item& a = items[first];
  if (!a.instanceable) return 0;
  const auto& ra = static_cast<const MeshRenderer&>(*a.component);
  std::size_t end = first + 1;
  while (end < items.size()) {
    const Item& b = items[end];
    // Materials match by address, so two equal copies do not share a run. `receiveShadows` must
    // match because it is bound once for the whole run.
    if (!b.instanceable || b.program != a.program || b.material != a.material || b.mesh != a.mesh ||
        b.queue != a.queue || static_cast<const MeshRenderer&>(*b.component).receiveShadows != ra.receiveShadows) {
      break;
    }
    ++end;
  }
  if (end - first < 2) return 0;
  const Program* p = ProgramOf(*a.material, nullptr, 0, true);
  if (!p) return 0;
  instances.clear();
  for (std::size_t i = first; i < end; ++i) {
    const Matrix4x4 model = items[i].component->Transform().localToWorldMatrix();
    instances.push_back(gl::Instance{model, NormalMatrix(model)});
  }
  // The model is the identity because each instance brings its own matrix.
  Bind(*p, a.material, nullptr, Identity(), nullptr, ra.receiveShadows);
  cache.DrawInstanced(*a.mesh, instances);
  return end - first;
}

void GlRenderer::Impl::DrawItems() {
  for (std::size_t i = 0; i < items.size();) {
    if (const std::size_t drawn = DrawRun(i)) {
      i += drawn;
    } else {
      Draw(items[i]);
      ++i;
    }
  }
}

}  // namespace engine
