#pragma once
// Feeds the engine's recycling list with rows of level nodes: rows from the level count and
// the layout's nodes per row, row sizes from the viewport, node places from the layout and
// node contents from a host binder; a descending map puts the first level at the bottom;
// edge padding lets the first or current row sit at a chosen height; jumps to a level are
// immediate or eased.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/UiRecyclingList.h"
#include "kits/presentation/levelmap/LevelMapConfig.h"

namespace engine {
class UiRect;
class UiScrollRect;
}  // namespace engine

namespace CoreModules::LevelMapKit {

class LevelMapNodeView : public engine::Component {
 public:
  engine::UiRect* Rect() const;
  int DataIndex() const { return dataIndex_; }
  float RowStride() const { return rowStride_; }
  float EdgeExtend() const { return edgeExtend_; }
  void SetIndex(int index) { dataIndex_ = index; }
  void SetRowStride(float stride) { rowStride_ = stride; }
  void SetEdgeExtend(float extend) { edgeExtend_ = extend; }

 private:
  int dataIndex_ = -1;
  float rowStride_ = 0;
  float edgeExtend_ = 0;
};

class ILevelMapNodeBinder {
 public:
  virtual ~ILevelMapNodeBinder() = default;
  virtual void Bind(LevelMapNodeView& node, int itemIndex) = 0;
};

class LevelMapRowCell : public engine::Component {
 public:
  engine::Handle<engine::UiRect> _content;
  void Bind(int rowIndex, int firstItem, int itemsInRow, engine::Vector2 rowSize, float rowStride, float edgeExtend,
            const ILevelMapLayout& layout, ILevelMapNodeBinder* binder, LevelMapNodeView* nodeTemplate);
  const std::vector<engine::Handle<LevelMapNodeView>>& Nodes() const { return *_nodes; }

 private:
  engine::Fresh<std::vector<engine::Handle<LevelMapNodeView>>> _nodes;
};

class IScrollAnimator {
 public:
  virtual ~IScrollAnimator() = default;
  virtual void JumpToItem(int itemIndex, float anchor, ScrollEase ease, float time, std::function<void()> onComplete) = 0;
};

class LevelMapScroller : public engine::Component, public engine::IUiListDataSource, public IScrollAnimator {
 public:
  engine::Handle<engine::UiRecyclingList> _scroller;
  engine::Handle<LevelMapRowCell> _rowPrefab;
  engine::Handle<LevelMapNodeView> _nodePrefab;

  void Configure(int count, std::shared_ptr<ILevelMapLayout> layout, std::shared_ptr<IVisibleCountPolicy> sizing,
                 std::shared_ptr<ILevelMapNodeBinder> binder, bool descending, float spacing, float edgeAnchor,
                 float edgeGapFromBottom, float lookAheadRows);
  void Reload();
  void JumpToItem(int itemIndex, float anchor, ScrollEase ease, float time, std::function<void()> onComplete) override;
  void SetUserScrollEnabled(bool enabled);

  int PerRow() const;
  int RowCount() const;
  float ViewportHeight() const;
  float ViewportWidth() const;
  bool EdgeAnchorEnabled() const;
  float EffectiveAnchor() const;
  int CellToBlock(int cellIndex) const;
  int ItemToCell(int itemIndex) const;
  float EdgePad() const { return static_cast<float>(_edgePad); }
  float TopInset() const { return topInset_; }
  float BottomInset() const { return bottomInset_; }
  float ScrollPosition() const;
  float TotalScrollSize() const;
  bool FocusPending() const { return _focusPending; }
  static engine::Ease ToTweenType(ScrollEase ease, bool& immediate);

  // The list's data source: a spacer row above and below the level rows carries the insets.
  int NumberOfRows() override;
  float RowHeight(int row) override;
  engine::Object& CreateCell() override;
  void BindCell(engine::Object& cell, int row) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnLateUpdate() override;

 private:
  engine::UiScrollRect* Scroll() const;
  void ApplyEdgeInsets();
  void ApplyUserScroll();
  void SnapIntoBounds();
  void FocusImmediate();
  float TargetPosition(int cellIndex, float anchor) const;
  void SetPositionSafe(float position);
  void CancelJump();
  void ReloadList();

  std::shared_ptr<ILevelMapLayout> _layout;
  std::shared_ptr<IVisibleCountPolicy> _sizing;
  std::shared_ptr<ILevelMapNodeBinder> _binder;
  int _count = 0;
  bool _descending = false;
  float _spacing = 0;
  float _edgeAnchor = -1;
  float _edgeGapFromBottom = -1;
  int _edgePad = 0;
  float _lookAheadRows = 0;
  float _lastViewportHeight = -1;
  int _focusItem = -1;
  float _focusAnchor = 0.5f;
  bool _focusPending = false;
  bool _userScrollEnabled = true;
  float topInset_ = 0, bottomInset_ = 0;
  engine::Fresh<engine::Tween> jump_;
};

// Moves decorative layers with the map's scroll position.
class LevelMapParallax : public engine::Component {
 public:
  struct Layer {
    engine::Handle<engine::UiRect> target;
    float factor = 0;
  };
  engine::Handle<engine::UiScrollRect> _scroller;
  std::vector<Layer> _layers;
  void CacheOrigins();
  void OnScrolled(float position);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<engine::Vector2> _origins;
  engine::Action<engine::Vector2> handler_;
};

}  // namespace CoreModules::LevelMapKit
