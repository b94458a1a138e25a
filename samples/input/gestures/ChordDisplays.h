/*
 * The three components are independent of one another and share no state. Scene code sets the
 * public fields and calls the public operations, while the private members hold what the running
 * routines need between frames. Objects in the scene are referred to by handles, and an unset text
 * or image is skipped when the display updates.
 */
#pragma once
// UI pieces for chord scenes, driven through their operations: markers and lines under a
// chord's fingers, a combo counter with a punch and a shake, and a score that counts up
// with a "+points" popup and milestone alerts.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace CoreModules::InputManagerSystem::Examples {

class ChordVisualizer : public engine::Component {
 public:
  engine::Handle<engine::Object> _fingerIndicatorPrefab;
  engine::Handle<engine::Object> _lineRendererPrefab;  // carries a line renderer
  engine::Color _fingerColor{0.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _lineColor{0.0f, 1.0f, 1.0f, 0.5f};
  // Width and height of the square marker in canvas units; it overrides the size a prefab brings
  // along.
  float _indicatorSize = 30.0f;
  float _lineWidth = 5.0f;
  bool _drawLines = true;

  void ShowFingers(std::span<const engine::Vector2> positions);
  void ClearVisualization();
  void SetColors(engine::Color finger, engine::Color line);
  void SetDrawLines(bool on);
  std::size_t IndicatorCount() const { return _activeIndicators.size(); }
  std::size_t LineCount() const { return _activeLines.size(); }
  // Refers to the live list, which the next ShowFingers or ClearVisualization empties. Copy the
  // handles to keep them longer, and check each one before use.
  const std::vector<engine::Handle<engine::LineRenderer>>& Lines() const { return _activeLines; }

 protected:
  void OnCreate() override;

 private:
  void CreateIndicator(int index, engine::Vector2 position);
  void CreateLine(int index, engine::Vector2 start, engine::Vector2 end);

  std::vector<engine::Handle<engine::Object>> _activeIndicators;
  std::vector<engine::Handle<engine::LineRenderer>> _activeLines;
  engine::Handle<engine::UiCanvas> _canvas;
};

class ComboDisplay : public engine::Component {
 public:
  engine::Handle<engine::UiText> _comboCountText, _multiplierText;
  engine::Handle<engine::UiImage> _backgroundImage;
  float _comboResetTime = 2.0f;
  // Hits below this count are still counted, only not shown.
  int _minComboToShow = 2;
  // One colour per step of the count, lowest first; ColorFor picks the entry.
  std::vector<engine::Color> _comboColors = {
      {1, 1, 1, 1}, {1, 0.92156863f, 0.015686275f, 1}, {1, 0.5f, 0, 1}, {1, 0, 0, 1}};
  float _punchScale = 1.2f;
  float _animationDuration = 0.2f;
  bool _enableShake = true;
  // Largest offset from the rest position on each axis, in either direction.
  float _shakeIntensity = 5.0f;

  void IncrementCombo();
  void ResetCombo();
  int GetCurrentCombo() const { return _currentCombo; }
  float GetComboMultiplier() const { return MultiplierFor(_currentCombo); }
  static float MultiplierFor(int count);
  engine::Color ColorFor(int count) const;
  // Enforces a floor of half a second, so 0.2 becomes 0.5. A countdown already waiting keeps its
  // old time; the new one applies from the next hit.
  void SetComboResetTime(float seconds) { _comboResetTime = std::max(0.5f, seconds); }
  // Shown through a canvas group of its own, so its routines keep running while hidden.
  bool IsShown() const;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void Show(bool on);
  void Refresh();
  engine::Routine Punch();
  engine::Routine Shake();
  engine::Routine ResetCountdown();

  int _currentCombo = 0;
  // Set while a countdown is pending. Whoever stops that routine must also clear this.
  std::optional<engine::RoutineHandle> _resetRoutine;
  engine::Vector3 _originalScale = engine::Vector3::one();
  // Taken once at creation. If a layout moves the rect later, the next shake still returns it to
  // this place.
  engine::Vector2 _restPosition;
  engine::Handle<engine::UiRect> _rectTransform;
};

class ScoreUI : public engine::Component {
 public:
  engine::Handle<engine::UiText> _scoreText, _scorePopupText, _milestoneText;
  bool _useNumberFormatting = true;
  std::string _scorePrefix = "Score: ";
  bool _animateScoreIncrease = true;
  float _countingDuration = 0.5f;
  // Total seconds for the popup, covering both the steady part and the fade.
  float _popupDisplayTime = 1.0f;
  engine::Color _popupColor{0.0f, 1.0f, 0.0f, 1.0f};
  // Keep these ascending: when one step passes several, the earliest entry in the list is the one
  // announced.
  std::vector<int> _milestones = {1000, 5000, 10000, 25000, 50000, 100000};
  float _milestoneDisplayTime = 2.0f;

  void AddScore(int points);
  void ResetScore();
  // Stops a running count-up, so the set value stays.
  void SetScore(int score);
  int GetCurrentScore() const { return _currentScore; }
  int DisplayedScore() const { return _displayedScore; }
  // "N0": group separators, no decimals.
  static std::string GroupDigits(int value);

 protected:
  void OnStart() override;

 private:
  std::string FormatNumber(int value) const;
  void RefreshText();
  void StopCountUp();
  engine::Routine CountUp(int from, int to);
  engine::Routine FadePopup();
  engine::Routine HideMilestone();

  // The real score, correct as soon as AddScore returns.
  int _currentScore = 0;
  // The number on screen. It trails the real score during a count-up and equals it once that has
  // finished.
  int _displayedScore = 0;
  // Holds a value only while a count-up is running, so StopCountUp can be called at any time.
  std::optional<engine::RoutineHandle> _countRoutine;
};

}  // namespace CoreModules::InputManagerSystem::Examples
