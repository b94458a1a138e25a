#pragma once
// The scene component every shot leaves from. A tap or a world point becomes one ballistic
// shot: a ball slot is made free, the aim solved and the barrel snapped to it, the ball
// (and the extra balls of a spread shot) rented from the level's pools and launched at the
// ball configuration's speed; then cooldown, recoil, the shoot animation, the muzzle effect
// and ShotFiredSignal. Each frame it counts the cooldown down, runs the rig-size and
// entrance animations, turns the barrel toward its desired aim (idle poses and recoil on
// top) and returns spent balls to their pool.
//
// Around the shot: rig size, a fire feedback without a ball, the arcing and fixed-elevation
// aims of the boosters, scripted barrel turns, and the rest placement the screen anchor moves.
//
// With a cannonConfig its values replace the component's tuning fields; the entrance and the
// live-ball cap policy come only from the asset (built-in values without one).

#include <memory>
#include <string>
#include <vector>

#include "core/IEventBus.h"
#include "core/ShotSpec.h"
#include "core/pooling/PoolServiceInterfaces.h"
#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/ball/Ball.h"
#include "gameplay/ball/BallConfig.h"
#include "gameplay/cannon/BoneAimBarrel.h"
#include "gameplay/cannon/CannonBehaviours.h"
#include "gameplay/cannon/CannonConfig.h"
#include "gameplay/cannon/CannonEntranceAnimator.h"
#include "gameplay/cannon/CannonIdlePoses.h"
#include "gameplay/cannon/CannonRecoil.h"
#include "gameplay/cannon/CannonScaleAnimator.h"
#include "gameplay/cannon/IAimResolver.h"
#include "gameplay/cannon/ICannonAim.h"
#include "gameplay/cannon/ICannonBarrel.h"
#include "gameplay/cannon/ICannonPlacement.h"
#include "gameplay/levels/LiveRef.h"

namespace Quorvel::Gameplay {

class Cannon : public engine::Component, public ICannonPlacement, public CannonTuning {
 public:
  static constexpr int ShootLayer = 0;
  static constexpr int ArcConvergencePasses = 2;

  // References set on the template.
  engine::Handle<engine::Camera> mainCamera;  // the scene's main camera when unset at binding
  engine::Handle<engine::Object> ballPrefab;
  engine::Handle<engine::Transform> rootTransform;   // the barrel pivot
  engine::Handle<engine::Transform> spawnTransform;  // the muzzle
  engine::Handle<engine::Animator> animator;
  engine::Handle<engine::ParticleSystem> shootParticle;
  engine::Handle<BoneAimBarrel> barrelRig;  // used when it has its aim bone
  std::shared_ptr<BallConfig> ballConfig;
  std::shared_ptr<CannonConfig> cannonConfig;

  // The tuning fields come from CannonTuning; cannonConfig replaces them when set.
  std::string shootStateName = "CannonRigShoot";

  Cannon();
  // A clone copies the references and tuning; its run-time state starts anew.
  Cannon(const Cannon& other);
  ~Cannon() override;

  // --- binding and the shot ---------------------------------------------------------------
  // Once, when the gameplay controller wakes. The services must outlive the cannon's use of them.
  void Bind(Core::Pooling::IPoolService* pools, Core::IEventBus* bus, std::shared_ptr<IAimResolver> aimResolver);
  bool IsBound() const { return _aim != nullptr; }
  void PrewarmBalls(int ballPoolSize);
  bool CanShoot() const;
  bool TryShootAt(const engine::Vector2& screenPosition, int ballsRemainingAfterShot, engine::Handle<Ball>& ball);
  bool TryShootAt(const engine::Vector2& screenPosition, int ballsRemainingAfterShot, const ShotSpec& shotSpec,
                  engine::Handle<Ball>& ball);
  bool TryShootAtWorldPoint(const engine::Vector3& worldTarget, int ballsRemainingAfterShot, engine::Handle<Ball>& ball);
  bool TryShootAtWorldPoint(const engine::Vector3& worldTarget, int ballsRemainingAfterShot, const ShotSpec& shotSpec,
                            engine::Handle<Ball>& ball);
  bool HasBallsInFlight() const;
  int LiveBallCount() const { return static_cast<int>(_liveBalls.size()); }
  // Oldest first; a destroyed ball reads as missing.
  const std::vector<engine::Handle<Ball>>& LiveBalls() const { return _liveBalls; }
  void RecycleAll();
  engine::Vector3 MuzzleDirection() const;
  const std::shared_ptr<BallConfig>& Config() const { return ballConfig; }
  engine::Camera* AimCamera() const { return mainCamera.Get(); }

  // --- aim commands, rig size, entrance -----------------------------------------------------
  void PlayEntrance();
  bool IsEntering() const { return _entrance.IsAnimating(); }
  void SetRigScale(float sizeScale);
  void SetRigScale(float sizeScale, float seconds, float overshoot, float hold);
  float RigScale() const { return _scale.Current(); }
  void PlayFireFeedback();
  bool TryAimArc(const engine::Vector3& worldTarget, float apexHeight, float gravity, engine::Vector3& origin,
                 engine::Vector3& velocity, float& flightTime);
  bool TryAimAtElevation(float elevationDegrees, engine::Vector3& origin, engine::Vector3& direction);
  void BeginScriptedAim() { _scripted = true; }
  void EndScriptedAim();
  void ScriptedAimAtElevation(float elevationDegrees, float turnSpeedDegPerSec);
  void ScriptedAimToRest(float turnSpeedDegPerSec);
  bool HasScriptedAim() const { return _scripted; }
  bool IsAimSettled(float toleranceDegrees) const;
  void LookAtTarget(const engine::Vector3& worldTarget);

