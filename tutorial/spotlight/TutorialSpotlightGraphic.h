#pragma once
// The dark tutorial layer: one full-canvas graphic drawn with the spotlight shader that
// darkens everything but up to four holes with radiused corners (and, optionally, the
// outline of a 3D object rendered into a mask), animating holes in (iris), between targets
// (morph) and at rest (breathing). As a raycast filter it lets taps through pass-through
// holes while it blocks; a tap it takes raises Pressed. All animation runs on unscaled time.

#include <array>
#include <memory>
#include <vector>

#include "engine/delegates/Event.h"
#include "engine/delegates/Subscription.h"
#include "engine/math/Color.h"
#include "engine/render/Shader.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "tutorial/engine/TutorialFocus.h"

namespace BaseUI::Tutorial {

class TutorialSilhouetteMask;

class TutorialSpotlightGraphic : public engine::Graphic, public engine::IUiRaycastFilter, public engine::IUiPointerDown {
 public:
  static constexpr int MaxHoles = 4;
  static constexpr const char* SilhouetteKeyword = "_SILHOUETTE";
  static constexpr const char* SpotlightShaderName = "BaseUI/Tutorial Spotlight";
  static constexpr const char* MaskShaderName = "Hidden/BaseUI/Tutorial Silhouette Mask";

  struct Hole {
    engine::Vector2 Center;
    engine::Vector2 Half;
    float Radius = 0.0f;
    bool PassThrough = false;
  };

  std::shared_ptr<const engine::Shader> spotlightShader;
  std::shared_ptr<const engine::Shader> silhouetteMaskShader;
  engine::Color darkColor{0.02f, 0.03f, 0.08f, 0.72f};
  engine::Color rimColor{0.97f, 0.94f, 0.84f, 0.9f};
  float feather = 10.0f;
  float rimWidth = 22.0f;
  float fallbackAlpha = 0.35f;
  engine::Color silhouetteGlow{1.0f, 0.95f, 0.75f, 0.3f};
  float silhouetteSpread = 16.0f;
  int silhouetteDownsample = 4;
  float silhouetteLiftSeconds = 0.35f;
  float irisFromScale = 3.2f;
  float irisSeconds = 0.42f;
  float morphSeconds = 0.3f;
  float fadeSeconds = 0.22f;
  float breatheAmount = 0.035f;
  float breatheSeconds = 1.25f;

  TutorialSpotlightGraphic();
  ~TutorialSpotlightGraphic() override;

  void Show(const std::vector<TutorialFocus>& focus, engine::Vector2 padding) { Show(focus, padding, false); }
  void Show(const std::vector<TutorialFocus>& focus, engine::Vector2 padding, bool ring);
  void Hide();
  void HideInstant();
  bool IsShowing() const { return _targetAlpha > 0.0f; }
  bool Blocking() const { return _blocking; }
  void SetBlocking(bool blocking) { _blocking = blocking; }
  engine::Event<engine::Vector2>& Pressed() { return _pressed; }

  // One frame of the animation (the late call runs it on unscaled time).
  void Advance(float dt);

  // Readable state.
  const std::array<Hole, MaxHoles>& TargetHoles() const { return _to; }
  const std::array<Hole, MaxHoles>& CurrentHoles() const { return _now; }
  int HoleCount() const { return _count; }
  float Opacity() const { return _alpha; }
  float MorphProgress() const { return _morphT; }
  float MorphDuration() const { return _morphDuration; }
  bool ShaderUsable() const { return _shaderOk; }
  float SilhouetteAmount() const { return _silAmount; }
  bool SilhouetteWanted() const { return _silTarget > 0.0f; }
  const engine::Rect& SilhouetteLocalRect() const { return _silLocal; }
  const TutorialSilhouetteMask* Mask() const { return _mask.get(); }
  // A screen point in hole space: the graphic's local space from its rectangle's corner.
  engine::Vector2 ScreenToHoleSpace(engine::Vector2 screenPoint) const;

  // The signed distance from the point to the hole (negative inside).
  static float SignedDistance(const Hole& hole, engine::Vector2 point);

  // Raycast filter: false lets the tap through to what lies beneath.
  bool AcceptsRaycast(engine::Vector2 screenPoint, const engine::Camera* camera) const override;
  void OnPointerDown(const engine::PointerEvent& e) override;

 protected:
  void OnCreate() override;
  void OnLateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void EnsureMaterial();
  void WriteProperties(bool forced);
  bool TryBeginSilhouette(const TutorialFocus& focus);
  void UpdateSilhouette(float dt, float breathe);
  void EndSilhouette();
  void ApplyRenderAlpha();
  const engine::Camera* CanvasCamera() const;
  engine::Rect ScreenRectToHoleSpace(const engine::Rect& screenRect) const;

  bool _blocking = false;
  engine::Event<engine::Vector2> _pressed;
  std::array<Hole, MaxHoles> _from{}, _to{}, _now{};
  int _count = 0;
  float _morphT = 1.0f;
  float _morphDuration = 0.3f;
  float _alpha = 0.0f;
  float _targetAlpha = 0.0f;
  float _breathePhase = 0.0f;
  float _breathe = 1.0f;
  bool _shaderOk = false;
  std::array<engine::Vector4, MaxHoles> _holeVectors{};
  std::unique_ptr<TutorialSilhouetteMask> _mask;
  bool _maskUnavailable = false;
  float _silAmount = 0.0f;
  float _silTarget = 0.0f;
  bool _silPassThrough = false;
  engine::Rect _silLocal;
  bool _silKeywordOn = false;
  int _pendingCount = 0;
  bool _ringOn = false;
  engine::Subscription _sizeChanged;
};

}  // namespace BaseUI::Tutorial
