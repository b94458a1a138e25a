/*
 * Declares a selection contract and the component that fulfils it, driven by direct calls or by
 * touch callbacks. Selection has two independent parts, a set of finger IDs and a self flag, and
 * the object stays selected while either is present. The held fingers are kept as IDs, as records
 * by ID and as a list, so code that changes one container must change the other two. Enabling or
 * disabling the component opens or closes the gesture switch.
 */
#pragma once
// Marks its object as selected by fingers or by itself, keeps the fingers that hold the
// selection and reports every change. It does no hit testing: a host calls SelectByFinger /
// DeselectByFinger (or a TouchRouter on the object feeds it: a finger down selects, a lift
// releases when auto-deselect is on, a cancel always releases). Every instance is on one
// class-wide list through which any instance answers for the whole scene. Main thread only.

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"
#include "input/core/GesturePayloads.h"
#include "input/gestures/TouchFeed.h"

namespace CoreModules::InputManagerSystem::Selection {

using FingerRecord = std::shared_ptr<FingerData>;
using FingerList = std::vector<FingerRecord>;

// Decides what GetFilteredFingers passes on. With finger 1 selecting and the input {1, null, 2},
// OnlySelectingFingers gives one entry, IgnoreSelectingFingers gives null and 2, and AllFingers
// gives the input itself.
enum class FingerUseMode { AllFingers = 0, OnlySelectingFingers = 1, IgnoreSelectingFingers = 2 };

// The selection core, queries, filtering and requirements in one contract.
class iFingerSelectable {
 public:
  virtual ~iFingerSelectable() = default;
  // The record is null when the object selected itself, so a handler must test it before use.
  virtual engine::Event<const FingerRecord&>& OnSelected() = 0;
  virtual engine::Event<const FingerRecord&>& OnDeselected() = 0;
  virtual engine::Event<const FingerRecord&>& OnFingerSelected() = 0;
  virtual engine::Event<const FingerRecord&>& OnFingerDeselected() = 0;
  virtual bool IsSelected() const = 0;
  virtual int SelectedCount() const = 0;
  virtual bool SelfSelected() const = 0;
  virtual void SetSelfSelected(bool value) = 0;
  virtual void SelectByFinger(const FingerRecord& fingerData) = 0;
  virtual void SelectSelf() = 0;
  virtual void Deselect() = 0;
  virtual void DeselectByFinger(const FingerRecord& fingerData) = 0;
  virtual void DeselectAllFingers() = 0;
  virtual bool IsGestureEnabled() const = 0;
  virtual void EnableGesture() = 0;
  virtual void DisableGesture() = 0;
  virtual FingerRecord GetSelectingFinger() const = 0;
  virtual const FingerList& GetSelectingFingers() const = 0;
  virtual bool IsSelectedBy(const FingerRecord& fingerData) const = 0;
  virtual bool IsSelectedByFingerID(int fingerID) const = 0;
  virtual void SetFingerUseMode(FingerUseMode mode) = 0;
  virtual FingerUseMode GetFingerUseMode() const = 0;
  // In AllFingers mode the result refers to the caller's own list and lives no longer than that
  // list. A null argument yields an empty list.
  virtual const FingerList& GetFilteredFingers(const FingerList* allFingers) = 0;
  virtual void SetRequiredFingerCount(int count) = 0;
  virtual void SetIgnoreStartedOverUI(bool ignore) = 0;
  virtual void SetIgnoreOverUI(bool ignore) = 0;
};

class FingerSelectable : public engine::Component, public iFingerSelectable, public iTouchFeed {
 public:
  bool _autoDeselectOnRelease = true;
  // 0 means no limit. Self-selection takes no place: with a limit of 1 and one finger held,
  // SelectSelf still raises SelectedCount to 2.
  int _maxSelectedFingers = 0;

