/*
 * Tracks which fingers hold an object selected and keeps one list of live selectables that
 * scene-wide queries walk. A touch that begins is wrapped in a record and added, and ends,
 * cancels, clears and a lowered limit all go through ReleaseFinger. The id set, the record map and
 * the list describe the same fingers and are updated together before the finger event is raised. A
 * separate flag covers selection without a finger. Fingers must be released before the component
 * is disabled, because a disabled one ignores releases.
 */
#include "input/manipulation/selection/FingerSelectable.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace CoreModules::InputManagerSystem::Selection {

// Built on first use and shared by all instances. It holds handles, not pointers, so an entry
// whose object is gone reads as empty.
std::vector<engine::Handle<FingerSelectable>>& FingerSelectable::AllSelectables() {
  static std::vector<engine::Handle<FingerSelectable>> all;
  return all;
}

void FingerSelectable::OnCreate() {
  auto& all = AllSelectables();
  // Entries of destroyed objects (or of a runtime that is gone) read as missing: drop them.
  std::erase_if(all, [](const engine::Handle<FingerSelectable>& h) { return !h; });
  const engine::Handle<FingerSelectable> self = engine::HandleOf(*this);
  // A selectable that is already listed is not added twice, which would make it count double in
  // the scene queries.
  if (std::find(all.begin(), all.end(), self) == all.end()) all.push_back(self);
}

void FingerSelectable::OnDestroy() {
  auto& all = AllSelectables();
  std::erase_if(all, [this](const engine::Handle<FingerSelectable>& h) { return !h || h.Get() == this; });
}

// Gives a fresh active record with its own input data, filled in with nothing but the finger id.
FingerRecord FingerSelectable::CreateFingerData(int fingerID) {
  auto record = std::make_shared<FingerData>();
  record->InputData = std::make_shared<InputData>();
  record->InputData->FingerID = fingerID;
  record->IsActive = true;
  return record;
}

void FingerSelectable::AddFinger(int fingerID) {
  if (!_isEnabled || _selectedFingerIDs.count(fingerID) != 0) return;
  // A limit below 1 means no limit. With a limit of 2 and two fingers held, a third is turned away
  // and the first two stay.
  if (_maxSelectedFingers >= 1 && static_cast<int>(_selectedFingerIDs.size()) >= _maxSelectedFingers) return;
  _selectedFingerIDs.insert(fingerID);
  FingerRecord record = CreateFingerData(fingerID);
  _selectedFingerData[fingerID] = record;
  _selectedFingersList.push_back(record);
  // Raised last, so a handler that asks about this finger already finds it selected.
  _onFingerSelected.Invoke(record);
}

void FingerSelectable::ReleaseFinger(int fingerID) {
  if (!_isEnabled || _selectedFingerIDs.count(fingerID) == 0) return;
  FingerRecord record;
  if (auto it = _selectedFingerData.find(fingerID); it != _selectedFingerData.end()) record = it->second;
  // Gives handlers a record to read even if the map had none for this id.
  if (!record) record = CreateFingerData(fingerID);
  _selectedFingerIDs.erase(fingerID);
  _selectedFingerData.erase(fingerID);
  // The list is rebuilt from the map, so after a release it follows the map's order and not the
  // order in which fingers arrived.
  _selectedFingersList.clear();
  for (const auto& [id, r] : _selectedFingerData) _selectedFingersList.push_back(r);
  _onFingerDeselected.Invoke(record);
}

void FingerSelectable::ClearFingers() {
  // ReleaseFinger erases from the set, so looping over the set itself would use an invalid
  // iterator.
  _cachedFingerIDs.assign(_selectedFingerIDs.begin(), _selectedFingerIDs.end());
  for (int id : _cachedFingerIDs) ReleaseFinger(id);
}

void FingerSelectable::SelectByFinger(const FingerRecord& fingerData) {
  if (!fingerData) return;
  // A record without input data counts as finger 0; DeselectByFinger uses the same rule.
  AddFinger(fingerData->InputData ? fingerData->InputData->FingerID : 0);
  _onSelected.Invoke(fingerData);
}

void FingerSelectable::DeselectByFinger(const FingerRecord& fingerData) {
  if (!fingerData) return;
  ReleaseFinger(fingerData->InputData ? fingerData->InputData->FingerID : 0);
}

void FingerSelectable::DeselectAllFingers() {
  if (_isEnabled) ClearFingers();
}

// Raises an event only when the value changes. The empty record tells handlers that no finger
// caused it.
void FingerSelectable::SetSelfSelected(bool value) {
  if (value == _selfSelected) return;
  _selfSelected = value;
  (value ? _onSelected : _onDeselected).Invoke(FingerRecord());
}

void FingerSelectable::SelectSelf() {
  if (_selfSelected) return;
  _selfSelected = true;
  _onSelected.Invoke(FingerRecord());
}

