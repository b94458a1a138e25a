#pragma once
// A vector-drawing sample: each stroke is a line whose width along its length follows the
// pressure recorded at each point. Strokes are smoothed when they end and can be undone,
// redone and cleared, in a colour from a palette; the drawing can be exported as an image.

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "input/controls/UIPressureHandler.h"

namespace CoreModules::InputManagerSystem::UI::Examples {

class PressureDrawing : public engine::Component {
 public:
  struct StrokeData {
    engine::Handle<engine::Object> StrokeObject;
    engine::Handle<engine::LineRenderer> LineRenderer;
    std::vector<engine::Vector3> Points;
    std::vector<float> Pressures;
    engine::Color Color;
  };

  engine::Handle<UIPressureHandler> _pressureHandler;
  engine::Handle<engine::UiCanvas> _canvas;
  engine::Handle<engine::Object> _strokeContainer;
  float _minBrushSize = 2.0f;
  float _maxBrushSize = 30.0f;
  float _minOpacity = 0.3f;
  float _maxOpacity = 1.0f;
  float _pressureCurve = 1.5f;
  float _minPointDistance = 5.0f;
  bool _smoothStroke = true;
  int _smoothingIterations = 2;
  engine::Color _currentColor{0.0f, 0.0f, 0.0f, 1.0f};
  std::vector<engine::Color> _colorPalette{
      {0, 0, 0, 1}, {1, 1, 1, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}, {1, 0.92156863f, 0.015686275f, 1}, {1, 0.5f, 0, 1},
      {0.5f, 0, 1, 1}};
  engine::Handle<engine::UiText> _pressureDebugText;
  engine::Handle<engine::UiText> _brushSizeText;
  engine::Handle<engine::UiImage> _currentColorIndicator;
  engine::Handle<engine::UiButton> _undoButton, _redoButton, _clearButton;
  std::shared_ptr<engine::Material> _strokeMaterial;

  void StartStroke();
  void EndStroke();
  void Undo();
  void Redo();
  void ClearCanvas();
  void SetColor(const engine::Color& color);
  void SetColorByIndex(int index);
  int GetStrokeCount() const { return static_cast<int>(_strokes.size()); }
  int UndoCount() const { return static_cast<int>(_undoStack.size()); }
  bool IsDrawing() const { return _isDrawing; }
  const engine::Color& CurrentColor() const { return _currentColor; }
  const StrokeData* CurrentStroke() const { return _currentStroke.get(); }
  const StrokeData* Stroke(int index) const;
  engine::Vector3 GetWorldPosition() const;
  void UpdateUI();
  // The drawing as seen by the main camera, scaled to width x height, on white.
  std::shared_ptr<engine::Texture2D> ExportDrawing(int width, int height) const;

  void OnPressureChanged(float pressure);
  // The smoothing passes over a stroke's points (the ends stay).
  static void SmoothPoints(std::vector<engine::Vector3>& points, int iterations);

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void UpdateStrokeRenderer(StrokeData& stroke);
  // Undo and redo: the last stroke of `from` goes to `to`, shown or hidden.
  void MoveLastStroke(std::vector<std::shared_ptr<StrokeData>>& from, std::vector<std::shared_ptr<StrokeData>>& to,
                      bool show);
  float WidthFor(float pressure) const;

  std::shared_ptr<StrokeData> _currentStroke;
  std::vector<std::shared_ptr<StrokeData>> _strokes;
  std::vector<std::shared_ptr<StrokeData>> _undoStack;
  std::vector<std::shared_ptr<StrokeData>> _discarded;  // undone, then left behind by a new stroke
  bool _isDrawing = false;
  engine::Vector3 _lastPointPosition;
  engine::Handle<engine::Camera> _mainCamera;
};

}  // namespace CoreModules::InputManagerSystem::UI::Examples