  engine::Event<const FingerRecord&>& OnSelected() override { return _onSelected; }
  engine::Event<const FingerRecord&>& OnDeselected() override { return _onDeselected; }
  engine::Event<const FingerRecord&>& OnFingerSelected() override { return _onFingerSelected; }
  engine::Event<const FingerRecord&>& OnFingerDeselected() override { return _onFingerDeselected; }
  bool IsSelected() const override { return _selfSelected || !_selectedFingerIDs.empty(); }
  // Two held fingers plus self-selection count as 3.
  int SelectedCount() const override { return static_cast<int>(_selectedFingerIDs.size()) + (_selfSelected ? 1 : 0); }
  bool SelfSelected() const override { return _selfSelected; }
  void SetSelfSelected(bool value) override;
  // OnSelected fires even when the limit refuses the finger or the finger is already held;
  // OnFingerSelected marks a real addition.
  void SelectByFinger(const FingerRecord& fingerData) override;
  void SelectSelf() override;
  // Ending a self-selection this way raises no event, whereas SetSelfSelected(false) raises
  // OnDeselected.
  void Deselect() override;
  void DeselectByFinger(const FingerRecord& fingerData) override;
  void DeselectAllFingers() override;
  bool IsGestureEnabled() const override { return _isEnabled; }
  // Reopens the gate and nothing more: fingers released by DisableGesture do not come back.
  void EnableGesture() override { _isEnabled = true; }
  void DisableGesture() override;
  FingerRecord GetSelectingFinger() const override;
  // Hands out the member itself, not a copy, so copy it before a loop whose body selects or
  // deselects.
  const FingerList& GetSelectingFingers() const override { return _selectedFingersList; }
  bool IsSelectedBy(const FingerRecord& fingerData) const override;
  // Fingers are matched by ID, so a different record with the same ID counts as the same finger.
  bool IsSelectedByFingerID(int fingerID) const override { return _selectedFingerIDs.count(fingerID) != 0; }
  void SetFingerUseMode(FingerUseMode mode) override { _fingerUseMode = mode; }
  FingerUseMode GetFingerUseMode() const override { return _fingerUseMode; }
  const FingerList& GetFilteredFingers(const FingerList* allFingers) override;
  void SetRequiredFingerCount(int count) override { _requiredFingerCount = count < 0 ? 0 : count; }
  void SetIgnoreStartedOverUI(bool ignore) override { _ignoreStartedOverUI = ignore; }
  void SetIgnoreOverUI(bool ignore) override { _ignoreOverUI = ignore; }

  void SetAutoDeselectOnRelease(bool autoDeselect) { _autoDeselectOnRelease = autoDeselect; }
  // Lowering the limit releases the surplus at once: with 1, 2 and 3 held, a limit of 1 releases 1
  // and 2 and keeps 3. Negative counts are stored as 0.
  void SetMaxSelectedFingers(int maxCount);
  int RequiredFingerCount() const { return _requiredFingerCount; }

  // Scene-wide, over every instance.
  iFingerSelectable* FindSelectableByFinger(const FingerRecord& fingerData) const;
  void DeselectAllInScene();
  int GetGlobalSelectedCount() const;
  // The entries are raw pointers, so use them at once; one kept over a frame may outlive its
  // instance.
  const std::vector<iFingerSelectable*>& GetAllSelectedInScene() const;

  // Fed by a TouchRouter on the object.
  void FeedTouchBegan(int fingerID, engine::Vector2 position) override;
  void FeedTouchMoved(int fingerID, engine::Vector2 position) override;
  void FeedTouchEnded(int fingerID, engine::Vector2 position) override;
  void FeedTouchCanceled(int fingerID, engine::Vector2 position) override;

 protected:
  void OnCreate() override;
  // A manual DisableGesture therefore lasts no longer than the next time the component is enabled.
  void OnEnable() override { EnableGesture(); }
  void OnDisable() override { DisableGesture(); }
  void OnDestroy() override;

 private:
  static FingerRecord CreateFingerData(int fingerID);
  void AddFinger(int fingerID);
  void ReleaseFinger(int fingerID);
  void ClearFingers();
  // Handles instead of raw pointers let a walk over the list notice instances that were destroyed.
  static std::vector<engine::Handle<FingerSelectable>>& AllSelectables();

  // IsSelected, SelectedCount and IsSelectedByFingerID read this set and not the record
  // containers.
  std::set<int> _selectedFingerIDs;
  std::map<int, FingerRecord> _selectedFingerData;
  FingerList _selectedFingersList;
  bool _isEnabled = true;
  bool _selfSelected = false;
  FingerUseMode _fingerUseMode = FingerUseMode::AllFingers;
  int _requiredFingerCount = 0;
  bool _ignoreStartedOverUI = false;
  bool _ignoreOverUI = false;
  FingerList _cachedSelectingFingers, _cachedNonSelectingFingers;
  std::vector<int> _cachedFingerIDs;
  engine::Event<const FingerRecord&> _onSelected, _onDeselected, _onFingerSelected, _onFingerDeselected;
};

}  // namespace CoreModules::InputManagerSystem::Selection
