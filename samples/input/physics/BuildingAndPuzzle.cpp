/*
 * Turns drag events and per-frame updates into two small games. A block goes from drag to fall to
 * rest: its drag handlers set the state, and the update watches the body's speed until the block
 * scores or a resting one breaks loose. A puzzle piece compares its distance to a target while
 * dragged and when dropped, then locks and glides into place. The manager hears of solved pieces
 * only through their event, and counts them only while a game is running, so starting the puzzle
 * has to come before the first solve that should score.
 */
#include "samples/input/physics/BuildingAndPuzzle.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/physics/PhysicsSampleSupport.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples {

using engine::Vector3;

// ---- BuildingBlock -------------------------------------------------------------------

void BuildingBlock::OnCreate() {
  if (auto* d = Owner().GetComponent<PhysicsDraggable>()) _draggable = engine::HandleOf(*d);
  if (auto* b = Owner().GetComponent<engine::RigidBody>()) _rigidbody = engine::HandleOf(*b);
  if (auto* r = Owner().GetComponent<engine::Renderer>()) _renderer = engine::HandleOf(*r);
  _originalColor = MaterialColor(_renderer.Get());
  _initialHeight = Transform().position().y;
}

void BuildingBlock::Bind(bool bind) {
  PhysicsDraggable* d = _draggable.Get();
  if (!d) return;
  // Only the block's own enable and disable switch these handlers. LockBlock disables the
  // draggable, not the block, so the subscriptions survive a lock.
  Examples::Bind(d->OnDragStarted, engine::Action<>(this, &BuildingBlock::OnDragStart), bind);
  Examples::Bind(d->OnDragEnded, engine::Action<>(this, &BuildingBlock::OnDragEnd), bind);
}

void BuildingBlock::OnEnable() { Bind(true); }
void BuildingBlock::OnDisable() { Bind(false); }

float BuildingBlock::CurrentHeight() const { return Transform().position().y; }

Vector3 BuildingBlock::Snap(Vector3 p, float gridSize, bool xzOnly) {
  // Written as a negated comparison so that NaN is caught along with zero and negative steps,
  // before the division below.
  if (!(gridSize > 0.0f)) return p;  // a zero or broken step leaves the drop where it is
  // With a step of 0.5, 2.3 becomes 4.6 steps, rounds to 5 and lands on 2.5.
  auto snap = [gridSize](float v) { return engine::Round(v / gridSize) * gridSize; };
  return {snap(p.x), xzOnly ? p.y : snap(p.y), snap(p.z)};
}

int BuildingBlock::ScoreAtHeight(float y) const {
  int score = _pointValue;
  // Only whole units above the threshold pay. With the defaults, y = 7.6 gives 10 + 5 * 2 = 20,
  // while y = 5.9 still gives 10.
  if (y > _bonusHeightThreshold) score += _heightBonusPoints * engine::FloorToInt(y - _bonusHeightThreshold);
  return score;
}

void BuildingBlock::OnDragStart() {
  _currentState = BlockState::BeingDragged;
  // Picking a block up withdraws its placement, so it can settle and score again after the next
  // drop.
  _hasBeenPlaced = false;
  if (_disableGravityWhileDragging && _rigidbody) _rigidbody->SetUseGravity(false);
  SetMaterialColor(_renderer.Get(), _draggingColor);
}

void BuildingBlock::OnDragEnd() {
  if (_rigidbody) _rigidbody->SetUseGravity(true);
  // With _snapXZOnly the release height is kept, so the block moves over its grid cell and then
  // falls from there.
  if (_snapToGrid) Transform().SetPosition(Snap(Transform().position(), _gridSize, _snapXZOnly));
  _currentState = BlockState::Falling;
  _settleTimer = 0.0f;
  SetMaterialColor(_renderer.Get(), _originalColor);
}

