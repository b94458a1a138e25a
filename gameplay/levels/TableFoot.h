#pragma once
// One foot of a table: a plain pole or a wheeled cart, with an optional column that fills
// the gap to a rising top, a fitting kept at the top's underside and wheels to roll.
// Visual only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/render/Renderer.h"
#include "gameplay/levels/ITableColumn.h"
#include "gameplay/levels/LiveRef.h"
#include "gameplay/levels/TableFootTypes.h"

namespace Quorvel::Gameplay {

class TableFoot : public engine::Component {
 public:
  engine::Handle<engine::Object> column;
  TableColumnMode columnMode = TableColumnMode::LiftOnly;
  float columnOverlapTop = 0.08f;
  std::vector<engine::Handle<engine::Object>> columnDecor;
  engine::Handle<engine::Object> topMount;
  std::vector<engine::Handle<engine::Object>> wheels;
  float wheelPerimeter = 1.6f;

  TableFoot() = default;
  TableFoot(const TableFoot& other);

  bool HasWheels() const { return !wheels.empty(); }
  bool ColumnActive() const { return *_columnOn; }
  TableColumnMode ColumnMode() const { return columnMode; }

  // The column shows while lifting, or always in Always mode.
  void Configure(bool lifting);
  void FitColumn(float undersideY);
  void PlaceTopMount(float undersideY);
  void Roll(float distance, const engine::Vector3& axleWorld);
  void ResetWheels();
  void CaptureWheelRest();
  ITableColumn* ResolveShape();

 protected:
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  engine::Fresh<bool> _columnOn{false};
  engine::Fresh<engine::Handle<engine::Renderer>> _columnRenderer;
  engine::Fresh<bool> _rendererLooked{false};
  engine::Fresh<Contacts::LiveRef<ITableColumn>> _shape;
  engine::Fresh<bool> _shapeLooked{false};
  engine::Fresh<std::vector<engine::Quaternion>> _wheelRest;
};

}  // namespace Quorvel::Gameplay
