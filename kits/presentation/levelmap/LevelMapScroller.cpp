/*
 * Runs the level map's scrolling list. Configure stores the strategies and registers the scroller
 * as the list's data source; the list then calls back for row count, heights and cells, and
 * BindCell passes a level row on to LevelMapRowCell to fill its nodes. Four indices are in play:
 * the item (level), its row counted from the first level, the cell counted from the top, and the
 * list row, which is the cell plus one for the top spacer. A changed viewport height makes
 * OnLateUpdate rebuild the insets and rows and return to the remembered focus level.
 * LevelMapParallax works separately, driven by the scroll rect's change event.
 */
#include "kits/presentation/levelmap/LevelMapScroller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScrollRect.h"

namespace CoreModules::LevelMapKit {

engine::UiRect* LevelMapNodeView::Rect() const { return Owner().GetComponent<engine::UiRect>(); }

// Fills a recycled row. Nodes are created until the layout's number per row is reached, then kept
// for later binds; surplus ones are switched off, not destroyed. With three nodes and one item,
// nodes 1 and 2 end up inactive.
void LevelMapRowCell::Bind(int rowIndex, int firstItem, int itemsInRow, engine::Vector2 rowSize, float rowStride, float edgeExtend,
                           const ILevelMapLayout& layout, ILevelMapNodeBinder* binder, LevelMapNodeView* nodeTemplate) {
  engine::UiRect* content = _content ? _content.Get() : Owner().GetComponent<engine::UiRect>();
  auto& nodes = *_nodes;
  const int want = std::max(1, layout.NodesPerRow());
  while (static_cast<int>(nodes.size()) < want && nodeTemplate && content) {
    engine::Object& copy = engine::Object::Instantiate(nodeTemplate->Owner(), &content->Transform());
    copy.SetActive(true);
    if (auto* n = copy.GetComponent<LevelMapNodeView>()) nodes.push_back(engine::HandleOf(*n));
  }
  for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
    LevelMapNodeView* node = nodes[static_cast<std::size_t>(i)].Get();
    if (!node) continue;
    const bool active = i < itemsInRow;
    // Compares first, so a recycled node already in the right state gets no activation call.
    if (node->Owner().ActiveSelf() != active) node->Owner().SetActive(active);
    if (!active) continue;
    // Index, stride and placement are set before the binder runs, so the binder can read them from
    // the node.
    node->SetRowStride(rowStride);
    node->SetEdgeExtend(edgeExtend);
    node->SetIndex(firstItem + i);
    if (engine::UiRect* r = node->Rect()) layout.PlaceNode(*r, i, rowIndex, rowSize);
    if (binder) binder->Bind(*node, firstItem + i);
  }
}

void LevelMapScroller::OnCreate() {
  if (!_scroller) {
    if (auto* list = Owner().GetComponent<engine::UiRecyclingList>()) _scroller = engine::HandleOf(*list);
  }
}

// No real height matches -1, so the next OnLateUpdate with a usable viewport rebuilds the list.
void LevelMapScroller::OnEnable() {
  _lastViewportHeight = -1;
  ApplyUserScroll();
}

engine::UiScrollRect* LevelMapScroller::Scroll() const {
  engine::UiRecyclingList* list = _scroller.Get();
  return list ? list->scroll.Get() : nullptr;
}

// Takes shared ownership of the strategies and replaces the previous ones. A negative count or
// look-ahead becomes 0.
void LevelMapScroller::Configure(int count, std::shared_ptr<ILevelMapLayout> layout, std::shared_ptr<IVisibleCountPolicy> sizing,
                                 std::shared_ptr<ILevelMapNodeBinder> binder, bool descending, float spacing, float edgeAnchor,
                                 float edgeGapFromBottom, float lookAheadRows) {
  _count = std::max(0, count);
  _layout = std::move(layout);
  _sizing = std::move(sizing);
  _binder = std::move(binder);
  _descending = descending;
  _spacing = spacing;
  _edgeAnchor = edgeAnchor;
  _edgeGapFromBottom = edgeGapFromBottom;
  _lookAheadRows = std::max(0.0f, lookAheadRows);
  if (engine::UiRecyclingList* list = _scroller.Get()) {
    // Spacing lives in the row heights, so the spacer rows add none.
    list->spacing = 0;
    // Registered last, so that any question the list asks from here on is answered from the new
    // settings.
    list->SetDataSource(this);
  }
}

