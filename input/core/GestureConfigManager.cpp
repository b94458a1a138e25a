/*
 * Keeps one slot per gesture kind beside a map of the kinds that count as loaded. A typed getter
 * fills an empty slot with a default record, SetConfig stores a caller's record, and the unload
 * methods empty the slot and drop the map entry together. ValidateAllLoadedConfigs walks the map
 * and reaches each record through GetConfigByType, which only looks. A new gesture kind needs a
 * slot, a getter, a case in each of the three switches and a line in UnloadAllConfigs.
 */
#include "input/core/GestureConfigManager.h"

#include "engine/format/Format.h"
#include "input/core/InputManagerSystemLog.h"

namespace CoreModules::InputManagerSystem {

GestureConfigManager::GestureConfigManager(bool enableDebugLogs) : _loadedConfigs(16), _enableDebugLogs(enableDebugLogs) {}

template <class T>
std::shared_ptr<T> GestureConfigManager::GetOrCreate(std::shared_ptr<T>& slot, GestureType type) {
  // Only an empty slot is filled, so repeated calls return the same record with whatever edits it
  // has received. After an unload the next call builds a new default record, while holders of the
  // old one keep that one alive.
  if (!slot) {
    slot = std::make_shared<T>();
    // Merely asking for a record makes its kind count as loaded, and so subject to
    // ValidateAllLoadedConfigs.
    _loadedConfigs.Set(type, true);
  }
  return slot;
}

std::shared_ptr<TapGestureConfig> GestureConfigManager::GetTapConfig() { return GetOrCreate(_tapConfig, GestureType::Tap); }
std::shared_ptr<LongTapGestureConfig> GestureConfigManager::GetLongTapConfig() {
  return GetOrCreate(_longTapConfig, GestureType::LongTap);
}
std::shared_ptr<DragGestureConfig> GestureConfigManager::GetDragConfig() { return GetOrCreate(_dragConfig, GestureType::Drag); }
std::shared_ptr<SwipeGestureConfig> GestureConfigManager::GetSwipeConfig() {
  return GetOrCreate(_swipeConfig, GestureType::Swipe);
}
std::shared_ptr<FlickGestureConfig> GestureConfigManager::GetFlickConfig() {
  return GetOrCreate(_flickConfig, GestureType::Flick);
}
std::shared_ptr<HoldGestureConfig> GestureConfigManager::GetHoldConfig() { return GetOrCreate(_holdConfig, GestureType::Hold); }
std::shared_ptr<PinchGestureConfig> GestureConfigManager::GetPinchConfig() {
  return GetOrCreate(_pinchConfig, GestureType::Pinch);
}
std::shared_ptr<RotateGestureConfig> GestureConfigManager::GetRotateConfig() {
  return GetOrCreate(_rotateConfig, GestureType::Rotate);
}
std::shared_ptr<MultiTouchGestureConfig> GestureConfigManager::GetMultiTouchConfig() {
  return GetOrCreate(_multiTouchConfig, GestureType::MultiTouch);
}

namespace {
template <class T>
void Assign(std::shared_ptr<T>& slot, const std::shared_ptr<iGestureConfig>& config) {
  // The cast shares ownership with the caller's pointer instead of copying the record. It yields
  // an empty pointer when the record is not a T, and the slot's previous record is released in
  // both cases.
  slot = std::dynamic_pointer_cast<T>(config);
}
}  // namespace

void GestureConfigManager::SetConfig(GestureType type, std::shared_ptr<iGestureConfig> config) {
  // Refused before the switch, so a null leaves both the current record and its loaded mark as
  // they were. UnloadConfig is the way to empty a slot.
  if (!config) {
    InputManagerSystemLog::Error(engine::Format("[GestureConfigManager] Cannot set null config for {0}", type));
    return;
  }
  switch (type) {
    case GestureType::Tap: Assign(_tapConfig, config); break;
    case GestureType::LongTap: Assign(_longTapConfig, config); break;
    case GestureType::Drag: Assign(_dragConfig, config); break;
    case GestureType::Swipe: Assign(_swipeConfig, config); break;
    case GestureType::Flick: Assign(_flickConfig, config); break;
    case GestureType::Hold: Assign(_holdConfig, config); break;
    case GestureType::Pinch: Assign(_pinchConfig, config); break;
    case GestureType::Rotate: Assign(_rotateConfig, config); break;
    case GestureType::MultiTouch: Assign(_multiTouchConfig, config); break;
  }
  _loadedConfigs.Set(type, true);
}

void GestureConfigManager::UnloadConfig(GestureType type) {
  switch (type) {
    case GestureType::Tap: _tapConfig.reset(); break;
    case GestureType::LongTap: _longTapConfig.reset(); break;
    case GestureType::Drag: _dragConfig.reset(); break;
    case GestureType::Swipe: _swipeConfig.reset(); break;
    case GestureType::Flick: _flickConfig.reset(); break;
    case GestureType::Hold: _holdConfig.reset(); break;
    case GestureType::Pinch: _pinchConfig.reset(); break;
    case GestureType::Rotate: _rotateConfig.reset(); break;
    case GestureType::MultiTouch: _multiTouchConfig.reset(); break;
  }
  _loadedConfigs.Erase(type);
}

void GestureConfigManager::UnloadAllConfigs() {
  _tapConfig.reset();
  _longTapConfig.reset();
  _dragConfig.reset();
  _swipeConfig.reset();
  _flickConfig.reset();
  _holdConfig.reset();
  _pinchConfig.reset();
  _rotateConfig.reset();
  _multiTouchConfig.reset();
  _loadedConfigs.Clear();
}

bool GestureConfigManager::ValidateAllLoadedConfigs(std::optional<std::string>& errorMessage) const {
  errorMessage.reset();
  bool ok = true;
  _loadedConfigs.ForEach([&](GestureType type, bool) {
    // Returning ends this visit only, not the walk, so the flag makes the remaining visits do
    // nothing and keeps the first failure's message.
    if (!ok) return;
    const std::shared_ptr<iGestureConfig> config = GetConfigByType(type);
    // A kind can be marked loaded with an empty slot, after SetConfig was given a record of
    // another kind; it is passed over, not reported.
    if (!config) return;
    std::optional<std::string> message;
    if (!config->Validate(message)) {
      errorMessage = engine::Format("{0} config validation failed: {1}", type, message.value_or(std::string()));
      ok = false;
    }
  });
  return ok;
}

std::shared_ptr<iGestureConfig> GestureConfigManager::GetConfigByType(GestureType type) const {
  switch (type) {
    case GestureType::Tap: return _tapConfig;
    case GestureType::LongTap: return _longTapConfig;
    case GestureType::Drag: return _dragConfig;
    case GestureType::Swipe: return _swipeConfig;
    case GestureType::Flick: return _flickConfig;
    case GestureType::Hold: return _holdConfig;
    case GestureType::Pinch: return _pinchConfig;
    case GestureType::Rotate: return _rotateConfig;
    case GestureType::MultiTouch: return _multiTouchConfig;
  }
  // Reached only by a value that matches none of the cases.
  return nullptr;
}

}  // namespace CoreModules::InputManagerSystem
