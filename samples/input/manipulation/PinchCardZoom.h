#pragma once
// A collectible card zoomed by a pinch: past fixed scale thresholds it reveals a detail
// panel (with one vibration), then a stats panel, swaps the art for a high-resolution sprite
// and enlarges its two labels.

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
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "input/controls/UIPinchHandler.h"

namespace CoreModules::InputManagerSystem::Examples {

// What a card carries; attack, defense and cost are not shown by the sample.
struct CardData {
  std::string cardName = "Dragon Card";
  std::string description = "A powerful dragon with fire breath.";
  std::string normalSprite;  // registered sprite names; empty: none
  std::string highResSprite;
  int attack = 5;
  int defense = 3;
  int cost = 4;
};

class PinchCardZoom : public engine::Component {
 public:
  engine::Handle<UI::UIPinchHandler> _pinchHandler;  // none: the one on this object
  engine::Handle<engine::UiImage> _cardImage;        // none: the one on this object
  engine::Handle<engine::Object> _detailPanel;
  engine::Handle<engine::UiText> _cardNameText;
  engine::Handle<engine::UiText> _cardDescriptionText;
  engine::Handle<engine::Object> _statsPanel;  // moved through its UiRect
  float _detailThreshold = 1.5f;
  float _statsThreshold = 2.0f;
  float _maxReadableZoom = 2.5f;
  std::string _normalResSprite;
  std::string _highResSprite;
  float _highResThreshold = 2.0f;
  int _baseNameFontSize = 24;
  int _baseDescFontSize = 16;
  float _maxTextScale = 1.5f;
  std::shared_ptr<engine::AudioClip> _detailRevealSound;
  std::shared_ptr<engine::AudioClip> _zoomInSound;

  void SetCardData(const CardData& data);
  void ResetCardView();

  bool DetailsVisible() const { return _detailsVisible; }
  bool StatsVisible() const { return _statsVisible; }
  bool IsHighRes() const { return _isHighRes; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnZoomStarted();
  void OnCardZoomChanged(float zoom);
  void OnZoomEnded() {}
  void ShowCardDetails();
  void HideCardDetails();
  void ShowCardStats();
  void HideCardStats();
  void SwitchToHighRes();
  void SwitchToNormalRes();
  void PlayClip(const std::shared_ptr<engine::AudioClip>& clip, float volume);

  bool _detailsVisible = false;
  bool _statsVisible = false;
  bool _isHighRes = false;
  engine::Handle<engine::AudioSource> _audio;
  engine::Fresh<engine::Tween> _detailScaleTween, _detailFadeTween, _statsTween;
  engine::Fresh<std::vector<engine::Subscription>> _bindings;
};

}  // namespace CoreModules::InputManagerSystem::Examples
