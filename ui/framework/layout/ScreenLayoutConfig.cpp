/*
 * Answers layout questions for a screen size by finding one entry and falling back to defaults
 * when there is none. The size-based queries each run Match afresh, so nothing is cached and a
 * change to the entries shows in the next answer. Camera and canvas queries combine the entry's
 * values with settings that belong to the whole configuration, such as the letterbox limits and
 * the safe-area switch.
 */
#include "ui/framework/layout/ScreenLayoutConfig.h"

#include <algorithm>
#include <cmath>

namespace Ultil::ScreenSetting {

// The match value is limited to 0 to 1 here, so an entry or override of 1.5 reaches the canvas as
// 1.
CanvasLayoutData::CanvasLayoutData(float match, engine::Vector2 referenceResolution, bool applySafeArea)
    : MatchWidthOrHeight(std::clamp(match, 0.0f, 1.0f)), ReferenceResolution(referenceResolution), ApplySafeArea(applySafeArea) {}

ScreenLayoutSetting::ScreenLayoutSetting(std::string name, int screenWidth, int screenHeight, float cameraPadding,
                                         float canvasMatch, float offsetYCamera, float safeHeightMin,
                                         float safeHeightMax, float safeWidthMin, float safeWidthMax,
                                         float baseOrthographicSize, engine::Vector2 referenceResolution)
    : _name(std::move(name)),
      _screenWidth(screenWidth),
      _screenHeight(screenHeight),
      _cameraPadding(cameraPadding),
      _canvasMatch(canvasMatch),
      _offsetYCamera(offsetYCamera),
      _screenSafeHeightMin(safeHeightMin),
      _screenSafeHeightMax(safeHeightMax),
      _screenSafeWidthMin(safeWidthMin),
      _screenSafeWidthMax(safeWidthMax),
      _baseOrthographicSize(baseOrthographicSize),
      _referenceResolution(referenceResolution) {}

CameraLayoutData ScreenLayoutSetting::ToCameraData() const {
  CameraLayoutData d;
  d.Padding = _cameraPadding;
  d.OffsetY = _offsetYCamera;
  d.BaseOrthoSize = _baseOrthographicSize;
  d.SafeHeightMin = _screenSafeHeightMin;
  d.SafeHeightMax = _screenSafeHeightMax;
  d.SafeWidthMin = _screenSafeWidthMin;
  d.SafeWidthMax = _screenSafeWidthMax;
  return d;
}

// An entry carries no safe-area choice, so this passes false; GetCanvasLayout builds its own data
// with the configuration's flag.
CanvasLayoutData ScreenLayoutSetting::ToCanvasData() const { return CanvasLayoutData(_canvasMatch, _referenceResolution, false); }

namespace {
// A zero height counts as a square screen, which avoids a division by zero.
float AspectOf(int w, int h) { return h == 0 ? 1.0f : static_cast<float>(w) / static_cast<float>(h); }
}  // namespace

// Returns a pointer into _settings, or null, so the result is valid only until that vector
// changes. With no entries it is null even when the nearest aspect is allowed.
const ScreenLayoutSetting* ScreenLayoutConfig::Match(int w, int h) const {
  if (_settings.empty()) return nullptr;
  const float a = AspectOf(w, h);
  for (const ScreenLayoutSetting& s : _settings) {
    if (s._screenWidth == w && s._screenHeight == h) return &s;
  }
  const ScreenLayoutSetting* band = nullptr;
  for (const ScreenLayoutSetting& s : _settings) {
    // The strict comparison keeps the earlier entry when two bands are equally narrow, so list
    // order decides ties.
    if (s.InBand(a) && (!band || s.BandWidth() < band->BandWidth())) band = &s;
  }
  if (band) return band;
  const ScreenLayoutSetting* nearest = nullptr;
  float best = 0;
  for (const ScreenLayoutSetting& s : _settings) {
    const float d = std::fabs(s.Aspect() - a);
    if (!nearest || d < best) {
      nearest = &s;
      best = d;
    }
  }
  // With _useNearestAspect set, the distance does not matter. Without it, a 1080 x 2400 screen
  // (0.45) whose nearest entry is 1080 x 2340 (about 0.4615) is off by 0.0115, beyond a tolerance
  // of 0.005, and gets null.
  return (best <= _aspectTolerance || _useNearestAspect) ? nearest : nullptr;
}

// Hands out a copy, so the caller does not depend on the entry list; on false the argument is left
// untouched.
bool ScreenLayoutConfig::TryGetForScreen(int w, int h, ScreenLayoutSetting& setting) const {
  const ScreenLayoutSetting* m = Match(w, h);
  if (!m) return false;
  setting = *m;
  return true;
}

CameraLayoutData ScreenLayoutConfig::GetCameraLayout(int w, int h) const {
  CameraLayoutData d;
  if (const ScreenLayoutSetting* m = Match(w, h)) {
    d = m->ToCameraData();
  } else {
    // Only the padding has a configured default here; the other entry-based fields keep the
    // initial values of CameraLayoutData.
    d.Padding = _defaultCameraPadding;
  }
  d.ScreenAspect = h < 1 ? 1.0f : static_cast<float>(w) / static_cast<float>(h);
  d.LetterboxMinAspect = _letterboxMinAspect;
  d.LetterboxMaxAspect = _letterboxMaxAspect;
  return d;
}

CanvasLayoutData ScreenLayoutConfig::GetCanvasLayout(int w, int h, std::string_view canvasName) const {
  const ScreenLayoutSetting* m = Match(w, h);
  float match = m ? m->_canvasMatch : _defaultCanvasMatch;
  const engine::Vector2 reference = m ? m->_referenceResolution : engine::Vector2(0, 0);
  // A named override beats both the entry and the default, and the first one with that name wins.
  // An empty name skips the search.
  if (!canvasName.empty()) {
    for (const CanvasMatchOverride& o : _canvasOverrides) {
      if (o.canvasName == canvasName) {
        match = o.matchWidthOrHeight;
        break;
      }
    }
  }
  return CanvasLayoutData(match, reference, _applySafeArea);
}

bool ScreenLayoutConfig::IsCanvasExcluded(std::string_view name) const {
  return std::find(_excludedCanvasNames.begin(), _excludedCanvasNames.end(), name) != _excludedCanvasNames.end();
}

float ScreenLayoutConfig::GetCameraPadding(int w, int h) const {
  const ScreenLayoutSetting* m = Match(w, h);
  return m ? m->_cameraPadding : _defaultCameraPadding;
}

// Gives the entry's value as stored: unlike GetCanvasLayout, it applies neither name overrides nor
// the limit of 0 to 1.
float ScreenLayoutConfig::GetCanvasMatch(int w, int h) const {
  const ScreenLayoutSetting* m = Match(w, h);
  return m ? m->_canvasMatch : _defaultCanvasMatch;
}

float ScreenLayoutConfig::GetOffsetYCamera(int w, int h) const {
  const ScreenLayoutSetting* m = Match(w, h);
  return m ? m->_offsetYCamera : 0.0f;
}

float ScreenLayoutConfig::GetBaseOrthoSize(int w, int h) const {
  const ScreenLayoutSetting* m = Match(w, h);
  // Zero stands both for no entry and for an entry without a base size, so callers cannot tell the
  // two apart.
  return m && m->HasBaseOrthographicSize() ? m->_baseOrthographicSize : 0.0f;
}

// Both outputs are written even when the result is false. Equal limits, such as 0 and 0, count as
// no limits because the comparison is strict.
bool ScreenLayoutConfig::TryGetSafeHeightLimits(int w, int h, float& min, float& max) const {
  const ScreenLayoutSetting* m = Match(w, h);
  min = m ? m->_screenSafeHeightMin : 0.0f;
  max = m ? m->_screenSafeHeightMax : 0.0f;
  return m && min < max;
}

// Follows the same rules as the height limits: outputs are always set, and the range must have a
// positive extent.
bool ScreenLayoutConfig::TryGetSafeWidthLimits(int w, int h, float& min, float& max) const {
  const ScreenLayoutSetting* m = Match(w, h);
  min = m ? m->_screenSafeWidthMin : 0.0f;
  max = m ? m->_screenSafeWidthMax : 0.0f;
  return m && min < max;
}

}  // namespace Ultil::ScreenSetting
