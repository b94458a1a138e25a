#pragma once
// Queries that relate screen positions and input payloads to the UI, over the engine's UI
// event seam. The pointer tests answer from the event system's own record of a pointer
// (the mouse for finger id -1, else that finger), not from the position given; the raycast
// queries look under the position. Without an event system every test answers false and
// every query nothing. The rectangle queries need no event system.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/ui/ScreenRect.h"
#include "input/core/GesturePayloads.h"
#include "input/core/InputData.h"

namespace CoreModules::InputManagerSystem {

class InputUIExtensions {
 public:
  static bool IsPositionOnUI(engine::Vector2 screenPosition, int fingerID = -1);
  static bool IsOnUI(const InputData& data);
  static bool IsOnUI(const TapData& data);
  static bool IsOnUI(const DragData& data);
  static bool IsOnUI(const SwipeData& data);
  static bool IsOnUI(const HoldData& data);
  // Finger1's pointer, then (only when that is not over UI) Finger2's.
  static bool IsOnUI(const PinchData& data);
  static bool IsOnUI(const RotateData& data);
  // Up to steps + 1 mouse-pointer probes; false for negative steps.
  static bool HasUIBetweenPositions(engine::Vector2 startPosition, engine::Vector2 endPosition, int steps = 5);
  static bool DoesDragIntersectUI(const DragData& drag, int sampleCount = 10);
  static bool DoesSwipeIntersectUI(const SwipeData& swipe, int sampleCount = 10);

  // The topmost UI object under the position, or none.
  static engine::Handle<engine::Object> GetUIElementAtPosition(engine::Vector2 screenPosition);
  static engine::Handle<engine::Object> GetUIElement(const InputData& data);
  static engine::Handle<engine::Object> GetUIElement(const TapData& data);
  static engine::Handle<engine::Object> GetUIElement(const DragData& data);
  // Every UI object under the position, topmost first.
  static std::vector<engine::Handle<engine::Object>> GetAllUIElementsAtPosition(engine::Vector2 screenPosition);
  static std::vector<engine::Handle<engine::Object>> GetAllUIElements(const InputData& data);
  // The first hit whose object carries none of the tags (any hit with no tags).
  static bool IsOnInteractableUI(engine::Vector2 screenPosition, std::span<const std::string> ignoreTags);
  static bool IsOnInteractableUI(const InputData& data, std::span<const std::string> ignoreTags);
  // Some hit's object lies on a layer of the mask.
  static bool IsOnUILayer(engine::Vector2 screenPosition, std::uint32_t layerMask);
  static bool IsOnUILayer(const InputData& data, std::uint32_t layerMask);
  template <class T>
  static T* GetUIComponent(engine::Vector2 screenPosition) {
    engine::Object* object = GetUIElementAtPosition(screenPosition).Get();
    return object ? object->GetComponent<T>() : nullptr;
  }
  template <class T>
  static T* GetUIComponent(const InputData& data) {
    return GetUIComponent<T>(data.ScreenPosition);
  }
  template <class T>
  static T* GetUIComponent(const TapData& data) {
    return data.InputData ? GetUIComponent<T>(data.InputData->ScreenPosition) : nullptr;
  }
  // Probes eight directions at 0, r/4, r/2, 3r/4 and r; the nearest element wins (the lower
  // direction on ties), and one found only at the full radius is never returned.
  static engine::Handle<engine::Object> GetClosestUIElementInRadius(engine::Vector2 screenPosition, float radius);
  static void DebugLogUIElementsAtPosition(engine::Vector2 screenPosition);
  static void DebugLogUIElements(const InputData& data);

  // Screen-space rectangles (no camera).
  static bool IsPositionInRectTransform(engine::Vector2 screenPosition, const engine::ScreenRect& rect);
  static bool IsInRectTransform(const InputData& data, const engine::ScreenRect& rect);
  // (0, 0) at the bottom-left corner, (1, 1) at the top-right; (0, 0) for an empty rectangle.
  static engine::Vector2 GetNormalizedPositionInRectTransform(engine::Vector2 screenPosition, const engine::ScreenRect& rect);
  static engine::Vector2 GetNormalizedPositionIn(const InputData& data, const engine::ScreenRect& rect);
};

}  // namespace CoreModules::InputManagerSystem
