#pragma once
// The lever's feedback, on the lever's own object and following only its events: a
// throttled movement sound while dragged, snap and end sounds; a handle moved to show
// the position (once a frame, at its end) and tinted handle and track images.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/delegates/Subscription.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "input/controls/VirtualLever.h"

namespace CoreModules::InputManagerSystem::UI {

class LeverAudioController : public engine::Component {
 public:
  std::shared_ptr<engine::AudioClip> _moveSound, _snapSound, _limitSound;
  float _moveVolume = 0.5f;
  float _snapVolume = 0.7f;
  float _limitVolume = 0.8f;
  float _moveThrottle = 0.1f;

  void SetAudioClips(std::shared_ptr<engine::AudioClip> moveSound, std::shared_ptr<engine::AudioClip> snapSound,
                     std::shared_ptr<engine::AudioClip> limitSound);
  void SetVolumes(float moveVolume, float snapVolume, float limitVolume);
  engine::Handle<engine::AudioSource> Source() const { return _audioSource; }

  void OnLeverMoved(float position);
  void OnLeverSnapped(int snapIndex);
  void OnMinLimitReached();
  void OnMaxLimitReached();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Handle<VirtualLever> _lever;
  engine::Handle<engine::AudioSource> _audioSource;
  float _lastMoveTime = 0.0f;
  engine::Fresh<std::vector<engine::Subscription>> _subscriptions;  // a copy binds anew
};

class LeverVisualController : public engine::Component {
 public:
  engine::Handle<engine::UiRect> _leverHandle;
  engine::Handle<engine::UiImage> _handleImage;
  engine::Handle<engine::UiImage> _trackImage;
  std::vector<engine::Handle<engine::Object>> _snapIndicators;
  engine::Color _activeColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _inactiveColor{1.0f, 1.0f, 1.0f, 0.7f};
  engine::Color _disabledColor{0.5f, 0.5f, 0.5f, 0.5f};

  engine::Handle<engine::UiRect> LeverHandle() const { return _leverHandle; }
  void SetColors(const engine::Color& active, const engine::Color& inactive, const engine::Color& disabled);
  void ForceUpdateVisual();

  void OnLeverPositionChanged(float position);
  void OnLeverDragBegan() { UpdateVisualState(); }
  void OnLeverDragEnded() { UpdateVisualState(); }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  void UpdateHandlePosition();
  void UpdateVisualState();

  engine::Handle<VirtualLever> _lever;
  bool _isDirty = false;
  engine::Fresh<std::vector<engine::Subscription>> _subscriptions;  // a copy binds anew
};

}  // namespace CoreModules::InputManagerSystem::UI
