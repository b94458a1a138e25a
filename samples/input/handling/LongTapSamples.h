/*
 * Declares a base that ties a component's enabled state to a long-tap subscription, and the
 * samples that supply the reactions. Event data goes from the private forwarder to the virtual
 * React, which the event-driven samples override to call a public handler; that handler can also
 * be called directly. The progress ring opts out of events through HasHandler and polls the input
 * instead. The input handle is read on enabling, so set it before the component first becomes
 * active.
 */
#pragma once
// Five samples on the fed long-tap component: a flashing object with a report, a charged
// heavy attack with a vibration, an item inspection, a context menu at the finger and a
// progress ring that fills while a long tap builds up.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "input/gestures/LongTapInput.h"

namespace CoreModules::InputManagerSystem::Examples {

// The scene's long-tap component; the sample's handler listens while it is enabled.
class LongTapSampleBase : public engine::Component {
 public:
  // Changing this while enabled does not move the subscription; that takes a disable and a new
  // enable.
  engine::Handle<LongTapInput> _longTapInput;

 protected:
  void OnEnable() override { Listen(true); }
  void OnDisable() override { Listen(false); }
  virtual void React(const std::shared_ptr<LongTapData>& /*data*/) {}
  // Must give the same answer for the whole life of the object: if it turned false after
  // subscribing, Listen(false) would return before removing the action.
  virtual bool HasHandler() const { return true; }

 private:
  void Listen(bool on);
  void Forward(const std::shared_ptr<LongTapData>& data) { React(data); }
  // The component actually subscribed to; empty while not listening.
  engine::Handle<LongTapInput> _listening;
};

class BasicLongTapExample : public LongTapSampleBase {
 public:
  engine::Handle<engine::UiText> _statusText;
  engine::Handle<engine::Renderer> _targetRenderer;
  engine::Color _normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _activatedColor{0.0f, 1.0f, 0.0f, 1.0f};

  void UpdateStatus(const std::string& text);
  void ResetColor();
  void HandleLongTap(const std::shared_ptr<LongTapData>& data);

 protected:
  void OnStart() override;
  void React(const std::shared_ptr<LongTapData>& data) override { HandleLongTap(data); }
};

// The charge effect follows polled hold state, while the heavy attack follows the event.
class QuickActionTrigger : public LongTapSampleBase {
 public:
  engine::Handle<engine::ParticleSystem> _chargeEffect;
  engine::Handle<engine::ParticleSystem> _heavyAttackEffect;

  bool IsCharging() const { return _isCharging; }
  void PerformHeavyAttack(const std::shared_ptr<LongTapData>& data);

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void React(const std::shared_ptr<LongTapData>& data) override { PerformHeavyAttack(data); }

 private:
  bool _isCharging = false;
};

class ItemInspectionController : public LongTapSampleBase {
 public:
  engine::Handle<engine::Object> _inspectionPanel;
  // A factor on the item's own scale, not an absolute size.
  float _inspectionZoom = 1.5f;

  engine::Object* CurrentTarget() const { return _currentTarget.Get(); }
  void InspectItem(const std::shared_ptr<LongTapData>& data);
  void StartInspection(engine::Object& item);
  void EndInspection();

 protected:
  void React(const std::shared_ptr<LongTapData>& data) override { InspectItem(data); }

 private:
  engine::Handle<engine::Object> _currentTarget;
  // Meaningful only while _currentTarget is set; StartInspection overwrites it.
  engine::Vector3 _originalScale{1.0f, 1.0f, 1.0f};
};

class ContextMenuController : public LongTapSampleBase {
 public:
  engine::Handle<engine::UiRect> _menuPanel;
  engine::Handle<engine::UiText> _itemInfoText;
  engine::Handle<engine::UiCanvas> _canvas;
  // A bit mask for the raycast, not a layer index. The default of 0 selects no layer.
  std::uint32_t _interactableLayer = 0;
  engine::Handle<engine::Camera> _mainCamera;

  void OnLongTapDetected(const std::shared_ptr<LongTapData>& data);
  void ShowMenu(engine::Vector2 screenPosition, const std::string& targetName);
  void CloseMenu();
  void OnAction1() { CloseMenu(); }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void React(const std::shared_ptr<LongTapData>& data) override { OnLongTapDetected(data); }
};

class LongTapVisualizer : public LongTapSampleBase {
 public:
  engine::Handle<engine::UiImage> _progressImage;
  engine::Handle<engine::UiCanvas> _canvas;
  // Used only for drawing and not read from the input. If the real hold time is longer, the ring
  // waits full; if shorter, it vanishes before it is full.
  float _assumedDuration = 0.6f;

  bool IsVisible() const { return _isVisible; }
  void MoveToTouchPosition();

 protected:
  void OnStart() override;
  void OnUpdate() override;
  bool HasHandler() const override { return false; }

 private:
  // Valid only while _isVisible is true.
  float _startTime = 0.0f;
  bool _isVisible = false;
};

// A screen point in the canvas's own rectangle: no camera for an overlay canvas.
bool ScreenToCanvasPoint(const engine::UiCanvas& canvas, engine::Vector2 screen, const engine::Camera* camera,
                         engine::Vector2& local);

}  // namespace CoreModules::InputManagerSystem::Examples
