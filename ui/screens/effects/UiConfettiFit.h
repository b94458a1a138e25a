#pragma once
// Sits next to a UI-drawn particle system of confetti and re-fits it whenever its rectangle
// or the canvas scale changes (ConfettiFit::Solve), and lowers the emission rate below a
// quality tier. It stays inert, with a warning, without the particle system or its UI
// renderer on the same object.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "feel/contracts/PerformanceTierProfile.h"
#include "ui/screens/effects/ConfettiFit.h"
#include "ui/screens/effects/TierLink.h"

namespace engine {
class ParticleSystem;
class UiParticles;
class UiRect;
class UiCanvas;
}  // namespace engine

namespace Quorvel::UI {

class UiConfettiFit : public engine::Component {
 public:
  // Scene fields.
  float referenceWidth = 1080.0f;
  engine::Vector2 widthFitRange{0.8f, 1.6f};
  float widthCoverage = 1.1f;
  float minPieceMillimeters = 2.5f;
  Performance::PerformanceTier fullRateMinTier = Performance::PerformanceTier::Medium;
  float reducedRateScale = 0.6f;

  // The last valid fit.
  const ConfettiFitResult& LastResult() const { return _lastResult; }
  bool IsCaptured() const { return _captured; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;
  void OnDestroy() override;

 private:
  void Capture();
  void Refit(bool force);
  void ApplyRate();
  void OnDimensionsChanged();
  void OnTierChanged(Performance::PerformanceTier tier, const Performance::PerformanceTierProfile& profile);
  float CanvasScale() const;

  engine::Handle<engine::ParticleSystem> _ps;
  engine::Handle<engine::UiParticles> _ui;
  engine::Handle<engine::UiRect> _rect;
  engine::Handle<engine::UiCanvas> _canvas;
  engine::Fresh<TierLink> _director;  // a clone listens for itself
  bool _captured = false;
  float _baseScale = 1.0f;
  float _authoredRate = 0.0f;
  float _smallestPiece = 0.0f;
  float _largestPiece = 0.0f;
  engine::Vector3 _authoredShapeScale{1.0f, 1.0f, 1.0f};
  engine::Vector3 _authoredShapePosition;
  engine::Rect _lastRect;
  float _lastCanvasScale = -1.0f;
  ConfettiFitResult _lastResult;
};

}  // namespace Quorvel::UI