int LevelMapScroller::PerRow() const { return _layout ? std::max(1, _layout->NodesPerRow()) : 1; }
// Division rounded up: 10 levels at 3 per row give (10 + 2) / 3 = 4 rows, the last one partly
// filled.
int LevelMapScroller::RowCount() const { return _count < 1 ? 0 : (_count + PerRow() - 1) / PerRow(); }

float LevelMapScroller::ViewportHeight() const {
  const engine::UiScrollRect* s = Scroll();
  return s ? s->ViewBounds().height : 0.0f;
}
float LevelMapScroller::ViewportWidth() const {
  const engine::UiScrollRect* s = Scroll();
  return s ? s->ViewBounds().width : 0.0f;
}

// A negative value means off, and 0 is a valid setting. The gap counts only on descending maps,
// where the first level is at the bottom.
bool LevelMapScroller::EdgeAnchorEnabled() const { return _edgeAnchor >= 0 || (_edgeGapFromBottom >= 0 && _descending); }

// An anchor of 0 puts a row flush with the viewport's top and 1 flush with its bottom. The gap is
// measured from the viewport's bottom to the row's centre: for height 1000, row 200 and gap 300
// the anchor is (1000 - 100 - 300) / 800 = 0.75, which puts the row's top at 600 and its centre at
// 700.
float LevelMapScroller::EffectiveAnchor() const {
  const float h = ViewportHeight();
  if (_edgeGapFromBottom >= 0 && _descending && _sizing && h > 0) {
    const float s = _sizing->GetRowSize(h);
    // When the row nearly fills the viewport there is no room to divide by, so the plain anchor
    // below is used instead.
    if (h - s > 1) return std::clamp((h - s / 2 - _edgeGapFromBottom) / (h - s), 0.0f, 1.0f);
  }
  return _edgeAnchor < 0 ? 0.5f : std::min(_edgeAnchor, 1.0f);
}

int LevelMapScroller::CellToBlock(int cellIndex) const { return _descending ? RowCount() - 1 - cellIndex : cellIndex; }

// Out-of-range items go to the nearest level. With 10 levels at 3 per row on a descending map,
// item 9 is in row 3 and so in cell 0, and item 0 is in cell 3. With no levels a descending map
// gives -1, so callers test RowCount first.
int LevelMapScroller::ItemToCell(int itemIndex) const {
  const int row = std::clamp(itemIndex, 0, std::max(_count - 1, 0)) / PerRow();
  return _descending ? RowCount() - 1 - row : row;
}

// Immediate and unknown values set the flag, and the returned curve then has no meaning.
engine::Ease LevelMapScroller::ToTweenType(ScrollEase ease, bool& immediate) {
  immediate = false;
  switch (ease) {
    case ScrollEase::Linear: return engine::Ease::Linear;
    case ScrollEase::EaseOutCubic: return engine::Ease::OutCubic;
    case ScrollEase::EaseInOutCubic: return engine::Ease::InOutCubic;
    case ScrollEase::EaseInOutSine: return engine::Ease::InOutSine;
    case ScrollEase::EaseOutBack: return engine::Ease::OutBack;
    default: immediate = true; return engine::Ease::Linear;
  }
}

// Two spacer rows are added to the level rows; an empty map has none at all.
int LevelMapScroller::NumberOfRows() { return RowCount() > 0 ? RowCount() + 2 : 0; }

float LevelMapScroller::RowHeight(int row) {
  const int rows = RowCount();
  if (row == 0) return topInset_;
  if (row == rows + 1) return bottomInset_;
  const float s = _sizing ? _sizing->GetRowSize(ViewportHeight()) : 0.0f;
  // Spacing is part of the row's height, except for the last level row. ApplyEdgeInsets counts
  // rows - 1 gaps to match, so the two must change together.
  return s + (row < rows ? std::max(0.0f, _spacing) : 0.0f);
}

// Without a prefab, a bare row is built from code; its nodes are added at the first bind.
engine::Object& LevelMapScroller::CreateCell() {
  if (LevelMapRowCell* prefab = _rowPrefab.Get()) {
    engine::Object& copy = engine::Object::Instantiate(prefab->Owner());
    copy.SetActive(true);
    return copy;
  }
  engine::Object& o = engine::Object::Create("Row");
  o.AddComponent<engine::UiRect>();
  o.AddComponent<LevelMapRowCell>();
  return o;
}

