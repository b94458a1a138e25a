/*
 * Tracks objects inside a trigger zone and decides when each counts as dropped. Trigger notices
 * add and remove entries in _objectsInZone; the per-frame update then tests each waiting entry for
 * stay time and rest, and passes those that qualify to AcceptDrop. Acceptance can start a glide,
 * held in _snappingObjects and advanced by the same update, freeze the body and schedule
 * destruction. Entries are matched by instance id, while handles tell whether the object still
 * exists. OnCreate has to run first, as it caches the renderer and its material and builds the tag
 * list used for matching.
 */
#include "input/manipulation/physics/PhysicsDropTarget.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Maths.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/RigidBody2D.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction {

using engine::Vector3;

// Copies settings and events but no running state: tracked objects, glides, cached handles and the
// highlight flag start empty, and the copy's own OnCreate fills in what it needs. Config and
// highlight material are shared with the source, not duplicated.
PhysicsDropTarget::PhysicsDropTarget(const PhysicsDropTarget& other)
    : engine::Component(other),
      engine::ITriggerHandler(),
      _config(other._config),
      _targetId(other._targetId),
      _acceptedTags(other._acceptedTags),
      _acceptAllObjects(other._acceptAllObjects),
      _detectionType(other._detectionType),
      _requireStoppedObject(other._requireStoppedObject),
      _stoppedVelocityThreshold(other._stoppedVelocityThreshold),
      _minimumStayDuration(other._minimumStayDuration),
      _snapToCenter(other._snapToCenter),
      _snapSpeed(other._snapSpeed),
      _snapSmoothness(other._snapSmoothness),
      _lockObjectInZone(other._lockObjectInZone),
      _destroyOnDrop(other._destroyOnDrop),
      _destroyDelay(other._destroyDelay),
      _highlightOnEnter(other._highlightOnEnter),
      _highlightMaterial(other._highlightMaterial),
      _highlightColor(other._highlightColor),
      OnObjectEntered(other.OnObjectEntered),
      OnObjectExited(other.OnObjectExited),
      OnDropAccepted(other.OnDropAccepted),
      OnDropRejected(other.OnDropRejected) {}

void PhysicsDropTarget::OnCreate() {
  if (auto* c = Owner().GetComponent<engine::Collider>()) {
    _cachedCollider = engine::HandleOf(*c);
    // Entries come from trigger notices, so the collider is switched to a trigger here whatever it
    // was set to before.
    c->SetTrigger(true);
  }
  if (auto* r = Owner().GetComponent<engine::Renderer>()) {
    _cachedRenderer = engine::HandleOf(*r);
    // Saved before any highlight is applied, because ApplyHighlight(false) assigns this material
    // back.
    _originalMaterial = r->SharedMaterial();
  }
  BuildAcceptedTagsSet();
  if (_config) ApplyConfiguration(*_config);
  _objectsInZone.reserve(8);
  _snappingObjects.reserve(4);
  _scratchIds.reserve(8);
}

void PhysicsDropTarget::OnDestroy() {
  _objectsInZone.clear();
  _snappingObjects.clear();
}

Vector3 PhysicsDropTarget::CenterPosition() const { return Owner().Transform().position(); }

void PhysicsDropTarget::SetConfiguration(std::shared_ptr<PhysicsInteractionConfig> config) {
  _config = std::move(config);
  if (_config) ApplyConfiguration(*_config);
}

void PhysicsDropTarget::ApplyConfiguration(const PhysicsInteractionConfig& config) {
  _snapSpeed = config.snapSpeed;
  _stoppedVelocityThreshold = config.stoppedVelocityThreshold;
}

// Builds the duplicate-free list that TagAccepted searches. It runs at creation, so later tag
// changes should go through AddAcceptedTag and RemoveAcceptedTag, which keep both lists in step;
// editing _acceptedTags directly doesn't reach the matching.
void PhysicsDropTarget::BuildAcceptedTagsSet() {
  _acceptedTagsSet.clear();
  for (const std::string& t : _acceptedTags)
    if (std::find(_acceptedTagsSet.begin(), _acceptedTagsSet.end(), t) == _acceptedTagsSet.end())
      _acceptedTagsSet.push_back(t);
}

bool PhysicsDropTarget::TagAccepted(const std::string& tag) const {
  return std::find(_acceptedTagsSet.begin(), _acceptedTagsSet.end(), tag) != _acceptedTagsSet.end();
}

void PhysicsDropTarget::AddAcceptedTag(const std::string& tag) {
  if (std::find(_acceptedTags.begin(), _acceptedTags.end(), tag) != _acceptedTags.end()) return;
  _acceptedTags.push_back(tag);
  _acceptedTagsSet.push_back(tag);
}

void PhysicsDropTarget::RemoveAcceptedTag(const std::string& tag) {
  std::erase(_acceptedTags, tag);
  std::erase(_acceptedTagsSet, tag);
}

