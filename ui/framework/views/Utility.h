#pragma once
// Small helpers of the base kit: delays on a host component, layer masks, rounding with ties
// to even, pointer-over-UI questions, scroll-view centring and rect points.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class UiRect;
class UiScrollRect;
}  // namespace engine

class Utility {
 public:
  // Waits `time` seconds of scaled time on the host, then runs the action (when given).
  static engine::RoutineHandle Delay(engine::Component& host, std::function<void()> action, float time);
  // Waits until the end of the current frame.
  static engine::RoutineHandle DelayToNextFrame(engine::Component& host, std::function<void()> action);
  static bool IsLayerInMask(int mask, int layer);
  static double Round(double value, int digits);
  static bool CheckTouchUI();
  static std::vector<engine::UiRaycastHit> GetEventSystemRaycastResults();
  static bool IsPointerOverUIElement(const std::vector<engine::UiRaycastHit>& results, std::string_view layerName);
  static bool IsPointerOverLayerElement(std::string_view layerName);
  static void ScrollRectCenterOnItem(engine::UiScrollRect& scrollRect, engine::UiRect& target);
  static engine::Vector3 GetWidgetWorldPoint(const engine::UiRect& rect);
  static engine::Vector3 GetWorldPointInWidget(const engine::UiRect& rect, const engine::Vector3& worldPoint);
};
