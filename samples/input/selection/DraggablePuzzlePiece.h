/*
 * Declares the board, which holds the grid's geometry and a count of placed pieces, and the piece,
 * which holds its target, its tuning values and its drag state. Pieces reach the board through a
 * handle, while the board keeps no list of them and hears of each only when it locks. The public
 * fields are inputs that OnCreate and the drag callbacks read.
 */
#pragma once
// A jigsaw on the UI drag component: each piece turns greener as it nears its place on the
// board, snaps and locks there when released close enough and turned the right way, and
// every unlocked piece turns by a fixed step when R is pressed.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "input/controls/UIDragHandler.h"

namespace CoreModules::InputManagerSystem::Examples {

// Lets the board's callback name the piece type before the piece is defined.
class DraggablePuzzlePiece;

class PuzzleBoard : public engine::Component {
 public:
  engine::Vector2 _gridSize{10.0f, 10.0f};
  // World units per cell. WorldToGridPosition substitutes 1 when this is 0, to avoid dividing by
  // it.
  float _cellSize = 100.0f;
  int _totalPieces = 0;
  int _placedPiecesCount = 0;

  engine::Vector3 GridToWorldPosition(engine::Vector2 cell) const;
  engine::Vector2 WorldToGridPosition(engine::Vector3 world) const;
  void OnPiecePlacedCorrectly(DraggablePuzzlePiece& piece);
  void Initialize(int totalPieces);
  void OnPuzzleCompleted() {}
  int PlacedPiecesCount() const { return _placedPiecesCount; }
};

class DraggablePuzzlePiece : public engine::Component {
 public:
  int _pieceID = 0;
  engine::Vector2 _correctGridPosition;
  // In degrees about z, and compared with a logical angle that starts at 0.
  float _correctRotation = 0.0f;
  engine::Handle<PuzzleBoard> _puzzleBoard;
  engine::Handle<engine::UiImage> _ghostImage;
  // Measured in world units from the target cell's position; a piece at exactly this distance does
  // not snap.
  float _snapDistance = 50.0f;
  // The steps start from 0, so _correctRotation has to lie within 5 degrees of a reachable angle.
  // A step of 90 reaches 0, 90, 180 and 270.
  float _rotationSnapAngle = 90.0f;
  engine::Handle<engine::Object> _correctGlow;
  engine::Handle<engine::UiImage> _edgeHighlight;
  std::shared_ptr<engine::AudioClip> _pickupSound, _snapSound, _correctPlacementSound, _rotateSound;

  bool IsPlacedCorrectly() const { return _isPlacedCorrectly; }
  bool IsLocked() const { return _isLocked; }
  int GetPieceID() const { return _pieceID; }
  float CurrentRotation() const { return _currentRotation; }
  engine::Vector2 CurrentGridPosition() const { return _currentGridPosition; }

  bool CheckCorrectPosition();
  bool CheckCorrectRotation() const;
  void RotatePiece();

  void OnPiecePickup();
  void OnPieceDragging(engine::Vector2 delta);
  void OnPieceDrop();

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void Bind(UI::UIDragHandler& drag, bool bind);
  void SnapToCorrectPosition();
  void LockPiece();

  engine::Handle<UI::UIDragHandler> _dragHandler;
  engine::Handle<engine::UiImage> _pieceImage;
  engine::Handle<engine::CanvasGroup> _canvasGroup;
  bool _isPlacedCorrectly = false;
  bool _isLocked = false;
  // The angle the piece is turning towards, not the one on screen while a tween runs.
  float _currentRotation = 0.0f;
  // Refreshed only while an unlocked piece is dragged with a board set, so it stays at its default
  // until then.
  engine::Vector2 _currentGridPosition;
  engine::Fresh<engine::Tween> _rotateTween;
  engine::Fresh<engine::Sequence> _snapSequence;
};

}  // namespace CoreModules::InputManagerSystem::Examples
