#pragma once
// A volume-style knob on the two-finger rotate component: its angle, 0 to _maxAngle, maps to
// a value shown as a number and a red-to-green radial fill; every value step ticks and
// vibrates, reaching either end plays a limit sound.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"
#include "engine/delegates/Subscription.h"
#include "engine/math/Color.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "input/controls/UIRotateHandler.h"

namespace CoreModules::InputManagerSystem::Examples {

class RotateDial : public engine::Component {
 public:
  engine::Handle<UI::UIRotateHandler> _rotateHandler;  // none: the one on this object
  engine::Handle<engine::UiImage> _fillIndicator;
  engine::Handle<engine::UiText> _valueText, _labelText;
  engine::Handle<engine::UiButton> _minButton, _midButton, _maxButton;
  float _minValue = 0.0f;
  float _maxValue = 100.0f;
  float _currentValue = 50.0f;
  float _hapticStepSize = 10.0f;
  float _maxAngle = 270.0f;
  engine::Color _minColor{1.0f, 0.0f, 0.0f, 1.0f};
  engine::Color _maxColor{0.0f, 1.0f, 0.0f, 1.0f};
  bool _useGradientColor = true;
  std::shared_ptr<engine::AudioClip> _tickSound, _limitSound;
  engine::Event<float> OnValueChanged;

  void SetValue(float value);
  float GetValue() const { return _currentValue; }
  float GetNormalizedValue() const;
  void SetValueRange(float min, float max);
  void SetLabel(const std::string& text);
  void IncrementValue(float step) { SetValue(_currentValue + step); }
  void DecrementValue(float step) { SetValue(_currentValue - step); }
  bool IsRotating() const { return _isRotating; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnRotateStarted();
  void OnRotated();
  int StepOf(float value) const;
  void UpdateVisuals();

  float _previousValue = 0.0f;
  int _previousHapticStep = 0;
  bool _isRotating = false;
  engine::Handle<engine::AudioSource> _audio;
  engine::Fresh<std::vector<engine::Subscription>> _bindings;
};

}  // namespace CoreModules::InputManagerSystem::Examples