// The pointer refers into _objectsInZone and is valid only until an entry is added or removed.
ObjectInZone* PhysicsDropTarget::FindEntry(std::int64_t id) {
  for (ObjectInZone& e : _objectsInZone)
    if (e.id == id) return &e;
  return nullptr;
}

bool PhysicsDropTarget::ContainsObject(const engine::Object* object) const {
  if (!object) return false;
  return std::any_of(_objectsInZone.begin(), _objectsInZone.end(),
                     [object](const ObjectInZone& e) { return e.id == object->InstanceId(); });
}

// Objects destroyed while inside are left out, so the result can be shorter than ObjectCount.
std::vector<engine::Object*> PhysicsDropTarget::GetObjectsInZone() const {
  std::vector<engine::Object*> out;
  for (const ObjectInZone& e : _objectsInZone)
    if (engine::Object* o = e.GameObject.Get()) out.push_back(o);
  return out;
}

void PhysicsDropTarget::OnTriggerEnter(engine::Collider& other) {
  if (_detectionType == DetectionType::OnTriggerEnter) HandleObjectEnter(&other.Owner());
}
void PhysicsDropTarget::OnTriggerStay(engine::Collider& other) {
  // Stay notices repeat while an object is inside; HandleObjectEnter ignores those for an object
  // already tracked, so its entry time isn't reset.
  if (_detectionType == DetectionType::OnTriggerStay) HandleObjectEnter(&other.Owner());
}
void PhysicsDropTarget::OnTriggerExit(engine::Collider& other) { HandleObjectExit(&other.Owner()); }

void PhysicsDropTarget::HandleObjectEnter(engine::Object* object) {
  if (!object || FindEntry(object->InstanceId())) return;
  // An object with an unaccepted tag gets no entry, and so causes no highlight and no entered or
  // exited event.
  if (!_acceptAllObjects && !TagAccepted(object->Tag())) return;
  _objectsInZone.push_back({engine::HandleOf(*object), object->InstanceId(), engine::Time::Now(), false});
  if (_highlightOnEnter) ApplyHighlight(true);
  OnObjectEntered.Invoke(*object);
}

void PhysicsDropTarget::HandleObjectExit(engine::Object* object) {
  if (!object || !FindEntry(object->InstanceId())) return;
  const std::int64_t id = object->InstanceId();
  // The entry goes before OnObjectExited is raised, so listeners see a count that no longer
  // includes this object.
  std::erase_if(_objectsInZone, [id](const ObjectInZone& e) { return e.id == id; });
  RemoveFromSnapping(*object);
  OnObjectExited.Invoke(*object);
  // The highlight stays on until the last tracked object has left.
  if (_objectsInZone.empty()) ApplyHighlight(false);
}

void PhysicsDropTarget::OnUpdate() {
  CheckObjectsInZone();
  UpdateSnapping();
}

void PhysicsDropTarget::CheckObjectsInZone() {
  const float now = engine::Time::Now();
  _scratchIds.clear();
  // Accepting a drop raises events whose listeners may add or remove entries. The loop therefore
  // walks a copy of the ids and looks each one up again, instead of iterating over a list that can
  // change beneath it.
  for (const ObjectInZone& e : _objectsInZone) _scratchIds.push_back(e.id);
  for (const std::int64_t id : _scratchIds) {
    ObjectInZone* entry = FindEntry(id);
    if (!entry || entry->IsAccepted) continue;
    engine::Object* o = entry->GameObject.Get();
    if (!o) {
      std::erase_if(_objectsInZone, [id](const ObjectInZone& e) { return e.id == id; });
      // The erase has made the entry pointer invalid, so this pass must not go on to use it.
      continue;
    }
    // Entered at 10.0 with a minimum stay of 0.5, an object still waits at 10.4 and passes at
    // 10.5.
    if (now - entry->EntryTime < _minimumStayDuration) continue;
    if (_requireStoppedObject && !IsObjectStopped(*o)) continue;
    AcceptDrop(*entry);
  }
}

bool PhysicsDropTarget::IsObjectStopped(const engine::Object& object) const {
  // Squared speeds are compared, which avoids a square root. A threshold of 0.5 gives a limit of
  // 0.25: speed 0.4 (0.16) counts as stopped, while exactly 0.5 doesn't.
  const float limit = _stoppedVelocityThreshold * _stoppedVelocityThreshold;
  if (auto* b = object.GetComponent<engine::RigidBody>()) return b->Velocity().sqrMagnitude() < limit;
  if (auto* b = object.GetComponent<engine::RigidBody2D>()) return b->Velocity().sqrMagnitude() < limit;
  // Without a body there is no velocity to wait for, so the object counts as stopped.
  return true;
}

