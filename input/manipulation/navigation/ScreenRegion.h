#pragma once
// Named rectangles in normalised screen coordinates (0..1, origin bottom left) and the fingers
// inside each. A TouchRouter on the object feeds it: a finger's touch-down and moves test it
// against every region (enter, stay and exit events), its lift or cancel takes it out of every
// region with exit events. Hosts may call CheckFingerInRegions themselves.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/delegates/Event.h"
#include "engine/math/Rect.h"
#include "input/core/GesturePayloads.h"
#include "input/gestures/TouchFeed.h"

namespace CoreModules::InputManagerSystem::Navigation {

using FingerRecord = std::shared_ptr<FingerData>;
using FingerList = std::vector<FingerRecord>;

class iScreenRegion {
 public:
  virtual ~iScreenRegion() = default;
  virtual engine::Event<const FingerRecord&, const std::string&>& OnFingerEnterRegion() = 0;
  virtual engine::Event<const FingerRecord&, const std::string&>& OnFingerExitRegion() = 0;
  virtual engine::Event<const FingerRecord&, const std::string&>& OnFingerStayRegion() = 0;
  virtual void DefineRegion(const std::string& regionName, const engine::Rect& normalizedRect) = 0;
  virtual void RemoveRegion(const std::string& regionName) = 0;
  virtual void ClearAllRegions() = 0;
  virtual const FingerList& GetFingersInRegion(const std::string& regionName) const = 0;
  virtual bool IsFingerInRegion(int fingerID, const std::string& regionName) const = 0;
  virtual bool HasRegion(const std::string& regionName) const = 0;
  virtual engine::Rect GetRegionBounds(const std::string& regionName) const = 0;
  virtual bool IsGestureEnabled() const = 0;
  virtual void EnableGesture() = 0;
  virtual void DisableGesture() = 0;
};

class ScreenRegion : public engine::Component, public iScreenRegion, public iTouchFeed {
 public:
  engine::Event<const FingerRecord&, const std::string&>& OnFingerEnterRegion() override { return _onEnter; }
  engine::Event<const FingerRecord&, const std::string&>& OnFingerExitRegion() override { return _onExit; }
  engine::Event<const FingerRecord&, const std::string&>& OnFingerStayRegion() override { return _onStay; }
  void DefineRegion(const std::string& regionName, const engine::Rect& normalizedRect) override;
  void RemoveRegion(const std::string& regionName) override;
  void ClearAllRegions() override;
  const FingerList& GetFingersInRegion(const std::string& regionName) const override;
  bool IsFingerInRegion(int fingerID, const std::string& regionName) const override;
  bool HasRegion(const std::string& regionName) const override { return FindRegion(regionName) >= 0; }
  engine::Rect GetRegionBounds(const std::string& regionName) const override;
  bool IsGestureEnabled() const override { return _isEnabled; }
  void EnableGesture() override { _isEnabled = true; }
  void DisableGesture() override;

  // Tests one finger at a normalised position against every region, in definition order.
  void CheckFingerInRegions(const FingerRecord& fingerData, engine::Vector2 normalizedPosition);
  static FingerRecord CreateFingerData(int fingerID, engine::Vector2 screenPosition);

  void FeedTouchBegan(int fingerID, engine::Vector2 position) override;
  void FeedTouchMoved(int fingerID, engine::Vector2 position) override;
  void FeedTouchEnded(int fingerID, engine::Vector2 position) override;
  void FeedTouchCanceled(int fingerID, engine::Vector2 position) override { FeedTouchEnded(fingerID, position); }

 protected:
  void OnEnable() override { _isEnabled = true; }
  void OnDisable() override { _isEnabled = false; }

 private:
  int FindRegion(const std::string& name) const;
  void TakeOut(int fingerID, const std::string& region);
  void Feed(int fingerID, engine::Vector2 position);

  // Regions in definition order, so tests and events never depend on hash order.
  std::vector<std::pair<std::string, engine::Rect>> _regions;
  std::map<std::string, std::set<int>> _fingersInRegion;
  std::map<int, std::set<std::string>> _regionsByFinger;
  std::map<std::string, FingerList> _cachedFingersInRegion;
  std::map<int, FingerRecord> _fedFingers;
  bool _isEnabled = true;
  engine::Event<const FingerRecord&, const std::string&> _onEnter, _onExit, _onStay;
};

}  // namespace CoreModules::InputManagerSystem::Navigation
