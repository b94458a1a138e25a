/*
 * Fits the column of a table foot under the moving top, rolls its wheels, and implements the
 * segmented column that can stand in for a stretched one. Configure decides whether the column is
 * on and must run before FitColumn, which does nothing while that flag is false. FitColumn then
 * hands the height to the column's ITableColumn if it has one, or else scales the column object
 * itself, and ends by placing the top fitting. Wheel rotations are rebuilt from a captured rest
 * pose, so Roll and ResetWheels share that pose.
 */
#include "gameplay/levels/TableFoot.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/Object.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "gameplay/levels/TableColumnStack.h"
#include "gameplay/levels/TableFootMath.h"

namespace Quorvel::Gameplay {

namespace {

void SetWorldY(engine::Transform& t, float y) {
  engine::Vector3 p = t.position();
  p.y = y;
  t.SetPosition(p);
}

// The axle in the wheel's parent's axes (the world axle without a parent).
engine::Vector3 AxleFor(const engine::Transform& wheel, const engine::Vector3& axleWorld) {
  // The result is used to build a local rotation, which is expressed in the parent's axes, so the
  // world axle has to be brought into them first.
  const engine::Transform* parent = wheel.parent();
  return parent ? parent->InverseTransformDirection(axleWorld) : axleWorld;
}

}  // namespace

// Copies the authored fields only. The column flag, the cached shape and renderer and the wheel
// rest pose start from their defaults, so a copy needs its own Configure call and does its own
// lookups.
TableFoot::TableFoot(const TableFoot& other)
    : engine::Component(other),
      column(other.column),
      columnMode(other.columnMode),
      columnOverlapTop(other.columnOverlapTop),
      columnDecor(other.columnDecor),
      topMount(other.topMount),
      wheels(other.wheels),
      wheelPerimeter(other.wheelPerimeter) {}

void TableFoot::RemapReferences(const engine::CloneMap& map) {
  column = map.Remap(column);
  topMount = map.Remap(topMount);
  for (auto& d : columnDecor) d = map.Remap(d);
  for (auto& w : wheels) w = map.Remap(w);
}

void TableFoot::Configure(bool lifting) {
  // Without a column object the flag stays false in either mode, which also hides the top fitting
  // and the decor.
  engine::Object* c = column.Get();
  *_columnOn = c && (lifting || columnMode == TableColumnMode::Always);
  if (c) c->SetActive(*_columnOn);
  if (engine::Object* mount = topMount.Get()) mount->SetActive(*_columnOn);
  for (const auto& d : columnDecor) {
    if (engine::Object* o = d.Get()) o->SetActive(*_columnOn);
  }
}

ITableColumn* TableFoot::ResolveShape() {
  // The flag records that the lookup ran, not that it succeeded, so a column without an
  // ITableColumn is searched once and not on each fit. The column must therefore be assigned
  // before the first call.
  if (!*_shapeLooked) {
    *_shapeLooked = true;
    engine::Object* c = column.Get();
    _shape->Reset(c ? c->GetComponent<ITableColumn>() : nullptr);
  }
  return _shape->Get();
}

void TableFoot::FitColumn(float undersideY) {
  engine::Object* c = column.Get();
  if (!*_columnOn || !c) return;
  const float top = undersideY + columnOverlapTop;
  if (ITableColumn* shape = ResolveShape()) {
    shape->Fit(c->Transform().position().y, top);
  } else {
    // Without a shape the column is stretched. With its base at 1.0, the underside at 3.0 and an
    // overlap of 0.08 the height is 2.08; under a parent scaled by 2 the local y scale becomes
    // 1.04.
    const float h = TableFootMath::ColumnHeight(c->Transform().position().y, undersideY, columnOverlapTop);
    if (!*_rendererLooked) {
      *_rendererLooked = true;
      if (auto* r = c->GetComponentInChildren<engine::Renderer>(true)) *_columnRenderer = engine::HandleOf(*r);
    }
    if (engine::Renderer* r = _columnRenderer->Get()) {
      const bool show = h > 0.01f;
      if (r->Enabled() != show) r->SetEnabled(show);
    }
    // At 0.01 or less the last scale is kept and only the renderer is off, so the column never
    // gets a zero or negative scale.
    if (h > 0.01f) {
      const engine::Transform* parent = c->Transform().parent();
      const float s = parent ? std::max(parent->lossyScale().y, 0.0001f) : 1.0f;
      engine::Vector3 scale = c->Transform().localScale();
      scale.y = h / s;
      c->Transform().SetLocalScale(scale);
    }
  }
  PlaceTopMount(undersideY);
}

void TableFoot::PlaceTopMount(float undersideY) {
  if (engine::Object* mount = topMount.Get()) SetWorldY(mount->Transform(), undersideY);
}

void TableFoot::CaptureWheelRest() {
  _wheelRest->assign(wheels.size(), engine::Quaternion::identity());
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    if (engine::Object* w = wheels[i].Get()) (*_wheelRest)[i] = w->Transform().localRotation();
  }
}

