/*
 * Turns the readings of a virtual dial into four different effects: a steered car, a rotating
 * turret, a combination lock and a mixer volume. Each component takes its scene references and
 * settings as public fields, while its dial handle is private, so a scene cannot assign the dial
 * and has to place the sample on the dial's own object. The dial's values and drag events arrive
 * through public handlers, and the resulting state is read back through const accessors. Two free
 * functions at the end carry decibel values to and from a mixer.
 */
#pragma once
// Samples that read a virtual dial on their own object: a car's steering wheel, a turret,
// a combination safe and a master-volume knob.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Curve.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Gradient.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "input/controls/VirtualDial.h"

namespace CoreModules::InputManagerSystem::UI::Examples {

class RacingSteeringWheelExample : public engine::Component {
 public:
  engine::Handle<engine::RigidBody> _carRigidbody;
  engine::Handle<engine::WheelCollider> _frontLeftWheel, _frontRightWheel;
  float _maxSteerAngle = 30.0f;
  float _returnSpeed = 5.0f;
  // Speed in km/h against a steering factor: 1 at rest, falling in a straight line to 0.5 at 100.
  // At 19.8 km/h that is 1 − 0.5 × 0.198 = 0.901.
  engine::Curve _speedSteeringCurve = engine::Curve::Linear(0.0f, 1.0f, 100.0f, 0.5f);
  engine::Handle<engine::UiRect> _wheelVisual;
  float _maxVisualRotation = 90.0f;
  engine::Handle<engine::AudioSource> _tireScreechAudio;
  float _screechThreshold = 0.7f;

  void SetSteeringEnabled(bool enabled);
  void ResetSteering();
  float GetSteeringInput() const;
  // The dial's 0..360 as −1..1: a quarter turn either way is full lock.
  static float NormalizeSteeringAngle(float angle);
  float GetSpeedSteeringMultiplier() const;
  float CurrentSteerAngle() const { return _currentSteerAngle; }
  bool IsDragging() const { return _isDragging; }

  void OnSteeringAngleChanged(float angle);
  // The drag pair carries no angle; it only marks whether a finger holds the dial. Angles come
  // separately through OnSteeringAngleChanged.
  void OnSteeringDragBegan() { _isDragging = true; }
  void OnSteeringDragEnded() { _isDragging = false; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnPhysicsStep() override;
  void OnDestroy() override;

 private:
  engine::Handle<VirtualDial> _steeringDial;
  float _currentSteerAngle = 0.0f;
  bool _isDragging = false;
  bool _bound = false;
};

// A drag on the dial puts the turret in manual mode and drops its current target, even when
// automatic targeting was on.
class TurretRotationExample : public engine::Component {
 public:
  engine::Handle<engine::Object> _turretTransform;
  engine::Handle<engine::Object> _barrelTransform;  // kept with the scene
  engine::Handle<engine::ParticleSystem> _muzzleFlash;
  // One bit per layer, bit n for layer n. The default of 0 names no layer, so a scene with enemies
  // has to set it.
  std::uint32_t _enemyLayerMask = 0;
  float _detectionRange = 10.0f;
  float _autoRotationSpeed = 120.0f;
  bool _autoTargetEnabled = false;
  float _manualSensitivity = 1.5f;  // kept with the scene
  bool _useInertia = true;          // kept with the scene
  engine::Handle<engine::LineRenderer> _aimLine;
  engine::Handle<engine::Object> _rangeCircle;  // kept with the scene
  engine::Handle<engine::UiImage> _targetIndicator;
  engine::Color _manualModeColor{0.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _autoModeColor{1.0f, 0.0f, 0.0f, 1.0f};
  engine::Handle<engine::UiButton> _autoTargetButton;
  engine::Handle<engine::UiText> _modeText;

  void ToggleAutoTarget();
  void SetManualMode(bool manual);
  void AimAtPosition(const engine::Vector3& worldPosition);
  // Derived from the target handle instead of a flag of its own, so the two cannot disagree.
  bool IsTargetingEnemy() const { return static_cast<bool>(_currentTarget); }
  void Fire();
  float CurrentRotation() const { return _currentRotation; }
  bool IsManualControl() const { return _isManualControl; }
  engine::Handle<engine::Object> CurrentTarget() const { return _currentTarget; }

  void OnRotationChanged(float angle);
  void OnManualControlBegan();
  // Empty on purpose of the mode rule: manual control outlasts the drag, so letting go changes
  // nothing.
  void OnManualControlEnded() {}

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  engine::Handle<engine::Object> FindNearestEnemy() const;
  void RefreshModeText();
  static float YawTowards(const engine::Vector3& from, const engine::Vector3& to);

  engine::Handle<VirtualDial> _rotationDial;
  engine::Handle<engine::Object> _currentTarget;
  float _currentRotation = 0.0f;
  bool _isManualControl = false;
  bool _bound = false;
};

class SafeCrackingPuzzleExample : public engine::Component {
 public:
  // Sixty numbers on a full turn make 360 / 60 = 6 degrees each. The snap step set on the dial has
  // to agree with this.
  static constexpr int kFaceNumbers = 60;

