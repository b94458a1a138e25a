#pragma once
// Samples on the slingshot-style pull component: a status line, power meter and stretch
// sound; a small slingshot-birds level with a limited number of birds, a following camera
// and timed clean-up; and a debug panel of the pull.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "input/manipulation/pointer/PullInput.h"

namespace CoreModules::InputManagerSystem::Examples {

using Pointer::PullInput;

class BasicSlingshotExample : public engine::Component {
 public:
  engine::Handle<PullInput> _pullInput;
  engine::Handle<engine::UiText> _statusText;
  engine::Handle<engine::UiImage> _powerMeter;
  engine::Handle<engine::UiText> _forceText;
  engine::Handle<engine::AudioSource> _audioSource;
  std::shared_ptr<engine::AudioClip> _stretchSound, _releaseSound;
  engine::Handle<engine::ParticleSystem> _launchParticles;

  void UpdateUI(const std::string& message);
  void ResetUI();
  void OnPullStarted();
  void OnPulling(float distance, engine::Vector3 direction);
  void OnReleased(float force, engine::Vector3 direction);
  void OnCancelled();

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Subscribe(bool on);
  bool _subscribed = false;
};

class AngryBirdsClone : public engine::Component {
 public:
  engine::Handle<PullInput> _pullInput;
  engine::Handle<engine::Object> _birdPrefab;
  engine::Handle<engine::Object> _spawnPoint;
  int _maxBirds = 3;
  float _launchDelay = 0.5f;
  bool _followBirdWithCamera = true;
  float _cameraFollowSpeed = 5.0f;
  float _destructionDelay = 5.0f;
  engine::Handle<engine::Object> _explosionEffect;
  engine::Handle<engine::UiText> _birdsRemainingText;

  int BirdsRemaining() const { return _birdsRemaining; }
  const std::vector<engine::Handle<engine::Object>>& ActiveBirds() const { return _activeBirds; }
  engine::Object* CurrentBird() const { return _currentBird.Get(); }
  void SpawnBird();
  void DestroyCurrentBird() { DestroyBird(_currentBird); }
  void DestroyBird(engine::Handle<engine::Object> bird);
  void ResetLevel();
  void UpdateUI();
  static void CopyPullSettings(const PullInput& source, PullInput& target);
  void OnBirdLaunched(float force, engine::Vector3 direction);

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void Listen(PullInput& pull, bool on);
  std::vector<engine::Handle<engine::Object>> _activeBirds;
  std::vector<engine::Handle<PullInput>> _listened;
  engine::Handle<engine::Object> _currentBird;
  int _birdsRemaining = 3;
  engine::Handle<engine::Camera> _mainCamera;
  engine::Vector3 _initialCameraPosition;
};

class BowAndArrowSystem : public engine::Component {
 public:
  engine::Handle<PullInput> _pullInput;
  engine::Handle<engine::Object> _bowBody;
  engine::Handle<engine::Object> _leftBowArm, _rightBowArm;
  engine::Handle<engine::LineRenderer> _bowString;
  engine::Handle<engine::Object> _arrowPrefab;
  engine::Handle<engine::Object> _arrowSpawnPoint;
  engine::Handle<engine::Object> _arrowHolder;
  float _maxBowBendAngle = 15.0f;
  bool _enableArrowTrail = true;
  std::shared_ptr<engine::Material> _trailMaterial;
  engine::Handle<engine::AudioSource> _audioSource;
  std::shared_ptr<engine::AudioClip> _drawSound, _releaseSound;

  bool IsDrawn() const { return _isDrawn; }
  engine::Object* CurrentArrow() const { return _currentArrow.Get(); }
  void SpawnArrow();
  void UpdateBowString(float normalizedPull);
  void BendBowArms(float normalizedPull);
  void ResetBowArms() { BendBowArms(0.0f); }

  void OnDrawStart();
  void OnDrawing(float distance, engine::Vector3 direction);
  void OnShoot(float force, engine::Vector3 direction);
  void OnDrawCancelled();

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Subscribe(bool on);
  engine::Quaternion BowRotation() const;
  engine::Vector3 SpawnPosition() const;
  engine::Handle<engine::Object> _currentArrow;
  bool _isDrawn = false;
  bool _subscribed = false;
};

class TrajectoryVisualizer : public engine::Component {
 public:
  engine::Handle<PullInput> _pullInput;
  engine::Handle<engine::UiText> _debugText;
  engine::Handle<engine::UiImage> _forceBar;
  engine::Handle<engine::UiImage> _directionIndicator;
  bool _showForceVector = true;
  bool _showPullCircle = true;
  bool _showAngleConstraint = true;

  void UpdateUI();
  void ExportTrajectoryData() {}

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Subscribe(bool on);
  void Rebuild() { UpdateUI(); }
  void Rebuild2(float, engine::Vector3) { UpdateUI(); }
  void Ended(float, engine::Vector3) { Ended0(); }
  void Ended0() {
    _ended = true;
    UpdateUI();
    _ended = false;
  }
  bool _ended = false;
  bool _subscribed = false;
};

}  // namespace CoreModules::InputManagerSystem::Examples
