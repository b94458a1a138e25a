/*
 * Shows a long list with few cells by moving them between active_, sorted by row, and pool_.
 * ReloadData measures the rows into tops_, sizes the content and ends in Refresh, which first
 * releases cells outside the window and then fills the gaps through Acquire. Scrolling only
 * changes the content's position; Refresh reads it back and follows.
 */
#include "engine/ui/UiRecyclingList.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScrollRect.h"

namespace engine {

void UiRecyclingList::SetDataSource(IUiListDataSource* source) {
  // The source is held as a plain pointer and must outlive its use here; null empties the list.
  // Pooled cells survive a change of source, so the new source's BindCell can be given cells the
  // old one made.
  source_ = source;
  ReloadData();
}

float UiRecyclingList::RowTop(int row) const {
  const auto& tops = *tops_;
  if (tops.empty()) return 0;
  // A row past the end gives the content's height, a negative one the first row's top.
  return tops[static_cast<std::size_t>(std::clamp(row, 0, static_cast<int>(tops.size()) - 1))];
}

float UiRecyclingList::ContentHeight() const { return tops_->empty() ? 0.0f : tops_->back(); }

float UiRecyclingList::ScrollY() const {
  const UiScrollRect* s = scroll.Get();
  const UiRect* content = s ? s->content.Get() : nullptr;
  return content ? content->anchoredPosition().y : 0.0f;
}

void UiRecyclingList::SetScrollY(float y) {
  UiScrollRect* s = scroll.Get();
  UiRect* content = s ? s->content.Get() : nullptr;
  if (!content) return;
  content->SetAnchoredPosition(Vector2(content->anchoredPosition().x, y));
  UiRect::ForceUpdate();
}

void UiRecyclingList::ReloadData() {
  // Every cell goes back to the pool; the next refresh binds afresh.
  for (auto& [row, cell] : *active_) {
    // Cells destroyed meanwhile are dropped instead of pooled.
    if (Object* o = cell.Get()) {
      o->SetActive(false);
      pool_->push_back(cell);
    }
  }
  active_->clear();
  auto& tops = *tops_;
  tops.clear();
  const int rows = source_ ? std::max(0, source_->NumberOfRows()) : 0;
  // tops[i] is row i's top; tops[rows] the content's height.
  float y = 0;
  for (int i = 0; i < rows; ++i) {
    tops.push_back(y);
    // No spacing follows the last row: three rows of 50 with spacing 10 give tops 0, 60, 120 and a
    // height of 170.
    y += std::max(0.0f, source_->RowHeight(i)) + (i + 1 < rows ? spacing : 0.0f);
  }
  tops.push_back(y);
  if (UiScrollRect* s = scroll.Get()) {
    if (UiRect* content = s->content.Get()) {
      content->SetSizeDelta(Vector2(content->sizeDelta().x, y));
      // The content is laid out before Refresh measures the view.
      UiRect::ForceUpdate();
    }
  }
  Refresh();
}

Object* UiRecyclingList::Acquire() {
  auto& pool = *pool_;
  while (!pool.empty()) {
    Handle<Object> h = pool.back();
    pool.pop_back();
    // Pooled cells can be destroyed from outside, so dead ones are discarded until a usable one
    // turns up. It comes back inactive and with its old row's content; Refresh activates, places
    // and binds it.
    if (Object* o = h.Get(); o && !o->DestroyRequested()) return o;
  }
  UiScrollRect* s = scroll.Get();
  UiRect* content = s ? s->content.Get() : nullptr;
  if (!source_ || !content) return nullptr;
  Object& cell = source_->CreateCell();
  ++*created_;
  if (UiRect* r = cell.GetComponent<UiRect>()) {
    r->SetParent(&content->Transform());
  } else {
    cell.Transform().SetParent(&content->Transform(), false);
  }
  return &cell;
}

void UiRecyclingList::Refresh() {
  UiScrollRect* s = scroll.Get();
  if (!s || !source_) return;
  // tops_ has one entry more than there are rows; before the first reload this is -1, which the
  // check below also covers.
  const int rows = static_cast<int>(tops_->size()) - 1;
  const float viewHeight = s->ViewBounds().height;
  const float top = ScrollY() - lookAhead, bottom = ScrollY() + viewHeight + lookAhead;
  auto inView = [&](int row) {
    const float t = (*tops_)[static_cast<std::size_t>(row)];
    const float b = t + std::max(0.0f, source_->RowHeight(row));
    // A row that only touches the window's edge is out.
    return b > top && t < bottom;
  };
  // Cells whose rows left the window go back to the pool.
  auto& active = *active_;
  // Releasing comes before filling so that these cells can serve the new rows in the same pass.
  // After an erase, i stays put because the next entry has moved into its place.
  for (std::size_t i = 0; i < active.size();) {
    Object* o = active[i].second.Get();
    if (!o || active[i].first >= rows || !inView(active[i].first)) {
      if (o) {
        o->SetActive(false);
        pool_->push_back(active[i].second);
      }
      active.erase(active.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  if (rows <= 0) return;
  // The first row in the window, by the sorted tops.
  const auto& tops = *tops_;
  // The last entry, the height, is left out of the search. With tops 0, 60, 120 a window top of 70
  // finds row 1; a top above row 0 gives -1, clamped to 0.
  int first = static_cast<int>(std::upper_bound(tops.begin(), tops.end() - 1, top) - tops.begin()) - 1;
  first = std::clamp(first, 0, rows - 1);
  for (int row = first; row < rows && tops[static_cast<std::size_t>(row)] < bottom; ++row) {
    // The search may land on a row that ends in the spacing just above the window.
    if (!inView(row)) continue;
    const bool has = std::any_of(active.begin(), active.end(), [row](const auto& a) { return a.first == row; });
    // A cell already showing its row is neither moved nor bound again; changed data needs
    // ReloadData.
    if (has) continue;
    Object* cell = Acquire();
    if (!cell) return;
    cell->SetActive(true);
    if (UiRect* r = cell->GetComponent<UiRect>()) {
      // Anchored along the content's top edge with the pivot at the cell's top, so the y size is
      // the row height and a top of 120 is placed at -120.
      r->SetAnchors(Vector2(0, 1), Vector2(1, 1));
      r->SetPivot(Vector2(0.5f, 1));
      r->SetSizeDelta(Vector2(r->sizeDelta().x, source_->RowHeight(row)));
      r->SetAnchoredPosition(Vector2(r->anchoredPosition().x, -tops[static_cast<std::size_t>(row)]));
    }
    source_->BindCell(*cell, row);
    // Inserting in order keeps ActiveCells sorted by row.
    auto at = std::lower_bound(active.begin(), active.end(), row, [](const auto& a, int r) { return a.first < r; });
    active.insert(at, {row, cell->GetHandle()});
  }
}

void UiRecyclingList::JumpToIndex(int row, float duration, Ease ease) {
  UiScrollRect* s = scroll.Get();
  if (!s || tops_->size() < 2) return;
  const int rows = static_cast<int>(tops_->size()) - 1;
  row = std::clamp(row, 0, rows - 1);
  // Keeps the end of the content from leaving the view's bottom: height 170 in a view of 100
  // limits the scroll to 70, even for a row whose top is 120.
  const float maxY = std::max(0.0f, ContentHeight() - s->ViewBounds().height);
  const float target = std::clamp(RowTop(row), 0.0f, maxY);
  s->StopMovement();
  // Two running jumps would both write the scroll position.
  if (jump_->IsActive()) jump_->Kill();
  if (duration <= 0) {
    SetScrollY(target);
    Refresh();
    return;
  }
  // The callbacks hold a handle, not this, so a step after the list is gone does nothing.
  const Handle<UiRecyclingList> self = HandleOf(*this);
  *jump_ = Tweens::To([self]() { return self ? self->ScrollY() : 0.0f; },
                      [self](float y) {
                        if (!self) return;
                        self->SetScrollY(y);
                        if (UiScrollRect* sr = self->scroll.Get()) sr->StopMovement();
                        self->Refresh();
                      },
                      target, duration)
               .WithEase(ease)
               .Unscaled()
               .WithTarget(this)
               .BindTo(*this);
}

void UiRecyclingList::OnDestroy() {
  if (jump_->IsActive()) jump_->Kill();
}

}  // namespace engine
