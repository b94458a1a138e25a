/*
 * Declares a base component that connects a hold component's four events to four pure virtual
 * handlers, and four samples that fill them in. The base drives the order: find the component on
 * create, then at start subscribe, apply the threshold and call AfterSubscribe. A sample that
 * overrides OnStart does its own preparation first and then calls the base version, so its state
 * is ready before an event can arrive. Scene references are public handles set by whoever builds
 * the scene, and the handlers check them before use.
 */
#pragma once
// Four samples on the fed hold component: a status line with progress, a charged attack, a
// building preview placed on release, and a hold-to-delete button.

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/delegates/Event.h"
#include "engine/camera/Camera.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "input/gestures/HoldInput.h"

namespace CoreModules::InputManagerSystem::Examples {

// The four handlers every hold sample subscribes at start and removes when destroyed.
class HoldSampleBase : public engine::Component {
 public:
  // May be set by the scene; when left empty, the component on the same object is taken at
  // creation.
  engine::Handle<HoldInput> _holdInput;
  bool _showDebug = true;

  // The data pointer may be null: the samples read that as a progress of 0, or ignore the event
  // where they need the touch position.
  virtual void HandleHoldBegan(const std::shared_ptr<HoldData>& data) = 0;
  virtual void HandleHolding(const std::shared_ptr<HoldData>& data) = 0;
  virtual void HandleHoldEnded(const std::shared_ptr<HoldData>& data) = 0;
  virtual void HandleHoldCanceled(const std::shared_ptr<HoldData>& data) = 0;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  // Appears in brackets at the front of the error line when the hold component is missing.
  virtual const char* SampleName() const = 0;
  // The threshold set at start; negative keeps the component's own.
  virtual float HoldThreshold() const { return -1.0f; }
  // Runs once, after the handlers are bound and the threshold is set; the UI samples draw their
  // idle state here.
  virtual void AfterSubscribe() {}

 private:
  void Subscribe(bool on);
  // True only between a successful subscription and its removal, so destruction does not unbind
  // what was never bound.
  bool _subscribed = false;
};

// Shows the state as text and colour: white when idle, yellow while holding, green when completed,
// red when canceled. One second after the end it returns to idle.
class BasicHoldExample : public HoldSampleBase {
 public:
  engine::Handle<engine::UiImage> _progressBar;
  engine::Handle<engine::UiText> _statusText;
  engine::Handle<engine::UiImage> _stateIcon;

  void ResetUI();
  void UpdateStatusText(const std::string& text, const engine::Color& color);

  void HandleHoldBegan(const std::shared_ptr<HoldData>& data) override;
  void HandleHolding(const std::shared_ptr<HoldData>& data) override;
  void HandleHoldEnded(const std::shared_ptr<HoldData>& data) override;
  void HandleHoldCanceled(const std::shared_ptr<HoldData>& data) override;

 protected:
  const char* SampleName() const override { return "BasicHoldExample"; }
  void AfterSubscribe() override { ResetUI(); }

 private:
  void SetIcon(const engine::Color& color);
};

// Scales size, glow, particle rate and pitch with the hold's progress and turns the progress at
// release into a damage value. A canceled hold resets the visuals and computes no damage.
class ChargeAttackSystem : public HoldSampleBase {
 public:
  engine::Handle<engine::Object> _character;
  engine::Handle<engine::ParticleSystem> _chargeEffect;
  engine::Handle<engine::AudioSource> _chargeAudio;
  // SetDamageRange keeps these two ordered and non-negative; values written directly are not
  // checked.
  float _minDamage = 10.0f;
  float _maxDamage = 100.0f;
  // Maps progress to a share of the damage range; results outside 0..1 are clamped when used.
  engine::Curve _damageCurve = engine::Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  engine::Color _chargeStartColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  engine::Color _chargeFullColor{1.0f, 0.0f, 0.0f, 1.0f};
  // The factor on the character's original scale at full charge, so 1.0 would mean no swelling.
  float _maxChargeScale = 1.5f;

  // Back to 0 as soon as a hold ends or is canceled, while LastDamage keeps its value until the
  // next hold ends.
  float CurrentCharge() const { return _currentCharge; }
  float LastDamage() const { return _lastDamage; }
  void SetDamageRange(float minimum, float maximum);
  void SetChargeColors(const engine::Color& start, const engine::Color& full);
  float CalculateDamage(float progress) const;
  void ExecuteChargedAttack(float /*damage*/, float /*progress*/) {}
  void SpawnAttackEffect(float /*damage*/, float /*progress*/) {}
  void DealDamageToEnemies(float /*damage*/) {}

  void HandleHoldBegan(const std::shared_ptr<HoldData>& data) override;
  void HandleHolding(const std::shared_ptr<HoldData>& data) override;
  void HandleHoldEnded(const std::shared_ptr<HoldData>& data) override;
  void HandleHoldCanceled(const std::shared_ptr<HoldData>& data) override;

 protected:
  const char* SampleName() const override { return "ChargeAttackSystem"; }
  float HoldThreshold() const override { return 0.1f; }
  void OnStart() override;

 private:
  void UpdateChargeVisuals(float progress);
  void ResetChargeVisuals();
  void StopCharge();

