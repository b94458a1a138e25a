/*
 * Holds the layout data in public fields and resolves each size-based query through the private
 * Match. The queries are const and leave the fields unchanged. ScreenLayoutManager reads some of
 * the switches directly to decide when to apply and which canvases to include.
 */
#pragma once
// The layout asset: entries matched by exact resolution, then by the narrowest aspect band
// holding the screen's aspect, then by the nearest aspect; defaults for what no entry gives.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/framework/layout/ScreenLayoutSetting.h"

namespace Ultil::ScreenSetting {

// Matched against the name of the object that owns the canvas, by exact comparison.
struct CanvasMatchOverride {
  std::string canvasName;
  float matchWidthOrHeight = 0;
};

class ScreenLayoutConfig {
 public:
  std::vector<ScreenLayoutSetting> _settings;
  bool _useNearestAspect = true;
  // A difference in width / height, consulted only when _useNearestAspect is off.
  float _aspectTolerance = 0.005f;
  float _defaultCameraPadding = 0.1f;
  float _defaultCanvasMatch = 1.0f;
  bool _autoDiscoverCanvases = true;
  std::vector<std::string> _excludedCanvasNames;
  std::vector<CanvasMatchOverride> _canvasOverrides;
  bool _applySafeArea = true;
  // Zero turns this limit off; the maximum below works the same way.
  float _letterboxMinAspect = 0;
  float _letterboxMaxAspect = 0;
  bool _applyOnStart = true;
  bool _listenScreenChange = true;

  // Copies the list; null empties it, after which every screen size gets the defaults.
  void SetSettings(const std::vector<ScreenLayoutSetting>* list) { _settings = list ? *list : std::vector<ScreenLayoutSetting>{}; }

  bool TryGetForScreen(int w, int h, ScreenLayoutSetting& setting) const;
  CameraLayoutData GetCameraLayout(int w, int h) const;
  CanvasLayoutData GetCanvasLayout(int w, int h, std::string_view canvasName) const;
  bool IsCanvasExcluded(std::string_view name) const;
  float GetCameraPadding(int w, int h) const;
  float GetCanvasMatch(int w, int h) const;
  float GetOffsetYCamera(int w, int h) const;
  float GetBaseOrthoSize(int w, int h) const;
  bool TryGetSafeHeightLimits(int w, int h, float& min, float& max) const;
  bool TryGetSafeWidthLimits(int w, int h, float& min, float& max) const;

 private:
  const ScreenLayoutSetting* Match(int w, int h) const;
};

}  // namespace Ultil::ScreenSetting