void LevelMapScroller::BindCell(engine::Object& cell, int listRow) {
  const int rows = RowCount();
  LevelMapRowCell* rowCell = cell.GetComponent<LevelMapRowCell>();
  const int index = listRow - 1;  // spacer rows carry no nodes
  if (!rowCell || index < 0 || index >= rows || !_layout) {
    // A recycled cell may still show nodes from a level row, so they are hidden when it serves as
    // a spacer.
    if (rowCell)
      for (auto& n : rowCell->Nodes())
        if (n) n->Owner().SetActive(false);
    return;
  }
  const int row = _descending ? rows - 1 - index : index;
  cell.SetName("Row " + std::to_string(row));
  const int per = PerRow();
  // The last row may be short: with 10 levels at 3 per row, row 3 gets 10 - 9 = 1 item.
  const int items = std::clamp(_count - row * per, 0, per);
  const float h = _sizing ? _sizing->GetRowSize(ViewportHeight()) : 0.0f;
  // The edge padding goes to row 0 alone, the row with the first levels, so its nodes know how
  // much empty room lies beyond them.
  rowCell->Bind(row, row * per, items, {ViewportWidth(), h}, h + std::max(0.0f, _spacing), row == 0 ? EdgePad() : 0.0f, *_layout,
                _binder.get(), _nodePrefab.Get());
}

// Works out the spacer heights. They are cleared first, so an early return leaves no insets from
// an earlier setup. Look-ahead is set before the anchor test, because it applies without an edge
// anchor too.
void LevelMapScroller::ApplyEdgeInsets() {
  _edgePad = 0;
  topInset_ = bottomInset_ = 0;
  engine::UiRecyclingList* list = _scroller.Get();
  const float h = ViewportHeight();
  if (!list || !_sizing || h <= 0) return;
  const float s = _sizing->GetRowSize(h);
  list->lookAhead = s * _lookAheadRows;
  if (!EdgeAnchorEnabled()) return;
  const float a = EffectiveAnchor();
  // The room that lets row 0 rest at the anchor when scrolled to its end. With height 1000, row
  // 200 and anchor 0.75 on a descending map, that is 800 * 0.25 = 200 below the row.
  _edgePad = std::max(0, static_cast<int>(std::ceil((h - s) * (_descending ? 1 - a : a))));
  const int rows = RowCount();
  // Covers what a short map leaves empty, on the side away from row 0. Continuing the example,
  // three rows without spacing take 600 + 200, so 200 is added on top and the content exactly
  // fills the viewport.
  const float fill = std::max(0.0f, std::ceil(h - (s * static_cast<float>(rows) + std::max(0.0f, _spacing) *
                                                                                         static_cast<float>(std::max(0, rows - 1)) +
                                                     static_cast<float>(_edgePad))));
  if (_descending) {
    bottomInset_ = static_cast<float>(_edgePad);
    topInset_ = fill;
  } else {
    topInset_ = static_cast<float>(_edgePad);
    bottomInset_ = fill;
  }
}

void LevelMapScroller::ReloadList() {
  // Must come before ReloadData, since RowHeight reports the insets computed here.
  ApplyEdgeInsets();
  if (engine::UiRecyclingList* list = _scroller.Get()) {
    list->ReloadData();
    SetPositionSafe(0);
  }
}

// An active list is rebuilt at once and left at position 0, without returning to the focus level.
// For an inactive one the stored height is invalidated, so the rebuild happens in a later
// OnLateUpdate.
void LevelMapScroller::Reload() {
  engine::UiRecyclingList* list = _scroller.Get();
  if (!list) return;
  if (list->Owner().ActiveInHierarchy()) {
    CancelJump();
    ReloadList();
  } else {
    _lastViewportHeight = -1;
  }
}

float LevelMapScroller::ScrollPosition() const {
  const engine::UiScrollRect* s = Scroll();
  const engine::UiRect* content = s ? s->content.Get() : nullptr;
  return content ? content->anchoredPosition().y : 0.0f;
}

float LevelMapScroller::TotalScrollSize() const {
  const engine::UiRecyclingList* list = _scroller.Get();
  return list ? std::max(0.0f, list->ContentHeight() - ViewportHeight()) : 0.0f;
}

