#pragma once
// A photo viewer on the pinch component: the zoom as a percentage that turns yellow near
// the lower and red near the upper limit, a high-resolution picture above a zoom threshold
// (after a short simulated load), one-finger panning while zoomed in, and an enclosing
// scroll view switched off while a pinch runs.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/delegates/Subscription.h"
#include "engine/math/Vector.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "input/controls/UIPinchHandler.h"

namespace CoreModules::InputManagerSystem::Examples {

class PinchImageViewer : public engine::Component {
 public:
  engine::Handle<UI::UIPinchHandler> _pinchHandler;  // none: the one on this object
  engine::Handle<engine::UiImage> _image;            // none: the one on this object
  engine::Handle<engine::UiText> _zoomLevelText;
  engine::Handle<engine::Object> _loadingIndicator;
  float _minZoom = 0.5f;
  float _maxZoom = 5.0f;
  float _highResZoomThreshold = 2.0f;
  // The two versions of the picture, as registered sprite names (empty: none).
  std::string _normalResTexture;
  std::string _highResTexture;
  bool _enablePanWhenZoomed = true;
  float _panThresholdZoom = 1.2f;

  void SetImage(const std::string& normalRes, const std::string& highRes);
  void ResetView();
  void UpdatePanAvailability(float) {}

  float CurrentZoom() const { return _currentZoom; }
  bool IsHighResLoaded() const { return _isHighResLoaded; }
  bool IsLoading() const { return _isLoading; }
  bool IsPanning() const { return _isPanning; }
  engine::Vector2 PanOffset() const { return _panOffset; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void OnZoomStarted();
  void OnZoomChanged(float zoom);
  void OnZoomEnded();
  void LoadHighResTexture();
  void UnloadHighResTexture();
  void ShowTexture(const std::string& texture);
  void SetScrollViewEnabled(bool enabled);

  float _currentZoom = 1.0f;
  bool _isHighResLoaded = false;
  bool _isLoading = false;
  engine::Vector2 _panOffset;
  bool _isPanning = false;
  engine::Vector2 _lastPanPosition;
  engine::Fresh<std::vector<engine::Subscription>> _bindings;
};

}  // namespace CoreModules::InputManagerSystem::Examples
