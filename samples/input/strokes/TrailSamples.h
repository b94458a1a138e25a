#pragma once
// Samples on the finger-trail component: a plain trail, a finger-painting screen with brush,
// palette, clear and undo, and a signature pad that saves what it shows as a PNG file.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stack>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/files/DataFolder.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "input/manipulation/pointer/DragTrailInput.h"

namespace CoreModules::InputManagerSystem::Examples {

class BasicTrailExample : public engine::Component {
 public:
  engine::Handle<Pointer::DragTrailInput> _trailInput;
  engine::Color _trailColor{1.0f, 0.0f, 0.0f, 1.0f};
  float _trailWidth = 10.0f;
  bool _showDebug = true;

  void SetTrailColor(engine::Color colour);
  void SetTrailWidth(float width);
  void ClearAllTrails();

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void HandleTrailStarted(int) {}
  void HandleTrailEnded(int, int) {}
  bool _subscribed = false;
};

class DrawingAppController : public engine::Component {
 public:
  engine::Handle<Pointer::DragTrailInput> _trailInput;
  engine::Handle<engine::UiSlider> _brushSizeSlider;
  engine::Handle<engine::UiButton> _clearButton, _undoButton;
  std::vector<engine::Handle<engine::UiButton>> _colorButtons;
  std::vector<engine::Color> _colorPalette;
  float _minBrushSize = 5.0f;
  float _maxBrushSize = 50.0f;
  float _defaultBrushSize = 15.0f;
  engine::Color _defaultColor{1.0f, 0.0f, 0.0f, 1.0f};

  void ClearCanvas();
  void Undo();
  void SetBrushColor(engine::Color colour);
  void SetBrushSize(float size);
  int GetActiveTrailCount() const;
  void OnBrushSizeChanged(float size);
  void OnColorButtonClicked(engine::Color colour);

  engine::Color CurrentColor() const { return _currentColor; }
  float CurrentBrushSize() const { return _currentBrushSize; }
  int HistoryCount() const { return static_cast<int>(_trailHistory.size()); }

 protected:
  void OnStart() override;

 private:
  void HandleTrailEnded(int fingerId, int pointCount);
  std::stack<int> _trailHistory;
  engine::Color _currentColor;
  float _currentBrushSize = 0.0f;
};

// A signature pad: strokes add up until they are long and slow enough; confirming saves the
// view at the pad's pixel size as "signature_<yyyyMMdd_HHmmss>.png" in the persistent data
// folder (or the pad's own folder), with a counter after the time stamp when that name is taken, never replacing an
// earlier file.
class SignatureCaptureSystem : public engine::Component {
 public:
  engine::Handle<Pointer::DragTrailInput> _trailInput;
  engine::Handle<engine::UiRect> _signatureArea;
  engine::Handle<engine::UiButton> _clearButton, _confirmButton;
  engine::Handle<engine::UiText> _statusText;
  int _minPointsRequired = 20;
  float _minDrawTime = 0.5f;
  engine::Color _signatureColor{0.0f, 0.0f, 0.0f, 1.0f};
  float _strokeWidth = 3.0f;
  // Local time ticks for the file name; the engine's local clock when empty.
  std::function<std::int64_t()> _localTicks;
  // Where signatures are saved; the persistent data folder when empty.
  std::filesystem::path _saveFolder;

  void ClearSignature();
  void Reset() { ClearSignature(); }
  void ConfirmSignature();
  bool HasValidSignature() const { return _hasValidSignature; }
  std::shared_ptr<engine::Texture2D> GetSignatureTexture() { return CaptureSignatureTexture(); }
  std::shared_ptr<engine::Texture2D> CaptureSignatureTexture();
  // Writes the PNG; answers the file name, empty when the write failed (logged).
  std::string SaveSignature(const engine::Texture2D& image);
  // The files this pad has saved, oldest first, and their removal.
  const std::vector<std::string>& SavedSignatures() const { return _savedFiles; }
  int DeleteSavedSignatures();

  int TotalPoints() const { return _totalPoints; }
  float TotalDrawTime() const { return _totalDrawTime; }

  // The stroke steps, as the trail component's events call them.
  void HandleTrailStarted(int fingerId);
  void HandleTrailEnded(int fingerId, int pointCount);

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Check();
  void SetConfirm(bool on);
  engine::DataFolder Folder() const;
  bool _subscribed = false;
  bool _hasValidSignature = false;
  int _totalPoints = 0;
  float _drawStartTime = 0.0f;
  float _totalDrawTime = 0.0f;
  std::vector<std::string> _savedFiles;
};

}  // namespace CoreModules::InputManagerSystem::Examples
