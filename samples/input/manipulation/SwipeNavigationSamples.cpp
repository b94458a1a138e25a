// The swipe photo gallery and the swipe side menu.
#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/format/Format.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTweens.h"
#include "input/controls/ControlSupport.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/manipulation/SampleSupport.h"
#include "samples/input/manipulation/SwipeGallery.h"
#include "samples/input/manipulation/SwipeMenu.h"

namespace CoreModules::InputManagerSystem::Examples {

namespace {
// Two components turn left and right swipe events into movement of UI elements. In the gallery, a
// swipe or button click passes a check for the ends of the list and then starts a tween sequence
// that swaps the photo at its midpoint, while a flag holds off further navigation. The menu is a
// machine of four states: a request sets the moving state, and the end of the panel's slide sets
// the resting one. Both resolve their components in OnCreate, subscribe in OnStart and let go of
// subscriptions and tweens in OnDestroy.
engine::UiRect* RectOf(const engine::Component* c) { return c ? c->Owner().GetComponent<engine::UiRect>() : nullptr; }
}  // namespace

// ---- SwipeGallery ----

void SwipeGallery::OnCreate() {
  if (!_swipeHandler) _swipeHandler = HandleOrNone(GetComponent<UI::UISwipeHandler>());
  if (engine::UiImage* photo = _photoImage.Get()) {
    _photoCanvasGroup = engine::HandleOf(GroupOn(photo->Owner()));
  } else {
    ReportMissing(*this, "SwipeGallery", "_photoImage");
  }
  if (!_swipeHandler) ReportMissing(*this, "SwipeGallery", "_swipeHandler");
  // The source is looked up just here, so a clip has to be assigned before OnCreate for _audio to
  // be filled.
  if (_photoChangeSound || _boundarySound) _audio = UI::FindOrAddAudioSource(*this);
}

void SwipeGallery::OnStart() {
  if (!_photoImage) return;
  if (UI::UISwipeHandler* swipe = _swipeHandler.Get()) {
    _bindings->push_back(swipe->OnSwipeLeft().Listen([this](const std::shared_ptr<SwipeData>&) { OnNextPhoto(); }));
    _bindings->push_back(swipe->OnSwipeRight().Listen([this](const std::shared_ptr<SwipeData>&) { OnPreviousPhoto(); }));
  }
  if (engine::UiButton* b = _previousButton.Get()) _bindings->push_back(b->OnClick().Listen([this] { OnPreviousPhoto(); }));
  if (engine::UiButton* b = _nextButton.Get()) _bindings->push_back(b->OnClick().Listen([this] { OnNextPhoto(); }));
  if (DotsShown()) CreatePageIndicators();
  DisplayPhoto(_currentPhotoIndex);
}

void SwipeGallery::OnDestroy() {
  // The listeners and the tween steps capture this, so they must go before the component does.
  _bindings->clear();
  _transition->Kill();
  _bump->Kill();
}

void SwipeGallery::PlayClip(const std::shared_ptr<engine::AudioClip>& clip) { Samples::PlaySound(_audio, clip, 1.0f); }

void SwipeGallery::CreatePageIndicators() {
  engine::Object* container = _pageIndicatorContainer.Get();
  if (!container) return;
  // The loop runs over a copy of the child list, because destroying children may change the list
  // itself. Everything under the container goes, not just earlier dots.
  for (engine::Object* child : std::vector<engine::Object*>(container->Transform().Children()))
    engine::Object::Destroy(*child);
  _pageIndicatorDots.clear();
  if (engine::Object* dot = _pageIndicatorDotPrefab.Get()) {
    for (std::size_t i = 0; i < _photos.size(); ++i) {
      engine::Object& made = engine::Object::Instantiate(*dot, &container->Transform());
      // The instances share one template, so either each of them has an image or none has. Dot i
      // therefore stands for photo i, which the colouring loops rely on.
      if (auto* image = made.GetComponent<engine::UiImage>()) _pageIndicatorDots.push_back(engine::HandleOf(*image));
    }
  }
  for (std::size_t i = 0; i < _pageIndicatorDots.size(); ++i) {
    if (engine::UiImage* d = _pageIndicatorDots[i].Get())
      d->color = static_cast<int>(i) == _currentPhotoIndex ? _activeDotColor : _inactiveDotColor;
  }
}

// Writes one photo's data to the widgets without moving anything. An index out of range, such as 0
// with an empty list, changes nothing.
void SwipeGallery::DisplayPhoto(int index) {
  if (index < 0 || index >= static_cast<int>(_photos.size())) return;
  const PhotoData& photo = _photos[static_cast<std::size_t>(index)];
  // A photo with no sprite name leaves the sprite already on the image.
  if (engine::UiImage* image = _photoImage.Get(); image && !photo.Image.empty()) image->sprite = photo.Image;
  if (engine::UiText* t = _captionText.Get()) t->text = photo.Caption;
  // Indexes start at 0 and the counter at 1: index 0 of three photos reads "1/3".
  if (engine::UiText* t = _counterText.Get()) t->text = engine::Format("{0}/{1}", index + 1, _photos.size());
  // The dots follow _currentPhotoIndex and not the argument, so callers set that field before they
  // call.
  for (std::size_t i = 0; i < _pageIndicatorDots.size(); ++i) {
    if (engine::UiImage* d = _pageIndicatorDots[i].Get())
      d->color = static_cast<int>(i) == _currentPhotoIndex ? _activeDotColor : _inactiveDotColor;
  }
  if (engine::UiButton* b = _previousButton.Get()) b->SetInteractable(index > 0);
  if (engine::UiButton* b = _nextButton.Get()) b->SetInteractable(index < static_cast<int>(_photos.size()) - 1);
}

void SwipeGallery::OnNextPhoto() {
  if (_isTransitioning || !_photoImage) return;
  // The cast keeps the subtraction signed. With no photos the limit is -1, so index 0 counts as
  // the end; an unsigned size would wrap to a huge number and let the step through.
  if (_currentPhotoIndex >= static_cast<int>(_photos.size()) - 1) {
    OnBoundaryReached(true);
  } else {
    NavigateToPhoto(_currentPhotoIndex + 1, {-1.0f, 0.0f});
  }
}

void SwipeGallery::OnPreviousPhoto() {
  if (_isTransitioning || !_photoImage) return;
  if (_currentPhotoIndex < 1) {
    OnBoundaryReached(false);
  } else {
    NavigateToPhoto(_currentPhotoIndex - 1, {1.0f, 0.0f});
  }
}

// Without a photo image this still works: NavigateToPhoto then takes its branch without animation.
// A higher index slides left like a next photo, others slide right.
void SwipeGallery::JumpToPhoto(int index) {
  if (index < 0 || index >= static_cast<int>(_photos.size()) || _isTransitioning) return;
  NavigateToPhoto(index, index > _currentPhotoIndex ? engine::Vector2(-1.0f, 0.0f) : engine::Vector2(1.0f, 0.0f));
}

void SwipeGallery::NavigateToPhoto(int target, engine::Vector2 direction) {
  if (target < 0 || target >= static_cast<int>(_photos.size())) return;
  // Swipes, buttons and JumpToPhoto return early while this is set. The sequence's last step
  // clears it, 0.6 s later with the default 0.3 s for each half.
  _isTransitioning = true;
  engine::UiRect* rect = RectOf(_photoImage.Get());
  engine::CanvasGroup* group = _photoCanvasGroup.Get();
  if (_enableSlideAnimation && rect && group) {
    const float d = _transitionDuration;
    _transition->Kill();
    engine::Sequence s = engine::Tweens::MakeSequence();
    // With direction (-1, 0) and a distance of 100, a photo resting at 0 slides to -100 while
    // fading out. The new photo is placed at +100, invisible, and slides to 0 while fading in, so
    // both halves move the same way.
    s.Then(engine::UiTweens::AnchorPos(*rect, rect->anchoredPosition() + direction * _slideDistance, d)
               .WithEase(engine::Ease::InOutQuad))
        .With(engine::UiTweens::Fade(*group, 0.0f, d).WithEase(engine::Ease::InOutQuad))
        .ThenCall([this, target, direction] {
          // The index changes at the midpoint, when the old photo has faded out, and before
          // DisplayPhoto, which colours the dots by it. The rect and group are looked up again
          // because this step runs long after the method has returned.
          _currentPhotoIndex = target;
          DisplayPhoto(target);
          if (engine::UiRect* r = RectOf(_photoImage.Get())) r->SetAnchoredPosition(direction * -_slideDistance);
          if (engine::CanvasGroup* g = _photoCanvasGroup.Get()) g->alpha = 0.0f;
        })
        .Then(engine::UiTweens::AnchorPos(*rect, {0.0f, 0.0f}, d).WithEase(engine::Ease::InOutQuad))
        .With(engine::UiTweens::Fade(*group, 1.0f, d).WithEase(engine::Ease::InOutQuad))
        .ThenCall([this] { _isTransitioning = false; })
        .BindTo(*this);
    _transition = s;
  } else {
    // With the slide switched off, or no rect or group to animate, the photo changes at once and
    // the flag is released in the same call.
    _currentPhotoIndex = target;
    DisplayPhoto(target);
    _isTransitioning = false;
  }
  PlayClip(_photoChangeSound);
  OnPhotoChanged.Invoke(_currentPhotoIndex);
}

// Nudges the photo 20 units right at the last photo and 20 left at the first, 0.1 s out and 0.1 s
// back. The index and the shown data stay as they are.
void SwipeGallery::OnBoundaryReached(bool isLastPhoto) {
  PlayClip(_boundarySound);
  engine::UiRect* rect = RectOf(_photoImage.Get());
  if (!rect) return;
  _bump->Kill();
  const engine::Vector2 rest = rect->anchoredPosition();
  engine::Sequence s = engine::Tweens::MakeSequence();
  s.Then(engine::UiTweens::AnchorPos(*rect, rest + engine::Vector2(isLastPhoto ? 20.0f : -20.0f, 0.0f), 0.1f)
             .WithEase(engine::Ease::OutQuad))
      .Then(engine::UiTweens::AnchorPos(*rect, rest, 0.1f).WithEase(engine::Ease::OutQuad))
      .BindTo(*this);
  _bump = s;
}

void SwipeGallery::AddPhoto(const PhotoData& photo) {
  _photos.push_back(photo);
  if (DotsShown()) CreatePageIndicators();
}

void SwipeGallery::RemovePhoto(int index) {
  if (index < 0 || index >= static_cast<int>(_photos.size())) return;
  _photos.erase(_photos.begin() + index);
  // Keeps the index inside the shortened list: removing index 2 of three while it is current gives
  // index 1. Emptying the list would give -1, which max turns into 0. The dots and the display
  // read the index, so this comes first.
  if (_currentPhotoIndex >= static_cast<int>(_photos.size())) _currentPhotoIndex = std::max(0, GetPhotoCount() - 1);
  if (DotsShown()) CreatePageIndicators();
  DisplayPhoto(_currentPhotoIndex);
}

// ---- SwipeMenu ----

void SwipeMenu::OnCreate() {
  if (!_swipeHandler) _swipeHandler = HandleOrNone(GetComponent<UI::UISwipeHandler>());
  if (engine::UiRect* panel = _menuPanel.Get()) {
    _menuCanvasGroup = engine::HandleOf(GroupOn(panel->Owner()));
  } else {
    ReportMissing(*this, "SwipeMenu", "_menuPanel");
  }
  if (!_swipeHandler) ReportMissing(*this, "SwipeMenu", "_swipeHandler");
  if (_openSound || _closeSound) _audio = UI::FindOrAddAudioSource(*this);
  // A left menu of width 300 hides at x = -300, a right one at x = 300, and both open at 0. The
  // positions are worked out once, so width and side must be set before OnCreate.
  _closedPosition = {_isLeftSideMenu ? -_menuWidth : _menuWidth, 0.0f};
  _openPosition = {0.0f, 0.0f};
}

void SwipeMenu::OnStart() {
  if (!_menuPanel) return;
  if (UI::UISwipeHandler* swipe = _swipeHandler.Get()) {
    // Both directions are bound whichever side the menu is on; the handlers decide which one opens
    // it.
    _bindings->push_back(swipe->OnSwipeRight().Listen([this](const std::shared_ptr<SwipeData>&) { OnSwipeRight(); }));
    _bindings->push_back(swipe->OnSwipeLeft().Listen([this](const std::shared_ptr<SwipeData>&) { OnSwipeLeft(); }));
  }
  SetupOverlay();
  // The state is Closed from the start, so the panel is put in place directly and no state change
  // is raised.
  SetMenuPosition(_closedPosition, true);
  SetOverlayAlpha(0.0f);
}

void SwipeMenu::OnDestroy() {
  _bindings->clear();
  _menuPositionTween->Kill();
  _overlayAlphaTween->Kill();
}

void SwipeMenu::PlayClip(const std::shared_ptr<engine::AudioClip>& clip) { Samples::PlaySound(_audio, clip, 1.0f); }

void SwipeMenu::SetupOverlay() {
  engine::UiImage* overlay = _overlayBackground.Get();
  if (!overlay) return;
  // The overlay takes its red, green and blue from _overlayColor here and starts fully
  // transparent; the fades that follow work on alpha.
  engine::Color c = _overlayColor;
  c.a = 0.0f;
  overlay->color = c;
  if (_closeOnOverlayClick) {
    auto* button = overlay->Owner().GetComponent<engine::UiButton>();
    if (!button) button = &overlay->Owner().AddComponent<engine::UiButton>();
    _bindings->push_back(button->OnClick().Listen([this] { CloseMenu(); }));
  }
  // Stays inactive while the menu is closed. OpenMenu activates it before the fade in.
  overlay->Owner().SetActive(false);
}

// Swipes act on the resting states: one that arrives during a slide does nothing, whereas OpenMenu
// and CloseMenu can turn a slide round.
void SwipeMenu::OnSwipeRight() {
  if (_isLeftSideMenu) {
    if (_currentState == MenuState::Closed) OpenMenu();
  } else if (_currentState == MenuState::Open && _allowSwipeWhenOpen) {
    CloseMenu();
  }
}

void SwipeMenu::OnSwipeLeft() {
  if (_isLeftSideMenu) {
    if (_currentState == MenuState::Open && _allowSwipeWhenOpen) CloseMenu();
  } else if (_currentState == MenuState::Closed) {
    OpenMenu();
  }
}

// Runs from Closed and also from Closing. In the second case the new slide stops the old one,
// whose completion step would have set Closed and hidden the overlay.
void SwipeMenu::OpenMenu() {
  if (!_menuPanel || _currentState == MenuState::Opening || _currentState == MenuState::Open) return;
  SetMenuState(MenuState::Opening);
  if (engine::UiImage* overlay = _overlayBackground.Get()) overlay->Owner().SetActive(true);
  AnimateMenuPosition(_openPosition, [this] { SetMenuState(MenuState::Open); });
  AnimateOverlayAlpha(_overlayColor.a);
  PlayClip(_openSound);
}

void SwipeMenu::CloseMenu() {
  if (!_menuPanel || _currentState == MenuState::Closed || _currentState == MenuState::Closing) return;
  SetMenuState(MenuState::Closing);
  // The overlay is hidden when the slide ends, not before, so that its fade out can be seen.
  AnimateMenuPosition(_closedPosition, [this] {
    SetMenuState(MenuState::Closed);
    if (engine::UiImage* overlay = _overlayBackground.Get()) overlay->Owner().SetActive(false);
  });
  AnimateOverlayAlpha(0.0f);
  PlayClip(_closeSound);
}

void SwipeMenu::ToggleMenu() {
  if (_currentState == MenuState::Closed || _currentState == MenuState::Closing) {
    OpenMenu();
  } else {
    CloseMenu();
  }
}

// Asking for the current state raises nothing. The field is set before the event, so a listener
// that reads GetMenuState gets the new value.
void SwipeMenu::SetMenuState(MenuState state) {
  if (state == _currentState) return;
  _currentState = state;
  OnMenuStateChanged.Invoke(state);
}

// Moves the panel alone; the state and the overlay are left to the caller.
void SwipeMenu::SetMenuPosition(engine::Vector2 position, bool instant) {
  engine::UiRect* panel = _menuPanel.Get();
  if (!panel) return;
  if (instant) {
    _menuPositionTween->Kill();
    panel->SetAnchoredPosition(position);
  } else {
    AnimateMenuPosition(position, nullptr);
  }
}

// Starts from wherever the panel is and takes the full _animationDuration, even for a slide turned
// round halfway. The completion is captured by value because it runs after this method has
// returned.
void SwipeMenu::AnimateMenuPosition(engine::Vector2 target, std::function<void()> completion) {
  engine::UiRect* panel = _menuPanel.Get();
  if (!panel) return;
  _menuPositionTween->Kill();  // a stopped slide drops its completion step
  _menuPositionTween = engine::UiTweens::AnchorPos(*panel, target, _animationDuration)
                           .WithEase(engine::Ease::OutQuad)
                           .WhenCompleted([this, completion] {
                             if (completion) completion();
                             _menuPositionTween->Reset();
                           });
}

void SwipeMenu::SetOverlayAlpha(float alpha) { SetAlpha(_overlayBackground.Get(), alpha); }

void SwipeMenu::AnimateOverlayAlpha(float target) {
  engine::UiImage* overlay = _overlayBackground.Get();
  if (!overlay) return;
  _overlayAlphaTween->Kill();
  // Fades from the present alpha, so a turned fade doesn't jump: closing halfway through an
  // opening to 0.5 starts from 0.25.
  _overlayAlphaTween = AnimateValue(*this, overlay->color.a, target, _animationDuration, engine::Ease::Linear,
                                    [this](float a) { SetOverlayAlpha(a); })
                           .WhenCompleted([this] { _overlayAlphaTween->Reset(); });
}

void SwipeMenu::OnUpdate() {
  engine::UiRect* panel = _menuPanel.Get();
  if (!_isDragging || !panel) return;
  const float span = engine::Vector2::Distance(_closedPosition, _openPosition);
  const float progress =
      span > 0.0f ? std::min(1.0f, engine::Vector2::Distance(_closedPosition, panel->anchoredPosition()) / span) : 1.0f;
  SetOverlayAlpha(progress * _overlayColor.a);
}

}  // namespace CoreModules::InputManagerSystem::Examples