  // --- ICannonPlacement ------------------------------------------------------------------
  engine::Vector3 RestPosition() const override;
  engine::Vector3 MuzzlePosition() const override;
  void PlaceRestAt(const engine::Vector3& worldPosition) override;

  // --- effective tuning ------------------------------------------------------------------
  float AimSpeed() const;
  float ShotCooldown() const;
  int MaxLiveBalls() const;
  bool LiveBallCapBlocksShots() const;
  float MinElevation() const;  // never above -16
  float MaxElevation() const;
  float MaxYaw() const;
  float MuzzleClearance() const;
  CannonIdleBehaviour IdleBehaviour() const;
  float RestElevation() const;
  float RestReturnDelay() const;
  float RestReturnSpeed() const;
  float RestReturnEaseSeconds() const;
  CannonRecoilBehaviour RecoilBehaviour() const;
  float RecoilKickDegrees() const;
  float RecoilSettleSeconds() const;
  float RecoilOvershoot() const;
  bool EntranceEnabled() const;
  float EntranceDelay() const;
  float EntranceSeconds() const;
  float EntranceFromScale() const;
  float EntranceOvershoot() const;
  float EntranceRiseDistance() const;
  bool EntranceBlocksShots() const;

  // --- state views -----------------------------------------------------------------------
  float CooldownRemaining() const { return _cooldown; }
  float QuietSeconds() const { return _quietSeconds; }
  const engine::Quaternion& SmoothedAim() const { return _smoothedAim; }
  const engine::Quaternion& DesiredRotation() const { return _desiredRotation; }
  const engine::Quaternion& RestPose() const { return _restPose; }
  bool HasLastShot() const { return _hasLastShot; }
  const engine::Vector3& LastShotOrigin() const { return _lastShotOrigin; }
  const engine::Vector3& LastShotDirection() const { return _lastShotDirection; }
  bool CanPlayShootState() const { return _canPlayShootState; }
  const ICannonAim* Aim() const { return _aim.get(); }
  ICannonBarrel* Barrel() const;
  ICannonRecoil* Recoil() const { return _recoil.get(); }
  const CannonEntranceAnimator& Entrance() const { return _entrance; }
  const CannonScaleAnimator& ScaleAnimator() const { return _scale; }

  // After an edit: a lowest elevation above the highest is lowered to it; without an
  // animator, the first on this object or its children is taken.
  void OnValidate();

  // The tuning in effect: the asset's when set, else the component's own.
  const CannonTuning& Tuning() const;

 protected:
  void OnUpdate() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void BuildIdlePose();
  void ResolveShootState();
  bool HasReusableSlot() const;
  bool ReclaimSlot();
  Ball* SpawnBall(const engine::Vector3& origin, const engine::Vector3& direction, const ShotSpec& shotSpec);
  void SpawnSpread(const engine::Vector3& worldTarget, const AimSolution& main, const ShotSpec& shotSpec);
  void SnapAim(const engine::Quaternion& rotation);
  void RememberShot(const engine::Vector3& origin, const engine::Vector3& direction);
  void TurnBarrel(float deltaTime);
  void ReturnSpentBalls();
  void ApplyRigScale(float sizeScale);
  void ApplyEntranceOffset();
  engine::Vector3 ElevationDirection(float elevationDegrees) const;
  float LaunchSpeed() const { return ballConfig ? ballConfig->launchSpeed : 0.0f; }
  float BallRadius() const { return ballConfig ? ballConfig->radius : 0.0f; }

  Contacts::LiveRef<Core::Pooling::IPoolService> _pools;
  Contacts::LiveRef<Core::IEventBus> _bus;
  std::shared_ptr<IAimResolver> _aimResolver;
  std::vector<engine::Handle<Ball>> _liveBalls;
  std::unique_ptr<ICannonAim> _aim;
  std::unique_ptr<ICannonBarrel> _transformBarrel;
  engine::Handle<BoneAimBarrel> _boneBarrel;
  std::unique_ptr<ICannonRecoil> _recoil;
  std::unique_ptr<ICannonIdlePose> _ownedIdlePose;
  ICannonIdlePose* _idlePose;
  engine::Quaternion _smoothedAim;
  engine::Quaternion _lastAppliedAim;
  engine::Quaternion _desiredRotation;
  float _cooldown = 0.0f;
  engine::Quaternion _restPose;
  float _quietSeconds = 0.0f;
  engine::Vector3 _authoredRigScale = engine::Vector3::one();
  CannonScaleAnimator _scale;
  CannonEntranceAnimator _entrance;
  engine::Vector3 _authoredLocalPosition;
  bool _scripted = false;
  float _scriptedTurnSpeed = 180.0f;
  engine::Vector3 _lastShotOrigin;
  engine::Vector3 _lastShotDirection = engine::Vector3::forward();
  bool _hasLastShot = false;
  int _shootStateHash = 0;
  bool _canPlayShootState = false;
};

}  // namespace Quorvel::Gameplay