void FingerSelectable::Deselect() {
  // Cleared first, so handlers of the releases below already see the flag as false.
  _selfSelected = false;
  ClearFingers();
}

void FingerSelectable::DisableGesture() {
  // Has to come before the flag is cleared, or every release would be ignored and the fingers
  // would stay held.
  ClearFingers();
  _isEnabled = false;
}

FingerRecord FingerSelectable::GetSelectingFinger() const {
  return _selectedFingersList.empty() ? FingerRecord() : _selectedFingersList.front();
}

bool FingerSelectable::IsSelectedBy(const FingerRecord& fingerData) const {
  if (!fingerData || !fingerData->InputData) return false;
  // Matched by id, not by record, so a record created elsewhere for the same finger is recognised
  // too.
  return _selectedFingerIDs.count(fingerData->InputData->FingerID) != 0;
}

// The result refers to a member cache, the caller's own list or a shared empty list. A cached
// result is overwritten by the next call in the same mode, so copy it to keep it.
const FingerList& FingerSelectable::GetFilteredFingers(const FingerList* allFingers) {
  static const FingerList empty;
  if (!allFingers || allFingers->empty()) return empty;
  switch (_fingerUseMode) {
    case FingerUseMode::OnlySelectingFingers:
      _cachedSelectingFingers.clear();
      for (const auto& f : *allFingers) {
        if (IsSelectedBy(f)) _cachedSelectingFingers.push_back(f);
      }
      return _cachedSelectingFingers;
    case FingerUseMode::IgnoreSelectingFingers:
      _cachedNonSelectingFingers.clear();
      for (const auto& f : *allFingers) {
        if (!IsSelectedBy(f)) _cachedNonSelectingFingers.push_back(f);
      }
      return _cachedNonSelectingFingers;
    case FingerUseMode::AllFingers: break;
  }
  return *allFingers;
}

void FingerSelectable::SetMaxSelectedFingers(int maxCount) {
  _maxSelectedFingers = maxCount < 0 ? 0 : maxCount;
  if (maxCount < 1) return;
  // With four fingers held and a new limit of 2, the excess is 2 and the first two ids in the set
  // are released.
  const int excess = static_cast<int>(_selectedFingerIDs.size()) - maxCount;
  if (excess <= 0) return;
  _cachedFingerIDs.assign(_selectedFingerIDs.begin(), std::next(_selectedFingerIDs.begin(), excess));
  for (int id : _cachedFingerIDs) ReleaseFinger(id);
}

// Returns the first match in registration order, or null when no selectable is held by this
// finger.
iFingerSelectable* FingerSelectable::FindSelectableByFinger(const FingerRecord& fingerData) const {
  if (!fingerData) return nullptr;
  for (const auto& h : AllSelectables()) {
    FingerSelectable* s = h.Get();
    if (s && s->IsSelectedBy(fingerData)) return s;
  }
  return nullptr;
}

void FingerSelectable::DeselectAllInScene() {
  const auto all = AllSelectables();  // a handler may create or destroy selectables
  for (const auto& h : all) {
    // Each handle is looked up at its turn, since a handler for an earlier entry may have
    // destroyed this object.
    if (FingerSelectable* s = h.Get()) {
      s->_selfSelected = false;
      s->ClearFingers();
    }
  }
}

// Counts selected objects, not fingers: one held by three fingers adds one.
int FingerSelectable::GetGlobalSelectedCount() const {
  int n = 0;
  for (const auto& h : AllSelectables()) {
    if (const FingerSelectable* s = h.Get(); s && s->IsSelected()) ++n;
  }
  return n;
}

const std::vector<iFingerSelectable*>& FingerSelectable::GetAllSelectedInScene() const {
  // One buffer serves all instances, so the next call from any of them replaces the result, and
  // its pointers are good only while the objects live.
  static std::vector<iFingerSelectable*> selected;
  selected.clear();
  for (const auto& h : AllSelectables()) {
    if (FingerSelectable* s = h.Get(); s && s->IsSelected()) selected.push_back(s);
  }
  return selected;
}

void FingerSelectable::FeedTouchBegan(int fingerID, engine::Vector2 /*position*/) { SelectByFinger(CreateFingerData(fingerID)); }
void FingerSelectable::FeedTouchMoved(int /*fingerID*/, engine::Vector2 /*position*/) {}
void FingerSelectable::FeedTouchEnded(int fingerID, engine::Vector2 /*position*/) {
  // With automatic deselection off, the finger stays selected after it lifts until something else
  // releases it.
  if (_autoDeselectOnRelease) ReleaseFinger(fingerID);
}
// A cancelled touch is released whatever the automatic setting says.
void FingerSelectable::FeedTouchCanceled(int fingerID, engine::Vector2 /*position*/) { ReleaseFinger(fingerID); }

}  // namespace CoreModules::InputManagerSystem::Selection
