#pragma once
// Three samples on the push component and its debug panel: a plain object showing the
// push's state, force and sound; a bowling ball with spin, gutters and a time limit; a
// Sokoban crate moving one cell per push; and a report of the push component's state.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "input/manipulation/pointer/PushInput.h"

namespace CoreModules::InputManagerSystem::Examples {

using Pointer::PushInput;

class BasicPushExample : public engine::Component {
 public:
  engine::Handle<PushInput> _pushInput;
  engine::Handle<engine::UiText> _statusText;
  engine::Handle<engine::UiImage> _forceBar;
  engine::Handle<engine::UiText> _forceValueText;
  engine::Handle<engine::AudioSource> _audioSource;
  std::shared_ptr<engine::AudioClip> _pushStartSound, _pushLoopSound, _pushReleaseSound;
  engine::Handle<engine::ParticleSystem> _pushParticles;
  engine::Handle<engine::Renderer> _meshRenderer;
  engine::Color _normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _pushingColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};

  float MaxForce() const { return _maxForce; }
  void SetPushMode(int index);
  void SetDirectionMode(int index);
  void SetPushForce(float force);
  void ResetUI();
  void UpdateUI() { ResetUI(); }

  void OnPushStart();
  void OnPushing(float force, engine::Vector3 direction);
  void OnPushComplete(float force, engine::Vector3 direction);
  void OnPushCanceled();

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Subscribe(bool on);
  std::shared_ptr<engine::Material> _material;
  float _maxForce = 10.0f;
  bool _subscribed = false;
};

class BowlingBall : public engine::Component, public engine::ICollisionHandler {
 public:
  engine::Handle<PushInput> _pushInput;
  engine::Handle<engine::RigidBody> _rigidbody;
  engine::Handle<engine::TrailRenderer> _trail;
  float _maxForce = 50.0f;
  float _ballWeight = 7.0f;
  float _spinFactor = 15.0f;
  float _laneFriction = 0.98f;
  float _maxRollTime = 10.0f;
  engine::Handle<engine::ParticleSystem> _releaseEffect, _gutterEffect;
  engine::Handle<engine::LineRenderer> _aimLine;
  engine::Handle<engine::AudioSource> _audioSource;
  std::shared_ptr<engine::AudioClip> _releaseSound, _rollingSound, _pinHitSound, _gutterSound;
  float _laneWidth = 1.05f;
  float _laneLength = 18.0f;

  bool IsRolling() const { return _isRolling; }
  float RollTimer() const { return _rollTimer; }
  void SetBallWeight(float weight);
  void ResetBall();
  float CalculateSpin(const engine::Vector3& direction) const;

  void OnPushStart();
  void OnPushing(float force, engine::Vector3 direction);
  void OnBallReleased(float force, engine::Vector3 direction);
  void OnPushCanceled();

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void Subscribe(bool on);
  void CheckGutter();
  void StopRoll();
  void ShowAim(bool shown);
  engine::Vector3 _startPosition;
  bool _isRolling = false;
  float _rollTimer = 0.0f;
  bool _subscribed = false;
};

class SokobanBox : public engine::Component {
 public:
  engine::Handle<PushInput> _pushInput;
  float _gridSize = 1.0f;
  float _snapSpeed = 10.0f;
  std::uint32_t _obstacleLayer = 0;
  // Layers of the target cells: the layer named "Target" when the project has one (taken
  // at start when left 0); a scene may give others.
  std::uint32_t _targetLayers = 0;
  float _checkDistance = 1.0f;
  engine::Handle<engine::Renderer> _meshRenderer;
  engine::Color _normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _onTargetColor{0.0f, 1.0f, 0.0f, 1.0f};
  engine::Handle<engine::ParticleSystem> _snapEffect;
  engine::Handle<engine::AudioSource> _audioSource;
  std::shared_ptr<engine::AudioClip> _pushSound, _snapSound, _blockedSound, _onTargetSound;

  bool IsOnTarget() const { return _isOnTarget; }
  bool IsMoving() const { return _isMoving; }
  engine::Vector3 TargetPosition() const { return _targetPosition; }
  void ResetPosition(const engine::Vector3& start);
  static engine::Vector3 GetCardinalDirection(const engine::Vector3& direction);
  engine::Vector3 RoundToGrid(const engine::Vector3& position) const;
  bool IsBlocked(const engine::Vector3& cell) const;
  void CheckTargetStatus();

  void OnBoxPushed(float force, engine::Vector3 direction);

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  float Cell() const;
  engine::Vector3 _targetPosition;
  bool _isMoving = false;
  bool _isOnTarget = false;
  bool _subscribed = false;
  std::shared_ptr<engine::Material> _material;
};

class PushDebugger : public engine::Component {
 public:
  engine::Handle<PushInput> _pushInput;
  engine::Handle<engine::UiText> _debugText;
  engine::Handle<engine::UiImage> _forceBar;
  engine::Handle<engine::UiRect> _directionArrow;
  bool _showPushDirection = true;
  bool _showVelocity = true;
  bool _showConstraints = true;
  engine::Color _directionColor{0.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _velocityColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  float _gizmoScale = 2.0f;

  void UpdateUI();
  engine::Vector3 GetVelocity() const;
  float GetMass() const;
  void ToggleGizmos(const std::string& which);
  void LogPushSettings() {}
  void ExportPushData() {}

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Subscribe(bool on);
  void Rebuild() { UpdateUI(); }
  void Rebuild2(float, engine::Vector3) { UpdateUI(); }
  // After the end the panel shows the idle state, whatever the component still reports.
  void Ended(float, engine::Vector3) { Ended0(); }
  void Ended0() {
    _ended = true;
    UpdateUI();
    _ended = false;
  }
  bool _ended = false;
  engine::Handle<engine::RigidBody> _rigidbody;
  engine::Handle<engine::RigidBody2D> _rigidbody2D;
  bool _subscribed = false;
};

}  // namespace CoreModules::InputManagerSystem::Examples
