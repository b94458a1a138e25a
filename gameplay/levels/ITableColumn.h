#pragma once
// A column that fills the gap between a foot and the table top.

namespace Quorvel::Gameplay {

class ITableColumn {
 public:
  virtual ~ITableColumn() = default;
  // World heights of the column's base and of the point it must reach.
  virtual void Fit(float baseY, float topY) = 0;
};

}  // namespace Quorvel::Gameplay
