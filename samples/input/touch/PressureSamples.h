/*
 * Declares three components that each hold a handle to a UIPressureHandler: a menu that steps
 * through closed, preview and fully open, an instrument that maps pressure to volume and pitch,
 * and a brush that stamps colour into a canvas texture. Each is configured through its public
 * fields once it has been added to an object, as the scene builders do, while its running state
 * stays private behind getters. The three share no state with one another. Links to scene objects
 * are handles rather than owning pointers, whereas clips and textures are held by shared_ptr.
 */
#pragma once
// Samples on the UI pressure handler: a quick-action menu opened by pressing harder, a
// one-voice instrument whose loudness and pitch follow the pressure, and a pixel brush.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Texture.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "input/controls/UIPressureHandler.h"

namespace CoreModules::InputManagerSystem::UI::Examples {

// The two thresholds cut the pressure range into the menu's states. With the defaults of 0.5 and
// 0.9, a press that rises from 0 to 1 meets the preview level first and the open level second, so
// keep _previewThreshold below _openThreshold.
class Pressure3DTouchMenu : public engine::Component {
 public:
  enum class MenuState { Closed = 0, Preview = 1, FullyOpen = 2 };

  // Carries an event of its own, so several listeners can be attached to one entry. The menu scene
  // fills in Label, Icon and OnAction, leaves Button unset, and moves the finished entry into
  // _quickActions.
  struct QuickAction {
    std::string Label;
    std::string Icon;  // a sprite by its registered name
    engine::Event<> OnAction;
    engine::Handle<engine::UiButton> Button;
  };

  engine::Handle<UIPressureHandler> _pressureHandler;
  engine::Handle<engine::Object> _quickActionsPanel;
  engine::Handle<engine::CanvasGroup> _panelCanvasGroup;
  engine::Handle<engine::UiImage> _backgroundBlur;
  engine::Handle<engine::Object> _previewContent, _fullContent;
  std::vector<QuickAction> _quickActions;
  float _previewThreshold = 0.5f;
  float _openThreshold = 0.9f;
  float _previewAnimSpeed = 0.3f;
  float _openAnimSpeed = 0.25f;
  float _closeAnimSpeed = 0.2f;
  float _previewScale = 0.9f;
  float _fullScale = 1.0f;
  float _blurStrength = 0.5f;
  std::shared_ptr<engine::AudioClip> _previewSound, _openSound, _closeSound;
  bool _enableHaptics = true, _hapticOnPreview = true, _hapticOnOpen = true;

  // Preview counts as open here, because the test is only against Closed. Callers that need the
  // full menu must compare GetMenuState() with FullyOpen.
  bool IsMenuOpen() const { return _currentState != MenuState::Closed; }
  MenuState GetMenuState() const { return _currentState; }
  void CloseMenu();
  void AddQuickAction(std::string label, std::string icon, std::function<void()> action);
  void HapticLight();
  void HapticMedium();
  void OnQuickActionSelected(int index);

  void OnPressureChanged(float pressure);
  void OnPreviewTrigger();
  void OnOpenTrigger();

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void SetUpQuickActions();
  void SetButtonsInteractable(bool on);
  void Play(const std::shared_ptr<engine::AudioClip>& clip);

  MenuState _currentState = MenuState::Closed;
  engine::Handle<engine::AudioSource> _audioSource;
  engine::Handle<engine::UiRect> _panelRect;
  engine::Fresh<engine::Tween> _blurTween, _scaleTween, _alphaTween;
  // Plain callables, the form AddQuickAction receives, as opposed to the events inside each
  // QuickAction.
  std::vector<std::function<void()>> _addedActions;
  bool _bound = false;
};

// One voice: there is a single note index, volume and pitch, so choosing another note replaces the
// current one instead of adding to it.
class PressureMusicalInstrument : public engine::Component {
 public:
  enum class InstrumentType { Piano = 0, Strings = 1, Wind = 2, Percussion = 3 };
  static constexpr int MAX_WAVEFORM_SAMPLES = 100;
  // A note index counts natural notes from C, so it runs from 0 to 6 and index 3 is F. The octave
  // is kept apart in _currentOctave.
  static constexpr std::array<const char*, 7> NOTE_NAMES{"C", "D", "E", "F", "G", "A", "B"};
  // Kept index for index with NOTE_NAMES: entry 3 is F#, the sharp of the F at 3. Reordering one
  // array means reordering the other.
  static constexpr std::array<const char*, 7> SHARP_NOTE_NAMES{"C#", "D#", "", "F#", "G#", "A#", ""};

