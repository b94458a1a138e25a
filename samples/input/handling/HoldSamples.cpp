/*
 * Turns the events of a hold component into a status display, a charged attack, a building
 * placement or a confirmed action. The base class finds the component, subscribes the four
 * handlers at start and removes them on destruction; virtual dispatch then carries each event to
 * the concrete sample. Began prepares the display or preview, holding updates it from the progress
 * or the touch position, and ended or canceled finishes it. What one handler stores, such as the
 * preview and its validity, the later ones rely on. The UI samples restore their idle look through
 * a delayed reset named "ResetUI", which the next hold cancels.
 */
#include "samples/input/handling/HoldSamples.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "engine/math/Maths.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "samples/input/handling/HandlingSupport.h"
#include "samples/input/harness/SampleProbes.h"

namespace CoreModules::InputManagerSystem::Examples {

namespace {
// Missing data and non-finite progress read as 0. The value is not clamped to 0..1, so callers
// that need that range clamp it themselves.
float ProgressOf(const std::shared_ptr<HoldData>& d) { return d ? Finite(d->Progress) : 0.0f; }
}  // namespace

// --- shared shape ----------------------------------------------------------------------------

void HoldSampleBase::OnCreate() {
  // A handle that is already set wins; the lookup on the same object is only the fallback.
  if (!_holdInput) _holdInput = Sibling<HoldInput>(*this);
}

void HoldSampleBase::OnStart() {
  // Without the component the sample logs and stays unsubscribed: no threshold is set and
  // AfterSubscribe does not run.
  HoldInput* hold = _holdInput.Get();
  if (!hold) {
    SampleError(SampleName(), "HoldInput component is missing", this);
    return;
  }
  Subscribe(true);
  if (HoldThreshold() >= 0.0f) hold->SetHoldThreshold(HoldThreshold());
  AfterSubscribe();
}

void HoldSampleBase::OnDestroy() {
  // Both tests are needed. _subscribed is false when the start found no component, and the handle
  // is empty when the component went first; Subscribe dereferences it unchecked.
  if (_subscribed && _holdInput) Subscribe(false);
}

void HoldSampleBase::Subscribe(bool on) {
  HoldInput& hold = *_holdInput;
  // The base-class method pointers are virtual, so the call lands in the derived override. Removal
  // builds an action from the same object and method as the subscription did; the two must stay
  // identical for the handler to be found again.
  Bind(hold.OnHoldBegan(), this, &HoldSampleBase::HandleHoldBegan, on);
  Bind(hold.OnHolding(), this, &HoldSampleBase::HandleHolding, on);
  Bind(hold.OnHoldEnded(), this, &HoldSampleBase::HandleHoldEnded, on);
  Bind(hold.OnHoldCanceled(), this, &HoldSampleBase::HandleHoldCanceled, on);
  _subscribed = on;
}

// --- status line -----------------------------------------------------------------------------

void BasicHoldExample::UpdateStatusText(const std::string& text, const engine::Color& color) {
  if (auto* t = _statusText.Get()) {
    t->text = text;
    t->color = color;
  }
}

void BasicHoldExample::SetIcon(const engine::Color& color) {
  if (auto* i = _stateIcon.Get()) i->color = color;
}

void BasicHoldExample::ResetUI() {
  UpdateStatusText("Press and Hold", kWhite);
  SetIcon(kWhite);
  if (auto* b = _progressBar.Get()) b->fillAmount = 0.0f;
}

void BasicHoldExample::HandleHoldBegan(const std::shared_ptr<HoldData>&) {
  // A reset still pending from the last hold would wipe this one's display.
  CancelInvoke("ResetUI");
  UpdateStatusText("Holding...", kYellow);
  SetIcon(kYellow);
}

void BasicHoldExample::HandleHolding(const std::shared_ptr<HoldData>& data) {
  const float p = ProgressOf(data);
  // The progress is a fraction and the format drops decimals: 0.456 shows as "Holding... 46%".
  UpdateStatusText(engine::Format("Holding... {0:F0}%", p * 100.0f), kYellow);
  if (auto* b = _progressBar.Get()) b->fillAmount = p;
}

void BasicHoldExample::HandleHoldEnded(const std::shared_ptr<HoldData>& data) {
  UpdateStatusText(engine::Format("Completed! {0:F0}%", ProgressOf(data) * 100.0f), kGreen);
  SetIcon(kGreen);
  // The name lets HandleHoldBegan cancel this reset when a new hold starts within the second.
  Invoke("ResetUI", 1.0f, [this] { ResetUI(); });
}

void BasicHoldExample::HandleHoldCanceled(const std::shared_ptr<HoldData>&) {
  UpdateStatusText("Canceled!", kRed);
  SetIcon(kRed);
  Invoke("ResetUI", 1.0f, [this] { ResetUI(); });
}

// --- charge attack ---------------------------------------------------------------------------

void ChargeAttackSystem::OnStart() {
  // Scale and material are taken before the base start subscribes the handlers, because a reset
  // writes the saved scale back. Taken later, it could already be a swollen one.
  if (engine::Object* c = _character.Get()) {
    _originalScale = c->Transform().localScale();
    if (auto* r = c->GetComponent<engine::Renderer>()) _characterMaterial = r->GetMaterial();
  }
  HoldSampleBase::OnStart();
}

void ChargeAttackSystem::SetDamageRange(float minimum, float maximum) {
  // Keeps 0 <= minimum <= maximum: (20, 5) becomes 20 to 20, and a non-finite bound counts as 0.
  _minDamage = std::max(0.0f, Finite(minimum));
  _maxDamage = std::max(_minDamage, Finite(maximum));
}

void ChargeAttackSystem::SetChargeColors(const engine::Color& start, const engine::Color& full) {
  _chargeStartColor = start;
  _chargeFullColor = full;
}

float ChargeAttackSystem::CalculateDamage(float progress) const {
  // The curve's output is clamped, so a curve that overshoots cannot push the damage out of its
  // range. With the default range a curve value of 0.5 gives 10 + 90 * 0.5 = 55.
  const float f = std::clamp(Finite(_damageCurve.Evaluate(Finite(progress))), 0.0f, 1.0f);
  return _minDamage + (_maxDamage - _minDamage) * f;
}

void ChargeAttackSystem::HandleHoldBegan(const std::shared_ptr<HoldData>&) {
  Samples::PlayParticles(_chargeEffect);
  if (auto* a = _chargeAudio.Get()) a->Play();
}

void ChargeAttackSystem::HandleHolding(const std::shared_ptr<HoldData>& data) {
  _currentCharge = ProgressOf(data);
  UpdateChargeVisuals(_currentCharge);
}

void ChargeAttackSystem::UpdateChargeVisuals(float p) {
  engine::Object* character = _character.Get();
  // Without a character the particle rate and the pitch are left alone as well.
  if (!character) return;
  engine::Transform* c = &character->Transform();
  // Colour and scale use the clamped t, rate and pitch the raw progress. At 0.5 with the default
  // maximum scale the character is 1.25 times its saved size, the rate is 35 and the pitch 1.25.
  const float t = std::clamp(p, 0.0f, 1.0f);
  if (_characterMaterial) _characterMaterial->SetColor("_EmissionColor", engine::Lerp(_chargeStartColor, _chargeFullColor, t));
  c->SetLocalScale(_originalScale * (1.0f + t * (_maxChargeScale - 1.0f)));
  if (auto* e = _chargeEffect.Get()) e->emission.rateOverTime = 10.0f + 50.0f * p;
  if (auto* a = _chargeAudio.Get()) a->SetPitch(1.0f + 0.5f * p);
}

void ChargeAttackSystem::StopCharge() {
  if (auto* e = _chargeEffect.Get(); e && e->IsPlaying()) Samples::StopParticles(_chargeEffect);
  if (auto* a = _chargeAudio.Get(); a && a->IsPlaying()) a->Stop();
}

void ChargeAttackSystem::HandleHoldEnded(const std::shared_ptr<HoldData>& data) {
  // The damage comes from the event's own progress, not from _currentCharge, and is stored before
  // the reset. A canceled hold leaves the previous value in place.
  _lastDamage = CalculateDamage(ProgressOf(data));
  // The charge is spent: its glow and hum end with it, as on a cancel.
  StopCharge();
  ResetChargeVisuals();
}

void ChargeAttackSystem::HandleHoldCanceled(const std::shared_ptr<HoldData>&) {
  StopCharge();
  ResetChargeVisuals();
}

// Size returns to the value saved at start, emission to black, which means no glow.
void ChargeAttackSystem::ResetChargeVisuals() {
  _currentCharge = 0.0f;
  if (engine::Object* c = _character.Get()) c->Transform().SetLocalScale(_originalScale);
  if (_characterMaterial) _characterMaterial->SetColor("_EmissionColor", engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
}

// --- building placement ----------------------------------------------------------------------

void HoldBuildingPlacement::OnStart() {
  if (!_camera) {
    if (engine::Camera* main = engine::Camera::Main()) _camera = engine::HandleOf(*main);
  }
  HoldSampleBase::OnStart();
}

// The smallest cell is 0.1; a non-finite size also becomes 0.1.
void HoldBuildingPlacement::SetGridSize(float size) { _gridSize = std::max(0.1f, Finite(size, 0.1f)); }

float HoldBuildingPlacement::Cell() const {
  // A scene may write the field directly; a cell never shrinks to nothing.
  return std::isfinite(_gridSize) && _gridSize >= 0.1f ? _gridSize : 0.1f;
}

// Rounds x and z to the nearest multiple of the cell and keeps the height. With a cell of 0.5, x =
// 1.3 is 2.6 cells, rounds to 3 and gives 1.5. Exact halves go to the even cell under the default
// rounding mode, so with a cell of 1, 2.5 becomes 2.
engine::Vector3 HoldBuildingPlacement::SnapToGrid(const engine::Vector3& position) const {
  const float g = Cell();
  return {std::nearbyint(position.x / g) * g, position.y, std::nearbyint(position.z / g) * g};
}

bool HoldBuildingPlacement::CheckPlacementValidity(const engine::Vector3& position) const {
  auto* world = engine::PhysicsWorld::CurrentOrNull();
  // With no physics world nothing can overlap, so the spot counts as free.
  if (!world) return true;
  // The sphere spans one cell and looks only at the collision layers. If the ground's layer were
  // in that mask, the ground itself would block placement.
  return !world->CheckSphere(position, Cell() * 0.5f, _collisionLayer);
}

void HoldBuildingPlacement::GivePreviewMaterial(const std::shared_ptr<engine::Material>& material) {
  engine::Object* preview = _previewBuilding.Get();
  if (!preview || !material) return;
  for (auto* r : preview->GetComponentsInChildren<engine::Renderer>()) {
    if (r->Enabled()) r->SetSharedMaterial(material);
  }
}

void HoldBuildingPlacement::HandleHoldBegan(const std::shared_ptr<HoldData>&) {
  const engine::Object* prefab = _buildingPrefab.Get();
  if (!prefab) {
    SampleError("BuildingPlacement", "Building prefab not assigned!", this);
    return;
  }
  // A preview left from an earlier hold goes first, so at most one exists.
  DestroyPreview();
  engine::Object& preview =
      engine::Object::Instantiate(*prefab, prefab->Transform().position(), prefab->Transform().rotation());
  _previewBuilding = preview.GetHandle();
  for (auto* r : preview.GetComponentsInChildren<engine::Renderer>()) {
    if (!r->Enabled()) continue;
    // The faded colour shows until a placement material replaces the renderer's own; with neither
    // material assigned it is the preview's whole look.
    if (auto m = r->GetMaterial()) {
      engine::Color c = m->GetColor("_Color");
      c.a = _previewAlpha;
      m->SetColor("_Color", c);
    }
  }
  // With its colliders on, the preview would be found by its own overlap test and could stand in
  // the way of the placement ray.
  for (auto* c : preview.GetComponentsInChildren<engine::Collider>()) {
    if (c->Enabled()) c->SetEnabled(false);
  }
  // Starts as invalid and wears the matching material, since HandleHolding swaps materials only on
  // a change. A release before the ray has hit anything therefore places nothing.
  _isValidPlacement = false;
  GivePreviewMaterial(_invalidPlacementMaterial);
}

void HoldBuildingPlacement::HandleHolding(const std::shared_ptr<HoldData>& data) {
  engine::Object* preview = _previewBuilding.Get();
  const engine::Camera* camera = _camera.Get();
  auto* world = engine::PhysicsWorld::CurrentOrNull();
  if (!preview || !camera || !world || !data || !data->InputData) return;
  const engine::Vector2 s = data->InputData->ScreenPosition;
  const engine::Ray ray = camera->ScreenPointToRay({s.x, s.y, 0.0f});
  engine::RaycastHit hit;
  // On a miss the last position and validity stand, so a release off the ground still places at
  // the last valid spot.
  if (!world->Raycast(ray.origin, ray.direction, hit, 1000.0f, _placementLayer)) return;
  _placementPosition = _enableGridSnapping ? SnapToGrid(hit.point) : hit.point;
  preview->Transform().SetPosition(_placementPosition);
  const bool valid = CheckPlacementValidity(_placementPosition);
  if (valid != _isValidPlacement) {
    _isValidPlacement = valid;
    GivePreviewMaterial(valid ? _validPlacementMaterial : _invalidPlacementMaterial);
  }
}

void HoldBuildingPlacement::HandleHoldEnded(const std::shared_ptr<HoldData>&) {
  if (!_previewBuilding) return;
  if (_isValidPlacement) {
    if (const engine::Object* prefab = _buildingPrefab.Get()) {
      // The building is a fresh instance of the prefab, not the preview, which has its colliders
      // off and its materials changed. It stands unrotated, whatever rotation the prefab has.
      engine::Object& b = engine::Object::Instantiate(*prefab, _placementPosition, engine::Quaternion::identity());
      _lastPlaced = b.GetHandle();
      Samples::Note("BuildingPlaced", 0.0, b.Name());
    }
  }
  DestroyPreview();
}

void HoldBuildingPlacement::HandleHoldCanceled(const std::shared_ptr<HoldData>&) { DestroyPreview(); }

// Clearing the handle makes later holding and ended events return early.
void HoldBuildingPlacement::DestroyPreview() {
  if (engine::Object* p = _previewBuilding.Get()) engine::Object::Destroy(*p);
  _previewBuilding = {};
}

// --- hold to confirm -------------------------------------------------------------------------

void HoldToConfirmButton::UpdateUI(const std::string& text, const engine::Color& color) {
  if (auto* t = _buttonText.Get()) t->text = text;
  if (auto* b = _buttonBackground.Get()) b->color = color;
}

void HoldToConfirmButton::ResetUI() {
  UpdateUI(_idleText, _idleColor);
  if (auto* f = _progressFill.Get()) f->fillAmount = 0.0f;
}

void HoldToConfirmButton::SetConfirmThreshold(float threshold) {
  // A threshold under 0.5 is raised to 0.5, and a non-finite one becomes 1.
  _confirmThreshold = std::clamp(Finite(threshold, 1.0f), 0.5f, 1.0f);
}

void HoldToConfirmButton::SetAutoResetDelay(float seconds) { _autoResetDelay = std::max(0.0f, Finite(seconds)); }

void HoldToConfirmButton::ManualReset() {
  // A delayed reset still pending would otherwise fire later, possibly in the middle of a new
  // hold.
  CancelInvoke();
  ResetUI();
}

void HoldToConfirmButton::HandleHoldBegan(const std::shared_ptr<HoldData>&) {
  // A reset still pending from the last hold would wipe this one's display.
  CancelInvoke("ResetUI");
  UpdateUI(_holdingText, _holdingColor);
}

void HoldToConfirmButton::HandleHolding(const std::shared_ptr<HoldData>& data) {
  if (auto* f = _progressFill.Get()) f->fillAmount = ProgressOf(data);
}

void HoldToConfirmButton::HandleHoldEnded(const std::shared_ptr<HoldData>& data) {
  // An ended hold is not yet a confirmation: the progress must also reach the threshold.
  if (ProgressOf(data) >= _confirmThreshold) {
    UpdateUI(_completedText, _completedColor);
    // The threshold may lie below 1, so the bar is filled explicitly rather than left at, say,
    // 0.99.
    if (auto* f = _progressFill.Get()) f->fillAmount = 1.0f;
    // Listeners run before the reset is scheduled, so a ManualReset called from one does not
    // cancel that reset.
    OnConfirmed.Invoke();
    Invoke("ResetUI", _autoResetDelay, [this] { ResetUI(); });
  } else {
    // A hold that is too short raises neither OnConfirmed nor OnCanceled.
    UpdateUI("Hold Longer", _canceledColor);
    Invoke("ResetUI", 1.0f, [this] { ResetUI(); });
  }
}

void HoldToConfirmButton::HandleHoldCanceled(const std::shared_ptr<HoldData>&) {
  UpdateUI(_canceledText, _canceledColor);
  OnCanceled.Invoke();
  Invoke("ResetUI", 1.0f, [this] { ResetUI(); });
}

}  // namespace CoreModules::InputManagerSystem::Examples
