#pragma once
// The drag interface's events and settings for controls that answer its queries from their
// own state: listeners of the events are kept (never raised) and the settings accepted.

#include "input/controls/ControlSupport.h"

namespace CoreModules::InputManagerSystem::UI {

class DragInterfaceEvents : public iDragInput {
 public:
  PayloadEvent<DragData>& OnDragBegan() override { return _events[0]; }
  PayloadEvent<DragData>& OnDragging() override { return _events[1]; }
  PayloadEvent<DragData>& OnDragEnded() override { return _events[2]; }
  PayloadEvent<DragData>& OnDragBeganWithWorldPosition() override { return _events[3]; }
  PayloadEvent<DragData>& OnDraggingWithWorldPosition() override { return _events[4]; }
  PayloadEvent<DragData>& OnDragEndedWithWorldPosition() override { return _events[5]; }
  PayloadEvent<DragData>& OnDraggingWithWorldDelta() override { return _events[6]; }
  PayloadEvent<DragData>& OnMultiFingerDrag() override { return _events[7]; }
  PayloadEvent<DragData>& OnDragFingerAdded() override { return _events[8]; }
  PayloadEvent<DragData>& OnDragFingerRemoved() override { return _events[9]; }
  PayloadEvent<DragData>& OnDragOnObject() override { return _events[10]; }
  PayloadEvent<DragData>& OnDragInBounds() override { return _events[11]; }
  PayloadEvent<DragData>& OnDragNotOverUI() override { return _events[12]; }
  PayloadEvent<DragData>& OnDragWithVelocity() override { return _events[13]; }
  PayloadEvent<DragData>& OnDragWithMomentum() override { return _events[14]; }
  PayloadEvent<DragData>& OnDragStopped() override { return _events[15]; }
  PayloadEvent<DragData>& OnDragInertia() override { return _events[16]; }

  void SetDragSmoothing(float, float) override {}
  void SetDragMode(DragMode) override {}
  void SetDragConstraints(const DragConstraints&) override {}
  void SetMultiFingerMode(MultiFingerMode) override {}
  void SetDragScreenBounds(const engine::Rect&) override {}
  void SetDragRaycastLayers(std::uint32_t) override {}
  void SetIgnoreStartedOverUI(bool) override {}
  void SetWorldPositionCalculation(engine::Camera*, CameraConversionMode, float) override {}

 protected:
  PayloadEvent<DragData> _events[17];
};

}  // namespace CoreModules::InputManagerSystem::UI
