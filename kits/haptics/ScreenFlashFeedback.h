#pragma once
// A full-screen colour flash standing in for a vibration: it fades the UI image's alpha up,
// holds and fades it out, in a colour chosen by vibration type. It registers itself with the
// haptic manager at creation.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/ui/UiImage.h"
#include "kits/haptics/IAccessibilityFeedback.h"

namespace HapticKit::Accessibility {

class ScreenFlashFeedback final : public engine::Component, public IAccessibilityFeedback {
 public:
  // Set by the scene; the image defaults to the one on the same object.
  engine::Handle<engine::UiImage> _flashImage;
  engine::Color _colorLight{1.0f, 1.0f, 1.0f, 0.15f};
  engine::Color _colorMedium{1.0f, 1.0f, 1.0f, 0.25f};
  engine::Color _colorHeavy{1.0f, 1.0f, 1.0f, 0.4f};
  engine::Color _colorSuccess{0.3f, 1.0f, 0.4f, 0.35f};
  engine::Color _colorWarning{1.0f, 0.9f, 0.1f, 0.35f};
  engine::Color _colorError{1.0f, 0.2f, 0.2f, 0.4f};
  engine::Color _colorSelect{0.3f, 0.7f, 1.0f, 0.2f};
  float _fadeInDuration = 0.05f;
  float _holdDuration = 0.06f;
  float _fadeOutDuration = 0.12f;

  bool IsActive() const override { return _isActive; }
  void SetIsActive(bool active) override { _isActive = active; }
  void TriggerFeedback(HapticType type) override;
  // The type and the duration do not change the flash: its timing is the three fields'.
  void TriggerFeedback(HapticType type, const engine::Color& flashColor, float duration) override;

  engine::Color GetColorForType(HapticType type) const;

 protected:
  void OnCreate() override;

 private:
  engine::Routine Flash(engine::Color color);
  engine::Routine Fade(float from, float to, engine::Color base, float duration);

  bool _isActive = true;
};

}  // namespace HapticKit::Accessibility
