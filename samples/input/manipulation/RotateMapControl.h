#pragma once
// A map turned with two fingers and a compass: the bearing in degrees and as one of eight
// compass points, a needle turned against the map, a snap back to north when a rotation ends
// near it (or on a button), and a toggle that locks rotation.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/delegates/Subscription.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiToggle.h"
#include "input/controls/UIRotateHandler.h"

namespace CoreModules::InputManagerSystem::Examples {

class RotateMapControl : public engine::Component {
 public:
  engine::Handle<UI::UIRotateHandler> _rotateHandler;  // none: the one on this object (the map)
  engine::Handle<engine::UiImage> _compassNeedle;
  engine::Handle<engine::UiText> _bearingText, _directionText;
  engine::Handle<engine::UiButton> _northButton;
  engine::Handle<engine::UiToggle> _lockRotationToggle;
  engine::Handle<engine::Object> _lockIcon, _unlockIcon;
  bool _autoSnapToNorth = true;
  float _snapThreshold = 20.0f;
  float _snapDuration = 0.4f;
  std::shared_ptr<engine::AudioClip> _snapNorthSound, _lockSound;

  void SnapToNorth();
  void SetBearing(float bearing);
  float GetBearing() const;
  float GetCurrentBearing() const { return GetBearing(); }
  void LockRotation() { SetLocked(true); }
  void UnlockRotation() { SetLocked(false); }
  bool IsRotationLocked() const { return _isRotationLocked; }
  void SetAutoSnapToNorth(bool enabled) { _autoSnapToNorth = enabled; }
  bool IsSnapping() const { return _isSnapping; }
  // The compass point of a bearing: "N", "NE", ... "NW".
  static const std::string& DirectionName(float bearing);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void ApplyLock(bool locked);
  void SetLocked(bool locked);
  void OnLockToggle(bool isLocked);
  void UpdateUI();
  void UpdateCompass();
  void UpdateLockIcons();

  bool _isRotationLocked = false;
  bool _isRotating = false;
  bool _isSnapping = false;
  engine::Handle<engine::AudioSource> _audio;
  engine::Fresh<engine::Tween> _snapTween;
  engine::Fresh<std::vector<engine::Subscription>> _bindings;
};

}  // namespace CoreModules::InputManagerSystem::Examples
