/*
 * Declares the one component through which the tutorial engine shows a step and hears taps on the
 * overlay. The runner passes it to the engine at Initialize, and calls it directly for two things:
 * HideAllInstant when a level loads and PlayRewardPop when a lesson's gift is granted. View
 * handles and layout values are public members with defaults, while tweens, focus list and nudge
 * state are private. Taps travel the other way, to whoever subscribes to the event that
 * OverlayTapped hands out.
 */
#pragma once
// Draws the game's tutorial on a UI canvas above the level: the spotlight layer with its
// holes, the hint as a pill (large) or a typed caption (small), a bobbing pointer, and a
// "+N" reward pop over a button. Every animation runs on unscaled time and is bound to
// its view. Each view is optional: a missing one skips its part.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"
#include "engine/math/Color.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "tutorial/engine/TutorialInterfaces.h"
#include "tutorial/spotlight/TutorialSpotlightGraphic.h"

namespace Quorvel::Tutorial {

// Each interface is a separate base, so code that holds only a base pointer can find the focus,
// relayout or tap side with a dynamic_cast.
class QuorvelTutorialPresenter : public engine::Component,
                                 public BaseUI::Tutorial::ITutorialPresenter,
                                 public BaseUI::Tutorial::ITutorialFocusPresenter,
                                 public BaseUI::Tutorial::ITutorialRelayoutPresenter,
                                 public BaseUI::Tutorial::ITutorialTapSource {
 public:
  // Handles can be empty, so a view has to be fetched and tested before use.
  engine::Handle<BaseUI::Tutorial::TutorialSpotlightGraphic> spotlight;
  engine::Handle<engine::UiRect> pill;
  engine::Handle<engine::UiText> pillLabel;
  engine::Handle<engine::UiRect> caption;
  engine::Handle<engine::UiText> captionLabel;
  engine::Handle<engine::UiRect> pointer;
  engine::Handle<engine::UiText> rewardPop;
  engine::Handle<engine::UiImage> pillImage;
  std::string pillCompact = "pillCompact";
  std::string pillWide = "pillWide";
  // In canvas units, like PillMaxWidth. The default width of 710 leaves 230 units of growth before
  // the 940 limit.
  engine::Vector2 pillFallbackSize{710.0f, 215.0f};
  // The widest a pill grows to hold its hint, canvas units.
  static constexpr float PillMaxWidth = 940.0f;
  float captionMaxWidth = 860.0f;
  float hintGap = 36.0f;
  engine::Vector2 screenMargin{36.0f, 200.0f};
  float bottomCenterY = 420.0f;
  float pointerGap = 14.0f;
  engine::Vector2 defaultSpotPadding{16.0f, 16.0f};
  engine::Color keywordColor{0.92f, 0.19f, 0.25f, 1.0f};
  float showSeconds = 0.34f;
  float hideSeconds = 0.14f;
  float popFromScale = 0.72f;
  // At 70 characters a second, a caption of 35 characters takes half a second to type.
  float captionCharsPerSecond = 70.0f;
  float pointerBob = 26.0f;
  float pointerBobSeconds = 0.45f;
  float overlayGraceSeconds = 0.45f;
  // Seconds between nudges; _lastNudge holds the time it is measured from.
  float nudgeCooldown = 0.3f;
  bool popSound = true;
  bool haptics = true;

  // ITutorialPresenter
  void ShowHint(BaseUI::Tutorial::TutorialStep* step, BaseUI::Tutorial::UiTarget target) override;
  void HideHint() override;
  void ShowHand(BaseUI::Tutorial::TutorialStep* step, bool hasWorldTarget, engine::Vector3 worldCenter,
                engine::Vector3 worldSize, BaseUI::Tutorial::UiTarget uiTarget) override;
  void HideHand() override;
  void ShowOverlay(BaseUI::Tutorial::TutorialOverlayMode mode, engine::Vector2 padding,
                   BaseUI::Tutorial::UiTarget uiTarget, bool hasWorldTarget, engine::Vector3 worldCenter,
                   engine::Vector3 worldSize, BaseUI::Tutorial::TransformList extraHighlights) override;
  void HideOverlay() override;
  void SetRaycastBlocked(bool blocked, bool allowBoosterUI) override;
  // ITutorialFocusPresenter
  void ShowFocus(BaseUI::Tutorial::TutorialStep* step, const std::vector<BaseUI::Tutorial::TutorialFocus>& focus) override;
  // ITutorialRelayoutPresenter
  void Relayout(BaseUI::Tutorial::TutorialStep* step, bool handHasTarget, BaseUI::Tutorial::UiTarget uiTarget) override;
  // ITutorialTapSource
  engine::Event<engine::Vector2>& OverlayTapped() override { return _overlayTapped; }

  // The runner calls this right after aborting the engine on a level load, so views of the old
  // level do not linger over the new one.
  void HideAllInstant();
  // The target can be empty: the runner passes an empty handle when there is no HUD to supply the
  // booster's button. The text comes ready-made, such as "+3".
  void PlayRewardPop(BaseUI::Tutorial::UiTarget target, const std::string& text);

  // The hint text with the first occurrence of the keyword coloured.
  static std::string Emphasize(const std::string& text, const std::string& keyword, const engine::Color& color);
  // Where a hint view of that size stands (in the presenter's local space), clamped inside.
  engine::Vector2 PlaceHint(engine::Vector2 size, const BaseUI::Tutorial::TutorialStep* step,
                            const BaseUI::Tutorial::UiTarget& target) const;
  // Returns a reference to the live list, not a snapshot. Copy it to keep the holes of one step
  // beyond the next change.
  const std::vector<BaseUI::Tutorial::TutorialFocus>& Focus() const { return _focus; }
  bool NudgesOnTap() const { return _nudgeOnTap; }
  int NudgeCount() const { return _nudges; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnSpotlightPressed(engine::Vector2 screenPosition);
  void Nudge();
  void ShowPill(BaseUI::Tutorial::TutorialStep* step, const std::string& text, const BaseUI::Tutorial::UiTarget& target);
  engine::Vector2 FitPill(engine::UiText& label, engine::Vector2 size);
  void ShowCaption(BaseUI::Tutorial::TutorialStep* step, const std::string& text,
                   const BaseUI::Tutorial::UiTarget& target);
  void Place(engine::UiRect& view, engine::Vector2 size, const BaseUI::Tutorial::TutorialStep* step,
             const BaseUI::Tutorial::UiTarget& target);
  bool TryPrimaryLocal(const BaseUI::Tutorial::UiTarget& target, engine::Rect& out) const;
  engine::Rect FocusLocalRect(const BaseUI::Tutorial::TutorialFocus& focus) const;
  // Focus rectangles arrive in screen space, whereas hints are placed in the presenter's local
  // space, so the two cannot be compared or combined before this conversion.
  engine::Rect ScreenRectToLocal(const engine::Rect& screenRect) const;
  void SetAnchored(engine::UiRect& view, float x, float y);
  bool PlaceHand(engine::UiRect& view, const BaseUI::Tutorial::TutorialStep* step, const BaseUI::Tutorial::UiTarget& uiTarget);
  void StartBob(engine::UiRect& view);
  // The view must exist here, while the group may be null. The tween is passed by reference, so
  // the caller's own member can be replaced and later stopped.
  void PopIn(engine::UiRect& view, engine::CanvasGroup* group, engine::Vector3 restScale, engine::Tween& tween);
  void HideView(engine::UiRect* view, engine::CanvasGroup* group, engine::Tween& tween);
  // Takes a pointer, as HideView does, so a missing view can be passed without a check at the
  // call.
  engine::CanvasGroup* EnsureGroup(engine::UiRect* view);
  void KillTweens();
  const engine::Camera* CanvasCamera() const;

  // Handed out by reference, so subscribers are attached to this member and it must not be
  // replaced while they listen.
  engine::Event<engine::Vector2> _overlayTapped;
  engine::Handle<engine::UiRect> _root;
  engine::Handle<engine::CanvasGroup> _pillGroup, _captionGroup, _pointerGroup;
  // Separate tweens let one view be hidden while another still animates. The pointer has two,
  // since its pop and its bob are different animations.
  engine::Tween _pillTween, _captionTween, _pointerTween, _pointerBobTween, _graceTimer, _rewardTween;
  std::vector<BaseUI::Tutorial::TutorialFocus> _focus;
  engine::Vector2 _padding;
  bool _nudgeOnTap = false;
  bool _blockRequested = false;  // the engine's last SetRaycastBlocked
  // Starts far in the past, so the time elapsed at the first tap already exceeds any sensible
  // nudgeCooldown.
  float _lastNudge = -1e9f;
  int _nudges = 0;
  // Kept apart from the view, whose own scale is off its rest value while a pop runs.
  engine::Vector3 _pillRestScale{1.0f, 1.0f, 1.0f};
  engine::Vector3 _pointerRestScale{1.0f, 1.0f, 1.0f};
  std::vector<BaseUI::Tutorial::TutorialFocus> _scratch;
};

}  // namespace Quorvel::Tutorial
