/*
 * Drives a button's look and its sounds. The state methods swap the sprite and set a target scale
 * and colour, and UpdateTransition, called with each frame's time, eases the live values towards
 * that target until it is close enough to snap. ResetImmediate skips the easing. The audio handler
 * holds the clips and plays them at volumes clamped when configured.
 */
#include "input/controls/ButtonHandlers.h"

#include <algorithm>
#include <cmath>

#include "input/controls/ControlSupport.h"

namespace CoreModules::InputManagerSystem::UI {

ButtonVisualHandler::ButtonVisualHandler(engine::Handle<engine::UiImage> image, engine::Handle<engine::UiRect> rect)
    : _image(image), _rectTransform(rect) {
  // The colour and scale found here become the normal look that later states return to, so the
  // handler should be created while the button is at rest.
  if (_image) _originalColor = _image->color;
  if (_rectTransform) _originalScale = _rectTransform->localScale();
}

void ButtonVisualHandler::Configure(std::string normalSprite, std::string pressedSprite, std::string disabledSprite,
                                    const engine::Color& pressedColor, const engine::Color& disabledColor,
                                    float pressedScale, float transitionSpeed) {
  _normalSprite = std::move(normalSprite);
  _pressedSprite = std::move(pressedSprite);
  _disabledSprite = std::move(disabledSprite);
  _pressedColor = pressedColor;
  _disabledColor = disabledColor;
  _pressedScale = pressedScale;
  _transitionSpeed = transitionSpeed;
}

// Only records the goal; nothing moves until UpdateTransition runs.
void ButtonVisualHandler::Target(const engine::Vector3& scale, const engine::Color& color) {
  _targetScale = scale;
  _targetColor = color;
  _isTransitioning = true;
}

void ButtonVisualHandler::ApplyNormalState() {
  if (!Ready()) return;
  if (!_normalSprite.empty()) _image->sprite = _normalSprite;
  Target(_originalScale, _originalColor);
}

void ButtonVisualHandler::ApplyPressedState() {
  if (!Ready()) return;
  engine::Color color = _pressedColor;
  if (!_pressedSprite.empty()) {
    _image->sprite = _pressedSprite;
    color = _originalColor;  // the sprite carries the pressed look
  }
  Target(_originalScale * _pressedScale, color);
}

void ButtonVisualHandler::ApplyDisabledState() {
  if (!Ready()) return;
  if (!_disabledSprite.empty()) _image->sprite = _disabledSprite;
  Target(_originalScale, _disabledColor);
}

void ButtonVisualHandler::UpdateTransition(float deltaTime) {
  if (!_isTransitioning || !Ready()) return;
  // Clamped to 1 so that a long frame lands on the target instead of overshooting it. With t = 0.5
  // and a target of 0.9, a scale of 1.0 goes to 0.95, then 0.925.
  const float t = std::clamp(_transitionSpeed * LERP_SPEED_MULTIPLIER * deltaTime, 0.0f, 1.0f);
  const engine::Vector3 scale = _rectTransform->localScale();
  _tempScale = scale + (_targetScale - scale) * t;
  _rectTransform->SetLocalScale(_tempScale);
  const engine::Color color = _image->color;
  _tempColor = color + (_targetColor - color) * t;
  _image->color = _tempColor;
  // Easing by a fraction of the gap may never reach the target exactly, so once both scale and
  // colour are close they are set to it and the transition ends.
  if (engine::Vector3::Distance(_tempScale, _targetScale) < TRANSITION_EPSILON &&
      ColorDistance(_tempColor, _targetColor) < TRANSITION_EPSILON) {
    _rectTransform->SetLocalScale(_targetScale);
    _image->color = _targetColor;
    _isTransitioning = false;
  }
}

void ButtonVisualHandler::ResetImmediate() {
  if (_image) {
    _image->color = _originalColor;
    if (!_normalSprite.empty()) _image->sprite = _normalSprite;
  }
  if (_rectTransform) _rectTransform->SetLocalScale(_originalScale);
  // Without this, the next update would carry on towards the old target and undo the reset.
  _isTransitioning = false;
}

// Adds up the differences of all four channels, so 0.1 in red and 0.1 in alpha give 0.2.
float ButtonVisualHandler::ColorDistance(const engine::Color& a, const engine::Color& b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a);
}

void ButtonAudioHandler::ConfigureSounds(std::shared_ptr<engine::AudioClip> pressSound,
                                         std::shared_ptr<engine::AudioClip> releaseSound,
                                         std::shared_ptr<engine::AudioClip> holdSound) {
  _pressSound = std::move(pressSound);
  _releaseSound = std::move(releaseSound);
  _holdSound = std::move(holdSound);
}

void ButtonAudioHandler::ConfigureVolumes(float pressVolume, float releaseVolume, float holdVolume) {
  _pressVolume = Clamp01(pressVolume);
  _releaseVolume = Clamp01(releaseVolume);
  _holdVolume = Clamp01(holdVolume);
}

void ButtonAudioHandler::PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
  PlayOneShot(_audioSource, clip, volume);
}

}  // namespace CoreModules::InputManagerSystem::UI
