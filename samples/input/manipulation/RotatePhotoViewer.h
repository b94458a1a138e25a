#pragma once
// A photo turned with two fingers: a rotation that ends within 30 degrees of a right angle
// snaps to it; buttons turn it by 90 degrees, reset it and page through the photos.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Subscription.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "input/controls/UIRotateHandler.h"

namespace CoreModules::InputManagerSystem::Examples {

class RotatePhotoViewer : public engine::Component {
 public:
  engine::Handle<UI::UIRotateHandler> _rotateHandler;  // none: the one on this object
  engine::Handle<engine::UiImage> _photoImage;
  engine::Handle<engine::UiText> _angleText;
  engine::Handle<engine::UiButton> _resetButton, _rotateLeftButton, _rotateRightButton;
  std::vector<std::string> _photos;  // registered sprite names
  int _currentPhotoIndex = 0;
  bool _autoSnapToCardinal = true;
  float _snapAnimationDuration = 0.3f;
  std::shared_ptr<engine::AudioClip> _snapSound, _rotateButtonSound;

  void ResetOrientation() { AnimateToAngle(0.0f); }
  void RotateLeft90();
  void RotateRight90();
  void NextPhoto() { LoadPhoto(_currentPhotoIndex + 1); }
  void PreviousPhoto() { LoadPhoto(_currentPhotoIndex - 1); }
  float GetCurrentAngle() const;
  void SetAngle(float angle);
  bool IsRotating() const { return _isRotating; }
  void SetAutoSnap(bool enabled) { _autoSnapToCardinal = enabled; }
  int CurrentPhotoIndex() const { return _currentPhotoIndex; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void LoadPhoto(int index);
  void OnRotationEnd();
  void AnimateToAngle(float target);
  void UpdateAngleLabel();
  void PlayClip(const std::shared_ptr<engine::AudioClip>& clip);

  bool _isRotating = false;
  engine::Handle<engine::AudioSource> _audio;
  engine::Fresh<engine::Tween> _angleTween;
  engine::Fresh<std::vector<engine::Subscription>> _bindings;
};

}  // namespace CoreModules::InputManagerSystem::Examples
