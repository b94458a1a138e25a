#pragma once
// A line trail under each finger while it moves: it starts at touch-down, gains a world point
// whenever the finger moved far enough, and at the lift (or a cancelled touch) fades out or
// goes at once. Trail objects are pooled under a "TrailContainer" child; the pool never holds
// more than the trails that can be alive at once. Listens to the input manager's events.

#include <deque>
#include <map>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"
#include "engine/math/Color.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "input/core/InputManager.h"

namespace CoreModules::InputManagerSystem::Pointer {

class DragTrailInput : public engine::Component {
 public:
  static constexpr float DEFAULT_TRAIL_WIDTH = 10.0f;
  static constexpr int DEFAULT_POOL_SIZE = 5;

  struct TrailData {
    engine::Handle<engine::Object> TrailObject;
    engine::Handle<engine::LineRenderer> LineRenderer;
    std::vector<engine::Vector3> Points;
    float StartTime = 0.0f;
    bool IsFading = false;
    float FadeStartTime = 0.0f;
  };

  engine::Handle<InputManager> _inputManager;
  engine::Handle<engine::Object> _trailPrefab;
  std::shared_ptr<engine::Material> _trailMaterial;
  float _trailWidth = DEFAULT_TRAIL_WIDTH;
  engine::Color _trailColor{1.0f, 1.0f, 1.0f, 1.0f};
  bool _useGradient = false;
  engine::Color _trailEndColor{0.0f, 0.0f, 0.0f, 0.0f};
  float _minPointDistance = 5.0f;
  int _maxTrailPoints = 500;
  bool _fadeOut = true;
  float _fadeOutDuration = 1.0f;
  bool _supportMultiTouch = true;
  int _maxSimultaneousTrails = 5;
  bool _usePooling = true;
  int _poolSize = DEFAULT_POOL_SIZE;
  float _trailDepth = 0.0f;
  engine::Handle<engine::Camera> _targetCamera;

  engine::Event<int>& OnTrailStarted() { return _onTrailStarted; }
  engine::Event<int, int>& OnTrailEnded() { return _onTrailEnded; }

  int ActiveTrailCount() const { return static_cast<int>(_activeTrails.size()); }
  int PooledCount() const { return static_cast<int>(_trailPool.size()); }
  float TrailWidth() const { return _trailWidth; }
  void SetTrailWidth(float width);
  engine::Color TrailColor() const { return _trailColor; }
  void SetTrailColor(const engine::Color& color);
  const TrailData* GetTrail(int fingerID) const;
  void ClearTrail(int fingerID);
  void ClearAllTrails();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void HandleBegan(const std::shared_ptr<InputData>& data);
  void HandleMoved(const std::shared_ptr<InputData>& data);
  void HandleEnded(const std::shared_ptr<InputData>& data);
  engine::Object* CreateTrailObject();
  void Style(engine::LineRenderer& line);
  engine::Object* GetTrailFromPool();
  void ReturnTrailToPool(TrailData& trail);
  engine::Vector3 ScreenToWorldPoint(engine::Vector2 screen) const;
  void SetAlpha(engine::LineRenderer& line, float factor) const;
  std::size_t PoolCap() const;

  std::map<int, TrailData> _activeTrails;
  std::deque<engine::Handle<engine::Object>> _trailPool;
  engine::Handle<engine::Object> _trailContainer;
  engine::Handle<InputManager> _subscribedTo;
  engine::Event<int> _onTrailStarted;
  engine::Event<int, int> _onTrailEnded;
};

}  // namespace CoreModules::InputManagerSystem::Pointer