void TableFoot::Roll(float distance, const engine::Vector3& axleWorld) {
  if (wheels.empty()) return;
  // The rest pose is taken lazily and again whenever the wheel count changes. It is the pose at
  // that moment, so capturing after a roll makes the rolled pose the new rest.
  if (_wheelRest->size() != wheels.size()) CaptureWheelRest();
  const float angle = TableFootMath::RollDegrees(distance, wheelPerimeter);
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    engine::Object* w = wheels[i].Get();
    if (!w) continue;
    // The angle is applied to the rest pose, not to the current rotation, so distance is the total
    // travelled and repeated calls build up no drift.
    w->Transform().SetLocalRotation(engine::Quaternion::AngleAxis(angle, AxleFor(w->Transform(), axleWorld)) *
                                    (*_wheelRest)[i]);
  }
}

void TableFoot::ResetWheels() {
  if (_wheelRest->size() != wheels.size()) CaptureWheelRest();
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    if (engine::Object* w = wheels[i].Get()) w->Transform().SetLocalRotation((*_wheelRest)[i]);
  }
}

void TableColumnStack::RemapReferences(const engine::CloneMap& map) {
  for (auto& s : segments) s = map.Remap(s);
  columnCollider = map.Remap(columnCollider);
}

void TableColumnStack::Fit(float baseY, float topY) {
  const float s = std::max(Transform().lossyScale().y, 0.0001f);
  // Divides by the world scale because segments and collider are set in local units; a top below
  // the base counts as height 0.
  const float top = std::max(0.0f, (topY - baseY) / s);
  int visible = 0;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    engine::Object* segment = segments[i].Get();
    if (!segment) continue;
    // With top 1.2 and segments of 0.5 the bottoms are 0.7, 0.2, -0.3 and -0.8: the first three
    // show, the third reaching below the base, and the fourth is hidden. An empty slot still uses
    // up its index and leaves a gap.
    const float bottom = TableFootMath::StackSegmentBottom(top, static_cast<int>(i), segmentHeight);
    const bool shown = TableFootMath::StackSegmentVisible(bottom, segmentHeight);
    if (segment->ActiveSelf() != shown) segment->SetActive(shown);
    if (shown) {
      segment->Transform().SetLocalPosition(engine::Vector3(0.0f, bottom, 0.0f));
      ++visible;
    }
  }
  *visibleCount_ = visible;
  if (engine::BoxCollider* collider = columnCollider.Get()) {
    const engine::Vector3 size = collider->Size();
    // The box runs from the base to the top whatever the segments show, and its height stays at
    // least 0.01 so it never collapses.
    collider->SetSize(engine::Vector3(size.x, std::max(0.01f, top), size.z));
    collider->SetCenter(engine::Vector3(0.0f, top / 2.0f, 0.0f));
  }
}

void TableColumnStack::WarnIfShort(float topLocal) {
  if (*warnedShort_) return;
  const int needed = TableFootMath::StackSegmentsNeeded(topLocal, segmentHeight);
  if (SegmentCount() >= needed) return;
  *warnedShort_ = true;
  engine::Log::Warning(engine::Format(
      "[TableColumnStack] Cột cần {0} khúc nhưng prefab chỉ có {1} — chạy lại Quorvel ▸ Setup ▸ Table ▸ Build "
      "Moving-Table Rig (nó đếm theo hành trình lớn nhất).",
      needed, SegmentCount()), this);
}

}  // namespace Quorvel::Gameplay
