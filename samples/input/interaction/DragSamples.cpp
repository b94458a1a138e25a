/*
 * Turns drag events into movement for four samples: an object that follows the pointer, a panned
 * camera, a card that is played or glides back, and an object placed on a grid. The shared base
 * holds the drag component's handle and connects the handlers on enable and takes them off on
 * disable. OnCreate sets the drag component up and stores the starting look and place. The began
 * handlers change that look, and the ended handlers put it back from the stored values. The
 * camera's handlers only set a target, which the late update then moves to.
 */
#include "samples/input/interaction/DragSamples.h"

#include <array>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Maths.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/ParticleSystem.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/interaction/InteractionSupport.h"

namespace Samples::Interaction {

using CoreModules::InputManagerSystem::CameraConversionMode;
using engine::Vector3;

namespace {

// The assigned camera wins over the main one. The result is null when there is neither.
engine::Camera* CameraOrMain(const engine::Handle<engine::Camera>& camera) {
  if (engine::Camera* c = camera.Get()) return c;
  return engine::Camera::Main();
}

// The drag component's began, world-position and ended events, shared by three samples.
template <class T>
void BindDragTriple(DragInput& drag, T* self, void (T::*began)(const DragRecord&), void (T::*dragging)(const DragRecord&),
                    void (T::*ended)(const DragRecord&), bool bind) {
  Interaction::Bind(drag.OnDragBegan(), self, began, bind);
  Interaction::Bind(drag.OnDraggingWithWorldPosition(), self, dragging, bind);
  Interaction::Bind(drag.OnDragEnded(), self, ended, bind);
}

}  // namespace

// ---- shared -------------------------------------------------------------------------------

void DragSampleBase::OnEnable() {
  // Bind is supplied by each sample and connects its own handlers.
  if (DragInput* drag = _dragInput.Get()) Bind(*drag, true);
}

void DragSampleBase::OnDisable() {
  // Has to name the same handlers as OnEnable did. One left connected would go on moving things
  // while the sample is switched off.
  if (DragInput* drag = _dragInput.Get()) Bind(*drag, false);
}

// Reports a missing drag component under the sample's tag and switches the sample off. The caller
// still gets the null and has to leave its OnCreate itself.
DragInput* DragSampleBase::RequireDragInput(std::string_view tag) {
  DragInput* drag = _dragInput.Get();
  if (!drag) {
    ReportMissing(*this, tag, "DragInput chưa được gán!");
    SetEnabled(false);
  }
  return drag;
}

// Never gives null: without an assigned object the sample moves its own. The handle is resolved on
// each call, so callers needn't keep the pointer.
engine::Transform* DragSampleBase::ObjectOrOwn(const engine::Handle<engine::Object>& object) const {
  if (engine::Object* o = object.Get()) return &o->Transform();
  return &Transform();
}

// ---- BasicDragExample ------------------------------------------------------------------

void BasicDragExample::OnCreate() {
  DragInput* drag = RequireDragInput("BasicDragExample");
  if (!drag) return;
  engine::Transform* target = Target();
  // The renderer is optional. Without one the drag still moves and scales the object, and only the
  // change of material is left out.
  if (engine::Renderer* r = target->Owner().GetComponent<engine::Renderer>()) {
    _renderer = engine::HandleOf(*r);
    _originalMaterial = r->SharedMaterial();
  }
  _originalScale = target->localScale();
  drag->SetDragSensitivity(_sensitivity);
  // World positions are asked for only in the mode that uses them, at a fixed distance of 10.
  if (_useWorldPosition) drag->SetWorldPositionCalculation(CameraOrMain(_camera), CameraConversionMode::FixedDistance, 10.0f);
}

engine::Transform* BasicDragExample::Target() const { return ObjectOrOwn(_objectToDrag); }

void BasicDragExample::Bind(DragInput& drag, bool bind) {
  // The Interaction:: prefix is needed: inside a member function plain Bind finds the class's own
  // two-argument one. Both dragging handlers are connected, and each one looks at
  // _useWorldPosition, so only one of them moves the object for any event.
  Interaction::Bind(drag.OnDragBegan(), this, &BasicDragExample::HandleDragBegan, bind);
  Interaction::Bind(drag.OnDragging(), this, &BasicDragExample::HandleDragging, bind);
  Interaction::Bind(drag.OnDraggingWithWorldPosition(), this, &BasicDragExample::HandleDraggingWorld, bind);
  Interaction::Bind(drag.OnDragEnded(), this, &BasicDragExample::HandleDragEnded, bind);
}

void BasicDragExample::HandleDragBegan(const DragRecord&) {
  engine::Renderer* r = _renderer.Get();
  if (r && _draggingMaterial) r->SetSharedMaterial(_draggingMaterial);
  // Scales from the stored original, not from the current scale, so a second began without an end
  // doesn't enlarge the object twice.
  Target()->SetLocalScale(_originalScale * _dragScale);
}

void BasicDragExample::HandleDragging(const DragRecord& data) {
  // An empty record moves nothing. Otherwise a delta of 50 at sensitivity 1 becomes 50 × 0.01,
  // half a unit.
  if (_useWorldPosition || !data) return;
  // The payload's delta already carries the same sensitivity: the movement goes with its square.
  Target()->Translate(Vector3(data->DeltaPosition.x, data->DeltaPosition.y, 0.0f) * 0.01f * _sensitivity);
}

void BasicDragExample::HandleDraggingWorld(const DragRecord& data) {
  if (!_useWorldPosition || !data) return;
  // Sets the position outright, so the object jumps to the pointer's point and keeps no offset
  // from where it was grabbed.
  Target()->SetPosition(data->WorldPosition);
}

// Needs nothing from the record, so look and scale are restored even when it is empty.
void BasicDragExample::HandleDragEnded(const DragRecord&) {
  engine::Renderer* r = _renderer.Get();
  if (r && _originalMaterial) r->SetSharedMaterial(_originalMaterial);
  Target()->SetLocalScale(_originalScale);
}

// ---- CameraPanController ---------------------------------------------------------------

void CameraPanController::OnCreate() {
  engine::Camera* camera = CameraOrMain(_camera);
  if (!camera) {
    ReportMissing(*this, "CameraPanController", "Không tìm thấy Camera!");
    SetEnabled(false);
    return;
  }
  // Stores the camera that was found, so the later handlers keep to it even if another becomes the
  // main camera.
  _camera = engine::HandleOf(*camera);
  DragInput* drag = RequireDragInput("CameraPanController");
  if (!drag) return;
  drag->SetDragSensitivity(_panSensitivity);
  // Each switch that is off passes its own value: -1 for smoothing and 0 for inertia.
  drag->SetDragSmoothing(_enableDamping ? _dampingSpeed : -1.0f, _enableInertia ? _inertia : 0.0f);
  drag->SetWorldPositionCalculation(camera, CameraConversionMode::FixedDistance, 10.0f);
  drag->SetIgnoreStartedOverUI(true);
  // The target starts where the camera is. Otherwise the first late update would pull the camera
  // towards a default position.
  _targetPosition = camera->Transform().position();
}

void CameraPanController::Bind(DragInput& drag, bool bind) {
  Interaction::Bind(drag.OnDragBegan(), this, &CameraPanController::HandlePanBegan, bind);
  Interaction::Bind(drag.OnDraggingWithWorldDelta(), this, &CameraPanController::HandlePanning, bind);
  Interaction::Bind(drag.OnDragEnded(), this, &CameraPanController::HandlePanEnded, bind);
  Interaction::Bind(drag.OnDragWithMomentum(), this, &CameraPanController::HandleMomentum, bind);
}

Vector3 CameraPanController::ClampToBounds(Vector3 position) const {
  // Only x and y are limited, and z passes through. With bounds of -5 to 5, an x of 7 becomes 5.
  return {engine::Clamp(position.x, _boundsMin.x, _boundsMax.x), engine::Clamp(position.y, _boundsMin.y, _boundsMax.y),
          position.z};
}

void CameraPanController::MoveTo(Vector3 targetPosition) {
  engine::Camera* camera = _camera.Get();
  // Keeps the camera's own depth and ignores the z of the request, which counts only when there is
  // no camera.
  const float z = camera ? camera->Transform().position().z : targetPosition.z;
  _targetPosition = Bounded({targetPosition.x, targetPosition.y, z});
  // Clears the speed left from the last move, so the glide to the new target starts from rest.
  _currentVelocity = Vector3();
}

void CameraPanController::MoveToImmediate(Vector3 targetPosition) {
  // Sets the target first: if only the camera were moved, the next late update would draw it back
  // to the old target. The camera then takes the bounded position, not the raw one.
  MoveTo(targetPosition);
  if (engine::Camera* camera = _camera.Get()) camera->Transform().SetPosition(_targetPosition);
}

void CameraPanController::HandlePanBegan(const DragRecord&) {
  _isDragging = true;
  // A new touch stops the remaining glide.
  _currentVelocity = Vector3();
}

void CameraPanController::HandlePanning(const DragRecord& data) {
  engine::Camera* camera = _camera.Get();
  if (!camera || !data) return;
  const Vector3 p = camera->Transform().position();
  // Against the finger, so the world under the finger follows it.
  const Vector3 moved = Bounded({p.x - data->WorldDelta.x, p.y - data->WorldDelta.y, p.z});
  // Starts from the camera's present position, not from the last target. The depth is worked out
  // from p again, apart from the bounded x and y.
  _targetPosition = {moved.x, moved.y, p.z - data->WorldDelta.z};
}

void CameraPanController::HandlePanEnded(const DragRecord&) { _isDragging = false; }

void CameraPanController::HandleMomentum(const DragRecord& data) {
  engine::Camera* camera = _camera.Get();
  // Momentum that still arrives after a new drag has begun is dropped, since it would overwrite
  // the target set by the finger.
  if (_isDragging || !_enableInertia || !camera || !data) return;
  const Vector3 p = camera->Transform().position();
  // Scaled by the frame time, so the push doesn't depend on the frame rate. A velocity of 600 at
  // 60 frames a second gives 600 / 60 × 0.01, or 0.1 units a frame.
  const float push = data->Velocity * engine::Time::DeltaTime() * 0.01f;
  _targetPosition = Bounded({p.x - data->Direction.x * push, p.y - data->Direction.y * push, p.z});
}

void CameraPanController::OnLateUpdate() {
  engine::Camera* camera = _camera.Get();
  if (!camera) return;
  engine::Transform& t = camera->Transform();
  if (_enableDamping) {
    // _currentVelocity carries the speed from frame to frame, which is why it is a member and is
    // cleared where a move starts afresh.
    t.SetPosition(engine::SmoothDamp(t.position(), _targetPosition, _currentVelocity, _dampingSpeed, engine::Time::DeltaTime()));
  } else {
    t.SetPosition(_targetPosition);
  }
}

// ---- CardDragDropController ------------------------------------------------------------

void CardDragDropController::OnCreate() {
  DragInput* drag = RequireDragInput("CardDragDropController");
  if (!drag) return;
  engine::Transform* card = Card();
  // An assigned renderer is kept, and the card is searched only when there is none.
  if (!_cardRenderer.Get()) {
    if (auto* r = card->Owner().GetComponent<engine::SpriteRenderer>()) _cardRenderer = engine::HandleOf(*r);
  }
  drag->SetWorldPositionCalculation(CameraOrMain(_camera), CameraConversionMode::FixedDistance, 10.0f);
  drag->SetIgnoreStartedOverUI(true);
  _originalPosition = card->position();
  _originalScale = card->localScale();
  if (engine::SpriteRenderer* r = _cardRenderer.Get()) _originalSortingOrder = r->sortingOrder;
  // An audio source on the owner is reused. One is added only when there is a sound to play.
  if (engine::AudioSource* source = Owner().GetComponent<engine::AudioSource>()) {
    _audioSource = engine::HandleOf(*source);
  } else if (_pickupSound || _dropSound) {
    _audioSource = engine::HandleOf(Owner().AddComponent<engine::AudioSource>());
  }
}

engine::Transform* CardDragDropController::Card() const { return ObjectOrOwn(_card); }

void CardDragDropController::Bind(DragInput& drag, bool bind) {
  BindDragTriple(drag, this, &CardDragDropController::HandleCardDragStart, &CardDragDropController::HandleCardDragging, &CardDragDropController::HandleCardDragEnd, bind);
}

void CardDragDropController::SetDraggable(bool draggable) {
  // Switches the drag component itself, not this sample, so other listeners of the same component
  // are affected too.
  if (DragInput* drag = _dragInput.Get()) drag->SetEnabled(draggable);
}

void CardDragDropController::HandleCardDragStart(const DragRecord&) {
  _isDragging = true;
  engine::Transform* card = Card();
  // Home is where this drag started, not where the scene placed the card. A card played earlier
  // returns to the place where it was played.
  _originalPosition = card->position();
  if (engine::SpriteRenderer* r = _cardRenderer.Get()) {
    // Saved before the next line overwrites it, so the end of the drag can restore it.
    _originalSortingOrder = r->sortingOrder;
    r->sortingOrder = _dragSortingOrder;
  }
  card->SetLocalScale(_originalScale * _dragScale);
  PlaySound(_audioSource, _pickupSound);
}

void CardDragDropController::HandleCardDragging(const DragRecord& data) {
  if (!data) return;
  Card()->SetPosition(data->WorldPosition);
  // Has to run before the colour is chosen, as it sets the flag that the colour depends on.
  CheckDropZone(data->WorldPosition);
  if (engine::SpriteRenderer* r = _cardRenderer.Get()) r->color = _isOverValidDropZone ? _validDropColor : _invalidDropColor;
}

void CardDragDropController::CheckDropZone(Vector3 point) {
  // Cleared on every test, so a zone passed earlier in the drag doesn't count at the drop.
  _isOverValidDropZone = false;
  _currentDropZone = {};
  // A play area with a collider decides by itself; one without falls back to the drop zones.
  if (engine::Object* area = _playArea.Get()) {
    bool tested = false;
    if (auto* collider = area->GetComponent<engine::Collider>()) {
      // The bounds are a box around the collider, so for a rounded or turned shape points near its
      // corners count as inside too. A 2D collider is asked only when there is no 3D one.
      _isOverValidDropZone = collider->WorldBounds().Contains(point);
      tested = true;
    } else if (auto* collider2D = area->GetComponent<engine::Collider2D>()) {
      _isOverValidDropZone = collider2D->OverlapPoint({point.x, point.y});
      tested = true;
    }
    if (tested) {
      if (_isOverValidDropZone) _currentDropZone = area->GetHandle();
      return;
    }
  }
  if (engine::PhysicsWorld* world = engine::PhysicsWorld::CurrentOrNull()) {
    engine::RaycastHit hit;
    // Looks from the card's point along world forward for up to 100 units, at the drop zone layer
    // only. A zone that lies behind the point isn't found.
    if (world->Raycast(point, Vector3::forward(), hit, 100.0f, _dropZoneLayer) && hit.object) {
      _isOverValidDropZone = true;
      _currentDropZone = hit.object->GetHandle();
    }
  }
}

void CardDragDropController::HandleCardDragEnd(const DragRecord& data) {
  _isDragging = false;
  // Uses the result of the last dragging event and resolves the zone again, since it may have gone
  // in between. Without a zone or a record the card goes back.
  if (_isOverValidDropZone && _currentDropZone.Get() && data) {
    PlayCard(data->WorldPosition);
  } else {
    StartRoutine(SnapBack());
  }
  if (engine::SpriteRenderer* r = _cardRenderer.Get()) {
    // Restored at once, so a returning card already glides in its normal order and colour.
    r->sortingOrder = _originalSortingOrder;
    r->color = _normalColor;
  }
}

void CardDragDropController::PlayCard(Vector3 point) {
  engine::Transform* card = Card();
  card->SetPosition(point);
  card->SetLocalScale(_originalScale);
  PlaySound(_audioSource, _dropSound);
  if (engine::Object* effect = _dropEffect.Get()) {
    // The assigned effect is a template: each play makes a new copy at the drop point and leaves
    // the original alone.
    engine::Object& copy = engine::Object::Instantiate(*effect, point, engine::Quaternion::identity());
    if (auto* ps = copy.GetComponent<engine::ParticleSystem>()) PlayParticles(engine::HandleOf(*ps));
  }
  // The note carries the zone's name, or an empty one if the zone has gone by now.
  Note("CardPlayed", 0.0, _currentDropZone.Get() ? _currentDropZone.Get()->Name() : std::string());
}

engine::Routine CardDragDropController::SnapBack() {
  // The routine lives across frames, so it holds a handle and not a pointer, and looks the card up
  // again in each round.
  const engine::Handle<engine::Object> cardObject = Card()->Owner().GetHandle();
  const Vector3 fromPosition = Card()->position();
  const Vector3 fromScale = Card()->localScale();
  float elapsed = 0.0f;
  while (elapsed < _snapBackDuration) {
    elapsed += engine::Time::DeltaTime();
    // A zero duration is a jump home, never a division by zero.
    const float t = _snapBackDuration > 0.0f ? engine::Clamp01(elapsed / _snapBackDuration) : 1.0f;
    // Eases in and out: a quarter of the time gives about 0.16 of the way, half gives half, and 1
    // gives exactly 1.
    const float eased = t * t * (3.0f - 2.0f * t);
    engine::Object* card = cardObject.Get();
    // A card that has gone ends the routine here, before the note of its return.
    if (!card) co_return;
    card->Transform().SetPosition(engine::Lerp(fromPosition, _originalPosition, eased));
    card->Transform().SetLocalScale(engine::Lerp(fromScale, _originalScale, eased));
    co_await engine::NextFrame{};
  }
  // Sets the exact values after the loop. With a duration of zero the loop never runs and this
  // alone brings the card home.
  if (engine::Object* card = cardObject.Get()) {
    card->Transform().SetPosition(_originalPosition);
    card->Transform().SetLocalScale(_originalScale);
  }
  Note("CardReturned");
}

// ---- ObjectDragController --------------------------------------------------------------

void ObjectDragController::OnCreate() {
  DragInput* drag = RequireDragInput("ObjectDragController");
  if (!drag) return;
  engine::Transform* target = Target();
  if (!_objectRenderer.Get()) {
    if (auto* r = target->Owner().GetComponent<engine::Renderer>()) _objectRenderer = engine::HandleOf(*r);
  }
  if (!_rigidbody.Get()) {
    if (auto* b = target->Owner().GetComponent<engine::RigidBody>()) _rigidbody = engine::HandleOf(*b);
  }
  if (engine::Camera* main = engine::Camera::Main()) {
    drag->SetWorldPositionCalculation(main, CameraConversionMode::FixedDistance, 10.0f);
  }
  drag->SetIgnoreStartedOverUI(true);
  _originalPosition = target->position();
  if (engine::Renderer* r = _objectRenderer.Get()) _originalMaterial = r->SharedMaterial();
  // Kinematic from the start, so physics doesn't carry the object off before it is first dropped.
  if (engine::RigidBody* body = _rigidbody.Get(); body && _enablePhysics) body->SetKinematic(true);
}

engine::Transform* ObjectDragController::Target() const { return ObjectOrOwn(_draggableObject); }

void ObjectDragController::Bind(DragInput& drag, bool bind) {
  BindDragTriple(drag, this, &ObjectDragController::HandleDragBegan, &ObjectDragController::HandleDragging, &ObjectDragController::HandleDragEnded, bind);
}

void ObjectDragController::SetDraggable(bool draggable) {
  if (DragInput* drag = _dragInput.Get()) drag->SetEnabled(draggable);
}

void ObjectDragController::ResetToOriginalPosition() {
  // _originalPosition is renewed when a drag begins and after a valid drop, so this goes back to
  // the latest stored place. The velocities are cleared too, or the body would go on moving from
  // there.
  Target()->SetPosition(_originalPosition);
  if (engine::RigidBody* body = _rigidbody.Get()) {
    body->SetVelocity(Vector3());
    body->SetAngularVelocity(Vector3());
  }
}

// Rounds each axis to the nearest multiple of the grid size. With a size of 0.5, 1.3 is 2.6 steps,
// rounds to 3 and becomes 1.5.
Vector3 ObjectDragController::SnapToGrid(Vector3 p) const {
  // A grid size of 0 (or below) leaves the point as it is instead of dividing by zero.
  if (!(_gridSize > 0.0f)) return p;
  return {engine::Round(p.x / _gridSize) * _gridSize, engine::Round(p.y / _gridSize) * _gridSize,
          engine::Round(p.z / _gridSize) * _gridSize};
}

bool ObjectDragController::IsValidPlacement(Vector3 p) const {
  engine::PhysicsWorld* world = engine::PhysicsWorld::CurrentOrNull();
  // With no physics world or no layer to test against, every place is accepted.
  if (!world || _collisionLayer == 0) return true;
  std::array<engine::Collider*, 32> found{};
  const int n = world->OverlapSphere(p, _collisionRadius, found, _collisionLayer);
  const engine::Transform* own = Target();
  for (int i = 0; i < n; ++i) {
    // The object's own collider would be found wherever it is put, so it is passed over. Any other
    // one within the radius blocks the place.
    if (&found[static_cast<std::size_t>(i)]->Transform() != own) return false;  // a child's collider blocks too
  }
  return true;
}

void ObjectDragController::HandleDragBegan(const DragRecord&) {
  _isDragging = true;
  _originalPosition = Target()->position();
  if (engine::RigidBody* body = _rigidbody.Get(); body && _enablePhysics) body->SetKinematic(true);
}

void ObjectDragController::HandleDragging(const DragRecord& data) {
  if (!data) return;
  Vector3 p = data->WorldPosition;
  if (_enableGridSnap && _snapWhileDragging) p = SnapToGrid(p);
  // The object follows the pointer over blocked places too. During the drag the material alone
  // shows that a drop there would be refused.
  Target()->SetPosition(p);
  if (!_checkCollision) return;
  _isValidPlacement = IsValidPlacement(p);
  engine::Renderer* r = _objectRenderer.Get();
  const std::shared_ptr<engine::Material>& shown = _isValidPlacement ? _validMaterial : _invalidMaterial;
  if (r && shown) r->SetSharedMaterial(shown);
}

void ObjectDragController::HandleDragEnded(const DragRecord& data) {
  _isDragging = false;
  if (!data) return;
  Vector3 p = data->WorldPosition;
  // Snaps at the drop even if the object moved freely during the drag, so the final point can
  // differ from the last one shown.
  if (_enableGridSnap) p = SnapToGrid(p);
  // Tests the final point afresh and doesn't reuse _isValidPlacement, which belongs to the last
  // dragging event.
  if (!_checkCollision || IsValidPlacement(p)) {
    Target()->SetPosition(p);
    // The accepted place becomes the new home. After a refused drop the object returns to where
    // the drag began and its body stays kinematic.
    _originalPosition = p;
    if (engine::RigidBody* body = _rigidbody.Get(); body && _enablePhysics) body->SetKinematic(false);
    Note("ObjectPlaced");
  } else {
    Target()->SetPosition(_originalPosition);
    Note("ObjectReturned");
  }
  engine::Renderer* r = _objectRenderer.Get();
  if (r && _originalMaterial) r->SetSharedMaterial(_originalMaterial);
}

}  // namespace Samples::Interaction
