#pragma once
// Blocks dragged and dropped to build a tower (snapped to a grid, scored once at rest, with
// a height bonus), and a jigsaw of pieces that lock onto their target pose, counted by a
// manager with a score, an optional time limit and a hint. Both react only to the drag
// component's events.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"
#include "engine/delegates/Subscription.h"
#include "engine/math/Color.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "input/manipulation/physics/PhysicsDraggable.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples {

class BuildingBlock : public engine::Component {
 public:
  enum class BlockType { Cube = 0, Plank = 1, Cylinder = 2, Triangle = 3, Custom = 4 };
  enum class BlockState { Idle = 0, BeingDragged = 1, Falling = 2, Stacked = 3, Locked = 4 };

  BlockType _blockType = BlockType::Cube;
  int _pointValue = 10;
  bool _snapToGrid = true;
  float _gridSize = 1.0f;
  bool _snapXZOnly = true;
  bool _disableGravityWhileDragging = true;
  bool _freezeRotationWhenStacked = false;
  float _settledVelocityThreshold = 0.1f;
  float _settleTime = 0.5f;
  float _bonusHeightThreshold = 5.0f;
  int _heightBonusPoints = 5;
  engine::Handle<engine::ParticleSystem> _settledEffect;
  engine::Color _draggingColor{1.0f, 1.0f, 1.0f, 0.7f};

  engine::Event<int> OnBlockPlaced;
  engine::Event<> OnBlockFell;
  engine::Event<> OnTowerCollapse;

  BlockType Type() const { return _blockType; }
  BlockState State() const { return _currentState; }
  int PointValue() const { return _pointValue; }
  bool HasBeenPlaced() const { return _hasBeenPlaced; }
  float CurrentHeight() const;

  void LockBlock();
  void UnlockBlock();
  void ResetBlock(engine::Vector3 position);
  void ApplyForce(engine::Vector3 force, engine::ForceMode mode);

  // The grid rule of a drop: each snapped coordinate goes to the nearest multiple of the
  // step, an exact half to the even multiple.
  static engine::Vector3 Snap(engine::Vector3 position, float gridSize, bool xzOnly);
  // The score of a block settled at height y.
  int ScoreAtHeight(float y) const;

  void OnDragStart();
  void OnDragEnd();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void Bind(bool bind);
  void CheckSettle();
  void Settle();

  engine::Handle<PhysicsDraggable> _draggable;
  engine::Handle<engine::RigidBody> _rigidbody;
  engine::Handle<engine::Renderer> _renderer;
  engine::Color _originalColor = engine::Color::white();
  BlockState _currentState = BlockState::Idle;
  float _settleTimer = 0.0f;
  float _initialHeight = 0.0f;
  bool _hasBeenPlaced = false;
};

class PuzzlePiece : public engine::Component {
 public:
  std::string _pieceId = "Piece_01";
  engine::Handle<engine::Object> _correctPosition;
  float _snapDistance = 0.5f;
  bool _autoSnap = true;
  float _snapSpeed = 10.0f;
  engine::Handle<engine::ParticleSystem> _solvedEffect;
  std::shared_ptr<engine::AudioClip> _solvedSound;
  std::shared_ptr<engine::Material> _nearCorrectMaterial;

  engine::Event<> OnPieceSolved;
  engine::Event<> OnNearCorrectPosition;

  const std::string& PieceId() const { return _pieceId; }
  bool IsSolved() const { return _isSolved; }
  bool IsNearCorrect() const { return _isNearCorrect; }
  bool IsSnapping() const { return _isSnapping; }

  void ForceSolve();
  void ResetPiece(engine::Vector3 startPosition);

  void OnDragging(engine::Vector3 position);
  void OnDragEnd();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void Bind(bool bind);
  float DistanceToTarget() const;
  void Solve();
  void ApplyMaterial(bool nearCorrect);

  engine::Handle<PhysicsDraggable> _draggable;
  engine::Handle<engine::Renderer> _renderer;
  std::shared_ptr<engine::Material> _originalMaterial;
  bool _isSolved = false;
  bool _isSnapping = false;
  bool _isNearCorrect = false;
};

class PuzzleManager : public engine::Component {
 public:
  std::vector<engine::Handle<PuzzlePiece>> _puzzlePieces;
  float _timeLimit = 0.0f;
  int _pointsPerPiece = 100;
  int _timeBonusPerSecond = 10;

  engine::Event<int> OnPuzzleCompleted;
  engine::Event<PuzzlePiece&, int> OnPieceSolved;
  engine::Event<> OnTimeUp;

  int SolvedCount() const { return _solvedCount; }
  int TotalPieces() const { return static_cast<int>(_puzzlePieces.size()); }
  int TotalScore() const { return _totalScore; }
  float RemainingTime() const { return _remainingTime; }
  float Progress() const;
  bool IsPlaying() const { return _isPlaying; }
  bool IsCompleted() const { return _solvedCount >= TotalPieces(); }

  void StartPuzzle();
  void ResetPuzzle();
  void UseHint();

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void HandlePieceSolved(engine::Handle<PuzzlePiece> piece);
  void Complete();

  // One handler per piece; the tokens remove them when the manager goes.
  engine::Fresh<std::vector<engine::Subscription>> _subscriptions;
  int _solvedCount = 0;
  int _totalScore = 0;
  float _remainingTime = 0.0f;
  bool _isPlaying = false;
};

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples
