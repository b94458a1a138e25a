#pragma once
// Samples on one shared multi-stroke recogniser: two-stroke letters with a status line, spells
// and commands drawn as two strokes, trails coloured by the outcome, and a recorder that turns
// drawn strokes into a new named pattern. They never call each other.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "input/gestures/MultiStrokeGestureRecognizer.h"

namespace CoreModules::InputManager::Examples::MultiStroke {

using InputManagerSystem::MultiStrokeData;
using InputManagerSystem::MultiStrokeGestureRecognizer;
using InputManagerSystem::MultiStrokePattern;
using InputManagerSystem::StrokeData;

// n points evenly from a to b (n below 2 gives the start point alone, none for 0 or less).
std::vector<engine::Vector2> GenerateLine(engine::Vector2 a, engine::Vector2 b, int n);

class BasicMultiStrokeExample : public engine::Component {
 public:
  engine::Handle<MultiStrokeGestureRecognizer> _recognizer;
  engine::Handle<engine::UiText> _statusText;
  engine::Handle<engine::UiText> _instructionText;  // not written

  void RegisterSamplePatterns();
  void UpdateStatus(const std::string& msg);
  void HandleRecognition(const MultiStrokeData& data);
  void HandleTimeout();
  void HandleStrokeAdded(const StrokeData& data);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

 private:
  void Bind(bool on);
  bool _bound = false;
};

class SpellCastingController : public engine::Component {
 public:
  engine::Handle<MultiStrokeGestureRecognizer> _recognizer;
  engine::Handle<engine::Object> _fireballEffect, _healEffect;  // templates
  engine::Handle<engine::Object> _castPoint;

  void RegisterSpellPatterns();
  void CastSpell(const MultiStrokeData& data);
  // The copies spawned so far (the sample never removes them).
  const std::vector<engine::Handle<engine::Object>>& Spawned() const { return _spawned; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

 private:
  void Bind(bool on);
  bool _bound = false;
  std::vector<engine::Handle<engine::Object>> _spawned;
};

class CommandGestureController : public engine::Component {
 public:
  engine::Handle<MultiStrokeGestureRecognizer> _recognizer;

  void RegisterCommandPatterns();
  // Where a command is to be carried out; tells "Move" and "Stop" apart and does nothing.
  void ExecuteCommand(const MultiStrokeData& data);
  const std::string& LastCommand() const { return _lastCommand; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

 private:
  void Bind(bool on);
  bool _bound = false;
  std::string _lastCommand;
};

class GestureVisualizer : public engine::Component {
 public:
  engine::Handle<MultiStrokeGestureRecognizer> _recognizer;
  engine::Handle<engine::Object> _lineRendererPrefab;  // carries a line renderer
  engine::Color _drawingColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _successColor{0.0f, 1.0f, 0.0f, 1.0f};
  engine::Color _failColor{1.0f, 0.0f, 0.0f, 1.0f};

  void StartNewTrail();
  void UpdateCurrentTrail();
  void ClearTrails();
  void OnGestureStarted(const StrokeData&) {}
  void OnStrokeAdded(const StrokeData&) {}
  void OnRecognized(const MultiStrokeData& data);
  void OnTimeout();

  const std::vector<engine::Handle<engine::LineRenderer>>& ActiveTrails() const { return _activeTrails; }
  engine::LineRenderer* CurrentTrail() const { return _currentTrail.Get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void Bind(bool on);
  void Colour(engine::Color colour);
  bool _bound = false;
  std::vector<engine::Handle<engine::LineRenderer>> _activeTrails;
  engine::Handle<engine::LineRenderer> _currentTrail;
};

// Draw strokes, name them, save them as a pattern. While recording the recogniser collects
// strokes without matching (its collect-only mode); a save switches matching back on.
class PatternRecorder : public engine::Component {
 public:
  engine::Handle<MultiStrokeGestureRecognizer> _recognizer;
  // The name field: the engine UI has no text-input control, so it is a text whose content
  // the user (or the scene) sets.
  engine::Handle<engine::UiText> _patternNameInput;
  engine::Handle<engine::UiButton> _saveButton, _clearButton;
  engine::Handle<engine::UiText> _statusText;

  void SavePattern();
  void ClearRecording();
  void UpdateStatus(const std::string& msg);
  void HandleStrokeStarted(const StrokeData& data);
  void HandleStrokeAdded(const StrokeData& data);
  const std::vector<std::vector<engine::Vector2>>& RecordedStrokes() const { return _recordedStrokes; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Bind(bool on);
  bool _bound = false;
  bool _buttonsWired = false;
  std::vector<std::vector<engine::Vector2>> _recordedStrokes;
};

}  // namespace CoreModules::InputManager::Examples::MultiStroke
