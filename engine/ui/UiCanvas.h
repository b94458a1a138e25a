#pragma once
// The root of a UI tree. A root canvas (no enabled canvas above it) sizes its own node from
// the screen: as an overlay its world units are screen pixels (the node covers the screen,
// scaled by the scale factor); on a camera it stands at `planeDistance` in front of the
// camera, facing it, filling its view. Without a camera a camera canvas acts as an overlay.
//
// Drawing and raycasts follow the hierarchy: later siblings are on top. A nested canvas with
// `overrideSorting` sorts on its own by `sortingLayerName` (ranked by SetSortingLayers, bottom
// first) and `sortingOrder`; without it the nested canvas sorts with its parent. Root canvases
// always sort by their own values.
//
// A canvas needs a UiRect on its object; one is added when the canvas is created without.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Rect.h"

namespace engine {

class UiRect;
class UiCanvasScaler;

enum class CanvasRenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

// Vertex channels beyond position, colour and UV0 that a canvas passes on to shaders
// (the others reach the renderer as zero).
enum class ShaderChannels { None = 0, TexCoord1 = 1, TexCoord2 = 2, TexCoord3 = 4, Normal = 8, Tangent = 16 };
constexpr ShaderChannels operator|(ShaderChannels a, ShaderChannels b) {
  return static_cast<ShaderChannels>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr ShaderChannels operator&(ShaderChannels a, ShaderChannels b) {
  return static_cast<ShaderChannels>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasChannel(ShaderChannels set, ShaderChannels c) { return (set & c) != ShaderChannels::None; }

class UiCanvas : public Component {
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  Handle<Camera> worldCamera;
  float planeDistance = 100.0f;
  bool overrideSorting = false;
  int sortingOrder = 0;
  std::string sortingLayerName = "Default";
  ShaderChannels additionalShaderChannels = ShaderChannels::None;

  UiCanvas() = default;
  UiCanvas(const UiCanvas& other);

  // No enabled canvas above it.
  bool IsRootCanvas() const;
  UiCanvas& RootCanvas();
  // The canvas whose sorting values apply to this one's graphics.
  const UiCanvas& SortingCanvas() const;
  // The root canvas's scale factor (its scaler's, else 1).
  float ScaleFactor() const;
  // The camera raycasts and conversions go through; null for an overlay (or no camera).
  Camera* EventCamera() const;
  UiRect* Node() const;

  // The nearest enabled canvas on the object or above it; null without one.
  static UiCanvas* Nearest(const Object& object);
  // The root canvas above the object; null without one.
  static UiCanvas* Root(const Object& object);

  // Sorting layers by name, bottom first. "Default" is always there (first unless placed).
  static void SetSortingLayers(std::vector<std::string> bottomFirst);
  static void ResetSortingLayers();
  // The layer's rank (higher draws on top); an unknown name ranks as "Default".
  static int SortingLayerRank(std::string_view name);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UiLayout;
  struct RootState {
    int width = 0, height = 0;
    float factor = 0;
    int mode = -1;
    const Camera* camera = nullptr;
    std::uint64_t cameraStamp = 0;
    float fov = 0, ortho = 0, orthoSize = 0, plane = 0;
    engine::Rect cameraRect;
    bool operator==(const RootState&) const = default;
  };
  RootState CurrentRootState() const;
  // Where a root canvas's node goes for the current screen.
  void RootPlacement(engine::Rect& rect, Vector3& position, Quaternion& rotation, Vector3& scale) const;

  // The scaler on this canvas's object (as GetComponent finds it), kept while the object's
  // component list stays the same: layout and drawing ask every frame.
  const UiCanvasScaler* Scaler() const;

  RootState applied_;  // what the last root layout used
  mutable const UiCanvasScaler* scaler_ = nullptr;
  mutable std::uint64_t scalerStamp_ = 0;  // 0: not yet looked up (stamps start at 1)
};

}  // namespace engine
