/*
 * Maps between grid cells and world positions for a jigsaw board, and runs each piece from pickup
 * to lock. The drag handler's events drive the piece: dragging refreshes its grid cell and tint,
 * and a drop tests place first, then angle. When both pass, the piece snaps, locks and reports to
 * the board, which counts it. After that the lock flag makes the pickup, drag, drop and R key
 * paths return early. The logical angle is kept apart from the transform, so tests do not wait for
 * a turn to finish.
 */
#include "samples/input/selection/DraggablePuzzlePiece.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/UiRect.h"
#include "engine/tweens/Tweens.h"
#include "input/controls/ControlSupport.h"
#include "samples/input/selection/SampleSupport.h"

namespace CoreModules::InputManagerSystem::Examples {

// --- board ---------------------------------------------------------------------------------

engine::Vector3 PuzzleBoard::GridToWorldPosition(engine::Vector2 cell) const {
  // The grid is centred on the board's own position, with no half-cell shift. With 10 columns of
  // 100 units, column 0 lies at b.x - 500 and column 5 exactly at b.x.
  const engine::Vector3 b = Transform().position();
  return {b.x + _cellSize * (cell.x - _gridSize.x * 0.5f), b.y + _cellSize * (cell.y - _gridSize.y * 0.5f), b.z};
}

// Inverts GridToWorldPosition and rounds to the nearest cell. The result is not clamped, so a
// point off the board gives a negative index or one beyond the grid size.
engine::Vector2 PuzzleBoard::WorldToGridPosition(engine::Vector3 p) const {
  const engine::Vector3 b = Transform().position();
  // A board without a cell size has one cell: everything maps to its middle.
  const float cell = _cellSize != 0.0f ? _cellSize : 1.0f;
  return {std::nearbyint((p.x - b.x) / cell + _gridSize.x * 0.5f), std::nearbyint((p.y - b.y) / cell + _gridSize.y * 0.5f)};
}

// A locked piece ignores further drops, so its own drop handler reports it here once.
void PuzzleBoard::OnPiecePlacedCorrectly(DraggablePuzzlePiece& /*piece*/) { ++_placedPiecesCount; }

void PuzzleBoard::Initialize(int totalPieces) {
  _totalPieces = totalPieces;
  _placedPiecesCount = 0;
}

// --- piece ---------------------------------------------------------------------------------

void DraggablePuzzlePiece::OnCreate() {
  auto* drag = Owner().GetComponent<UI::UIDragHandler>();
  _dragHandler = drag ? engine::HandleOf(*drag) : engine::Handle<UI::UIDragHandler>();
  auto* image = Owner().GetComponent<engine::UiImage>();
  _pieceImage = image ? engine::HandleOf(*image) : engine::Handle<engine::UiImage>();
  auto* group = Owner().GetComponent<engine::CanvasGroup>();
  // Unlike the drag handler and the image, a missing canvas group is added, because LockPiece uses
  // it to stop raycasts.
  _canvasGroup = engine::HandleOf(group ? *group : Owner().AddComponent<engine::CanvasGroup>());
  CheckReference(drag != nullptr, *this, "DraggablePuzzlePiece", "UIDragHandler");
  CheckReference(static_cast<bool>(_puzzleBoard), *this, "DraggablePuzzlePiece", "PuzzleBoard");
  if (drag) Bind(*drag, true);
  if (auto* glow = _correctGlow.Get()) glow->SetActive(false);
  if (auto* edge = _edgeHighlight.Get()) edge->SetEnabled(false);
  auto* ghost = _ghostImage.Get();
  const auto* board = _puzzleBoard.Get();
  // The ghost marks the piece's target cell with the same sprite at 30% opacity. It needs the
  // board to know where that cell is.
  if (ghost && board) {
    engine::UiRect::ForceUpdate();  // lay the new ghost out first, so its place is not reset
    ghost->Transform().SetPosition(board->GridToWorldPosition(_correctGridPosition));
    if (image) ghost->sprite = image->sprite;
    ghost->color.a = 0.3f;
  }
}

void DraggablePuzzlePiece::Bind(UI::UIDragHandler& drag, bool bind) {
  BindDragHandlers(drag, this, &DraggablePuzzlePiece::OnPiecePickup, &DraggablePuzzlePiece::OnPieceDragging,
                   &DraggablePuzzlePiece::OnPieceDrop, bind);
}

// The subscriptions and the tween callbacks hold this piece's address, so both are ended before it
// goes away.
void DraggablePuzzlePiece::OnDestroy() {
  if (auto* drag = _dragHandler.Get()) Bind(*drag, false);
  _rotateTween->Kill();
  _snapSequence->Kill();
}

void DraggablePuzzlePiece::OnUpdate() {
  if (!_isLocked && engine::Input::KeyDown(engine::Key::R)) RotatePiece();
}

// Tests the distance to the target cell and also tints the image, so each call has a visible
// effect. A piece without a board is never near.
bool DraggablePuzzlePiece::CheckCorrectPosition() {
  const auto* board = _puzzleBoard.Get();
  if (!board) return false;
  const float d = engine::Vector3(Transform().position() - board->GridToWorldPosition(_correctGridPosition)).magnitude();
  // The strict comparison means that a near piece has a positive _snapDistance, so the division
  // below cannot be by zero.
  const bool near = d < _snapDistance;
  if (auto* image = _pieceImage.Get()) {
    if (near) {
      // Red and blue fade as the distance shrinks: at 25 of 50 units t is 0.5 and the tint is
      // (0.5, 1, 0.5); at 0 it is full green.
      const float t = UI::Clamp01(1.0f - d / _snapDistance);
      image->color = engine::Color{1.0f - t, 1.0f, 1.0f - t, 1.0f};
    } else {
      image->color = engine::Color::white();
    }
  }
  return near;
}

bool DraggablePuzzlePiece::CheckCorrectRotation() const {
  // Wrapping the difference makes angles on either side of a full turn compare as close: 358
  // against 0 counts as 2 degrees off. Exactly 5 degrees off fails.
  return std::fabs(UI::WrapAngle180(_currentRotation - _correctRotation)) < 5.0f;
}

void DraggablePuzzlePiece::RotatePiece() {
  // The logical angle jumps to its new value at once while the transform takes 0.2 seconds to
  // follow, so a drop during the turn is judged by the final angle.
  _currentRotation = UI::WrapAngle360(_currentRotation + _rotationSnapAngle);
  _rotateTween->Kill();
  auto tween = engine::Tweens::Rotate(Transform(), {0.0f, 0.0f, _currentRotation}, 0.2f);
  tween.WithEase(engine::Ease::OutBack).WhenCompleted(engine::Action<>([this] { *_rotateTween = engine::Tween(); }));
  _rotateTween = tween;
  PlayClipAtCamera(_rotateSound);
}

void DraggablePuzzlePiece::OnPiecePickup() {
  if (_isLocked) return;
  Transform().SetAsLastSibling();
  if (auto* edge = _edgeHighlight.Get()) edge->SetEnabled(true);
  PlayClipAtCamera(_pickupSound);
}

void DraggablePuzzlePiece::OnPieceDragging(engine::Vector2 /*delta*/) {
  if (_isLocked) return;
  if (const auto* board = _puzzleBoard.Get()) _currentGridPosition = board->WorldToGridPosition(Transform().position());
  CheckCorrectPosition();
}

void DraggablePuzzlePiece::OnPieceDrop() {
  if (_isLocked) return;
  if (auto* edge = _edgeHighlight.Get()) edge->SetEnabled(false);
  // The position test runs first, so the tint is refreshed even when the angle is wrong.
  if (CheckCorrectPosition() && CheckCorrectRotation()) {
    SnapToCorrectPosition();
    LockPiece();
    if (auto* glow = _correctGlow.Get()) glow->SetActive(true);
    PlayClipAtCamera(_correctPlacementSound);
    if (auto* board = _puzzleBoard.Get()) board->OnPiecePlacedCorrectly(*this);
    return;
  }
  PlayClipAtCamera(_snapSound);
}

void DraggablePuzzlePiece::SnapToCorrectPosition() {
  const auto* board = _puzzleBoard.Get();
  if (!board) return;
  _snapSequence->Kill();
  engine::Transform& t = Transform();
  auto move = engine::Tweens::Move(t, board->GridToWorldPosition(_correctGridPosition), 0.3f);
  move.WithEase(engine::Ease::OutBack);
  auto turn = engine::Tweens::Rotate(t, {0.0f, 0.0f, _correctRotation}, 0.3f);
  turn.WithEase(engine::Ease::OutBack);
  auto sequence = engine::Tweens::MakeSequence();
  // The move and the turn run side by side, and the sequence is bound to this component.
  sequence.Then(move).With(turn).BindTo(*this);
  sequence.WhenCompleted(engine::Action<>([this] { *_snapSequence = engine::Sequence(); }));
  _snapSequence = sequence;
  _currentRotation = _correctRotation;
  if (auto* drag = _dragHandler.Get()) drag->UpdateOriginalPosition();
}

void DraggablePuzzlePiece::LockPiece() {
  _isPlacedCorrectly = true;
  _isLocked = true;
  // The qualified call runs Component's own SetEnabled, without virtual dispatch to an override.
  if (auto* drag = _dragHandler.Get()) drag->engine::Component::SetEnabled(false);
  // With raycasts off, the pointer passes through a locked piece to whatever lies beneath it.
  if (auto* group = _canvasGroup.Get()) group->blocksRaycasts = false;
}

}  // namespace CoreModules::InputManagerSystem::Examples