void PhysicsDropTarget::AcceptDrop(ObjectInZone& entry) {
  // Marked first, so CheckObjectsInZone passes over this entry from now on. Gliding and locking
  // are also set up before the event, so listeners find the object in its accepted condition.
  entry.IsAccepted = true;
  engine::Object* o = entry.GameObject.Get();
  if (!o) return;
  if (_snapToCenter) StartSnapping(*o);
  if (_lockObjectInZone) LockObjectInZone(*o);
  OnDropAccepted.Invoke(*o);
  if (_destroyOnDrop)
    if (engine::Object* still = entry.GameObject.Get()) DestroyObject(*still);
}

// Skips the stay time and the rest test, but works only for an object that already has an entry;
// others are ignored.
void PhysicsDropTarget::ForceAcceptObject(engine::Object* object) {
  if (!object) return;
  if (ObjectInZone* e = FindEntry(object->InstanceId())) AcceptDrop(*e);
}

void PhysicsDropTarget::ForceRejectObject(engine::Object* object) {
  if (!object || !FindEntry(object->InstanceId())) return;
  const std::int64_t id = object->InstanceId();
  std::erase_if(_objectsInZone, [id](const ObjectInZone& e) { return e.id == id; });
  OnDropRejected.Invoke(*object);
}

// Empties the zone without raising exited or rejected events. Glides under way stop where they
// are.
void PhysicsDropTarget::ClearZone() {
  _objectsInZone.clear();
  _snappingObjects.clear();
  ApplyHighlight(false);
}

void PhysicsDropTarget::StartSnapping(engine::Object& object) {
  const bool gliding = std::any_of(_snappingObjects.begin(), _snappingObjects.end(),
                                   [&](const SnapData& s) { return s.GameObject.Get() == &object; });
  // The centre is recorded once, so moving the zone later doesn't redirect this glide. An object
  // already gliding keeps its current run and speed.
  if (!gliding) _snappingObjects.push_back({engine::HandleOf(object), CenterPosition(), Vector3(), 0.0f});
}

void PhysicsDropTarget::RemoveFromSnapping(const engine::Object& object) {
  std::erase_if(_snappingObjects, [&](const SnapData& s) { return s.GameObject.Get() == &object; });
}

void PhysicsDropTarget::UpdateSnapping() {
  const float dt = engine::Time::DeltaTime();
  // Runs backwards so that erasing an element shifts only those already handled.
  for (std::size_t i = _snappingObjects.size(); i-- > 0;) {
    SnapData& s = _snappingObjects[i];
    engine::Object* o = s.GameObject.Get();
    if (!o) {
      _snappingObjects.erase(_snappingObjects.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    engine::Transform& t = o->Transform();
    // SmoothDamp updates s.Velocity, which must persist between frames for the motion to stay
    // smooth.
    t.SetPosition(engine::SmoothDamp(t.position(), s.TargetPosition, s.Velocity, _snapSmoothness, dt));
    s.Progress += dt * _snapSpeed;
    // Progress acts as a time limit: with a snap speed of 5 it passes 1 after about 0.2 seconds,
    // and the object is then placed exactly on the centre however far it still had to go. Coming
    // within 0.01 units ends the glide sooner.
    if (s.Progress > 1.0f || Vector3::Distance(t.position(), s.TargetPosition) < 0.01f) {
      t.SetPosition(s.TargetPosition);
      _snappingObjects.erase(_snappingObjects.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void PhysicsDropTarget::LockObjectInZone(engine::Object& object) {
  if (auto* b = object.GetComponent<engine::RigidBody>()) {
    // Motion is cleared before the switch to kinematic, so the body carries no old speed into its
    // frozen state.
    b->SetVelocity(Vector3());
    b->SetAngularVelocity(Vector3());
    b->SetKinematic(true);
  } else if (auto* b2 = object.GetComponent<engine::RigidBody2D>()) {
    b2->SetVelocity(engine::Vector2());
    b2->SetAngularVelocity(0.0f);
    b2->SetBodyType(engine::BodyType2D::Kinematic);
  }
}

void PhysicsDropTarget::DestroyObject(engine::Object& object) { engine::Object::Destroy(object, _destroyDelay); }

void PhysicsDropTarget::ApplyHighlight(bool on) {
  engine::Renderer* r = _cachedRenderer.Get();
  if (!r) return;
  if (on) {
    // Further objects entering a lit zone change nothing. The same flag keeps the off path from
    // assigning the saved material when no highlight was applied.
    if (_highlighted) return;
    _highlighted = true;
    // A highlight material takes precedence; the colour is used only when none is set.
    if (_highlightMaterial) {
      r->SetSharedMaterial(_highlightMaterial);
    } else if (r->SharedMaterial()) {
      // The renderer's own copy takes the colour; the saved material stays as it was.
      r->GetMaterial()->SetColor("_Color", _highlightColor);
    }
    return;
  }
  if (!_highlighted) return;
  _highlighted = false;
  // Assigning the saved material drops the coloured copy: material and colour come back.
  r->SetSharedMaterial(_originalMaterial);
}

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction
