#pragma once
// One hole of the spotlight: a screen rectangle (pixels, origin bottom left), its shape,
// whether taps inside it reach what lies beneath, a size multiplier, and for a silhouette
// the scene transform whose renderers form it and the camera that sees them.

#include "engine/camera/Camera.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "tutorial/engine/TutorialEnums.h"

namespace engine {
class UiRect;
}

namespace BaseUI::Tutorial {

struct TutorialFocus {
  engine::Rect ScreenRect;
  TutorialFocusShape Shape = TutorialFocusShape::Circle;
  float CornerRadius = 0.0f;
  bool PassThrough = false;
  float Scale = 1.0f;
  engine::Handle<engine::Object> SilhouetteRoot;
  engine::Handle<engine::Camera> SilhouetteCamera;

  // A scale of 0 or less becomes 1 in each.
  static TutorialFocus Circle(const engine::Rect& screenRect, bool passThrough, float scale);
  static TutorialFocus Rounded(const engine::Rect& screenRect, float corner, bool passThrough, float scale);
  static TutorialFocus Silhouette(const engine::Rect& screenRect, engine::Handle<engine::Object> root,
                                  engine::Handle<engine::Camera> camera, bool passThrough, float scale);

  // The bounding screen rectangle of a UI element's four corners; false (and a zero
  // rectangle) when the element is missing, inactive or has no area on screen.
  static bool TryGetScreenRect(const engine::Handle<engine::UiRect>& uiElement, engine::Rect& rect);
  // The bounding screen rectangle of a world box's corners in front of the camera; false
  // without a camera, with every corner behind it, or without area.
  static bool TryGetScreenRect(const engine::Camera* camera, const engine::Bounds& bounds, engine::Rect& rect);
};

}  // namespace BaseUI::Tutorial
