/*
 * Holds the overlay's tunable values with their defaults and does the arithmetic between an anchor
 * and its cell in a 3 by 3 grid. The fields are public and setters exist for just the placement
 * values, which dragging rewrites at run time. Most accessors return the field as it is, but
 * ReferenceHeight and WarningFps correct theirs, so reading those fields directly skips the
 * correction.
 */
#pragma once
// The frame-rate overlay's settings, anchors and sizing modes. Rectangles of the overlay are
// in GUI coordinates: pixels, origin at the top left, y down.

#include <algorithm>
#include <cstdint>

#include "engine/input/Key.h"
#include "engine/math/Vector.h"

namespace Ultil::Fps {

// Numbered row by row: the cell functions compute with these values and saved positions store them
// as integers, so renumbering would break both.
enum class FpsAnchor : std::int32_t {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  BottomLeft = 6,
  BottomCenter = 7,
  BottomRight = 8,
};

// AutoFitText sizes the panel around the text; FixedRegion sizes the text to fit the panel.
enum class FpsSizeMode : std::int32_t { AutoFitText = 0, FixedRegion = 1 };

class FpsOverlaySettings {
 public:
  bool _visibleOnStart = true;
  engine::Key _toggleKey = engine::Key::F1;
  int _tapCountToToggle = 3;
  float _tapTimeout = 0.5f;
  bool _persistAcrossScenes = true;
  bool _devBuildOnly = true;
  FpsAnchor _anchor = FpsAnchor::TopLeft;
  FpsSizeMode _sizeMode = FpsSizeMode::AutoFitText;
  // Fractions of the layout area, used in FixedRegion mode: 0.3 of a 1080 pixel width is 324.
  engine::Vector2 _regionSize{0.3f, 0.085f};
  // Fractions of the layout area, measured inward from the anchored edge, or as a signed shift
  // from the centre on a middle axis.
  engine::Vector2 _regionOffset{0.014f, 0.01f};
  bool _respectSafeArea = true;
  // Pixels before scaling, used in AutoFitText mode; FixedRegion derives its own size.
  int _fontSize = 22;
  float _referenceHeight = 1920.0f;
  bool _scaleWithScreen = true;
  float _padding = 8.0f;
  float _backgroundAlpha = 0.6f;
  float _cornerRadius = 8.0f;
  bool _showFrameTimeMs = true;
  bool _showMinMax = true;
  bool _showGraph = true;
  float _updateInterval = 0.5f;
  int _historySize = 120;
  int _goodFps = 55;
  int _warningFps = 30;
  // Seconds for a full fade; zero switches at once.
  float _fadeDuration = 0.18f;
  float _slideAmount = 0.45f;
  float _colorLerpSpeed = 6.0f;
  // Compared with the worst frame time of a pushed sample; 50 ms equals a rate of 20 fps.
  float _hitchMs = 50.0f;
  bool _hitchFlash = true;
  bool _allowRuntimeDrag = false;
  bool _rememberRuntimePosition = true;

  bool VisibleOnStart() const { return _visibleOnStart; }
  engine::Key ToggleKey() const { return _toggleKey; }
  int TapCountToToggle() const { return _tapCountToToggle; }
  float TapTimeout() const { return _tapTimeout; }
  bool PersistAcrossScenes() const { return _persistAcrossScenes; }
  bool DevBuildOnly() const { return _devBuildOnly; }
  FpsAnchor Anchor() const { return _anchor; }
  void SetAnchor(FpsAnchor a) { _anchor = a; }
  FpsSizeMode SizeMode() const { return _sizeMode; }
  void SetSizeMode(FpsSizeMode m) { _sizeMode = m; }
  engine::Vector2 RegionSize() const { return _regionSize; }
  void SetRegionSize(engine::Vector2 v) { _regionSize = v; }
  engine::Vector2 RegionOffset() const { return _regionOffset; }
  void SetRegionOffset(engine::Vector2 v) { _regionOffset = v; }
  bool RespectSafeArea() const { return _respectSafeArea; }
  int FontSize() const { return _fontSize; }
  // Used as a divisor when scaling, hence the floor of 1.
  float ReferenceHeight() const { return std::max(1.0f, _referenceHeight); }
  bool ScaleWithScreen() const { return _scaleWithScreen; }
  float Padding() const { return _padding; }
  float BackgroundAlpha() const { return _backgroundAlpha; }
  float CornerRadius() const { return _cornerRadius; }
  bool ShowFrameTimeMs() const { return _showFrameTimeMs; }
  bool ShowMinMax() const { return _showMinMax; }
  bool ShowGraph() const { return _showGraph; }
  float UpdateInterval() const { return _updateInterval; }
  int HistorySize() const { return _historySize; }
  int GoodFps() const { return _goodFps; }
  // Capped so the warning rate cannot exceed the good one: 70 with a good rate of 55 gives 55.
  int WarningFps() const { return std::min(_warningFps, _goodFps); }
  float FadeDuration() const { return _fadeDuration; }
  float SlideAmount() const { return _slideAmount; }
  float ColorLerpSpeed() const { return _colorLerpSpeed; }
  float HitchMs() const { return _hitchMs; }
  bool HitchFlash() const { return _hitchFlash; }
  bool AllowRuntimeDrag() const { return _allowRuntimeDrag; }
  bool RememberRuntimePosition() const { return _rememberRuntimePosition; }

  // The column is the remainder and the row the quotient: BottomCenter is 7, so column 1 and row
  // 2.
  static int HorizontalCell(FpsAnchor a) { return static_cast<int>(a) % 3; }
  static int VerticalCell(FpsAnchor a) { return static_cast<int>(a) / 3; }
  // Inverse of the two functions above; clamping each cell first keeps the result a valid anchor.
  static FpsAnchor FromCells(int h, int v) { return static_cast<FpsAnchor>(std::clamp(h, 0, 2) + 3 * std::clamp(v, 0, 2)); }
};

}  // namespace Ultil::Fps
