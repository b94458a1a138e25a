#pragma once
// The current pointer as a finger record, filtered by two switches (not over UI, inside the
// safe area) or by a caller's predicate. It reads the pointer when asked; the returned lists
// are reused and overwritten by the next call.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "input/core/GesturePayloads.h"

namespace CoreModules::InputManagerSystem::Navigation {

class iTouchFilter {
 public:
  using FingerRecord = std::shared_ptr<FingerData>;
  using FingerList = std::vector<FingerRecord>;
  virtual ~iTouchFilter() = default;
  virtual const FingerList& FilterFingers(const std::function<bool(const FingerData&)>& predicate) = 0;
  virtual void SetIgnoreUI(bool ignore) = 0;
  virtual bool IsIgnoringUI() const = 0;
  virtual void SetMovementThreshold(float pixels) = 0;
  virtual float GetMovementThreshold() const = 0;
  virtual void SetIgnoreOutsideSafeArea(bool ignore) = 0;
  virtual bool IsIgnoringOutsideSafeArea() const = 0;
  virtual engine::Rect GetSafeArea() = 0;
  virtual const FingerList& GetFilteredFingers() = 0;
};

class TouchFilter : public engine::Component, public iTouchFilter {
 public:
  bool _ignoreUI = true;
  float _movementThreshold = 10.0f;
  bool _ignoreOutsideSafeArea = false;

  const FingerList& FilterFingers(const std::function<bool(const FingerData&)>& predicate) override;
  void SetIgnoreUI(bool ignore) override { _ignoreUI = ignore; }
  bool IsIgnoringUI() const override { return _ignoreUI; }
  void SetMovementThreshold(float pixels) override { _movementThreshold = pixels < 0.0f ? 0.0f : pixels; }
  float GetMovementThreshold() const override { return _movementThreshold; }
  void SetIgnoreOutsideSafeArea(bool ignore) override;
  bool IsIgnoringOutsideSafeArea() const override { return _ignoreOutsideSafeArea; }
  engine::Rect GetSafeArea() override;
  const FingerList& GetFilteredFingers() override;
  static bool IsPositionOverUI(engine::Vector2 screenPosition);

 protected:
  void OnCreate() override;

 private:
  void Refresh();

  FingerList _filteredFingers;
  FingerList _allFingers;
  engine::Rect _cachedSafeArea;
  bool _safeAreaCached = false;
};

}  // namespace CoreModules::InputManagerSystem::Navigation