  float _currentCharge = 0.0f;
  float _lastDamage = 0.0f;
  // Stays empty when there is no character or it has no renderer; the glow is then skipped.
  std::shared_ptr<engine::Material> _characterMaterial;
  engine::Vector3 _originalScale{1.0f, 1.0f, 1.0f};
};

// Shows one preview instance under the touch while the hold lasts, and on release creates the real
// building if the last tested spot was free. Position and validity are updated together during the
// hold, and the release uses them without testing again.
class HoldBuildingPlacement : public HoldSampleBase {
 public:
  engine::Handle<engine::Camera> _camera;
  engine::Handle<engine::Object> _buildingPrefab;
  // Bit masks, one bit per layer. The ray that finds the spot uses this one, the overlap test the
  // next.
  std::uint32_t _placementLayer = 0;
  std::uint32_t _collisionLayer = 0;
  // Either material may be left empty; the preview then keeps whatever it wears at that moment.
  std::shared_ptr<engine::Material> _validPlacementMaterial;
  std::shared_ptr<engine::Material> _invalidPlacementMaterial;
  float _previewAlpha = 0.5f;
  bool _enableGridSnapping = true;
  // A value below 0.1 written here directly is raised to 0.1 on use, not in the field.
  float _gridSize = 1.0f;

  engine::Object* PreviewBuilding() const { return _previewBuilding.Get(); }
  // Validity and position outlive the preview: validity is reset when the next hold begins with a
  // prefab, the position only at the next ray hit.
  bool IsValidPlacement() const { return _isValidPlacement; }
  engine::Vector3 PlacementPosition() const { return _placementPosition; }
  engine::Handle<engine::Object> LastPlaced() const { return _lastPlaced; }

  void SetBuildingPrefab(engine::Handle<engine::Object> prefab) { _buildingPrefab = prefab; }
  void SetGridSize(float size);
  void SetGridSnapping(bool enabled) { _enableGridSnapping = enabled; }
  engine::Vector3 SnapToGrid(const engine::Vector3& position) const;
  bool CheckPlacementValidity(const engine::Vector3& position) const;

  void HandleHoldBegan(const std::shared_ptr<HoldData>& data) override;
  void HandleHolding(const std::shared_ptr<HoldData>& data) override;
  void HandleHoldEnded(const std::shared_ptr<HoldData>& data) override;
  void HandleHoldCanceled(const std::shared_ptr<HoldData>& data) override;

 protected:
  const char* SampleName() const override { return "HoldBuildingPlacement"; }
  float HoldThreshold() const override { return 0.2f; }
  void OnStart() override;

 private:
  void GivePreviewMaterial(const std::shared_ptr<engine::Material>& material);
  void DestroyPreview();
  float Cell() const;

  // Set from the start of a hold to its end or cancel; empty tells the handlers there is nothing
  // to move or place.
  engine::Handle<engine::Object> _previewBuilding;
  engine::Handle<engine::Object> _lastPlaced;
  bool _isValidPlacement = false;
  engine::Vector3 _placementPosition;
};

// Distinguishes three endings: long enough confirms, released too early asks for a longer hold,
// canceled reports the cancel. Each one schedules a return to the idle look.
class HoldToConfirmButton : public HoldSampleBase {
 public:
  engine::Handle<engine::UiImage> _progressFill;
  engine::Handle<engine::UiText> _buttonText;
  engine::Handle<engine::UiImage> _buttonBackground;
  std::string _idleText = "Hold to Delete";
  std::string _holdingText = "Deleting...";
  std::string _completedText = "Deleted!";
  std::string _canceledText = "Canceled";
  engine::Color _idleColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _holdingColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  engine::Color _completedColor{1.0f, 0.0f, 0.0f, 1.0f};
  engine::Color _canceledColor{0.5f, 0.5f, 0.5f, 1.0f};
  // Slightly below 1, so a hold that ends at 0.995 still confirms. The setter allows 0.5 to 1.
  float _confirmThreshold = 0.99f;
  // Applies after a confirmation only; the other two endings reset after a fixed second.
  float _autoResetDelay = 2.0f;
  engine::Event<> OnConfirmed;
  engine::Event<> OnCanceled;

  float ConfirmThreshold() const { return _confirmThreshold; }
  float AutoResetDelay() const { return _autoResetDelay; }
  void ResetUI();
  void UpdateUI(const std::string& text, const engine::Color& color);
  void SetConfirmThreshold(float threshold);
  void SetAutoResetDelay(float seconds);
  void ManualReset();

  void HandleHoldBegan(const std::shared_ptr<HoldData>& data) override;
  void HandleHolding(const std::shared_ptr<HoldData>& data) override;
  void HandleHoldEnded(const std::shared_ptr<HoldData>& data) override;
  void HandleHoldCanceled(const std::shared_ptr<HoldData>& data) override;

 protected:
  const char* SampleName() const override { return "HoldToConfirmButton"; }
  float HoldThreshold() const override { return 0.1f; }
  void AfterSubscribe() override { ResetUI(); }
};

}  // namespace CoreModules::InputManagerSystem::Examples
