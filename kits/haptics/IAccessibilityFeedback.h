/*
 * Separates the code that asks for a visual cue from whatever draws it: a caller switches an
 * implementation on or off, then triggers it by vibration type, with or without a colour and
 * duration of its own. The null version remembers the switch but draws nothing.
 */
#pragma once
// The visual stand-in for a vibration that cannot play (a screen flash), with its inert
// default.

#include "engine/math/Color.h"
#include "kits/haptics/HapticTypes.h"

namespace HapticKit::Accessibility {

class IAccessibilityFeedback {
 public:
  virtual ~IAccessibilityFeedback() = default;
  virtual bool IsActive() const = 0;
  virtual void SetIsActive(bool active) = 0;
  virtual void TriggerFeedback(HapticType type) = 0;
  virtual void TriggerFeedback(HapticType type, const engine::Color& flashColor, float duration) = 0;
};

class NullAccessibilityFeedback final : public IAccessibilityFeedback {
 public:
  // One instance serves the whole process, so a switch set through one reference is seen through
  // the others.
  static NullAccessibilityFeedback& Instance() {
    static NullAccessibilityFeedback instance;
    return instance;
  }
  bool IsActive() const override { return active_; }
  void SetIsActive(bool active) override { active_ = active; }
  void TriggerFeedback(HapticType) override {}
  void TriggerFeedback(HapticType, const engine::Color&, float) override {}

 private:
  bool active_ = false;
};

}  // namespace HapticKit::Accessibility
