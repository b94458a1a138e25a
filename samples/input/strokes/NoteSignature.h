#pragma once
// A handwritten signature made with a stylus: strokes that begin inside a capture rectangle
// (world units) are kept with their screen points, pressures and time stamps, drawn as lines,
// summarised and checked against minimums when the caller asks for the signature.

#include <memory>
#include <optional>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/LineRenderer.h"
#include "input/gestures/StylusInput.h"

namespace CoreModules::InputManager::Examples::Gestures::NoteTaking {

using InputManagerSystem::StylusData;
using InputManagerSystem::StylusInput;

class SignatureCaptureSystem : public engine::Component {
 public:
  struct StrokeData {
    std::vector<engine::Vector2> Points;
    std::vector<float> Pressures;
    std::vector<float> Timestamps;
    float Duration = 0.0f;
    float AveragePressure = 0.0f;
    float Length = 0.0f;
  };
  struct SignatureData {
    std::vector<StrokeData> Strokes;
    float TotalDuration = 0.0f;
    float AveragePressure = 0.0f;
    float PressureVariation = 0.0f;
    float AverageTilt = 0.0f;
    engine::Vector2 BoundingBoxMin, BoundingBoxMax;
    int TotalPoints = 0;
    float Timestamp = 0.0f;
  };

  engine::Handle<StylusInput> _stylusInput;
  engine::Handle<engine::Object> _signatureLinePrefab;  // carries a line renderer
  engine::Color _signatureColor{0.0f, 0.0f, 1.0f, 1.0f};
  float _lineWidth = 0.05f;
  engine::Rect _captureArea{-5.0f, -3.0f, 10.0f, 6.0f};
  int _minStrokesRequired = 1;
  int _minPointsPerStroke = 5;
  float _minDuration = 0.5f;

  void ClearSignature();
  std::optional<SignatureData> FinalizeAndGetSignature();
  bool IsCapturing() const { return _isCapturing; }
  engine::Object* LinesContainer() const { return _linesContainer.Get(); }
  // The signature being captured (strokes so far), when there is one.
  const SignatureData* Current() const { return _currentSignature ? &*_currentSignature : nullptr; }

  void HandleStylusDown(const StylusData& data);
  void HandleStylusUpdate(const StylusData& data);
  void HandleStylusUp(const StylusData& data);
  engine::Vector3 GetWorldPosition(engine::Vector2 screen) const;
  static void FinalizeStroke(StrokeData& stroke);
  static void FinalizeSignature(SignatureData& signature);
  bool ValidateSignature() const;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Bind(bool on);
  std::optional<SignatureData> _currentSignature;
  std::optional<StrokeData> _currentStroke;
  engine::Handle<engine::LineRenderer> _currentLine;
  engine::Handle<engine::Camera> _mainCamera;
  engine::Handle<engine::Object> _linesContainer;
  bool _isCapturing = false;
};

}  // namespace CoreModules::InputManager::Examples::Gestures::NoteTaking
