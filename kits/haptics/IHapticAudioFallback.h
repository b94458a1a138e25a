#pragma once
// The audio stand-in for a vibration that cannot play (a short thud), with its inert default.

#include "kits/haptics/HapticTypes.h"

namespace HapticKit::Accessibility {

class IHapticAudioFallback {
 public:
  virtual ~IHapticAudioFallback() = default;
  virtual bool IsActive() const = 0;
  virtual void SetIsActive(bool active) = 0;
  virtual void PlayFallback(HapticType type) = 0;
};

class NullHapticAudioFallback final : public IHapticAudioFallback {
 public:
  static NullHapticAudioFallback& Instance() {
    static NullHapticAudioFallback instance;
    return instance;
  }
  bool IsActive() const override { return active_; }
  void SetIsActive(bool active) override { active_ = active; }
  void PlayFallback(HapticType) override {}

 private:
  bool active_ = false;
};

}  // namespace HapticKit::Accessibility
