#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <limits>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/math/Maths.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlScreenPass.h"
#include "engine/render/gl/Graphics.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiRectMask.h"
#include "engine/ui/UiRectUtility.h"

namespace engine {

namespace {

// After layout (UiLayout runs at 1000).
constexpr int DrawHookOrder = 1100;

Vector3 ToScreen(const Vector3& world, const Camera* camera) {
  if (!camera) return Vector3(world.x, world.y, 0.0f);
  const Vector3 s = camera->WorldToScreenPoint(world);
  return Vector3(s.x, s.y, 0.0f);
}

Rect ScreenRectOf(const UiRect& node, const Camera* camera) {
  const auto corners = node.WorldCorners();
  Vector3 p = ToScreen(corners[0], camera);
  float x0 = p.x, y0 = p.y, x1 = p.x, y1 = p.y;
  for (int i = 1; i < 4; ++i) {
    p = ToScreen(corners[static_cast<std::size_t>(i)], camera);
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

bool HasMask(const Object& o) {
  for (const auto& c : o.Components()) {
    if (dynamic_cast<const UiRectMask*>(c.get()) && c->Enabled() && !c->DestroyRequested()) return true;
  }
  return false;
}

// A canvas that sorts on its own: a root, or a nested one with override sorting.
bool SortsOnItsOwn(const UiCanvas& c) { return c.IsRootCanvas() || c.overrideSorting; }

Vector4 Channel(const Vector4& v, ShaderChannels set, ShaderChannels c) { return HasChannel(set, c) ? v : Vector4(); }


}  // namespace

UiRenderer::UiRenderer(Runtime& runtime)
    : runtime_(runtime),
      defaultMaterial_(std::make_shared<const Material>(std::make_shared<const Shader>("UI/Default"))),
      textMaterial_(std::make_shared<const Material>(std::make_shared<const Shader>("UI/TextSDF"))) {
  hook_ = runtime_.AddHook(FramePhase::LateUpdate, DrawHookOrder, [this] { Run(); });
}

UiRenderer::~UiRenderer() {
  runtime_.RemoveHook(hook_);
  // The renderer holds the pass; a pass that is gone went with its renderer.
  if (auto pass = pass_.lock()) {
    pass->SetList(nullptr);
    pass->Detach();
  }
}

UiRenderer* UiRenderer::CurrentOrNull() {
  Runtime* rt = Runtime::CurrentOrNull();
  return rt ? rt->FindExtension<UiRenderer>() : nullptr;
}

UiRenderer& UiRenderer::Current() { return Runtime::Current().Extension<UiRenderer>(); }

bool UiRenderer::Drawing() const { return !pass_.expired(); }

void UiRenderer::AddCanvas(UiCanvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
  // Every change in a canvas's tree moves the watched epoch: a pass that sees it unmoved
  // and nothing else changed need not walk.
  canvas.Transform().Watch();
}

void UiRenderer::RemoveCanvas(UiCanvas& canvas) { std::erase(canvases_, &canvas); }

void UiRenderer::AttachToBackend() {
  IGraphicsBackend* backend = Graphics::Backend();
  if (backend == attachedTo_ && (backend == nullptr || !pass_.expired())) return;
  if (auto old = pass_.lock()) {
    old->SetList(nullptr);
    old->Detach();
  }
  pass_.reset();
  attachedTo_ = backend;
  if (auto* gl = dynamic_cast<GlRenderer*>(backend)) pass_ = GlScreenPass::Attach(*gl, &list_);
}

void UiRenderer::RunAnew() {
  anew_ = true;
  Run();
  anew_ = false;
}

bool UiRenderer::UnitState::operator==(const UnitState& o) const {
  return unit.canvas == o.unit.canvas && unit.camera == o.unit.camera && unit.channels == o.unit.channels &&
         unit.view == o.unit.view && clip.on == o.clip.on &&
         (!clip.on || (SameBits(clip.rect.x, o.clip.rect.x) && SameBits(clip.rect.y, o.clip.rect.y) &&
                       SameBits(clip.rect.width, o.clip.rect.width) && SameBits(clip.rect.height, o.clip.rect.height))) &&
         SameBits(above, o.above);
}

void UiRenderer::Run() {
  AttachToBackend();
  rebuiltLastPass_ = 0;
  // Canvases that sort on their own, by layer, then order; ties keep registration order.
  units_.clear();
  for (UiCanvas* c : canvases_) {
    if (c->Enabled() && !c->DestroyRequested() && c->Owner().ActiveInHierarchy() && SortsOnItsOwn(*c)) {
      units_.push_back(Ranked{c, UiCanvas::SortingLayerRank(c->sortingLayerName)});
    }
  }
  for (std::size_t i = 1; i < units_.size(); ++i) {
    const Ranked u = units_[i];
    std::size_t j = i;
    while (j > 0) {
      const Ranked& p = units_[j - 1];
      if (p.rank < u.rank || (p.rank == u.rank && p.canvas->sortingOrder <= u.canvas->sortingOrder)) break;
      units_[j] = units_[j - 1];
      --j;
    }
    units_[j] = u;
  }
  // What each unit's walk starts from.
  unitStates_.clear();
  for (const Ranked& ranked : units_) {
    UiCanvas* canvas = ranked.canvas;
    const Camera* camera = canvas->RootCanvas().EventCamera();
    UnitState state{Unit{canvas, camera, canvas->RootCanvas().additionalShaderChannels | canvas->additionalShaderChannels,
                         ViewOf(camera)},
                    Clip{}, 1.0f};
    // A nested canvas starts with the clips of the masks above it, and the groups above it.
    if (const Transform* parent = canvas->Transform().parent()) {
      state.above = CanvasGroup::GroupAlpha(parent->Owner());
      for (const Transform* t = parent; t; t = t->parent()) {
        if (!HasMask(t->Owner())) continue;
        if (const UiRect* r = t->Owner().GetComponent<UiRect>()) {
          const Rect sr = ScreenRectOf(*r, camera);
          state.clip.rect = state.clip.on ? Intersect(state.clip.rect, sr) : sr;
          state.clip.on = true;
        }
      }
    }
    unitStates_.push_back(state);
  }
  // Groups that ignore their parents can show a subtree under a hidden one.
  CanvasGroup::CollectIgnoringPaths(shownBelow_);
  if (!anew_ && Resting()) {
#ifndef NDEBUG
    // Debug builds walk anyway: the walk must find nothing to write.
    const std::uint64_t revision = list_.revision;
    const int drawn = drawn_;
    checkBatches_.assign(list_.batches.begin(), list_.batches.end());
    WalkUnits();
    assert(list_.revision == revision && rebuiltLastPass_ == 0 && drawn_ == drawn);
    assert(list_.batches.size() == checkBatches_.size());
    for (std::size_t i = 0; i < checkBatches_.size(); ++i) {
      const ScreenBatch &a = checkBatches_[i], &b = list_.batches[i];
      assert(a.material == b.material && a.texture == b.texture && a.clipped == b.clipped &&
             a.firstIndex == b.firstIndex && a.indexCount == b.indexCount);
      assert(!a.clipped || a.clip == b.clip);
    }
    checkBatches_.clear();
#endif
    return;
  }
  WalkUnits();
}

bool UiRenderer::Resting() {
  if (restEpoch_ == 0 || Transform::WatchedEpoch() != restEpoch_) return false;
  if (unitStates_ != restUnits_ || shownBelow_ != restShownBelow_) return false;
  for (const SeenGroup& s : seenGroups_) {
    if (!SameBits(s.group->alpha, s.alpha)) return false;
  }
  for (const SeenGraphic& s : seen_) {
    Graphic& g = *s.graphic;
    if (!SameBits(g.renderAlpha, s.renderAlpha)) return false;
    if (!s.emitted) continue;
    if (g.material.get() != s.material || g.MainTexturePtr() != s.texture || g.MeshBuildCount() + *g.edits_ != s.version)
      return false;
    // The rectangles are as the walk left them: the layout moves the epoch when one changes.
    if (g.InputsStaleAtRest(s.parts, s.modifiers)) {
      // Its compare took the new inputs: the walk must build it.
      g.SetVerticesDirty();
      return false;
    }
  }
  return true;
}

void UiRenderer::WalkUnits() {
  batch_ = 0;
  rebuiltLastPass_ = 0;
  drawn_ = 0;
  // The graphics are recorded over the last pass's list: while each lands where it was and
  // drew the same, its vertices and indices are left as they are.
  slot_ = 0;
  lastSlots_ = slots_.size();
  inPlace_ = !anew_;
  if (anew_) {
    list_.batches.clear();
    list_.vertices.clear();
    list_.indices.clear();
    slots_.clear();
    lastSlots_ = 0;
  }
  vertexCursor_ = indexCursor_ = 0;
  changedVertices_ = changedIndices_ = ScreenSpan{std::numeric_limits<std::size_t>::max(), 0};
  const std::size_t vertexCountBefore = list_.vertices.size(), indexCountBefore = list_.indices.size();
  // What the walk reads that the watched trees do not show, for the next pass to compare.
  const std::uint64_t epoch = Transform::WatchedEpoch();
  seen_.clear();
  seenGroups_.clear();
  trail_.Restart();
  for (const UnitState& state : unitStates_) {
    CanvasGroup::Inherited above;
    above.alpha = state.above;
    Walk(state.unit.canvas->Owner(), state.unit, state.clip, true, above, nullptr, 0);
  }
  list_.batches.resize(batch_);
  if (inPlace_) {
    // Fewer graphics than in the last pass: the rest goes.
    list_.vertices.resize(vertexCursor_);
    list_.indices.resize(indexCursor_);
    slots_.resize(slot_);
  }
  // What changed, as far as the list now reaches.
  changedVertices_.end = std::min(changedVertices_.end, list_.vertices.size());
  changedIndices_.end = std::min(changedIndices_.end, list_.indices.size());
  if (anew_) {
    changedVertices_ = ScreenSpan{0, list_.vertices.size()};
    changedIndices_ = ScreenSpan{0, list_.indices.size()};
  }
  const bool changed = !changedVertices_.Empty() || !changedIndices_.Empty() || anew_ ||
                       list_.vertices.size() != vertexCountBefore || list_.indices.size() != indexCountBefore;
  if (changed) {
    ++list_.revision;
    list_.changedVertices = changedVertices_.Empty() ? ScreenSpan{} : changedVertices_;
    list_.changedIndices = changedIndices_.Empty() ? ScreenSpan{} : changedIndices_;
  }
  // A change made during the walk (a built text's notice) may not be in what it recorded.
  restEpoch_ = Transform::WatchedEpoch() == epoch ? epoch : 0;
  restUnits_ = unitStates_;
  restShownBelow_ = shownBelow_;
}

std::uint64_t UiRenderer::ViewOf(const Camera* camera) {
  if (!camera) return 0;
  // Everything WorldToScreenPoint reads, bit for bit.
  const Vector3 position = camera->Transform().position();
  const Quaternion rotation = camera->Transform().rotation();
  const Rect px = camera->PixelRect();
  const float values[] = {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, rotation.w,
                          camera->Aspect(), px.x, px.y, px.width, px.height, camera->orthographic ? 1.0f : 0.0f,
                          camera->orthographicSize, camera->fieldOfView, 0.0f, 0.0f};
  static_assert(sizeof(values) == sizeof(View::key));
  std::array<std::uint32_t, 17> key;
  std::memcpy(key.data(), values, sizeof(values));
  const std::int64_t id = camera->InstanceId();
  auto it = std::find_if(views_.begin(), views_.end(), [&](const View& v) { return v.camera == id; });
  if (it == views_.end()) it = views_.insert(views_.end(), View{id, key, ++viewNames_});
  if (it->key != key) {
    it->key = key;
    it->name = ++viewNames_;
  }
  return it->name;
}

void UiRenderer::MarkVertices(std::size_t first, std::size_t end) {
  if (first >= end) return;
  changedVertices_.first = std::min(changedVertices_.first, first);
  changedVertices_.end = std::max(changedVertices_.end, end);
}

void UiRenderer::MarkIndices(std::size_t first, std::size_t end) {
  if (first >= end) return;
  changedIndices_.first = std::min(changedIndices_.first, first);
  changedIndices_.end = std::max(changedIndices_.end, end);
}

bool UiRenderer::ShownBelow(const Object& o) const {
  return !shownBelow_.empty() && std::find(shownBelow_.begin(), shownBelow_.end(), &o) != shownBelow_.end();
}

void UiRenderer::Walk(const Object& o, const Unit& unit, Clip clip, bool root, const CanvasGroup::Inherited& above,
                      const Matrix4x4* parentWorld, std::size_t depth) {
  if (!o.ActiveSelf() || o.DestroyRequested()) return;
  const UiNodeTrail::Node node = trail_.Next(o, scratch_, depth);
  const UiNodeParts& parts = node.parts;
  if (!root) {
    if (const UiCanvas* c = parts.canvas; c && c->Enabled() && c->overrideSorting) return;  // its own unit
  }
  if (parts.anyGroups) {
    for (const CanvasGroup* group : parts.groups) seenGroups_.push_back(SeenGroup{group, group->alpha});
  }
  const CanvasGroup::Inherited groups = parts.anyGroups ? CanvasGroup::Fold(parts.groups, above) : above;
  // Nothing below a group at alpha 0 shows, but under a group that ignores it.
  if (!(groups.alpha > 0.0f) && !ShownBelow(o)) return;
  const Transform& t = o.Transform();
  std::optional<Matrix4x4> composed;
  const Matrix4x4& world = UiNodeParts::WorldOf(t, unit.canvas->Transform(), parentWorld, node.world, composed);
  const std::uint64_t serial = node.world ? node.world->serial : 0;
  for (Graphic* g : parts.graphics) {
    if (!g->Enabled() || g->DestroyRequested()) continue;
    const float alpha = g->renderAlpha * groups.alpha;
    const UiNodeParts* kept = parts.kept ? &parts : nullptr;
    if (alpha > 0.0f) Emit(*g, kept, unit, clip, alpha, world, serial);
    SeenGraphic& seen = seen_.emplace_back();
    seen.graphic = g;
    seen.parts = kept;
    seen.modifiers = !parts.anyModifiers ? Graphic::Modifiers::None
                     : kept              ? Graphic::Modifiers::Kept
                                         : Graphic::Modifiers::LookUp;
    seen.renderAlpha = g->renderAlpha;
    seen.emitted = alpha > 0.0f;
    if (seen.emitted) {
      seen.material = g->material.get();
      seen.texture = g->MainTexturePtr();
      seen.version = g->MeshBuildCount() + *g->edits_;
    }
  }
  if (t.Children().empty()) return;
  if (parts.HasMask()) {
    if (const UiRect* r = parts.rect) {
      const Rect s = ScreenRectOf(*r, unit.camera);
      clip.rect = clip.on ? Intersect(clip.rect, s) : s;
      clip.on = true;
    }
  }
  for (const Object* child : t.Children()) Walk(*child, unit, clip, false, groups, &world, depth + 1);
}

namespace {

// The indices a run of `count` from `first` takes from a mesh of `size` indices.
std::uint32_t Taken(std::uint32_t first, std::uint32_t count, std::size_t size) {
  return first >= size ? 0u : static_cast<std::uint32_t>(std::min<std::size_t>(count, size - first));
}

}  // namespace

// Writes the graphic's screen copy anew: every field, or (`moved`) only the positions and
// bounds. Out of line, so the pass over unchanged graphics stays small.
void UiRenderer::Transcribe(Graphic& g, const UiMesh& mesh, const Unit& unit, float alpha, const Matrix4x4& toWorld,
                            bool moved) {
  const Camera* camera = unit.camera;
  const ShaderChannels channels = unit.channels;
  Graphic::DrawnCopy& copy = *g.drawn_;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  ScreenVertex* out = copy.vertices.data();
  if (moved) {
    // Moved: only the positions (and bounds) are transformed again.
    for (const UiVertex& v : mesh.vertices) {
      ScreenVertex& s = *out++;
      const glm::vec4 w = toWorld * glm::vec4(v.position.x, v.position.y, v.position.z, 1.0f);
      s.position = ToScreen(Vector3(w.x, w.y, w.z), camera);
      x0 = std::min(x0, s.position.x), y0 = std::min(y0, s.position.y);
      x1 = std::max(x1, s.position.x), y1 = std::max(y1, s.position.y);
    }
  } else {
    // Every field of every vertex is written: the copy is sized, not cleared and refilled.
    copy.vertices.resize(mesh.vertices.size());
    out = copy.vertices.data();
    for (const UiVertex& v : mesh.vertices) {
      ScreenVertex& s = *out++;
      const glm::vec4 w = toWorld * glm::vec4(v.position.x, v.position.y, v.position.z, 1.0f);
      s.position = ToScreen(Vector3(w.x, w.y, w.z), camera);
      s.color = v.color.ToColor();
      s.color.a *= alpha;
      s.uv0 = v.uv0;
      s.uv1 = Channel(v.uv1, channels, ShaderChannels::TexCoord1);
      s.uv2 = Channel(v.uv2, channels, ShaderChannels::TexCoord2);
      s.uv3 = Channel(v.uv3, channels, ShaderChannels::TexCoord3);
      s.normal = HasChannel(channels, ShaderChannels::Normal) ? v.normal : Vector3();
      s.tangent = Channel(v.tangent, channels, ShaderChannels::Tangent);
      x0 = std::min(x0, s.position.x), y0 = std::min(y0, s.position.y);
      x1 = std::max(x1, s.position.x), y1 = std::max(y1, s.position.y);
    }
  }
  copy.valid = true;
  copy.view = unit.view;
  *g.drawnWorld_ = toWorld;
  copy.alpha = alpha;
  copy.build = g.MeshBuildCount();
  copy.edits = *g.edits_;
  copy.channels = static_cast<int>(channels);
  copy.x0 = x0, copy.y0 = y0, copy.x1 = x1, copy.y1 = y1;
}

void UiRenderer::Emit(Graphic& g, const UiNodeParts* parts, const Unit& unit, const Clip& clip, float alpha,
                      const Matrix4x4& toWorld, std::uint64_t worldSerial) {
  if (g.UpdateMesh(parts, false)) {
    ++rebuilt_;
    ++rebuiltLastPass_;
  }
  const UiMesh& mesh = g.Mesh();
  if (mesh.vertices.empty() || mesh.indices.empty()) return;
  const ShaderChannels channels = unit.channels;
  Graphic::DrawnCopy& copy = *g.drawn_;
  // A graphic whose mesh, alpha and channels are as in the last pass keeps its vertices'
  // colours and coordinates; where its matrix and projection are the same too, it is as it
  // was (through a camera: while the camera's projection is the same).
  const bool sameMesh = !anew_ && copy.valid && copy.build == g.MeshBuildCount() && copy.edits == *g.edits_ &&
                        copy.alpha == alpha && copy.channels == static_cast<int>(channels) &&
                        copy.vertices.size() == mesh.vertices.size();
  // The matrix it was drawn under, by its serial (the same bits), else by value.
  const bool same =
      sameMesh && copy.view == unit.view && ((worldSerial != 0 && copy.worldSerial == worldSerial) || *g.drawnWorld_ == toWorld);
  if (!same) {
    Transcribe(g, mesh, unit, alpha, toWorld, sameMesh);
  }
  copy.worldSerial = worldSerial;
  // Wholly outside its clip: left out.
  if (clip.on && (copy.x1 <= clip.rect.xMin() || copy.x0 >= clip.rect.xMax() || copy.y1 <= clip.rect.yMin() ||
                  copy.y0 >= clip.rect.yMax())) {
    return;
  }
  ++drawn_;
  if (*g.serial_ == 0) *g.serial_ = ++serials_;

  // The texture runs: the mesh's sub-meshes, or the whole mesh over the graphic's texture.
  struct Run {
    std::uint32_t first, count;
    UiTextureKind kind;
    const UiSubMesh* sub;
  };
  const std::size_t runs = mesh.subMeshes.empty() ? 1 : mesh.subMeshes.size();
  auto runAt = [&](std::size_t i) {
    if (mesh.subMeshes.empty()) return Run{0, static_cast<std::uint32_t>(mesh.indices.size()), UiTextureKind::Color, nullptr};
    const UiSubMesh& sub = mesh.subMeshes[i];
    return Run{sub.firstIndex, sub.indexCount, sub.kind, &sub};
  };
  std::uint32_t indexCount = 0;
  for (std::size_t i = 0; i < runs; ++i) {
    const Run r = runAt(i);
    if (r.count > 0) indexCount += Taken(r.first, r.count, mesh.indices.size());
  }
  const auto vertexCount = static_cast<std::uint32_t>(copy.vertices.size());

  // Where it lay in the last pass, with as many vertices and indices: in place. Anything
  // else, and everything after it, is written anew at the end.
  const bool fits = inPlace_ && slot_ < lastSlots_ && slots_[slot_].graphic == *g.serial_ &&
                    slots_[slot_].vertexCount == vertexCount && slots_[slot_].indexCount == indexCount;
  if (inPlace_ && !fits) {
    inPlace_ = false;
    list_.vertices.resize(vertexCursor_);
    list_.indices.resize(indexCursor_);
    slots_.resize(slot_);
    MarkVertices(vertexCursor_, std::numeric_limits<std::size_t>::max());
    MarkIndices(indexCursor_, std::numeric_limits<std::size_t>::max());
  }
  const auto base = static_cast<std::uint32_t>(vertexCursor_);
  if (!fits) {
    list_.vertices.insert(list_.vertices.end(), copy.vertices.begin(), copy.vertices.end());
    slots_.push_back(Slot{*g.serial_, base, vertexCount, static_cast<std::uint32_t>(indexCursor_), indexCount});
  } else if (!same) {
    // Rebuilt or moved: written over its old place, marked only where it differs.
    ScreenVertex* at = list_.vertices.data() + vertexCursor_;
    if (std::memcmp(at, copy.vertices.data(), vertexCount * sizeof(ScreenVertex)) != 0) {
      std::copy_n(copy.vertices.data(), vertexCount, at);
      MarkVertices(vertexCursor_, vertexCursor_ + vertexCount);
    }
  }
  ++slot_;
  vertexCursor_ += vertexCount;

  // The graphic's own texture is compared by address; its shared pointer is copied only
  // into a batch that held another (a copy of a shared pointer is not free).
  for (std::size_t i = 0; i < runs; ++i) {
    const Run r = runAt(i);
    if (r.count == 0) continue;
    const Texture* texture = r.sub ? r.sub->texture.get() : g.MainTexturePtr();
    const Material* material = defaultMaterial_.get();
    if (g.material && (r.kind == UiTextureKind::DistanceField || mesh.subMeshes.empty())) {
      material = g.material.get();
    } else if (r.kind == UiTextureKind::DistanceField) {
      material = textMaterial_.get();
    }
    const auto start = static_cast<std::uint32_t>(indexCursor_);
    const std::uint32_t added = Taken(r.first, r.count, mesh.indices.size());
    if (!fits) {
      for (std::uint32_t k = 0; k < added; ++k) list_.indices.push_back(base + mesh.indices[r.first + k]);
    } else if (!same) {
      for (std::uint32_t k = 0; k < added; ++k) {
        std::uint32_t& at = list_.indices[start + k];
        const std::uint32_t index = base + mesh.indices[r.first + k];
        if (at != index) {
          at = index;
          MarkIndices(start + k, start + k + 1);
        }
      }
    }
    indexCursor_ += added;
    if (batch_ > 0) {
      ScreenBatch& last = list_.batches[batch_ - 1];
      if (last.material.get() == material && last.texture.get() == texture && last.clipped == clip.on &&
          (!clip.on || last.clip == clip.rect) && last.firstIndex + last.indexCount == start) {
        last.indexCount += added;
        continue;
      }
    }
    // The last pass's batch at this place is written over; its shared pointers are set
    // only where they differ.
    if (batch_ == list_.batches.size()) list_.batches.emplace_back();
    ScreenBatch& b = list_.batches[batch_++];
    if (b.material.get() != material) b.material = MaterialOf(g, material);
    if (b.texture.get() != texture) b.texture = r.sub ? r.sub->texture : g.MainTexture();
    b.clipped = clip.on;
    b.clip = clip.rect;
    b.firstIndex = start;
    b.indexCount = added;
  }
}

std::shared_ptr<const Material> UiRenderer::MaterialOf(const Graphic& g, const Material* material) const {
  if (material == defaultMaterial_.get()) return defaultMaterial_;
  if (material == textMaterial_.get()) return textMaterial_;
  return g.material;
}

}  // namespace engine
