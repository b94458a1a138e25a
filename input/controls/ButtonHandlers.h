/*
 * Separates a button's feedback into two abstract interfaces, one for looks and one for sounds,
 * each with a concrete handler. On the visual side a state call picks a look, UpdateTransition is
 * handed the elapsed time, and IsTransitioning answers from a stored flag. On the audio side
 * press, release and hold share one playing routine and differ just in clip and volume. Both
 * handlers refer to engine objects through handles and offer a check on them.
 */
#pragma once
// The strategies through which the virtual button drives its look and its sounds, and
// their default implementations: sprite swap, tint and scale with a per-frame exponential
// approach; press, release and hold clips on one audio source.

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace CoreModules::InputManagerSystem::UI {

class IButtonVisualizer {
 public:
  virtual ~IButtonVisualizer() = default;
  virtual void ApplyNormalState() = 0;
  virtual void ApplyPressedState() = 0;
  virtual void ApplyDisabledState() = 0;
  // Elapsed time comes in as a parameter, so the owner drives the animation; IsTransitioning tells
  // it whether one is under way.
  virtual void UpdateTransition(float deltaTime) = 0;
  virtual bool IsTransitioning() const = 0;
  virtual void ResetImmediate() = 0;
};

class IButtonAudioPlayer {
 public:
  virtual ~IButtonAudioPlayer() = default;
  virtual void PlayPressSound() = 0;
  virtual void PlayReleaseSound() = 0;
  virtual void PlayHoldSound() = 0;
  virtual bool IsValid() const = 0;
};

class ButtonVisualHandler : public IButtonVisualizer {
 public:
  static constexpr float LERP_SPEED_MULTIPLIER = 10.0f;
  static constexpr float TRANSITION_EPSILON = 0.001f;

  ButtonVisualHandler(engine::Handle<engine::UiImage> image, engine::Handle<engine::UiRect> rectTransform);
  // Sprites by registered name; empty: none.
  void Configure(std::string normalSprite, std::string pressedSprite, std::string disabledSprite,
                 const engine::Color& pressedColor, const engine::Color& disabledColor, float pressedScale,
                 float transitionSpeed);

  void ApplyNormalState() override;
  void ApplyPressedState() override;
  void ApplyDisabledState() override;
  void UpdateTransition(float deltaTime) override;
  bool IsTransitioning() const override { return _isTransitioning; }
  void ResetImmediate() override;
  static float ColorDistance(const engine::Color& a, const engine::Color& b);

 private:
  // Both handles must test true: an image without its rect, or the reverse, counts as not ready.
  bool Ready() const { return _image && _rectTransform; }
  void Target(const engine::Vector3& scale, const engine::Color& color);

  engine::Handle<engine::UiImage> _image;
  engine::Handle<engine::UiRect> _rectTransform;
  std::string _normalSprite, _pressedSprite, _disabledSprite;
  // The defaults here and in the next two fields are zero, which is no usable look, so Configure
  // belongs before the first state change.
  engine::Color _pressedColor{0, 0, 0, 0}, _disabledColor{0, 0, 0, 0};
  float _pressedScale = 0.0f;
  float _transitionSpeed = 0.0f;
  engine::Vector3 _originalScale{1.0f, 1.0f, 1.0f};
  engine::Color _originalColor = engine::Color::white();
  // Starts equal to the original scale and colour, which agrees with _isTransitioning being false:
  // a fresh handler has nothing to animate.
  engine::Vector3 _targetScale{1.0f, 1.0f, 1.0f};
  engine::Color _targetColor = engine::Color::white();
  bool _isTransitioning = false;
  engine::Vector3 _tempScale;
  engine::Color _tempColor;
};

class ButtonAudioHandler : public IButtonAudioPlayer {
 public:
  // Stores the handle untested; IsValid can be asked at any later time.
  explicit ButtonAudioHandler(engine::Handle<engine::AudioSource> audioSource) : _audioSource(audioSource) {}
  void ConfigureSounds(std::shared_ptr<engine::AudioClip> pressSound, std::shared_ptr<engine::AudioClip> releaseSound,
                       std::shared_ptr<engine::AudioClip> holdSound);
  void ConfigureVolumes(float pressVolume, float releaseVolume, float holdVolume);
  void PlayPressSound() override { PlaySound(_pressSound, _pressVolume); }
  void PlayReleaseSound() override { PlaySound(_releaseSound, _releaseVolume); }
  void PlayHoldSound() override { PlaySound(_holdSound, _holdVolume); }
  // Looks at the source alone, so it can be true while all three clips are null.
  bool IsValid() const override { return _audioSource.IsAlive(); }
  void PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float volume);
  float PressVolume() const { return _pressVolume; }
  float ReleaseVolume() const { return _releaseVolume; }
  float HoldVolume() const { return _holdVolume; }

 private:
  engine::Handle<engine::AudioSource> _audioSource;
  // Shared ownership keeps the clips alive as long as this handler holds them, unlike the source,
  // which is held by handle.
  std::shared_ptr<engine::AudioClip> _pressSound, _releaseSound, _holdSound;
  float _pressVolume = 1.0f, _releaseVolume = 1.0f, _holdVolume = 1.0f;
};

}  // namespace CoreModules::InputManagerSystem::UI