void BuildingBlock::OnUpdate() {
  if (!_rigidbody) return;
  if (_currentState == BlockState::Falling) {
    CheckSettle();
  } else if (_currentState == BlockState::Stacked) {
    // The collapse limit is five times the settling limit, 0.5 against 0.1 by default, so small
    // jitter in a resting tower does not count as a collapse.
    if (_rigidbody->Velocity().magnitude() > 5.0f * _settledVelocityThreshold) {
      _currentState = BlockState::Falling;
      OnTowerCollapse.Invoke();
    }
  }
}

// Rest means staying below the speed limit for _settleTime without a break: one frame at or above
// it starts the count again. This keeps a block that is briefly slow, as at the top of a bounce,
// from scoring in mid-air.
void BuildingBlock::CheckSettle() {
  const float speed = _rigidbody->Velocity().magnitude();
  if (speed < _settledVelocityThreshold) {
    _settleTimer += engine::Time::DeltaTime();
    if (_settleTimer >= _settleTime) {
      Settle();
      return;
    }
  } else {
    _settleTimer = 0.0f;
  }
  if (CurrentHeight() < _initialHeight - 1.0f && !_hasBeenPlaced) OnBlockFell.Invoke();
}

// State and flag change before the event, so a listener already sees the block as Stacked and
// placed. The score uses the height at rest, not the height of release.
void BuildingBlock::Settle() {
  _currentState = BlockState::Stacked;
  _hasBeenPlaced = true;
  const int score = ScoreAtHeight(CurrentHeight());
  // The flag is added to whatever constraints the body already has; ResetBlock takes only this one
  // away again.
  if (_freezeRotationWhenStacked) _rigidbody->SetConstraints(_rigidbody->Constraints() | engine::BodyConstraints::FreezeRotation);
  Samples::PlayParticles(_settledEffect);
  OnBlockPlaced.Invoke(score);
}

void BuildingBlock::LockBlock() {
  _currentState = BlockState::Locked;
  if (_rigidbody) _rigidbody->SetKinematic(true);
  if (_draggable) _draggable->SetEnabled(false);
}

// The block returns to Idle, not to its earlier state, so it is not timed or scored until a drag
// or ApplyForce sets it falling.
void BuildingBlock::UnlockBlock() {
  _currentState = BlockState::Idle;
  if (_rigidbody) _rigidbody->SetKinematic(false);
  if (_draggable) _draggable->SetEnabled(true);
}

void BuildingBlock::ResetBlock(Vector3 position) {
  Transform().SetPositionAndRotation(position, engine::Quaternion::identity());
  if (_rigidbody) {
    // Moving the transform does not stop the body, so leftover linear and angular velocity would
    // carry it away from the new position.
    _rigidbody->SetVelocity(Vector3());
    _rigidbody->SetAngularVelocity(Vector3());
    _rigidbody->SetConstraints(_rigidbody->Constraints() & ~engine::BodyConstraints::FreezeRotation);
  }
  _currentState = BlockState::Idle;
  _settleTimer = 0.0f;
  _hasBeenPlaced = false;
  SetMaterialColor(_renderer.Get(), _originalColor);
}

void BuildingBlock::ApplyForce(Vector3 force, engine::ForceMode mode) {
  if (_currentState == BlockState::Locked) return;
  if (_rigidbody) _rigidbody->AddForce(force, mode);
  // A pushed block goes through the same settling as a dropped one, and so raises OnBlockPlaced
  // when it comes to rest.
  _currentState = BlockState::Falling;
}

// ---- PuzzlePiece ---------------------------------------------------------------------

void PuzzlePiece::OnCreate() {
  if (auto* d = Owner().GetComponent<PhysicsDraggable>()) _draggable = engine::HandleOf(*d);
  if (auto* r = Owner().GetComponent<engine::Renderer>()) {
    _renderer = engine::HandleOf(*r);
    _originalMaterial = r->SharedMaterial();
  }
}