// Finds the scroll position that puts a cell at the anchor; the + 1 skips the top spacer. For a
// row top of 1000, height 1000, row 200 and anchor 0.5 it is 1000 - 500 + 100 = 600, which shows
// the row from 400 to 600, centred. Near the ends the clamp wins over the anchor.
float LevelMapScroller::TargetPosition(int cellIndex, float anchor) const {
  const engine::UiRecyclingList* list = _scroller.Get();
  if (!list) return 0;
  const float h = ViewportHeight();
  const float row = _sizing ? _sizing->GetRowSize(h) : 0.0f;
  const float p = list->RowTop(cellIndex + 1) - anchor * h + anchor * row;
  return std::clamp(p, 0.0f, TotalScrollSize());
}

void LevelMapScroller::CancelJump() {
  if (*jump_) jump_->Kill();
  jump_->Reset();
}

// Cancels a running jump first, or its next step would overwrite the new position.
void LevelMapScroller::SetPositionSafe(float position) {
  CancelJump();
  engine::UiScrollRect* s = Scroll();
  engine::UiRect* content = s ? s->content.Get() : nullptr;
  if (!content) return;
  // Content that fits has nowhere to scroll, so no position is written. An offset left over from a
  // taller list invalidates the stored height, which leads to another rebuild.
  if (TotalScrollSize() <= 0) {
    if (ScrollPosition() != 0) _lastViewportHeight = -1;
    return;
  }
  content->SetAnchoredPosition({content->anchoredPosition().x, position});
  // Layout is brought up to date before the list picks its visible rows, and listeners are told
  // last, when the rows match the new position.
  engine::UiRect::ForceUpdate();
  if (engine::UiRecyclingList* list = _scroller.Get()) list->Refresh();
  s->OnValueChanged().Invoke(s->normalizedPosition());
}

void LevelMapScroller::FocusImmediate() {
  if (!_scroller || RowCount() == 0 || _focusItem < 0) return;
  if (!IsActiveAndEnabled()) {
    _focusPending = true;
    return;
  }
  // The gap-based anchor depends on the viewport height, so it is computed afresh and not taken
  // from the jump that set the focus.
  const float anchor = _edgeGapFromBottom >= 0 && _descending ? EffectiveAnchor() : _focusAnchor;
  SetPositionSafe(TargetPosition(ItemToCell(_focusItem), anchor));
}

// The target is remembered before any early return, so a later height change can bring the map
// back to it. With no rows, an inactive scroller or an immediate jump, onComplete runs before this
// call returns; for an inactive scroller that is before the map has moved.
void LevelMapScroller::JumpToItem(int itemIndex, float anchor, ScrollEase ease, float time, std::function<void()> onComplete) {
  if (_edgeGapFromBottom >= 0 && _descending && ViewportHeight() > 0) anchor = EffectiveAnchor();
  _focusItem = itemIndex;
  _focusAnchor = anchor;
  if (!_scroller || RowCount() == 0) {
    if (onComplete) onComplete();
    return;
  }
  if (!IsActiveAndEnabled()) {
    _focusPending = true;
    if (onComplete) onComplete();
    return;
  }
  bool immediate = false;
  const engine::Ease tween = ToTweenType(ease, immediate);
  const float target = TargetPosition(ItemToCell(itemIndex), anchor);
  if (immediate || time <= 0) {
    SetPositionSafe(target);
    if (onComplete) onComplete();
    return;
  }
  CancelJump();
  // The tween's callbacks hold a handle, not this, and test it, because they may run after the
  // component is gone.
  engine::Handle<LevelMapScroller> self = HandleAs<LevelMapScroller>();
  *jump_ = engine::Tweens::To([self] { return self ? self->ScrollPosition() : 0.0f; },
                              [self](float y) {
                                LevelMapScroller* me = self.Get();
                                engine::UiScrollRect* s = me ? me->Scroll() : nullptr;
                                engine::UiRect* content = s ? s->content.Get() : nullptr;
                                if (!content) return;
                                content->SetAnchoredPosition({content->anchoredPosition().x, y});
                                // Refreshed at each step, so rows entering the view are filled
                                // while the map moves.
                                if (auto* list = me->_scroller.Get()) list->Refresh();
                              },
                              target, time)
               .WithEase(tween)
               .Unscaled()
               .BindTo(*this)
               .WhenCompleted([self, onComplete] {
                 // Bounds are corrected first, so onComplete finds the map at its final position.
                 if (LevelMapScroller* me = self.Get()) me->SnapIntoBounds();
                 if (onComplete) onComplete();
               });
}

void LevelMapScroller::SetUserScrollEnabled(bool enabled) {
  _userScrollEnabled = enabled;
  ApplyUserScroll();
}

void LevelMapScroller::ApplyUserScroll() {
  engine::UiScrollRect* s = Scroll();
  if (!s) return;
  if (s->vertical != _userScrollEnabled) {
    s->vertical = _userScrollEnabled;
    // Ends leftover momentum, which would otherwise carry the map on after scrolling is switched
    // off.
    if (!_userScrollEnabled) s->StopMovement();
  }
}

void LevelMapScroller::SnapIntoBounds() {
  engine::UiScrollRect* s = Scroll();
  if (!s || !_scroller) return;
  const float size = TotalScrollSize();
  const float position = ScrollPosition();
  if (size <= 0) {
    if (position != 0) _lastViewportHeight = -1;
    return;
  }
  const float clamped = std::clamp(position, 0.0f, size);
  // A large error, over 2% of the scroll range, also stops the movement; a small one is just
  // corrected. With a range of 2000 the limit is 40, so -50 stops the map and -10 does not. NaN
  // passes through the clamp unchanged and is replaced by 0.
  if (!std::isfinite(position) || std::fabs(clamped - position) > 0.02f * size) {
    s->StopMovement();
    SetPositionSafe(std::isfinite(clamped) ? clamped : 0.0f);
  } else if (clamped != position) {
    SetPositionSafe(clamped);
  }
}

void LevelMapScroller::OnLateUpdate() {
  if (!_scroller) return;
  ApplyUserScroll();
  if (!_userScrollEnabled) SnapIntoBounds();
  const float h = ViewportHeight();
  if (!_layout || _count == 0 || h <= 0) return;
  if (engine::Approximately(h, _lastViewportHeight)) {
    if (_focusPending) {
      _focusPending = false;
      FocusImmediate();
    }
    return;
  }
  // Stored before the reload, because SetPositionSafe may set it back to -1 to request another
  // pass, and a later write would erase that.
  _lastViewportHeight = h;
  CancelJump();
  ReloadList();
  if (_focusItem >= 0) {
    // Cleared first, since FocusImmediate may set it again when the scroller is not active.
    _focusPending = false;
    FocusImmediate();
  }
}

// A layer without a target still gets an entry, so the two lists stay aligned by index.
void LevelMapParallax::CacheOrigins() {
  _origins.clear();
  for (const Layer& l : _layers) _origins.push_back(l.target ? l.target->anchoredPosition() : engine::Vector2(0, 0));
}

// Offsets are taken from the cached origins and not from the current place, so they don't add up
// over repeated events. Factor 0.5 at position 200 moves a layer by 100.
void LevelMapParallax::OnScrolled(float position) {
  for (std::size_t i = 0; i < _layers.size() && i < _origins.size(); ++i)
    if (engine::UiRect* t = _layers[i].target.Get()) t->SetAnchoredPosition({_origins[i].x, _origins[i].y + _layers[i].factor * position});
}

void LevelMapParallax::OnEnable() {
  if (!_scroller) {
    if (auto* s = Owner().GetComponent<engine::UiScrollRect>()) _scroller = engine::HandleOf(*s);
  }
  CacheOrigins();
  if (engine::UiScrollRect* s = _scroller.Get()) {
    engine::Handle<LevelMapParallax> self = HandleAs<LevelMapParallax>();
    engine::Handle<engine::UiScrollRect> scroll = _scroller;
    // Ignores the event's normalized value and reads the content's offset, since the factors work
    // on distances. The action is kept in a field so that OnDisable can remove the same one.
    handler_ = engine::Action<engine::Vector2>([self, scroll](engine::Vector2) {
      LevelMapParallax* me = self.Get();
      engine::UiScrollRect* sc = scroll.Get();
      const engine::UiRect* content = sc ? sc->content.Get() : nullptr;
      if (me && content) me->OnScrolled(content->anchoredPosition().y);
    });
    s->OnValueChanged().Add(handler_);
  }
}

void LevelMapParallax::OnDisable() {
  if (engine::UiScrollRect* s = _scroller.Get()) s->OnValueChanged().Remove(handler_);
}

}  // namespace CoreModules::LevelMapKit
