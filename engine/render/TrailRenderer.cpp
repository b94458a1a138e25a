/*
 * Ages and extends every enabled trail from one shared LateUpdate hook instead of a hook per
 * trail. Enabling a trail hands a handle to the updater extension, and disabling takes it out
 * again if the updater still exists. Each run drops dead handles, reads the time once and advances
 * the active trails with it. Advancing expires old points before it considers a new one, and the
 * position and bounds queries read what is left.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

constexpr int TrailHookOrder = 100;

class TrailUpdater final : public RuntimeExtension {
 public:
  explicit TrailUpdater(Runtime& rt) : runtime_(rt) {
    hook_ = rt.AddHook(FramePhase::LateUpdate, TrailHookOrder, [this] { Run(); });
  }
  ~TrailUpdater() override { runtime_.RemoveHook(hook_); }
  void Add(TrailRenderer& t) { trails_.push_back(HandleOf(t)); }
  void Remove(TrailRenderer& t) {
    std::erase_if(trails_, [&](const Handle<TrailRenderer>& h) { return h.RawUnchecked() == &t; });
  }

 private:
  void Run() {
    std::erase_if(trails_, [](const Handle<TrailRenderer>& h) { return !h; });
    const float now = Time::Now();
    // Loops over a copy, so trails added or removed meanwhile cannot invalidate the iteration.
    for (const auto& h : std::vector<Handle<TrailRenderer>>(trails_)) {
      if (TrailRenderer* t = h.Get(); t && t->IsActiveAndEnabled()) t->Advance(now);
    }
  }
  Runtime& runtime_;
  int hook_ = 0;
  std::vector<Handle<TrailRenderer>> trails_;
};

}  // namespace

void TrailRenderer::OnEnable() { Runtime::Current().Extension<TrailUpdater>().Add(*this); }
void TrailRenderer::OnDisable() {
  if (auto* u = Runtime::Current().FindExtension<TrailUpdater>()) u->Remove(*this);
}

Vector3 TrailRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount()) return Vector3::zero();
  return (*points_)[static_cast<std::size_t>(index)].position;
}

void TrailRenderer::Advance(float now) {
  std::vector<Point>& pts = *points_;
  const float keep = std::max(0.0f, time);
  std::erase_if(pts, [&](const Point& p) { return now - p.stamp > keep; });
  if (!emitting || keep <= 0.0f) return;
  const Vector3 here = Transform().position();
  const float moved = pts.empty() ? 0.0f : Vector3::Distance(pts.back().position, here);
  // The first point is laid at once; `moved > 0` keeps a resting object from stacking points when
  // `minVertexDistance` is 0.
  if (pts.empty() || (moved >= minVertexDistance && moved > 0.0f)) {
    pts.push_back({here, now});
  }
}

Bounds TrailRenderer::WorldBounds() const {
  std::vector<Vector3> world;
  world.reserve(points_->size());
  for (const Point& p : *points_) world.push_back(p.position);
  // The width is sampled at the start, middle and end only.
  const float widest = std::max({std::fabs(style.WidthAt(0.0f)), std::fabs(style.WidthAt(0.5f)), std::fabs(style.WidthAt(1.0f))});
  return PointsBounds(world, widest * 0.5f, Transform().position());
}

}  // namespace engine
