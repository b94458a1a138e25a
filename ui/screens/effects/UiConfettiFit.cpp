/*
 * Reads the authored scale, piece sizes, shape and rate once, then computes every fit and rate
 * from those captured values instead of the live ones, so repeated fits do not compound. Refits
 * start from enabling, from the rectangle's change event and from a late-update check of the
 * canvas scale. The emission rate is set separately, on enabling and on tier changes. Both paths
 * do nothing until Capture has succeeded.
 */
#include "ui/screens/effects/UiConfettiFit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "engine/devices/Screen.h"
#include "engine/log/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiParticles.h"
#include "engine/ui/UiRect.h"
#include "feel/contracts/IPerformanceDirector.h"

namespace Quorvel::UI {

using Performance::IPerformanceDirector;
using Performance::PerformanceTier;

void UiConfettiFit::OnCreate() {
  engine::Object& o = Owner();
  if (auto* ps = o.GetComponent<engine::ParticleSystem>()) _ps = engine::HandleOf(*ps);
  if (auto* ui = o.GetComponent<engine::UiParticles>()) _ui = engine::HandleOf(*ui);
  if (auto* rect = o.GetComponent<engine::UiRect>()) {
    _rect = engine::HandleOf(*rect);
    // Subscribed until OnDestroy, not just while enabled, which is why the handler checks the
    // enabled state itself.
    rect->DimensionsChanged().Add(engine::Action<>(this, &UiConfettiFit::OnDimensionsChanged));
  }
  // Has to come after the handles are set and before the first Refit, which overwrites the scale
  // and shape read here.
  Capture();
}

void UiConfettiFit::Capture() {
  engine::ParticleSystem* ps = _ps.Get();
  engine::UiParticles* ui = _ui.Get();
  if (!ps || !ui) {
    engine::Log::Warning("[UiConfettiFit] '" + Owner().Name() + "' thiếu ParticleSystem/UiParticles — bỏ qua fit.",
                         &Owner());
    return;
  }
  _baseScale = ui->scale;
  const engine::ParticleValue& size = ps->main.startSize;
  switch (size.mode) {
    case engine::ParticleValueMode::Constant:
      _smallestPiece = _largestPiece = size.constant;
      break;
    case engine::ParticleValueMode::TwoConstants:
      // The two constants may be authored in either order: 30 and 10 give a smallest piece of 10
      // and a largest of 30.
      _smallestPiece = std::min(size.constantMin, size.constantMax);
      _largestPiece = std::max(size.constantMin, size.constantMax);
      break;
    default:
      // Curve modes use the multiplier for both sizes; the curve itself is not read.
      _smallestPiece = _largestPiece = size.curveMultiplier;
      break;
  }
  _authoredShapeScale = ps->shape.scale;
  _authoredShapePosition = ps->shape.position;
  _authoredRate = ps->emission.rateOverTime.Multiplier();
  _captured = true;
}

void UiConfettiFit::OnEnable() {
  // Looked up again on each enable, since the object may have moved to another canvas. Without
  // one, CanvasScale answers 1.
  _canvas = {};
  if (engine::UiCanvas* canvas = engine::UiCanvas::Nearest(Owner())) _canvas = engine::HandleOf(*canvas);
  _director->Attach(TierLink::Handler(this, &UiConfettiFit::OnTierChanged));
  // Forced because the rectangle and canvas scale can equal those of the last fit while the dpi or
  // a scene field has changed.
  Refit(true);
  ApplyRate();
}

void UiConfettiFit::OnDisable() { _director->Detach(); }

void UiConfettiFit::OnDestroy() {
  if (engine::UiRect* rect = _rect.Get())
    rect->DimensionsChanged().Remove(engine::Action<>(this, &UiConfettiFit::OnDimensionsChanged));
}

void UiConfettiFit::OnDimensionsChanged() {
  if (IsActiveAndEnabled()) Refit(false);
}

// A canvas scale change without a size change (a new screen of the same aspect) is seen here.
void UiConfettiFit::OnLateUpdate() {
  // A negative last scale means there has been no valid fit yet, so there is nothing to compare
  // with.
  if (_captured && _lastCanvasScale >= 0.0f && std::fabs(CanvasScale() - _lastCanvasScale) > 1e-5f) Refit(false);
}

void UiConfettiFit::OnTierChanged(PerformanceTier, const Performance::PerformanceTierProfile&) { ApplyRate(); }

float UiConfettiFit::CanvasScale() const {
  engine::UiCanvas* canvas = _canvas.Get();
  return canvas ? canvas->RootCanvas().ScaleFactor() : 1.0f;
}

void UiConfettiFit::Refit(bool force) {
  engine::UiRect* rect = _rect.Get();
  engine::UiParticles* ui = _ui.Get();
  engine::ParticleSystem* ps = _ps.Get();
  if (!_captured || !rect || !ui || !ps) return;
  const engine::Rect r = rect->rect();
  const float canvasScale = CanvasScale();
  if (!force && r.x == _lastRect.x && r.y == _lastRect.y && r.width == _lastRect.width &&
      r.height == _lastRect.height && std::fabs(canvasScale - _lastCanvasScale) <= 1e-5f)
    return;
  ConfettiFitInput in;
  in.Rect = r;
  in.BaseScale = _baseScale;
  in.ReferenceWidth = referenceWidth;
  in.WidthFitRange = widthFitRange;
  in.WidthCoverage = widthCoverage;
  in.SmallestPiece = _smallestPiece;
  in.LargestPiece = _largestPiece;
  in.AuthoredShapeScale = _authoredShapeScale;
  in.AuthoredShapePosition = _authoredShapePosition;
  in.CanvasScaleFactor = canvasScale;
  in.Dpi = engine::Screen::Dpi();
  in.MinPieceMillimeters = minPieceMillimeters;
  const ConfettiFitResult result = ConfettiFit::Solve(in);
  // Leaves before anything is stored, so the previous fit stays in the particle system and in
  // LastResult, and the next change is compared with that fit.
  if (!result.IsValid) return;
  _lastRect = r;
  _lastCanvasScale = canvasScale;
  _lastResult = result;
  ui->scale = result.Scale;
  ps->shape.position = result.ShapePosition;
  ps->shape.scale = result.ShapeScale;
}

void UiConfettiFit::ApplyRate() {
  engine::ParticleSystem* ps = _ps.Get();
  if (!_captured || !ps) return;
  // Starts from the authored rate, so 40 becomes 24 at a reduced scale of 0.6 and returns to
  // exactly 40 later. The threshold tier itself, or no director, gets the full rate.
  float rate = _authoredRate;
  if (IPerformanceDirector* d = _director->Current(); d && d->CurrentTier() < fullRateMinTier) rate *= reducedRateScale;
  ps->emission.rateOverTime.SetMultiplier(rate);
}

}  // namespace Quorvel::UI