  // Close together: turning the pointer past a number more than 10 from the one sought
  // resets the progress, so far-apart numbers would need a jump of the dial.
  std::vector<int> _correctCombination{10, 18, 14};
  int _tolerance = 2;
  float _timeLimit = 0.0f;
  engine::Handle<engine::UiImage> _dialGlowImage;
  engine::Color _normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _correctColor{0.0f, 1.0f, 0.0f, 1.0f};
  engine::Color _wrongColor{1.0f, 0.0f, 0.0f, 1.0f};
  engine::Handle<engine::ParticleSystem> _successEffect;
  engine::Handle<engine::UiText> _progressText, _timerText, _hintText;
  std::vector<engine::Handle<engine::UiImage>> _progressIndicators;
  std::shared_ptr<engine::AudioClip> _tickSound, _correctNumberSound, _wrongNumberSound, _successSound;
  engine::Handle<engine::AudioSource> _audioSource;
  bool _useHaptics = true;     // kept with the scene
  int _hapticTolerance = 3;    // kept with the scene

  void ResetPuzzle();
  // Taken by value, so a caller can move its list in. Neighbouring numbers should keep to the
  // spacing described at _correctCombination.
  void SetCombination(std::vector<int> numbers);
  bool IsPuzzleSolved() const { return _isPuzzleSolved; }
  bool IsPuzzleActive() const { return _isPuzzleActive; }
  int CurrentStep() const { return _currentStep; }
  float RemainingTime() const { return _remainingTime; }
  // Refers to the live list inside this component: copy it to keep it past the next change or past
  // the component's life.
  const std::vector<int>& PlayerCombination() const { return _playerCombination; }

  void OnDialSnapped(int snapStep);
  // The puzzle works on whole snapped numbers from OnDialSnapped, so the continuous angle is
  // ignored.
  void OnDialAngleChanged(float) {}

 protected:
  // Called once on success, for derived samples to grant a reward.
  virtual void OnRewardPlayer() {}
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void StartPuzzle();
  void RefreshProgress();
  void RefreshHint();
  void CheckNumber(int number);
  void OnCorrectNumber(int number);
  void OnWrongNumber();
  void OnSolved();
  void Glow(engine::Color target, float duration);
  engine::Routine GlowRoutine(engine::Color target, float duration);

  engine::Handle<VirtualDial> _safeDial;
  int _currentStep = 0;
  std::vector<int> _playerCombination;
  // −1 lies outside the face's 0 to 59 and so stands for no number yet.
  int _lastSnapPosition = -1;
  float _remainingTime = 0.0f;
  bool _isPuzzleSolved = false;
  bool _isPuzzleActive = true;
  engine::RoutineHandle _glowRoutine;
  bool _bound = false;
};

// Callers speak in a normalized 0..1 and the mixer in decibels; the two static converters are the
// bridge between them.
class VolumeControlExample : public engine::Component {
 public:
  // Silence has no finite decibel value, so the scale needs a floor. −80 dB is an amplitude of
  // 10^(−80/20) = 0.0001.
  static constexpr float MIN_DB = -80.0f;
  // 0 dB is unity gain: the knob can only attenuate.
  static constexpr float MAX_DB = 0.0f;
  static constexpr float PREVIEW_SOUND_INTERVAL = 0.5f;

  std::shared_ptr<engine::AudioMixer> _audioMixer;
  std::string _mixerParameterName = "MasterVolume";
  std::shared_ptr<engine::AudioClip> _previewSound;
  engine::Handle<engine::AudioSource> _previewAudioSource;
  engine::Handle<engine::UiText> _percentageText;
  engine::Handle<engine::UiImage> _fillBar;
  engine::Handle<engine::UiText> _labelText;  // kept with the scene
  bool _hasFillGradient = false;
  engine::Gradient _fillGradient;
  bool _showPercentageSymbol = true;
  // The same text as the mixer parameter but a separate setting: this one names the stored
  // preference, the other the mixer's value.
  std::string _prefsKey = "MasterVolume";
  bool _autoSave = true;

  void SetVolume(float normalizedValue);
  float GetVolume() const;
  // Goes through SetVolume, so the default takes the same path as any other value.
  void ResetToDefault() { SetVolume(0.7f); }
  void ToggleMute();
  void SaveVolume(float normalizedValue);
  static float ConvertLinearToDecibel(float linearValue);
  static float ConvertDecibelToLinear(float db);

  void OnVolumeChanged(float normalizedValue);
  void OnVolumeDragBegan() {}
  void OnVolumeDragEnded();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void SetDialQuietly(float normalizedValue);
  void ApplyVolume(float normalizedValue);
  void RefreshReadout(float normalizedValue);
  void TryPreview();

  engine::Handle<VirtualDial> _volumeDial;
  // Far enough in the past that the first preview is not held back by the interval.
  float _lastPreviewTime = -1.0e9f;
  bool _settingDial = false;
  bool _bound = false;
};

// A mixer's exposed parameter "<Group>Volume" is that group's volume in decibels.
bool TryGetMixerFloat(const engine::AudioMixer& mixer, std::string_view parameter, float& db);
// Both functions take the mixer by reference, so a caller holding a shared_ptr must check it for
// null first.
bool SetMixerFloat(engine::AudioMixer& mixer, std::string_view parameter, float db);

}  // namespace CoreModules::InputManagerSystem::UI::Examples
