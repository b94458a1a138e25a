#pragma once
// A photo gallery on the swipe component: a swipe left shows the next photo and a swipe
// right the previous one with a slide-and-fade transition, a caption, a counter, page dots
// and previous / next buttons; swiping past either end plays a sound and bumps the photo.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/delegates/Event.h"
#include "engine/delegates/Subscription.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "input/controls/UISwipeHandler.h"

namespace CoreModules::InputManagerSystem::Examples {

class SwipeGallery : public engine::Component {
 public:
  struct PhotoData {
    std::string Image;  // a registered sprite name; empty: none
    std::string Caption;
    std::string Author;  // not shown
  };

  engine::Handle<UI::UISwipeHandler> _swipeHandler;  // none: the one on this object
  engine::Handle<engine::UiImage> _photoImage;       // required
  engine::Handle<engine::UiText> _captionText, _counterText;
  engine::Handle<engine::Object> _pageIndicatorContainer;
  engine::Handle<engine::Object> _pageIndicatorDotPrefab;  // a template with a UiImage
  engine::Handle<engine::UiButton> _previousButton, _nextButton;
  std::vector<PhotoData> _photos;
  int _currentPhotoIndex = 0;
  float _transitionDuration = 0.3f;  // each half of a transition
  bool _enableSlideAnimation = true;
  float _slideDistance = 100.0f;
  bool _showPageIndicators = true;
  engine::Color _activeDotColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _inactiveDotColor{1.0f, 1.0f, 1.0f, 0.5f};
  std::shared_ptr<engine::AudioClip> _photoChangeSound, _boundarySound;
  engine::Event<int> OnPhotoChanged;

  void JumpToPhoto(int index);
  int GetCurrentPhotoIndex() const { return _currentPhotoIndex; }
  int GetPhotoCount() const { return static_cast<int>(_photos.size()); }
  void AddPhoto(const PhotoData& photo);
  void RemovePhoto(int index);
  bool IsTransitioning() const { return _isTransitioning; }
  const std::vector<engine::Handle<engine::UiImage>>& PageDots() const { return _pageIndicatorDots; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnNextPhoto();
  void OnPreviousPhoto();
  void CreatePageIndicators();
  void DisplayPhoto(int index);
  void NavigateToPhoto(int target, engine::Vector2 direction);
  void OnBoundaryReached(bool isLastPhoto);
  void PlayClip(const std::shared_ptr<engine::AudioClip>& clip);
  bool DotsShown() const { return _showPageIndicators && _pageIndicatorContainer; }

  engine::Handle<engine::CanvasGroup> _photoCanvasGroup;
  std::vector<engine::Handle<engine::UiImage>> _pageIndicatorDots;
  bool _isTransitioning = false;
  engine::Handle<engine::AudioSource> _audio;
  engine::Fresh<engine::Sequence> _transition, _bump;
  engine::Fresh<std::vector<engine::Subscription>> _bindings;
};

}  // namespace CoreModules::InputManagerSystem::Examples
