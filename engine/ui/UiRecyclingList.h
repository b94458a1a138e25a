#pragma once
// A vertical list over a scroll view that keeps cells only for the rows in view (plus
// `lookAhead` pixels above and below): rows that scroll out go back to a pool and come
// back bound to the rows that scroll in. The data source gives the row count, each row's
// height, new cells and the binding of a cell to a row. The content (the scroll view's)
// is sized to the rows; row i's top lies at the sum of the heights and spacings before it.
// JumpToIndex scrolls so a row's top meets the viewport's top (as far as the content
// allows), at once or with a tween on unscaled time.

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tweens/Tween.h"
#include "engine/tweens/Ease.h"

namespace engine {

class Object;
class UiRect;
class UiScrollRect;

class IUiListDataSource {
 public:
  virtual ~IUiListDataSource() = default;
  virtual int NumberOfRows() = 0;
  virtual float RowHeight(int row) = 0;
  // A new cell (an object with a UiRect), parented under the list's content by the list.
  virtual Object& CreateCell() = 0;
  virtual void BindCell(Object& cell, int row) = 0;
};

class UiRecyclingList : public Component {
 public:
  Handle<UiScrollRect> scroll;
  float spacing = 0.0f;
  float lookAhead = 100.0f;

  void SetDataSource(IUiListDataSource* source);
  // Re-reads the rows and rebinds every visible cell.
  void ReloadData();
  void JumpToIndex(int row, float duration = 0.0f, Ease ease = Ease::OutCubic);
  // The cells in use: (row, cell), by row.
  const std::vector<std::pair<int, Handle<Object>>>& ActiveCells() const { return *active_; }
  int CellsCreated() const { return *created_; }
  int PooledCells() const { return static_cast<int>(pool_->size()); }
  float RowTop(int row) const;
  float ContentHeight() const;
  // Brings the cells in line with the scroll position now (the late call does it).
  void Refresh();

 protected:
  void OnLateUpdate() override { Refresh(); }
  void OnDestroy() override;

 private:
  float ScrollY() const;
  void SetScrollY(float y);
  Object* Acquire();

  IUiListDataSource* source_ = nullptr;
  Fresh<std::vector<float>> tops_;
  Fresh<std::vector<std::pair<int, Handle<Object>>>> active_;
  Fresh<std::vector<Handle<Object>>> pool_;
  Fresh<int> created_;
  Fresh<Tween> jump_;
};

}  // namespace engine