  engine::Handle<UIPressureHandler> _pressureHandler;
  engine::Handle<engine::AudioSource> _audioSource;
  InstrumentType _instrumentType = InstrumentType::Piano;
  // The instrument scene fills this in NOTE_NAMES order, C first, so a clip and its name share an
  // index.
  std::vector<std::shared_ptr<engine::AudioClip>> _noteClips;
  int _currentOctave = 4;
  float _minVolume = 0.1f, _maxVolume = 1.0f;
  float _volumeCurve = 1.5f;
  bool _enablePitchVariation = true;
  // Factors around 1, the unaltered playback pitch: the defaults allow 5% down and 5% up.
  float _minPitch = 0.95f, _maxPitch = 1.05f;
  bool _enableVibrato = true;
  float _vibratoThreshold = 0.7f;
  float _vibratoSpeed = 5.0f;
  float _vibratoAmount = 0.02f;
  float _attackTime = 0.05f;
  float _releaseTime = 0.2f;
  bool _sustainPedal = false;
  engine::Handle<engine::UiImage> _pressureBar;
  engine::Handle<engine::UiText> _noteText, _volumeText;
  engine::Handle<engine::LineRenderer> _waveformDisplay;
  std::vector<engine::Handle<engine::UiButton>> _keyButtons;
  std::vector<engine::Handle<engine::UiButton>> _blackKeyButtons;  // not read

  void PlayNote(int index);
  void StopNote();
  void SetNote(int index);
  void SetInstrument(InstrumentType type);
  void SetOctave(int octave);
  // Both octave steps go through SetOctave, so whatever it does on a change applies to them too.
  void OctaveUp() { SetOctave(_currentOctave + 1); }
  void OctaveDown() { SetOctave(_currentOctave - 1); }
  // Sets the pedal to the given value; despite the name, calling it twice with true leaves it on.
  void ToggleSustain(bool enabled) { _sustainPedal = enabled; }
  bool IsPlaying() const { return _isPlaying; }
  // Joins note name and octave: index 3 in octave 4 reads "F4", as the instrument scene expects.
  std::string GetCurrentNote() const;
  float GetCurrentVolume() const { return _currentVolume; }
  float GetTargetVolume() const { return _targetVolume; }
  float GetCurrentPitch() const { return _currentPitch; }
  int CurrentNoteIndex() const { return _currentNoteIndex; }
  int CurrentOctave() const { return _currentOctave; }
  static std::string GetDynamicMarking(float pressure);
  std::shared_ptr<engine::AudioClip> RecordPerformance(float) { return nullptr; }
  const std::vector<float>& WaveformSamples() const { return _waveformSamples; }
  // Linear in the shaped pressure: a shaped 0 gives _minVolume and a shaped 1 gives _maxVolume.
  // With the defaults, a raw 0.5 under the 1.5 exponent becomes about 0.354, and 0.1 + 0.354 * 0.9
  // = 0.418.
  float VolumeFor(float pressure) const { return _minVolume + Shaped(pressure) * (_maxVolume - _minVolume); }

  void OnPressureChanged(float pressure);
  void OnNoteBegan();
  void OnNoteAccent();

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  float Shaped(float pressure) const;
  void UpdateUI(float pressure);
  void ShowNote();
  bool Pressed() const;

