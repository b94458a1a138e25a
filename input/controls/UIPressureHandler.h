/*
 * Samples pressure while an element is pressed and passes the value on to events, visuals and
 * three rising levels. A press opens in OnPointerDown, is advanced by OnUpdate and is closed
 * through EndPress. The raw, smoothed and previous readings are kept apart, and one flag per level
 * remembers whether it has been reported. Sound and resting look have their own fields here,
 * beside those of the base.
 */
#pragma once
// Follows the pressure of a press on one UI element: a normalised reading each frame
// (touch 0, else 1 while the primary mouse button is held), optional smoothing, three
// one-shot levels with vibration and sounds, scale / colour / opacity from the pressure.
// Whether pressure is supported is the input's declared capability.

#include <memory>

#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiText.h"
#include "input/controls/UIGestureHandlerBase.h"

namespace CoreModules::InputManagerSystem::UI {

class UIPressureHandler : public UIGestureHandlerBase,
                          public iPressureInput,
                          public engine::IUiPointerDown,
                          public engine::IUiPointerUp {
 public:
  // The three levels are meant to rise in this order. With the defaults, a reading of 0.7 is past
  // light and medium but short of heavy.
  float _lightPressureThreshold = 0.3f;
  float _mediumPressureThreshold = 0.6f;
  float _heavyPressureThreshold = 0.9f;
  bool _smoothPressure = true;
  float _smoothFactor = 0.3f;
  bool _scaleByPressure = true;
  // The x part is the low end and y the high end, so a linear mapping of pressure 0.5 gives a
  // scale of 1.1.
  engine::Vector2 _scaleRange{1.0f, 1.2f};
  bool _colorByPressure = true;
  engine::Color _lowPressureColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _highPressureColor{1.0f, 0.0f, 0.0f, 1.0f};
  bool _opacityByPressure = false;
  engine::Vector2 _opacityRange{0.5f, 1.0f};
  bool _vibrateOnThreshold = true;
  bool _vibrateLight = false;
  bool _vibrateMedium = true;
  bool _vibrateHeavy = true;
  std::shared_ptr<engine::AudioClip> _lightPressureSound, _mediumPressureSound, _heavyPressureSound;
  bool _showPressureGizmo = true;
  bool _showPressureText = false;
  engine::Handle<engine::UiText> _pressureDebugText;

  struct SceneEvents {
    engine::Event<float> OnPressureValueChanged;
    engine::Event<> OnLightPressure, OnMediumPressure, OnHeavyPressure;
  } Events;

  PressureEvent& OnPressureChanged() override { return _onPressureChanged; }
  PressureEvent& OnPressureExceeded() override { return _onPressureExceeded; }
  // This getter and the three level getters below are not part of iPressureInput, so callers need
  // the concrete type to reach them.
  PressureEvent& OnPressureUpdate() { return _onPressureUpdate; }
  PressureEvent& OnLightPressureDetected() { return _onLight; }
  PressureEvent& OnMediumPressureDetected() { return _onMedium; }
  PressureEvent& OnHeavyPressureDetected() { return _onHeavy; }
  PressureData GetPressure(int fingerID) const override;
  bool IsPressureSupported() const override;
  void SetPressureThreshold(float normalizedThreshold) override;
  // The interface knows a single threshold, and here that is the heavy one; light and medium are
  // reached through their fields.
  float GetPressureThreshold() const override { return _heavyPressureThreshold; }
  void SetPressureChangeDelta(float) override {}
  float GetPressureChangeDelta() const override;

  // Reads the base's own flag, not a second one, so SetEnabled and this method agree.
  bool IsGestureEnabled() const override { return _isEnabled; }
  void EnableGesture() override { _isEnabled = true; }
  void DisableGesture() override;

  float GetCurrentPressure() const { return _currentPressure; }
  bool IsPressing() const { return _isPressing; }
  bool SupportsPressure() const { return IsPressureSupported(); }
  int GetPressureLevel() const;

  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;

 protected:
  const char* ClassName() const override { return "UIPressureHandler"; }
  void DescribeInspectorEvents(InspectorEventTable& table) override;
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  // Being const, it cannot advance the smoothing or the stored readings, so taking a sample leaves
  // the press state as it was.
  float ReadPressure() const;
  void EndPress();
  // The flag is passed by reference so that one routine can serve the three levels and still
  // remember each separately. For example, a rise from 0.5 to 0.65 crosses the medium threshold of
  // 0.6, and the flag keeps a steady 0.65 from reporting it again.
  void Level(bool& reached, float threshold, engine::Event<>& scene, PressureEvent& code, bool vibrate,
             const std::shared_ptr<engine::AudioClip>& clip, bool heavy);

  bool _isPressing = false;
  float _currentPressure = 0, _smoothedPressure = 0, _previousPressure = 0;
  // All three have to be cleared between presses, or a level reached once would stay silent in the
  // next press.
  bool _lightThresholdReached = false, _mediumThresholdReached = false, _heavyThresholdReached = false;
  engine::Vector3 _originalPressureScale{1.0f, 1.0f, 1.0f};
  engine::Color _originalPressureColor = engine::Color::white();
  float _originalPressureAlpha = 1.0f;
  // Distinct from the base's _audioSource, so AudioSourceInUse says nothing about it.
  engine::Handle<engine::AudioSource> _pressureAudio;
  PressureEvent _onPressureChanged, _onPressureExceeded, _onPressureUpdate, _onLight, _onMedium, _onHeavy;
};

}  // namespace CoreModules::InputManagerSystem::UI
