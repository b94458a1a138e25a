/*
 * Turns long taps into visible reactions: a colour flash, particle effects, an enlarged object, a
 * menu and a filling ring. A tap arrives through the base class, which adds a forwarding action to
 * the input component's event on enabling and removes it on disabling; the forwarder calls the
 * subclass's React. The samples that show a hold building up poll IsTracking and HasTriggered in
 * OnUpdate instead of waiting for the event. Scene objects are held as handles and resolved at the
 * point of use, so an optional target that is not set just skips its step.
 */
#include "samples/input/handling/LongTapSamples.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/format/Format.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiRectUtility.h"
#include "input/controls/ControlSupport.h"
#include "samples/input/handling/HandlingSupport.h"
#include "samples/input/harness/SampleProbes.h"

namespace CoreModules::InputManagerSystem::Examples {

namespace {
constexpr const char* kReady = "Ready. Press and hold (0.6s) to trigger.";

// A missing payload or missing input data gives a default-constructed point, so handlers can use
// the result without checking the data first.
engine::Vector2 ScreenOfTap(const std::shared_ptr<LongTapData>& d) {
  return d && d->InputData ? d->InputData->ScreenPosition : engine::Vector2();
}

// No camera or no current physics world counts as a miss. Read hit only after a true result.
bool RayHit(const engine::Camera* camera, engine::Vector2 s, engine::RaycastHit& hit, float distance,
            std::uint32_t mask) {
  auto* world = engine::PhysicsWorld::CurrentOrNull();
  if (!camera || !world) return false;
  const engine::Ray ray = camera->ScreenPointToRay({s.x, s.y, 0.0f});
  return world->Raycast(ray.origin, ray.direction, hit, distance, mask);
}
}  // namespace

// False when the canvas object has no UiRect or the point cannot be mapped; callers then leave
// their element where it was.
bool ScreenToCanvasPoint(const engine::UiCanvas& canvas, engine::Vector2 screen, const engine::Camera* camera,
                         engine::Vector2& local) {
  const auto* rect = canvas.Owner().GetComponent<engine::UiRect>();
  if (!rect) return false;
  const engine::Camera* use = canvas.renderMode == engine::CanvasRenderMode::ScreenSpaceOverlay ? nullptr : camera;
  return engine::UiRectUtility::ScreenPointToLocalPointInRectangle(*rect, screen, use, local);
}

void LongTapSampleBase::Listen(bool on) {
  if (!HasHandler()) return;
  // Built from the same object and method in both directions, so that -= names the action that +=
  // added.
  const engine::Action<const std::shared_ptr<LongTapData>&> action(this, &LongTapSampleBase::Forward);
  if (on) {
    LongTapInput* l = _longTapInput.Get();
    // A filled _listening blocks a second subscription, which would make one tap react twice. With
    // no input set, nothing is retried until the next enabling.
    if (!l || _listening) return;
    l->OnLongTap() += action;
    _listening = _longTapInput;
  } else {
    // Removal goes through the remembered component, not _longTapInput, which may have been
    // reassigned since the subscription.
    if (LongTapInput* l = _listening.Get()) l->OnLongTap() -= action;
    _listening = {};
  }
}

// --- flashing object -------------------------------------------------------------------------

void BasicLongTapExample::OnStart() {
  TintOwnMaterial(_targetRenderer.Get(), _normalColor);
  UpdateStatus(kReady);
}

void BasicLongTapExample::UpdateStatus(const std::string& text) {
  if (auto* t = _statusText.Get()) t->text = text;
}

// The text goes back to ready only together with the colour, so without a renderer the last report
// stays on screen.
void BasicLongTapExample::ResetColor() {
  if (engine::Renderer* r = _targetRenderer.Get()) {
    TintOwnMaterial(r, _normalColor);
    UpdateStatus(kReady);
  }
}

void BasicLongTapExample::HandleLongTap(const std::shared_ptr<LongTapData>& data) {
  if (engine::Renderer* r = _targetRenderer.Get()) {
    TintOwnMaterial(r, _activatedColor);
    Invoke("ResetColor", 0.5f, [this] { ResetColor(); });
  }
  const engine::Vector2 p = ScreenOfTap(data);
  // A tap at (640, 360) held for 0.6 seconds reads "Pos: (640.00, 360.00)" and "Duration: 0.60s".
  // The scene's smoke check matches the beginning of this text, so change both together.
  UpdateStatus(engine::Format("Long Tap Detected!\nPos: ({0:F2}, {1:F2})\nDuration: {2:F2}s", p.x, p.y,
                              data ? data->HoldDuration : 0.0f));
}

// --- heavy attack ----------------------------------------------------------------------------

void QuickActionTrigger::OnStart() {
  if (!_longTapInput) SampleError("QuickActionTrigger", "LongTapInput is not assigned", this);
}

void QuickActionTrigger::OnUpdate() {
  const LongTapInput* l = _longTapInput.Get();
  if (!l) return;
  // Turns false when the tap triggers as well as when the hold is given up early, so both endings
  // stop the charge effect. _isCharging limits Play and Stop to one call per change.
  const bool buildingUp = l->IsTracking() && !l->HasTriggered();
  if (buildingUp) {
    if (!_isCharging) {
      _isCharging = true;
      Samples::PlayParticles(_chargeEffect);
    }
  } else if (_isCharging) {
    _isCharging = false;
    Samples::StopParticles(_chargeEffect);
  }
}

void QuickActionTrigger::PerformHeavyAttack(const std::shared_ptr<LongTapData>& data) {
  if (engine::ParticleSystem* e = _heavyAttackEffect.Get()) {
    // Without a main camera the effect still plays, at the place where it already stands.
    if (const engine::Camera* camera = engine::Camera::Main()) {
      const engine::Vector2 s = ScreenOfTap(data);
      e->Transform().SetPosition(camera->ScreenToWorldPoint({s.x, s.y, 10.0f}));
    }
    Samples::PlayParticles(_heavyAttackEffect);
  }
  UI::DeviceVibration::Vibrate();
}

// --- inspection ------------------------------------------------------------------------------

void ItemInspectionController::InspectItem(const std::shared_ptr<LongTapData>& data) {
  engine::RaycastHit hit;
  if (!RayHit(engine::Camera::Main(), ScreenOfTap(data), hit, engine::PhysicsWorld::Infinity,
              engine::Layers::DefaultRayMask)) {
    return;
  }
  // Hitting an object without the tag leaves a running inspection and its timer untouched.
  if (hit.object && hit.object->CompareTag("Inspectable")) StartInspection(*hit.object);
}

void ItemInspectionController::StartInspection(engine::Object& item) {
  // The item on show goes back to its own size first, so zooms never compound: neither a
  // second item nor the same one inspected again grows past its size times the zoom.
  if (engine::Object* current = _currentTarget.Get()) current->Transform().SetLocalScale(_originalScale);
  // The previous item's pending end would otherwise close the new inspection before its two
  // seconds are up.
  CancelInvoke("EndInspection");
  _currentTarget = item.GetHandle();
  // Must be read after the restore above. A crate of scale 2 with zoom 1.5 grows to 3; inspected
  // again, it is first put back to 2, so 2 is saved and it grows to 3 again, not 4.5.
  _originalScale = item.Transform().localScale();
  item.Transform().SetLocalScale(_originalScale * Finite(_inspectionZoom, 1.0f));
  if (engine::Object* panel = _inspectionPanel.Get()) panel->SetActive(true);
  Samples::Note("Inspected", item.Transform().localScale().x, item.Name());
  Invoke("EndInspection", 2.0f, [this] { EndInspection(); });
}

void ItemInspectionController::EndInspection() {
  if (engine::Object* current = _currentTarget.Get()) current->Transform().SetLocalScale(_originalScale);
  // Clearing the target keeps the next StartInspection from writing this item's old scale back a
  // second time.
  _currentTarget = {};
  if (engine::Object* panel = _inspectionPanel.Get()) panel->SetActive(false);
}

// --- context menu ----------------------------------------------------------------------------

void ContextMenuController::OnCreate() {
  if (engine::UiRect* p = _menuPanel.Get()) p->Owner().SetActive(false);
}

void ContextMenuController::OnStart() {
  // A camera assigned beforehand is kept; only an empty handle takes the main one.
  if (!_mainCamera) {
    if (engine::Camera* main = engine::Camera::Main()) _mainCamera = engine::HandleOf(*main);
  }
}

void ContextMenuController::OnLongTapDetected(const std::shared_ptr<LongTapData>& data) {
  const engine::Vector2 s = ScreenOfTap(data);
  engine::RaycastHit hit;
  // Only objects in the layer mask and within 100 units give the menu a name; anything else opens
  // it for "Empty Space".
  const bool any = RayHit(_mainCamera.Get(), s, hit, 100.0f, _interactableLayer) && hit.object;
  ShowMenu(s, any ? hit.object->Name() : std::string("Empty Space"));
}

void ContextMenuController::ShowMenu(engine::Vector2 screenPosition, const std::string& targetName) {
  engine::UiRect* panel = _menuPanel.Get();
  if (!panel) return;
  panel->Owner().SetActive(true);
  if (auto* t = _itemInfoText.Get()) t->text = "Options for: " + targetName;
  engine::Vector2 local;
  // If the point cannot be mapped, the menu still opens, at its last position.
  if (const engine::UiCanvas* canvas = _canvas.Get();
      canvas && ScreenToCanvasPoint(*canvas, screenPosition, _mainCamera.Get(), local)) {
    panel->SetAnchoredPosition(local);
  }
}

void ContextMenuController::CloseMenu() {
  if (engine::UiRect* p = _menuPanel.Get()) p->Owner().SetActive(false);
}

// --- progress ring ---------------------------------------------------------------------------

void LongTapVisualizer::OnStart() {
  if (engine::UiImage* ring = _progressImage.Get()) ring->Owner().SetActive(false);
}

void LongTapVisualizer::OnUpdate() {
  const LongTapInput* l = _longTapInput.Get();
  engine::UiImage* ring = _progressImage.Get();
  if (!l || !ring) return;
  if (l->IsTracking() && !l->HasTriggered()) {
    if (!_isVisible) {
      _isVisible = true;
      // The clock starts on the first frame this component sees the hold, not at a time reported
      // by the input.
      _startTime = engine::Time::Now();
      ring->Owner().SetActive(true);
    }
    // A zero duration is full at once rather than a division by zero.
    const float elapsed = engine::Time::Now() - _startTime;
    // With a duration of 0.6, a hold of 0.3 seconds fills half the ring; past 0.6 it stays at 1.
    ring->fillAmount = std::clamp(_assumedDuration > 0.0f ? elapsed / _assumedDuration : 1.0f, 0.0f, 1.0f);
    MoveToTouchPosition();
  } else if (_isVisible) {
    _isVisible = false;
    ring->Owner().SetActive(false);
    ring->fillAmount = 0.0f;
  }
}

// Reads the current pointer position, since this sample gets no tap event to take a position from.
// The ring therefore follows a moving finger.
void LongTapVisualizer::MoveToTouchPosition() {
  engine::UiImage* ring = _progressImage.Get();
  const engine::UiCanvas* canvas = _canvas.Get();
  if (!ring || !canvas) return;
  const engine::Vector3 m = engine::Input::MousePosition();
  engine::Vector2 local;
  if (!ScreenToCanvasPoint(*canvas, {m.x, m.y}, engine::Camera::Main(), local)) return;
  if (auto* r = ring->Owner().GetComponent<engine::UiRect>()) r->SetAnchoredPosition(local);
}

}  // namespace CoreModules::InputManagerSystem::Examples
