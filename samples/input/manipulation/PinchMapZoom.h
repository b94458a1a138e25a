#pragma once
// A zoomable map on the pinch component: the zoom scales a map container, switches detail
// layers by level-of-detail thresholds (fading newly shown ones in), moves and scales a
// viewport frame on a mini-map, keeps the map within bounds, and after a pinch snaps the
// zoom to the nearest of a list of zoom levels.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/delegates/Subscription.h"
#include "engine/math/Vector.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "input/controls/UIPinchHandler.h"

namespace CoreModules::InputManagerSystem::Examples {

class PinchMapZoom : public engine::Component {
 public:
  engine::Handle<UI::UIPinchHandler> _pinchHandler;  // none: the one on this object
  engine::Handle<engine::UiRect> _mapContainer;
  engine::Handle<engine::UiImage> _miniMap;
  engine::Handle<engine::UiRect> _minimapViewport;
  float _minZoom = 0.5f;
  float _maxZoom = 3.0f;
  std::vector<float> _zoomLevels{0.5f, 1.0f, 1.5f, 2.0f, 3.0f};
  bool _snapToZoomLevels = true;
  float _snapDuration = 0.25f;
  std::vector<engine::Handle<engine::Object>> _detailLayers;  // layer i shows from level i on
  std::vector<float> _lodThresholds{1.0f, 1.5f, 2.0f};
  bool _enableBounds = true;
  engine::Vector2 _mapSize{2000.0f, 2000.0f};

  void SetZoomLevel(int levelIndex);
  void ZoomToPosition(engine::Vector2 worldPosition, float targetZoom);
  void ToggleDetailLayer(int layerIndex, bool visible);
  int GetCurrentZoomLevelIndex() const;

  float CurrentZoom() const { return _currentZoom; }
  int CurrentLODLevel() const { return _currentLODLevel; }
  bool IsSnapping() const { return _isSnapping; }
  int CalculateLODLevel(float zoom) const;
  float FindNearestZoomLevel(float zoom) const;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnMapZoomChanged(float zoom);
  void OnZoomEnded();
  void UpdateDetailLayers(float zoom);
  void FadeIn(std::size_t layerIndex);
  void UpdateMiniMapViewport(float zoom);
  void ClampMapPosition();
  void SnapToNearestZoomLevel();
  void FollowPinchScale();

  float _currentZoom = 1.0f;
  int _currentLODLevel = 0;
  bool _isSnapping = false;
  engine::Fresh<std::vector<engine::Tween>> _fadeTweens;  // one per layer
  engine::Fresh<engine::Tween> _snapZoomTween, _zoomToPositionTween;
  engine::Fresh<std::vector<engine::Subscription>> _bindings;
};

}  // namespace CoreModules::InputManagerSystem::Examples
