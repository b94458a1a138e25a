#include "input/core/InputUIExtensions.h"

#include <cmath>

#include "engine/core/Layers.h"
#include "engine/ui/UiEventRouter.h"

namespace CoreModules::InputManagerSystem {

namespace {

constexpr float kPi = 3.14159265358979f;

// Fresh per call: the raycast needs its own pointer event and result list.
std::vector<engine::UiRaycastHit> RaycastAt(engine::Vector2 screenPosition) {
  std::vector<engine::UiRaycastHit> results;
  engine::UiEventRouter* router = engine::UiEventRouter::Current();
  if (!router) return results;
  engine::PointerEvent pointer;
  pointer.position = screenPosition;
  router->RaycastAll(pointer, results);
  return results;
}

int FingerOf(const std::shared_ptr<InputData>& data) { return data ? data->FingerID : -1; }

}  // namespace

bool InputUIExtensions::IsPositionOnUI(engine::Vector2 /*screenPosition*/, int fingerID) {
  const engine::UiEventRouter* router = engine::UiEventRouter::Current();
  if (!router) return false;
  return router->IsPointerOverGameObject(fingerID < 0 ? engine::PointerEvent::MouseId : fingerID);
}

bool InputUIExtensions::IsOnUI(const InputData& data) { return IsPositionOnUI(data.ScreenPosition, data.FingerID); }
bool InputUIExtensions::IsOnUI(const TapData& data) { return IsPositionOnUI({}, FingerOf(data.InputData)); }
bool InputUIExtensions::IsOnUI(const DragData& data) { return IsPositionOnUI({}, FingerOf(data.InputData)); }
bool InputUIExtensions::IsOnUI(const SwipeData& data) { return IsPositionOnUI({}, FingerOf(data.InputData)); }
bool InputUIExtensions::IsOnUI(const HoldData& data) { return IsPositionOnUI({}, FingerOf(data.InputData)); }

bool InputUIExtensions::IsOnUI(const PinchData& data) {
  return IsPositionOnUI({}, FingerOf(data.Finger1)) || IsPositionOnUI({}, FingerOf(data.Finger2));
}

bool InputUIExtensions::IsOnUI(const RotateData& data) {
  return IsPositionOnUI({}, FingerOf(data.Finger1)) || IsPositionOnUI({}, FingerOf(data.Finger2));
}

bool InputUIExtensions::HasUIBetweenPositions(engine::Vector2 startPosition, engine::Vector2 endPosition, int steps) {
  if (steps < 0) return false;
  for (int i = 0; i <= steps; ++i) {
    const float t = steps > 0 ? static_cast<float>(i) / static_cast<float>(steps) : 0.0f;
    const engine::Vector2 probe(startPosition + (endPosition - startPosition) * t);
    if (IsPositionOnUI(probe, -1)) return true;
  }
  return false;
}

bool InputUIExtensions::DoesDragIntersectUI(const DragData& drag, int sampleCount) {
  return HasUIBetweenPositions(drag.StartScreenPosition, drag.CurrentScreenPosition, sampleCount);
}

bool InputUIExtensions::DoesSwipeIntersectUI(const SwipeData& swipe, int sampleCount) {
  return HasUIBetweenPositions(swipe.StartPosition, swipe.EndPosition, sampleCount);
}

engine::Handle<engine::Object> InputUIExtensions::GetUIElementAtPosition(engine::Vector2 screenPosition) {
  const auto results = RaycastAt(screenPosition);
  return results.empty() ? engine::Handle<engine::Object>() : results.front().object;
}

engine::Handle<engine::Object> InputUIExtensions::GetUIElement(const InputData& data) {
  return GetUIElementAtPosition(data.ScreenPosition);
}

engine::Handle<engine::Object> InputUIExtensions::GetUIElement(const TapData& data) {
  return data.InputData ? GetUIElementAtPosition(data.InputData->ScreenPosition) : engine::Handle<engine::Object>();
}

engine::Handle<engine::Object> InputUIExtensions::GetUIElement(const DragData& data) {
  return GetUIElementAtPosition(data.CurrentScreenPosition);
}

std::vector<engine::Handle<engine::Object>> InputUIExtensions::GetAllUIElementsAtPosition(engine::Vector2 screenPosition) {
  std::vector<engine::Handle<engine::Object>> elements;
  for (const auto& hit : RaycastAt(screenPosition)) elements.push_back(hit.object);
  return elements;
}

std::vector<engine::Handle<engine::Object>> InputUIExtensions::GetAllUIElements(const InputData& data) {
  return GetAllUIElementsAtPosition(data.ScreenPosition);
}

bool InputUIExtensions::IsOnInteractableUI(engine::Vector2 screenPosition, std::span<const std::string> ignoreTags) {
  for (const auto& hit : RaycastAt(screenPosition)) {
    if (ignoreTags.empty()) return true;
    const engine::Object* object = hit.object.Get();
    bool ignored = false;
    for (const std::string& tag : ignoreTags) {
      if (object && object->CompareTag(tag)) {
        ignored = true;
        break;
      }
    }
    if (!ignored) return true;
  }
  return false;
}

bool InputUIExtensions::IsOnInteractableUI(const InputData& data, std::span<const std::string> ignoreTags) {
  return IsOnInteractableUI(data.ScreenPosition, ignoreTags);
}

bool InputUIExtensions::IsOnUILayer(engine::Vector2 screenPosition, std::uint32_t layerMask) {
  for (const auto& hit : RaycastAt(screenPosition)) {
    const engine::Object* object = hit.object.Get();
    if (object && (layerMask & engine::Layers::Bit(object->Layer())) != 0) return true;
  }
  return false;
}

bool InputUIExtensions::IsOnUILayer(const InputData& data, std::uint32_t layerMask) {
  return IsOnUILayer(data.ScreenPosition, layerMask);
}

engine::Handle<engine::Object> InputUIExtensions::GetClosestUIElementInRadius(engine::Vector2 screenPosition, float radius) {
  if (!engine::UiEventRouter::Current() || radius <= 0.0f) return {};
  float best = radius;
  engine::Handle<engine::Object> result;
  for (int i = 0; i < 8; ++i) {
    const float angle = static_cast<float>(i) * (2.0f * kPi / 8.0f);
    const engine::Vector2 direction(std::cos(angle), std::sin(angle));
    for (int k = 0; k <= 4; ++k) {
      const float d = radius * static_cast<float>(k) / 4.0f;
      const engine::Handle<engine::Object> element = GetUIElementAtPosition(engine::Vector2(screenPosition + direction * d));
      if (element && d < best) {
        result = element;
        best = d;
      }
    }
  }
  return result;
}

void InputUIExtensions::DebugLogUIElementsAtPosition(engine::Vector2 screenPosition) {
  (void)GetAllUIElementsAtPosition(screenPosition);
}

void InputUIExtensions::DebugLogUIElements(const InputData& data) { DebugLogUIElementsAtPosition(data.ScreenPosition); }

bool InputUIExtensions::IsPositionInRectTransform(engine::Vector2 screenPosition, const engine::ScreenRect& rect) {
  return rect.rect.Contains(screenPosition);
}

bool InputUIExtensions::IsInRectTransform(const InputData& data, const engine::ScreenRect& rect) {
  return IsPositionInRectTransform(data.ScreenPosition, rect);
}

engine::Vector2 InputUIExtensions::GetNormalizedPositionInRectTransform(engine::Vector2 screenPosition,
                                                                        const engine::ScreenRect& rect) {
  const engine::Rect& r = rect.rect;
  // A screen-space rectangle's local space is the screen's; an empty one converts nothing.
  if (r.width == 0.0f || r.height == 0.0f) return engine::Vector2::zero();
  return {(screenPosition.x - r.xMin()) / r.width, (screenPosition.y - r.yMin()) / r.height};
}

engine::Vector2 InputUIExtensions::GetNormalizedPositionIn(const InputData& data, const engine::ScreenRect& rect) {
  return GetNormalizedPositionInRectTransform(data.ScreenPosition, rect);
}

}  // namespace CoreModules::InputManagerSystem
