#pragma once
// Turns a vibration type with an amplitude, or a pattern, into a device vibration. The
// manager calls it only after its own switch, cooldown and intensity steps.

#include "kits/haptics/HapticTypes.h"

namespace HapticKit {

class IHapticProvider {
 public:
  virtual ~IHapticProvider() = default;
  virtual bool IsSupported() = 0;
  virtual void Initialize() = 0;
  virtual void Play(HapticType type, HapticIntensity intensity) = 0;
  virtual void PlayPattern(const HapticPattern& pattern) = 0;
  virtual void Cancel() = 0;
};

// An inert stand-by: never supported, does nothing.
class NullHapticProvider final : public IHapticProvider {
 public:
  static NullHapticProvider& Instance() {
    static NullHapticProvider instance;
    return instance;
  }
  bool IsSupported() override { return false; }
  void Initialize() override {}
  void Play(HapticType, HapticIntensity) override {}
  void PlayPattern(const HapticPattern&) override {}
  void Cancel() override {}
};

// Another inert stand-by: records that it checked, answers unsupported.
class IOSHapticProvider final : public IHapticProvider {
 public:
  bool IsSupported() override {
    _supportChecked = true;
    _isSupported = false;
    return _isSupported;
  }
  void Initialize() override {}
  void Play(HapticType, HapticIntensity) override {}
  void PlayPattern(const HapticPattern&) override {}
  void Cancel() override {}

 private:
  bool _supportChecked = false;
  bool _isSupported = false;
};

}  // namespace HapticKit
