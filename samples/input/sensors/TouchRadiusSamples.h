#pragma once
// Samples that read the contact radius of touches: a palm list, a drawing whose line width
// follows the contact size (palms ignored) and a charge bar filled faster by a larger contact.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "input/gestures/TouchRadiusInput.h"

namespace CoreModules::InputManagerSystem::Examples {

class PalmDetectionDebug : public engine::Component {
 public:
  engine::Handle<TouchRadiusInput> _radiusInput;
  engine::Handle<engine::UiText> _statusText;
  engine::Handle<engine::UiImage> _palmIndicator;
  float _palmThreshold = 80.0f;

 protected:
  void OnStart() override;
  void OnUpdate() override;
};

class PressureDrawing : public engine::Component {
 public:
  engine::Handle<TouchRadiusInput> _radiusInput;
  engine::Handle<engine::Object> _linePrefab;  // holds a line renderer
  float _minWidth = 0.1f, _maxWidth = 0.5f;
  float _radiusSensitivity = 0.01f;

  void StartLine(const engine::Touch& touch);
  void UpdateLine(const engine::Touch& touch);
  void UpdateLineWidth(const engine::Touch& touch);
  void EndLine();
  engine::Vector3 GetWorldPosition(engine::Vector2 screenPosition) const;

  int CurrentFingerID() const { return _currentFingerID; }
  engine::LineRenderer* CurrentLine() const { return _currentLine.Get(); }

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  engine::Handle<engine::LineRenderer> _currentLine;
  int _currentFingerID = -1;
};

class TouchSizeCharging : public engine::Component {
 public:
  engine::Handle<TouchRadiusInput> _radiusInput;
  float _baseChargeRate = 10.0f;
  float _sizeMultiplier = 0.5f;
  engine::Handle<engine::Object> _chargeBar;
  float _maxCharge = 100.0f;

  void UpdateVisuals();
  float CurrentCharge() const { return _currentCharge; }

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  float _currentCharge = 0.0f;
};

}  // namespace CoreModules::InputManagerSystem::Examples
