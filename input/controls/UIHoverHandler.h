/*
 * Reacts to the pointer entering and leaving, with two routines that wait out the trigger delay
 * and the tooltip delay separately. The state that spans a hover is the flag, the start time, the
 * routines, the scale tween and the outline. Since it outlives a single callback, it has to be
 * ended when the component is disabled or destroyed as well as on exit.
 */
#pragma once
// A pointer entering and leaving one UI element: scale, tint and outline while hovered, a
// cursor swap and a sound, an enter event at once, a hover-triggered event after a delay
// and a tooltip after its own delay.

#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiOutline.h"
#include "input/controls/UIGestureHandlerBase.h"

namespace CoreModules::InputManagerSystem::UI {

class UIHoverHandler : public UIGestureHandlerBase, public engine::IUiPointerEnter, public engine::IUiPointerExit {
 public:
  float _hoverDelay = 0.1f;
  engine::Handle<engine::Object> _tooltip;
  float _tooltipDelay = 0.5f;
  // This effect has its own switch, multiplier and duration beside the base's _enableScaleEffect,
  // so turning one off leaves the other as it was.
  bool _enableHoverScaleEffect = true;
  float _hoverScale = 1.1f;  // 1..2
  float _scaleDuration = 0.2f;
  bool _enableHoverColorTint = false;
  engine::Color _hoverColor = engine::Color::white();
  bool _enableOutline = false;
  engine::Color _outlineColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  float _outlineWidth = 2.0f;
  bool _enableHoverSound = false;
  std::shared_ptr<engine::AudioClip> _hoverSound;
  float _hoverSoundVolume = 1.0f;
  bool _changeCursor = false;
  std::string _hoverCursor;  // a sprite by its registered name
  engine::Vector2 _cursorHotspot;
  bool _debugModeHover = false;

  struct SceneEvents {
    // Scene counterparts of the three private events below; they are distinct objects, and a
    // listener on one is not called by raising the other.
    engine::Event<> OnHoverEnter, OnHoverTriggered, OnHoverExit;
  } Events;

  engine::Event<>& OnHoverEnterEvent() { return _onHoverEnterEvent; }
  engine::Event<>& OnHoverTriggeredEvent() { return _onHoverTriggeredEvent; }
  engine::Event<>& OnHoverExitEvent() { return _onHoverExitEvent; }

  bool IsHovering() const { return _isHovering; }
  float HoverDelay() const { return _hoverDelay; }
  void SetHoverDelay(float v);
  float TooltipDelay() const { return _tooltipDelay; }
  void SetTooltipDelay(float v);
  bool EnableHoverScaleEffect() const { return _enableHoverScaleEffect; }
  // Stores the flag and nothing more, so a change made during a hover does not itself move the
  // element.
  void SetEnableHoverScaleEffect(bool v) { _enableHoverScaleEffect = v; }
  float HoverScale() const { return _hoverScale; }
  void SetHoverScale(float v);
  bool EnableOutline() const { return _enableOutline; }
  void SetEnableOutline(bool v) { _enableOutline = v; }
  engine::Color OutlineColor() const { return _outlineColor; }
  void SetOutlineColor(const engine::Color& c) { _outlineColor = c; }
  void SetTooltip(engine::Handle<engine::Object> tooltip);
  void SetTooltipVisible(bool visible);

  void OnPointerEnter(const engine::PointerEvent& e) override;
  void OnPointerExit(const engine::PointerEvent& e) override;

 protected:
  const char* ClassName() const override { return "UIHoverHandler"; }
  void DescribeInspectorEvents(InspectorEventTable& table) override;
  void OnCreate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Runs across frames, so the pointer may have left before the wait is over; the hover state has
  // to be current when it resumes.
  engine::Routine HoverDelayRoutine();
  engine::Routine TooltipRoutine();
  void Trigger();
  void ScaleTo(float multiplier);
  void StopRoutines();
  void SetHoverCursor();

  bool _isHovering = false;
  float _hoverStartTime = 0.0f;
  engine::Vector3 _originalHoverScale{1.0f, 1.0f, 1.0f};
  engine::Color _originalHoverColor = engine::Color::white();
  engine::Handle<engine::UiOutline> _outline;
  // Not the base's _audioSource, so AudioSourceInUse does not report it.
  engine::Handle<engine::AudioSource> _hoverAudio;
  // The base's OnDestroy kills only its own two tweens, so this one has to be ended by this class.
  // ScaleTweenRunning does not cover it either.
  engine::Fresh<engine::Tween> _hoverScaleTween;  // a copy runs none of the source's tweens
  // Two handles allow either wait to be stopped without touching the other.
  engine::RoutineHandle _hoverRoutine, _tooltipRoutine;
  engine::Event<> _onHoverEnterEvent, _onHoverTriggeredEvent, _onHoverExitEvent;
};

}  // namespace CoreModules::InputManagerSystem::UI
