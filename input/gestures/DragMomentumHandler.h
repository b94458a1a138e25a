#pragma once
// A scene component around one DragMomentumProcessor: built from a preset or a custom
// configuration at creation, stepped each frame with the scaled frame time, fed drag begin,
// positions and end (OnDragBegan / OnDragging / OnDragEnded, or a TouchRouter following the
// first finger), its events re-raised. Main thread only.

#include <memory>

#include "engine/core/Component.h"
#include "input/gestures/DragMomentumProcessor.h"
#include "input/gestures/TouchFeed.h"

namespace CoreModules::InputManagerSystem::Gestures {

class DragMomentumHandler : public engine::Component, public iTouchFeed {
 public:
  enum class MomentumPreset { DefaultUI = 0, SmoothScroll = 1, FlickStyle = 2, Custom = 3 };

  MomentumPreset _preset = MomentumPreset::DefaultUI;
  MomentumConfig _customConfig = MomentumConfig::DefaultUI();
  bool _debugMode = false;

  DragMomentumHandler() = default;
  DragMomentumHandler(const DragMomentumHandler& other);

  engine::Event<const MomentumData&>& OnMomentumUpdate() { return _onMomentumUpdate; }
  engine::Event<const MomentumData&>& OnMomentumStopped() { return _onMomentumStopped; }
  engine::Event<const MomentumData&>& OnMomentumStarted() { return _onMomentumStarted; }

  void OnDragBegan(engine::Vector2 position);
  void OnDragging(engine::Vector2 position);
  void OnDragEnded(engine::Vector2 position);
  void StopMomentum();
  void SetConfig(const MomentumConfig& config);
  DragMomentumProcessor* Processor() const { return _processor.get(); }
  bool IsActive() const { return _processor && _processor->IsActive(); }
  engine::Vector2 CurrentVelocity() const { return _processor ? _processor->CurrentVelocity() : engine::Vector2::zero(); }

  void FeedTouchBegan(int fingerID, engine::Vector2 position) override;
  void FeedTouchMoved(int fingerID, engine::Vector2 position) override;
  void FeedTouchEnded(int fingerID, engine::Vector2 position) override;
  // A cancelled finger ends the drag without momentum.
  void FeedTouchCanceled(int fingerID, engine::Vector2 position) override;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  std::unique_ptr<DragMomentumProcessor> _processor;
  bool _feedFollowing = false;
  int _feedFinger = 0;
  engine::Event<const MomentumData&> _onMomentumUpdate, _onMomentumStopped, _onMomentumStarted;
};

}  // namespace CoreModules::InputManagerSystem::Gestures
