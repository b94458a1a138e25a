/*
 * Values flow one way here: an entry becomes camera data and canvas data, and the applicators
 * receive those together with the object to change. A zero default stands for "not set", and the
 * Has methods tell that from a real value, so ask them before using the fields they cover.
 */
#pragma once
// Screen layout by aspect ratio: one entry of the layout asset, the camera and canvas data it
// gives, and the applicator interfaces.

#include <limits>
#include <string>
#include <utility>

#include "engine/math/Vector.h"

namespace engine {
class Camera;
class UiCanvas;
}  // namespace engine

namespace Ultil::ScreenSetting {

struct CameraLayoutData {
  float Padding = 0, OffsetY = 0, BaseOrthoSize = 0, SafeHeightMin = 0, SafeHeightMax = 0, SafeWidthMin = 0,
        SafeWidthMax = 0, ScreenAspect = 0, LetterboxMinAspect = 0, LetterboxMaxAspect = 0;
  bool HasBaseOrthoSize() const { return BaseOrthoSize > 0.01f; }
  // The test is strict, so equal bounds, such as the default 0 and 0, mean no limits.
  bool HasSafeHeightLimits() const { return SafeHeightMin < SafeHeightMax; }
  bool HasSafeWidthLimits() const { return SafeWidthMin < SafeWidthMax; }
  // One positive bound is enough, so the other may still be 0 when this is true.
  bool HasLetterbox() const { return LetterboxMinAspect > 0 || LetterboxMaxAspect > 0; }
};

struct CanvasLayoutData {
  CanvasLayoutData() = default;
  CanvasLayoutData(float match, engine::Vector2 referenceResolution, bool applySafeArea);
  float MatchWidthOrHeight = 0;
  engine::Vector2 ReferenceResolution;
  bool ApplySafeArea = false;
  // Both sides must be set: 1080 by 0 counts as no reference resolution.
  bool HasReferenceResolution() const { return ReferenceResolution.x > 0.5f && ReferenceResolution.y > 0.5f; }
};

class ScreenLayoutSetting {
 public:
  ScreenLayoutSetting() = default;
  ScreenLayoutSetting(std::string name, int screenWidth, int screenHeight, float cameraPadding, float canvasMatch,
                      float offsetYCamera, float safeHeightMin, float safeHeightMax, float safeWidthMin,
                      float safeWidthMax, float baseOrthographicSize, engine::Vector2 referenceResolution);

  std::string _name;
  int _screenWidth = 0, _screenHeight = 0;
  float _cameraPadding = 0, _canvasMatch = 0, _offsetYCamera = 0;
  float _screenSafeHeightMin = 0, _screenSafeHeightMax = 0, _screenSafeWidthMin = 0, _screenSafeWidthMax = 0;
  float _baseOrthographicSize = 0;
  engine::Vector2 _referenceResolution;
  float _aspectMin = 0, _aspectMax = 0;

  void SetAspectBand(float min, float max) {
    _aspectMin = min;
    _aspectMax = max;
  }
  // The casts come before the division: 1080 by 1920 gives 0.5625, where integer division would
  // give 0. A height below 1 yields 1 and avoids a division by zero.
  float Aspect() const { return _screenHeight < 1 ? 1.0f : static_cast<float>(_screenWidth) / static_cast<float>(_screenHeight); }
  bool HasAspectBand() const { return _aspectMin > 0 && _aspectMin < _aspectMax; }
  // Both ends are inclusive, so an aspect on an edge shared by two bands is in both.
  bool InBand(float aspect) const { return HasAspectBand() && _aspectMin <= aspect && aspect <= _aspectMax; }
  // Without a band the width is infinite, so such an entry compares as wider than any entry with
  // finite bounds.
  float BandWidth() const { return HasAspectBand() ? _aspectMax - _aspectMin : std::numeric_limits<float>::infinity(); }
  bool HasSafeHeightLimits() const { return _screenSafeHeightMin < _screenSafeHeightMax; }
  bool HasSafeWidthLimits() const { return _screenSafeWidthMin < _screenSafeWidthMax; }
  bool HasBaseOrthographicSize() const { return _baseOrthographicSize > 0.01f; }
  CameraLayoutData ToCameraData() const;
  CanvasLayoutData ToCanvasData() const;
};

class ICameraLayoutApplicator {
 public:
  virtual ~ICameraLayoutApplicator() = default;
  // baseY comes from the caller, so an offset can be measured from a fixed height and need not add
  // up over repeated calls.
  virtual void Apply(engine::Camera* camera, const CameraLayoutData& data, float baseY) = 0;
};

class ICanvasLayoutApplicator {
 public:
  virtual ~ICanvasLayoutApplicator() = default;
  virtual void Apply(engine::UiCanvas* canvas, const CanvasLayoutData& data) = 0;
};

}  // namespace Ultil::ScreenSetting
