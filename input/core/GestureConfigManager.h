#pragma once
// Holds at most one configuration record per gesture kind, creates each with its defaults
// on first request and remembers which kinds are loaded. Getters hand out the stored record
// itself, so every holder sees a caller's writes.

#include <memory>
#include <optional>
#include <string>

#include "input/core/GestureConfigs.h"
#include "input/core/InputTypes.h"
#include "input/core/SmallMap.h"

namespace CoreModules::InputManagerSystem {

class GestureConfigManager {
 public:
  explicit GestureConfigManager(bool enableDebugLogs = false);

  std::shared_ptr<TapGestureConfig> GetTapConfig();
  std::shared_ptr<LongTapGestureConfig> GetLongTapConfig();
  std::shared_ptr<DragGestureConfig> GetDragConfig();
  std::shared_ptr<SwipeGestureConfig> GetSwipeConfig();
  std::shared_ptr<FlickGestureConfig> GetFlickConfig();
  std::shared_ptr<HoldGestureConfig> GetHoldConfig();
  std::shared_ptr<PinchGestureConfig> GetPinchConfig();
  std::shared_ptr<RotateGestureConfig> GetRotateConfig();
  std::shared_ptr<MultiTouchGestureConfig> GetMultiTouchConfig();

  // A record of another kind empties the type's slot; the type counts as loaded either way.
  void SetConfig(GestureType type, std::shared_ptr<iGestureConfig> config);
  bool IsConfigLoaded(GestureType type) const { return _loadedConfigs.Contains(type); }
  void UnloadConfig(GestureType type);
  void UnloadAllConfigs();
  int GetLoadedConfigCount() const { return static_cast<int>(_loadedConfigs.Size()); }
  // Visits loaded kinds in their storage order; the first failure gives
  // "{type} config validation failed: {message}". No failure leaves the message absent.
  bool ValidateAllLoadedConfigs(std::optional<std::string>& errorMessage) const;
  // Never creates a record.
  std::shared_ptr<iGestureConfig> GetConfigByType(GestureType type) const;

 private:
  template <class T>
  std::shared_ptr<T> GetOrCreate(std::shared_ptr<T>& slot, GestureType type);

  std::shared_ptr<TapGestureConfig> _tapConfig;
  std::shared_ptr<LongTapGestureConfig> _longTapConfig;
  std::shared_ptr<DragGestureConfig> _dragConfig;
  std::shared_ptr<SwipeGestureConfig> _swipeConfig;
  std::shared_ptr<FlickGestureConfig> _flickConfig;
  std::shared_ptr<HoldGestureConfig> _holdConfig;
  std::shared_ptr<PinchGestureConfig> _pinchConfig;
  std::shared_ptr<RotateGestureConfig> _rotateConfig;
  std::shared_ptr<MultiTouchGestureConfig> _multiTouchConfig;
  SlotMap<GestureType, bool> _loadedConfigs;
  [[maybe_unused]] bool _enableDebugLogs;
};

}  // namespace CoreModules::InputManagerSystem
