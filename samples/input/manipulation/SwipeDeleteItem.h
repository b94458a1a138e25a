#pragma once
// A list row with swipe actions: a short swipe left reveals a delete button, a short swipe
// right an archive button; a long or fast swipe, or a press on the revealed button, runs the
// action: the content slides out, fades and shrinks, the action is raised and the row is
// destroyed. A revealed button hides again after a few seconds.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"
#include "engine/delegates/Subscription.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "input/controls/UISwipeHandler.h"

namespace CoreModules::InputManagerSystem::Examples {

class SwipeDeleteItem : public engine::Component {
 public:
  enum class SwipeAction { None = 0, Delete = 1, Archive = 2 };
  // Raised with the row (by handle: it is destroyed right after) and the action.
  using ActionEvent = engine::Event<engine::Handle<SwipeDeleteItem>, SwipeAction>;

  engine::Handle<UI::UISwipeHandler> _swipeHandler;  // none: the one on this object
  engine::Handle<engine::UiRect> _contentTransform;  // none: the child named "Content"
  engine::Handle<engine::UiButton> _deleteButton, _archiveButton;
  engine::Handle<engine::UiImage> _deleteButtonBackground, _archiveButtonBackground;
  float _revealThreshold = 80.0f;
  float _executeThreshold = 150.0f;
  float _velocityExecuteThreshold = 500.0f;
  float _animationDuration = 0.3f;
  float _deleteAnimationDuration = 0.4f;
  engine::Color _deleteColor{1.0f, 0.2f, 0.2f, 1.0f};
  engine::Color _archiveColor{0.2f, 0.6f, 1.0f, 1.0f};
  bool _scaleOnDelete = true;
  float _autoResetDelay = 3.0f;  // 0 or less: never
  std::shared_ptr<engine::AudioClip> _revealSound, _deleteSound, _archiveSound;
  ActionEvent OnDeleteAction, OnArchiveAction;

  void DeleteItem() { ExecuteAction(SwipeAction::Delete); }
  void ArchiveItem() { ExecuteAction(SwipeAction::Archive); }
  bool IsRevealed() const { return _isRevealed; }
  SwipeAction GetRevealedAction() const { return _revealedAction; }
  bool IsAnimating() const { return _isAnimating; }
  void HideButtons(bool instant);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void OnSwiped(SwipeAction action, const std::shared_ptr<SwipeData>& data);
  void Reveal(SwipeAction action);
  void AnimateContentPosition(engine::Vector2 target);
  void ResetPosition();
  void ExecuteAction(SwipeAction action);
  void PlayClip(const std::shared_ptr<engine::AudioClip>& clip);

  engine::Handle<engine::CanvasGroup> _contentCanvasGroup;
  engine::Vector2 _originalPosition;
  bool _isRevealed = false;
  bool _isAnimating = false;
  SwipeAction _revealedAction = SwipeAction::None;
  float _autoResetTimer = 0.0f;
  engine::Handle<engine::AudioSource> _audio;
  engine::Fresh<engine::Tween> _positionTween, _hideButtonsCall;
  engine::Fresh<engine::Sequence> _removalSequence;
  engine::Fresh<std::vector<engine::Subscription>> _bindings;
};

}  // namespace CoreModules::InputManagerSystem::Examples
