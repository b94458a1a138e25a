// The like / dislike card stack and the list row with swipe actions.
#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "input/controls/ControlSupport.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/manipulation/SampleSupport.h"
#include "samples/input/manipulation/SwipeCard.h"
#include "samples/input/manipulation/SwipeDeleteItem.h"

namespace CoreModules::InputManagerSystem::Examples {

// ---- SwipeCard ----

void SwipeCard::OnCreate() {
  if (!_swipeHandler) _swipeHandler = HandleOrNone(GetComponent<UI::UISwipeHandler>());
  if (!_cardTransform) _cardTransform = HandleOrNone(GetComponent<engine::UiRect>());
  if (engine::UiRect* card = _cardTransform.Get()) {
    _cardCanvasGroup = engine::HandleOf(GroupOn(card->Owner()));
  } else {
    ReportMissing(*this, "SwipeCard", "_cardTransform");
  }
  if (!_swipeHandler) ReportMissing(*this, "SwipeCard", "_swipeHandler");
  if (_likeSound || _dislikeSound) _audio = UI::FindOrAddAudioSource(*this);
}

void SwipeCard::OnStart() {
  if (UI::UISwipeHandler* swipe = _swipeHandler.Get()) {
    _bindings->push_back(swipe->OnSwipeLeft().Listen(
        [this](const std::shared_ptr<SwipeData>& d) { OnSwiped(CardDecision::Dislike, d); }));
    _bindings->push_back(swipe->OnSwipeRight().Listen(
        [this](const std::shared_ptr<SwipeData>& d) { OnSwiped(CardDecision::Like, d); }));
  }
  if (engine::UiRect* card = _cardTransform.Get()) _originalPosition = card->anchoredPosition();
  SetIconAlpha(_likeIcon.Get(), 0.0f);
  SetIconAlpha(_dislikeIcon.Get(), 0.0f);
  LoadCard(_currentCardIndex);
}

void SwipeCard::OnDestroy() {
  _bindings->clear();
  StopCardAnimations();
}

void SwipeCard::PlayClip(const std::shared_ptr<engine::AudioClip>& clip) { Samples::PlaySound(_audio, clip, 1.0f); }

void SwipeCard::SetIconAlpha(engine::UiImage* icon, float alpha) {
  if (!icon) return;
  SetAlpha(icon, alpha);
  icon->Owner().SetActive(alpha > 0.01f);
}

void SwipeCard::LoadCard(int index) {
  if (index < 0 || index >= static_cast<int>(_cards.size())) return;
  _currentCard = _cards[static_cast<std::size_t>(index)];
  if (engine::UiImage* image = _cardImage.Get(); image && !_currentCard.Image.empty()) image->sprite = _currentCard.Image;
  if (engine::UiText* t = _titleText.Get()) t->text = _currentCard.Title;
  if (engine::UiText* t = _descriptionText.Get()) t->text = _currentCard.Description;
  SetIconAlpha(_likeIcon.Get(), 0.0f);
  SetIconAlpha(_dislikeIcon.Get(), 0.0f);
}

void SwipeCard::OnUpdate() {
  UI::UISwipeHandler* swipe = _swipeHandler.Get();
  engine::UiRect* card = _cardTransform.Get();
  if (!swipe || !card || !swipe->IsDragging() || _isAnimating) return;
  const float dx = card->anchoredPosition().x - _originalPosition.x;
  if (std::abs(dx) > _iconThreshold) {
    const float a = std::clamp((std::abs(dx) - _iconThreshold) / 100.0f, 0.0f, 1.0f);
    SetIconAlpha(_likeIcon.Get(), dx > 0.0f ? a : 0.0f);
    SetIconAlpha(_dislikeIcon.Get(), dx > 0.0f ? 0.0f : a);
  } else {
    SetIconAlpha(_likeIcon.Get(), 0.0f);
    SetIconAlpha(_dislikeIcon.Get(), 0.0f);
  }
}

void SwipeCard::OnSwiped(CardDecision decision, const std::shared_ptr<SwipeData>& data) {
  if (_isAnimating) return;
  ProcessDecision(decision, data ? data->Velocity : 0.0f);
}

void SwipeCard::LikeCard() {
  if (_isAnimating) return;
  auto data = std::make_shared<SwipeData>();
  data->Velocity = 500.0f;
  OnSwiped(CardDecision::Like, data);
}

void SwipeCard::DislikeCard() {
  if (_isAnimating) return;
  auto data = std::make_shared<SwipeData>();
  data->Velocity = 500.0f;
  OnSwiped(CardDecision::Dislike, data);
}

float SwipeCard::ThrowDistance(float velocity) const {
  return 500.0f + std::clamp(velocity / 1000.0f, 0.0f, 1.0f) * (_maxThrowDistance - 500.0f);
}

void SwipeCard::ProcessDecision(CardDecision decision, float velocity) {
  _isAnimating = true;
  PlayClip(decision == CardDecision::Like ? _likeSound : _dislikeSound);
  AnimateCardExit(decision, velocity);
  OnCardDecision.Invoke(decision, _currentCard);
  StartRoutine(DelayedCall(_throwDuration, [this] {
    ++_currentCardIndex;
    if (_currentCardIndex < static_cast<int>(_cards.size())) {
      ResetCardTransform();
      LoadCard(_currentCardIndex);
      _isAnimating = false;
    } else if (engine::CanvasGroup* group = _cardCanvasGroup.Get()) {
      group->alpha = 0.0f;  // every card is used: swipes stay ignored until the stack is reset
    }
  }));
}

void SwipeCard::StopCardAnimations() {
  for (engine::Tween& t : *_throwTweens) t.Kill();
  _throwTweens->clear();
}

void SwipeCard::AnimateCardExit(CardDecision decision, float velocity) {
  const bool like = decision == CardDecision::Like;
  const engine::Vector2 direction(like ? 1.0f : -1.0f, 0.0f);
  const float tilt = like ? _throwRotation : -_throwRotation;
  PlayClip(_throwSound);
  StopCardAnimations();
  engine::UiRect* card = _cardTransform.Get();
  if (!card) return;
  _throwTweens->push_back(
      engine::UiTweens::AnchorPos(*card, card->anchoredPosition() + direction * ThrowDistance(velocity), _throwDuration)
          .WithEase(engine::Ease::InQuad));
  _throwTweens->push_back(engine::UiTweens::ZRotation(*card, tilt, _throwDuration).WithEase(engine::Ease::InOutQuad));
  if (engine::CanvasGroup* group = _cardCanvasGroup.Get())
    _throwTweens->push_back(engine::UiTweens::Fade(*group, 0.0f, 0.8f * _throwDuration));
}

void SwipeCard::ResetCardTransform() {
  StopCardAnimations();
  if (engine::UiRect* card = _cardTransform.Get()) {
    card->SetAnchoredPosition(_originalPosition);
    card->Transform().SetLocalRotation(engine::Quaternion::identity());
  }
  if (engine::CanvasGroup* group = _cardCanvasGroup.Get()) group->alpha = 1.0f;
  if (UI::UISwipeHandler* swipe = _swipeHandler.Get()) swipe->UpdateOriginalPosition();
}

void SwipeCard::ResetCardStack() {
  // A throw still waiting for its next card would otherwise advance the fresh stack.
  StopAllRoutines();
  _currentCardIndex = 0;
  ResetCardTransform();
  LoadCard(0);
  _isAnimating = false;
}

// ---- SwipeDeleteItem ----

void SwipeDeleteItem::OnCreate() {
  if (!_swipeHandler) _swipeHandler = HandleOrNone(GetComponent<UI::UISwipeHandler>());
  if (!_contentTransform) {
    if (engine::Transform* child = Transform().Find("Content"))
      _contentTransform = HandleOrNone(child->Owner().GetComponent<engine::UiRect>());
  }
  if (engine::UiRect* content = _contentTransform.Get()) {
    _contentCanvasGroup = engine::HandleOf(GroupOn(content->Owner()));
  } else {
    ReportMissing(*this, "SwipeDeleteItem", "_contentTransform");
  }
  if (!_swipeHandler) ReportMissing(*this, "SwipeDeleteItem", "_swipeHandler");
  if (_deleteSound || _archiveSound) _audio = UI::FindOrAddAudioSource(*this);
}

void SwipeDeleteItem::OnStart() {
  if (!_contentTransform) return;  // every slide works on the content
  if (UI::UISwipeHandler* swipe = _swipeHandler.Get()) {
    _bindings->push_back(swipe->OnSwipeLeft().Listen(
        [this](const std::shared_ptr<SwipeData>& d) { OnSwiped(SwipeAction::Delete, d); }));
    _bindings->push_back(swipe->OnSwipeRight().Listen(
        [this](const std::shared_ptr<SwipeData>& d) { OnSwiped(SwipeAction::Archive, d); }));
  }
  if (engine::UiButton* b = _deleteButton.Get()) _bindings->push_back(b->OnClick().Listen([this] { DeleteItem(); }));
  if (engine::UiButton* b = _archiveButton.Get()) _bindings->push_back(b->OnClick().Listen([this] { ArchiveItem(); }));
  if (engine::UiImage* bg = _deleteButtonBackground.Get()) bg->color = _deleteColor;
  if (engine::UiImage* bg = _archiveButtonBackground.Get()) bg->color = _archiveColor;
  _originalPosition = _contentTransform->anchoredPosition();
  HideButtons(true);
}

void SwipeDeleteItem::OnDestroy() {
  _bindings->clear();
  _positionTween->Kill();
  _hideButtonsCall->Kill();
  _removalSequence->Kill();
}

void SwipeDeleteItem::PlayClip(const std::shared_ptr<engine::AudioClip>& clip) { Samples::PlaySound(_audio, clip, 1.0f); }

void SwipeDeleteItem::HideButtons(bool) {
  if (engine::UiButton* b = _deleteButton.Get()) b->Owner().SetActive(false);
  if (engine::UiButton* b = _archiveButton.Get()) b->Owner().SetActive(false);
}

void SwipeDeleteItem::OnUpdate() {
  if (_isRevealed && _autoResetDelay > 0.0f) {
    _autoResetTimer += engine::Time::DeltaTime();
    if (_autoResetTimer >= _autoResetDelay) ResetPosition();
  }
  UI::UISwipeHandler* swipe = _swipeHandler.Get();
  engine::UiRect* content = _contentTransform.Get();
  if (!swipe || !content || !swipe->IsDragging() || _isAnimating) return;
  const float dx = content->anchoredPosition().x - _originalPosition.x;
  const float share = _revealThreshold > 0.0f ? std::clamp(std::abs(dx) / _revealThreshold, 0.0f, 1.0f) : 1.0f;
  if (dx < 0.0f) {
    SetAlpha(_deleteButtonBackground.Get(), share);
  } else if (dx > 0.0f) {
    SetAlpha(_archiveButtonBackground.Get(), share);
  }
}

void SwipeDeleteItem::OnSwiped(SwipeAction action, const std::shared_ptr<SwipeData>& data) {
  if (_isAnimating || !data) return;
  const float d = std::abs(data->Distance);
  if (d >= _executeThreshold || std::abs(data->Velocity) >= _velocityExecuteThreshold) {
    ExecuteAction(action);
  } else if (d >= _revealThreshold) {
    Reveal(action);
  } else {
    ResetPosition();
  }
}

void SwipeDeleteItem::Reveal(SwipeAction action) {
  const bool del = action == SwipeAction::Delete;
  _isRevealed = true;
  _revealedAction = action;
  _autoResetTimer = 0.0f;
  _hideButtonsCall->Kill();  // a close still pending would hide the button just shown
  if (engine::UiButton* b = _deleteButton.Get()) b->Owner().SetActive(del);
  if (engine::UiButton* b = _archiveButton.Get()) b->Owner().SetActive(!del);
  AnimateContentPosition(_originalPosition + engine::Vector2(del ? -_revealThreshold : _revealThreshold, 0.0f));
  PlayClip(_revealSound);
}

void SwipeDeleteItem::AnimateContentPosition(engine::Vector2 target) {
  engine::UiRect* content = _contentTransform.Get();
  if (!content) return;
  _positionTween->Kill();
  _positionTween = engine::UiTweens::AnchorPos(*content, target, _animationDuration).WithEase(engine::Ease::OutQuad);
}

void SwipeDeleteItem::ResetPosition() {
  _isRevealed = false;
  _revealedAction = SwipeAction::None;
  _autoResetTimer = 0.0f;
  AnimateContentPosition(_originalPosition);
  _hideButtonsCall->Kill();
  _hideButtonsCall = engine::Tweens::After(_animationDuration, [this] { HideButtons(false); }).Unscaled().BindTo(*this);
}

void SwipeDeleteItem::ExecuteAction(SwipeAction action) {
  engine::UiRect* content = _contentTransform.Get();
  if (_isAnimating || !content) return;
  _isRevealed = false;
  _isAnimating = true;
  PlayClip(action == SwipeAction::Delete ? _deleteSound : _archiveSound);
  _positionTween->Kill();
  _removalSequence->Kill();
  const engine::Vector2 direction(action == SwipeAction::Delete ? -1.0f : 1.0f, 0.0f);
  const float d = _deleteAnimationDuration;
  engine::Sequence removal = engine::Tweens::MakeSequence();
  removal.Then(engine::UiTweens::AnchorPos(*content, content->anchoredPosition() + direction * 500.0f, d)
                   .WithEase(engine::Ease::InQuad));
  if (engine::CanvasGroup* group = _contentCanvasGroup.Get())
    removal.With(engine::UiTweens::Fade(*group, 0.0f, d).WithEase(engine::Ease::InQuad));
  if (_scaleOnDelete)
    removal.With(engine::UiTweens::Scale(*content, engine::Vector3(), d).WithEase(engine::Ease::InQuad));
  removal.BindTo(*this).WhenCompleted([this, action] {
    engine::Handle<SwipeDeleteItem> self = engine::HandleOf(*this);
    if (action == SwipeAction::Archive) {
      OnArchiveAction.Invoke(self, action);
    } else if (action == SwipeAction::Delete) {
      OnDeleteAction.Invoke(self, action);
    }
    engine::Object::Destroy(Owner());
  });
  _removalSequence = removal;
}

}  // namespace CoreModules::InputManagerSystem::Examples