  int _currentNoteIndex = 0;
  bool _isPlaying = false;
  float _currentVolume = 0.0f, _targetVolume = 0.0f;
  float _currentPitch = 1.0f;
  float _noteStartTime = 0.0f;
  std::vector<float> _waveformSamples;
  bool _bound = false;
};

// Paints with stamps whose size follows the pressure and keeps an ink level beside the picture.
// Readers get at the result through CanvasTexture() or one pixel at a time through Pixel().
class PressureBrush : public engine::Component {
 public:
  enum class BrushType { Round = 0, Flat = 1, Texture = 2, Airbrush = 3, Pen = 4 };
  enum class BlendMode { Normal = 0, Multiply = 1, Add = 2, Overlay = 3 };

  engine::Handle<UIPressureHandler> _pressureHandler;
  engine::Handle<engine::UiRawImage> _canvasImage;
  BrushType _brushType = BrushType::Round;
  float _minBrushSize = 5.0f, _maxBrushSize = 50.0f;
  float _brushHardness = 0.8f;
  float _brushOpacity = 1.0f;
  bool _pressureAffectsOpacity = true;
  bool _enableInkFlow = true;
  float _maxInkLevel = 100.0f;
  float _inkConsumptionRate = 0.1f;
  float _inkRefillRate = 10.0f;
  bool _rotateByDirection = false;
  float _brushRotation = 0.0f;
  BlendMode _blendMode = BlendMode::Normal;
  float _brushSpacing = 0.1f;
  float _pressureCurve = 1.5f;
  std::shared_ptr<engine::Texture2D> _customBrushTexture;
  std::shared_ptr<engine::Texture2D> _paperTexture;  // not read
  engine::Color _brushColor{0.0f, 0.0f, 0.0f, 1.0f};
  engine::Handle<engine::UiSlider> _brushSizeSlider, _brushHardnessSlider, _brushOpacitySlider;
  engine::Handle<engine::UiText> _inkLevelText;
  engine::Handle<engine::UiImage> _inkLevelBar;

  void StartPainting();
  // Only drops the flag; the picture and the ink level stay as they are.
  void StopPainting() { _isPainting = false; }
  void SetBrushType(BrushType type) { _brushType = type; }
  void SetBrushColor(const engine::Color& color) { _brushColor = color; }
  void ClearCanvas();
  void RefillInk();
  float GetBrushSize(float pressure) const;
  // Upper bounds are exclusive: a width of 400 allows x from 0 to 399. While both dimensions are
  // still 0, every pixel is out of bounds.
  bool IsPixelInBounds(int x, int y) const { return x >= 0 && x < _textureWidth && y >= 0 && y < _textureHeight; }
  engine::Vector2 GetCanvasPosition() const;

  bool IsPainting() const { return _isPainting; }
  float InkLevel() const { return _currentInkLevel; }
  int TextureWidth() const { return _textureWidth; }
  int TextureHeight() const { return _textureHeight; }
  // Returns a reference to the member itself, so copy the shared_ptr to keep the texture beyond
  // the brush's life. It is null until a texture has been assigned.
  const std::shared_ptr<engine::Texture2D>& CanvasTexture() const { return _canvasTexture; }
  engine::Color Pixel(int x, int y) const;
  // One stamp at a texture position with a raw pressure, as a stroke makes it.
  void ApplyBrushStamp(engine::Vector2 position, float pressure);
  void BlendPixel(int x, int y, const engine::Color& color, float strength);

  void OnPressureChanged(float pressure);

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void Upload();
  void UpdateInkUI();
  void DrawShape(int cx, int cy, int r, float opacity, float rotation);
  float SampleBrushAlpha(float u, float v) const;

  std::shared_ptr<engine::Texture2D> _canvasTexture;
  std::vector<engine::Color> _canvasPixels;
  int _textureWidth = 0, _textureHeight = 0;
  bool _isPainting = false;
  engine::Vector2 _lastBrushPosition;
  engine::Vector2 _brushDirection;
  float _accumulatedDistance = 0.0f;
  // Begins at 0 rather than at _maxInkLevel, so the reservoir is empty until it is filled.
  float _currentInkLevel = 0.0f;
  float _lastInkRefillTime = 0.0f;
  std::vector<float> _roundBrushTemplate, _flatBrushTemplate;  // 100 × 100, filled at start
  bool _bound = false;
};

}  // namespace CoreModules::InputManagerSystem::UI::Examples