void PuzzlePiece::Bind(bool bind) {
  PhysicsDraggable* d = _draggable.Get();
  if (!d) return;
  Examples::Bind(d->OnDragging, engine::Action<Vector3>(this, &PuzzlePiece::OnDragging), bind);
  Examples::Bind(d->OnDragEnded, engine::Action<>(this, &PuzzlePiece::OnDragEnd), bind);
}

void PuzzlePiece::OnEnable() { Bind(true); }
void PuzzlePiece::OnDisable() { Bind(false); }

float PuzzlePiece::DistanceToTarget() const {
  const engine::Object* target = _correctPosition.Get();
  if (!target) return engine::Infinity;  // no target: never near, never solved by a drop
  return Vector3::Distance(Transform().position(), target->Transform().position());
}

void PuzzlePiece::ApplyMaterial(bool nearCorrect) {
  engine::Renderer* r = _renderer.Get();
  if (!r) return;
  // A near piece without a near material falls through to the original one.
  if (nearCorrect && _nearCorrectMaterial) r->SetSharedMaterial(_nearCorrectMaterial);
  else if (_originalMaterial) r->SetSharedMaterial(_originalMaterial);
}

void PuzzlePiece::OnDragging(Vector3 /*position*/) {
  if (_isSolved) return;
  // The near zone is twice the snap distance: by default a piece is announced within 1.0 but
  // solved only within 0.5. The event fires on entering the zone, not on each move inside it.
  const bool nearNow = DistanceToTarget() <= 2.0f * _snapDistance;
  if (!_isNearCorrect && nearNow) {
    _isNearCorrect = true;
    OnNearCorrectPosition.Invoke();
    ApplyMaterial(true);
  } else if (_isNearCorrect && !nearNow) {
    _isNearCorrect = false;
    ApplyMaterial(false);
  } else {
    _isNearCorrect = nearNow;
  }
}

void PuzzlePiece::OnDragEnd() {
  if (_isSolved) return;
  if (DistanceToTarget() <= _snapDistance) Solve();
  else ApplyMaterial(false);
}

void PuzzlePiece::ForceSolve() {
  if (!_isSolved) Solve();
}

// Shared by a good drop and a hint. Dragging is disabled and the body made kinematic so that
// neither the finger nor physics works against the glide. OnPieceSolved fires at once, before the
// glide has ended.
void PuzzlePiece::Solve() {
  _isSolved = true;
  const engine::Object* target = _correctPosition.Get();
  // A forced solve without a target still counts; the piece simply stays where it is.
  if (_autoSnap) _isSnapping = target != nullptr;
  else if (target) Transform().SetPositionAndRotation(target->Transform().position(), target->Transform().rotation());
  if (_draggable) _draggable->SetEnabled(false);
  if (auto* body = Owner().GetComponent<engine::RigidBody>()) body->SetKinematic(true);
  Samples::PlayParticles(_solvedEffect);
  PlayClipAtPoint(_solvedSound, Transform().position());
  ApplyMaterial(false);
  OnPieceSolved.Invoke();
}

void PuzzlePiece::OnUpdate() {
  if (!_isSnapping) return;
  const engine::Object* target = _correctPosition.Get();
  if (!target) {
    _isSnapping = false;
    return;
  }
  // Each frame covers a fraction of the remaining way. At 60 frames per second and speed 10 that
  // is about 1/6, so a 0.5 gap closes to under 0.01 in some 22 frames. The clamp stops a long
  // frame from overshooting.
  const float f = engine::Clamp01(engine::Time::DeltaTime() * _snapSpeed);
  const Vector3 goal = target->Transform().position();
  const engine::Quaternion turn = target->Transform().rotation();
  Transform().SetPositionAndRotation(engine::Lerp(Transform().position(), goal, f),
                                     engine::Slerp(Transform().rotation(), turn, f));
  // The easing only approaches its goal, so the last hundredth is closed by setting the exact
  // pose.
  if (Vector3::Distance(Transform().position(), goal) < 0.01f) {
    Transform().SetPositionAndRotation(goal, turn);
    _isSnapping = false;
  }
}

