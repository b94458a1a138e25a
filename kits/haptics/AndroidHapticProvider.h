#pragma once
// Vibrations through Android's vibrator service. On any other platform it does nothing and
// is not supported. Every bridge call is guarded: a failure is logged once and leaves the
// provider unsupported (and silent) from then on.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/devices/AndroidBridge.h"
#include "kits/haptics/IHapticProvider.h"

namespace HapticKit {

// The platform's Android bridge (engine/devices), named here as the provider's callers know it.
using engine::AndroidBridge;
using engine::IAndroidBridge;

class AndroidHapticProvider final : public IHapticProvider {
 public:
  // The engine's Android player class and its static field holding the current activity.
  static constexpr const char* PlayerClass = "com.quorvel.engine.PlayerActivity";
  static constexpr const char* CurrentActivityField = "currentActivity";
  // One-shot lengths in milliseconds by HapticType value; 65 ms for a value of 34 or more.
  static const std::array<std::int64_t, 34> PresetDurations;

  explicit AndroidHapticProvider(std::shared_ptr<IAndroidBridge> bridge = nullptr);
  ~AndroidHapticProvider() override;
  AndroidHapticProvider(const AndroidHapticProvider&) = delete;
  AndroidHapticProvider& operator=(const AndroidHapticProvider&) = delete;

  bool IsSupported() override;
  void Initialize() override;
  void Play(HapticType type, HapticIntensity intensity) override;
  void PlayPattern(const HapticPattern& pattern) override;
  void Cancel() override;

  int ApiLevel() { return AndroidVersion(); }
  static std::int64_t PresetDuration(HapticType type);

 private:
  int AndroidVersion();
  void VibrateOneShot(std::int64_t duration, int amplitude);
  bool OnAndroid() const;
  // Runs a bridge call; a throw is logged and turns the provider off.
  template <class Fn>
  bool Guarded(const char* what, Fn&& fn);

  std::shared_ptr<IAndroidBridge> _bridge;
  IAndroidBridge::Ref _hostraPlayer = 0;
  IAndroidBridge::Ref _currentActivity = 0;
  IAndroidBridge::Ref _vibrator = 0;
  IAndroidBridge::Ref _context = 0;
  IAndroidBridge::Ref _vibrationEffectClass = 0;
  int _androidVersion = -1;
  bool _supportChecked = false;
  bool _isSupported = false;
  bool _isApiOreoPlus = false;
  bool _failed = false;
};

}  // namespace HapticKit
