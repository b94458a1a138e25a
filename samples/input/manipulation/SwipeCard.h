#pragma once
// A stack of like / dislike cards on the swipe component: dragging shows a like or dislike
// icon by how far the card moved; a swipe right likes and a swipe left dislikes: the card
// is thrown off screen with a tilt and a fade, the decision is raised, and the next card
// comes when the throw ends.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"
#include "engine/delegates/Subscription.h"
#include "engine/math/Vector.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "input/controls/UISwipeHandler.h"

namespace CoreModules::InputManagerSystem::Examples {

class SwipeCard : public engine::Component {
 public:
  struct CardData {
    std::string Image;  // a registered sprite name; empty: none
    std::string Title;
    std::string Description;
    int ID = 0;
  };
  enum class CardDecision { None = 0, Like = 1, Dislike = 2 };

  engine::Handle<UI::UISwipeHandler> _swipeHandler;  // none: the one on this object
  engine::Handle<engine::UiRect> _cardTransform;     // none: this object's
  engine::Handle<engine::UiImage> _cardImage;
  engine::Handle<engine::UiText> _titleText, _descriptionText;
  engine::Handle<engine::UiImage> _likeIcon, _dislikeIcon;
  std::vector<CardData> _cards;
  int _currentCardIndex = 0;
  float _throwDuration = 0.4f;
  float _throwRotation = 30.0f;
  float _maxThrowDistance = 2000.0f;
  float _iconThreshold = 50.0f;
  std::shared_ptr<engine::AudioClip> _likeSound, _dislikeSound, _throwSound;
  engine::Event<CardDecision, CardData> OnCardDecision;

  void LikeCard();
  void DislikeCard();
  void ResetCardStack();
  void AddCard(const CardData& card) { _cards.push_back(card); }
  const CardData& GetCurrentCard() const { return _currentCard; }
  int GetRemainingCards() const { return static_cast<int>(_cards.size()) - _currentCardIndex; }
  bool IsAnimating() const { return _isAnimating; }
  int CurrentCardIndex() const { return _currentCardIndex; }
  // How far a throw at `velocity` pixels per second travels.
  float ThrowDistance(float velocity) const;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void OnSwiped(CardDecision decision, const std::shared_ptr<SwipeData>& data);
  void ProcessDecision(CardDecision decision, float velocity);
  void AnimateCardExit(CardDecision decision, float velocity);
  void LoadCard(int index);
  void ResetCardTransform();
  void SetIconAlpha(engine::UiImage* icon, float alpha);
  void StopCardAnimations();
  void PlayClip(const std::shared_ptr<engine::AudioClip>& clip);

  engine::Handle<engine::CanvasGroup> _cardCanvasGroup;
  engine::Vector2 _originalPosition;
  bool _isAnimating = false;
  CardData _currentCard;
  engine::Handle<engine::AudioSource> _audio;
  engine::Fresh<std::vector<engine::Tween>> _throwTweens;
  engine::Fresh<std::vector<engine::Subscription>> _bindings;
};

}  // namespace CoreModules::InputManagerSystem::Examples
