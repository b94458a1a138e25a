#pragma once
// Samples on the UI double-tap handler: a card that zooms to the screen's centre and back,
// a gem that charges on the first tap and explodes with its neighbours on the second, and
// a like button with a heart animation and a counter.

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiCanvasRaycaster.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "input/controls/UIDoubleTapHandler.h"

namespace CoreModules::InputManagerSystem::Examples {

class DoubleTapCardZoom : public engine::Component {
 public:
  engine::Handle<engine::Object> _detailPanel;
  engine::Handle<engine::UiImage> _detailCardImage;
  engine::Handle<engine::UiText> _descriptionText;
  engine::Handle<engine::Object> _statsPanel;  // not read
  float _zoomDuration = 0.3f;
  float _zoomScale = 2.0f;
  bool _blurBackground = true;  // not read
  std::shared_ptr<engine::AudioClip> _zoomInSound, _zoomOutSound;

  void SetCardData(const std::string& cardSprite, const std::string& description);
  bool IsZoomed() const { return _isZoomed; }
  void OnDoubleTap();

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void ZoomIn();
  void ZoomOut();
  void Block(bool block);

  bool _isZoomed = false;
  engine::Vector3 _originalPosition;
  engine::Vector3 _originalScale{1.0f, 1.0f, 1.0f};
  engine::Handle<UI::UIDoubleTapHandler> _handler;
  engine::Handle<engine::CanvasGroup> _canvasGroup;
  engine::Handle<engine::UiImage> _cardImage;
  engine::Handle<engine::AudioSource> _audioSource;
  engine::Handle<engine::UiCanvasRaycaster> _blockedRaycaster;
  engine::Fresh<engine::Sequence> _sequence;
};

class DoubleTapGemExplosion : public engine::Component {
 public:
  enum class GemType { Red = 0, Blue = 1, Green = 2, Yellow = 3, Purple = 4, Orange = 5 };

  GemType _gemType = GemType::Red;  // not read
  bool _canExplode = true;
  int _explosionRadius = 2;  // the query radius is 100 times this
  engine::Handle<engine::ParticleSystem> _explosionParticles;
  engine::Handle<engine::Object> _shockwavePrefab;
  std::string _flashSprite;
  float _shakeIntensity = 10.0f;
  float _shakeDuration = 0.2f;
  std::shared_ptr<engine::AudioClip> _explosionSound, _chargeSound;
  float _scoreMultiplier = 2.0f;  // not read

  bool IsExploding() const { return _isExploding; }
  void AddScore() {}
  void OnCharge();
  void OnExplode();
  // Destroys this gem as a neighbour of an explosion (it does not explode in turn).
  void DestroyGem();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Explosion();
  void ScaleDownAndDestroy(float duration);
  void PlayAtGem(const std::shared_ptr<engine::AudioClip>& clip);

  engine::Handle<UI::UIDoubleTapHandler> _handler;
  engine::Handle<engine::UiImage> _gemImage;
  std::string _originalSprite;
  engine::Vector3 _originalLocalPosition;
  engine::Handle<engine::CanvasGroup> _canvasGroup;
  bool _isExploding = false;
  engine::Fresh<engine::Sequence> _sequence;
};

class DoubleTapLikeButton : public engine::Component {
 public:
  engine::Handle<engine::UiImage> _heartIcon;
  engine::Handle<engine::UiText> _likeCountText;
  engine::Handle<engine::ParticleSystem> _likeParticles;
  engine::Color _likedColor{1.0f, 0.0f, 0.0f, 1.0f};
  engine::Color _notLikedColor{1.0f, 1.0f, 1.0f, 1.0f};
  float _popScale = 1.3f;
  float _animationDuration = 0.3f;
  bool _enableHaptics = true;
  bool _isLiked = false;
  int _likeCount = 0;

  void SetLikeCount(int count, bool isLiked);
  void TriggerHaptic();
  bool IsLiked() const { return _isLiked; }
  int LikeCount() const { return _likeCount; }
  void OnDoubleTap();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Refresh();
  void Animate(bool like);

  engine::Handle<UI::UIDoubleTapHandler> _handler;
  engine::Vector3 _heartScale{1.0f, 1.0f, 1.0f};
  engine::Fresh<engine::Sequence> _tween;
};

}  // namespace CoreModules::InputManagerSystem::Examples