void PuzzlePiece::ResetPiece(Vector3 startPosition) {
  _isSolved = _isSnapping = _isNearCorrect = false;
  Transform().SetPosition(startPosition);
  if (_draggable) _draggable->SetEnabled(true);
  if (auto* body = Owner().GetComponent<engine::RigidBody>()) body->SetKinematic(false);
  if (engine::Renderer* r = _renderer.Get(); r && _originalMaterial) r->SetSharedMaterial(_originalMaterial);
}

// ---- PuzzleManager -------------------------------------------------------------------

float PuzzleManager::Progress() const {
  return _puzzlePieces.empty() ? 0.0f : static_cast<float>(_solvedCount) / static_cast<float>(TotalPieces());
}

void PuzzleManager::OnStart() {
  // Subscriptions are made once, here, so the list has to be filled before the manager starts.
  for (const auto& piece : _puzzlePieces) {
    PuzzlePiece* p = piece.Get();
    if (!p) continue;
    _subscriptions->push_back(p->OnPieceSolved.Listen([this, piece] { HandlePieceSolved(piece); }));
  }
}

// The pieces may outlive the manager: their handlers go with it.
void PuzzleManager::OnDestroy() { _subscriptions->clear(); }

void PuzzleManager::StartPuzzle() {
  _solvedCount = 0;
  _totalScore = 0;
  _isPlaying = true;
  _remainingTime = _timeLimit;
  for (const auto& piece : _puzzlePieces)
    if (PuzzlePiece* p = piece.Get())
      if (auto* d = p->Owner().GetComponent<PhysicsDraggable>()) d->SetEnabled(true);
}

void PuzzleManager::OnUpdate() {
  // A limit of zero or less means an untimed game.
  if (!_isPlaying || !(_timeLimit > 0.0f)) return;
  _remainingTime -= engine::Time::DeltaTime();
  if (_remainingTime <= 0.0f) {
    _remainingTime = 0.0f;
    // Play ends before the event is raised, so solves that come after the time is up are not
    // counted.
    _isPlaying = false;
    OnTimeUp.Invoke();
  }
}

void PuzzleManager::HandlePieceSolved(engine::Handle<PuzzlePiece> piece) {
  if (!_isPlaying || !piece) return;
  // Count and score are updated before listeners run, and the last piece raises its own event
  // before the completion event.
  ++_solvedCount;
  _totalScore += _pointsPerPiece;
  OnPieceSolved.Invoke(*piece, _pointsPerPiece);
  if (_solvedCount >= TotalPieces()) Complete();
}

void PuzzleManager::Complete() {
  _isPlaying = false;
  // The time bonus is rounded down: 12.25 s left at 10 per second adds 122, so three pieces at 100
  // give 422.
  if (_timeLimit > 0.0f) _totalScore += engine::FloorToInt(_remainingTime * static_cast<float>(_timeBonusPerSecond));
  OnPuzzleCompleted.Invoke(_totalScore);
}

void PuzzleManager::ResetPuzzle() {
  _isPlaying = false;
  _solvedCount = 0;
  _totalScore = 0;
  engine::Random& random = engine::Random::Default();
  for (const auto& piece : _puzzlePieces)
    if (PuzzlePiece* p = piece.Get()) {
      const float x = random.Range(-5.0f, 5.0f);
      const float z = random.Range(-5.0f, 5.0f);
      p->ResetPiece({x, 0.0f, z});
    }
}

// Solves the first unsolved piece in list order, one per call. It takes the same path as a good
// drop, so a hinted piece earns full points during a game.
void PuzzleManager::UseHint() {
  for (const auto& piece : _puzzlePieces)
    if (PuzzlePiece* p = piece.Get(); p && !p->IsSolved()) {
      p->ForceSolve();
      return;
    }
}

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples
