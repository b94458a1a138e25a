#pragma once
// A column built of fixed-height segments hanging from the top down: as many show as the
// gap needs, and the column's collider follows the filled height.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/BoxCollider.h"
#include "gameplay/levels/ITableColumn.h"

namespace Quorvel::Gameplay {

class TableColumnStack : public engine::Component, public ITableColumn {
 public:
  std::vector<engine::Handle<engine::Object>> segments;
  float segmentHeight = 0.5f;
  engine::Handle<engine::BoxCollider> columnCollider;

  int SegmentCount() const { return static_cast<int>(segments.size()); }
  float SegmentHeight() const { return segmentHeight; }
  int VisibleCount() const { return *visibleCount_; }

  void Fit(float baseY, float topY) override;
  // Once per stack: warns when fewer segments exist than the height needs (for tools).
  void WarnIfShort(float topLocal);

 protected:
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  engine::Fresh<bool> warnedShort_{false};
  engine::Fresh<int> visibleCount_{0};
};

}  // namespace Quorvel::Gameplay
