/*
 * Drives the dark layer's state and feeds it to the shader as material properties. Show turns
 * focus entries into target holes; Advance then moves the drawn holes from _from to _to, fades the
 * opacity and writes the result once per late update. One entry can become a silhouette, drawn
 * through the mask, instead of a hole. Raycasts are judged against the targets and not the moving
 * holes. Hide fades and lets Advance deactivate the owner; HideInstant does it at once.
 */
#include "tutorial/spotlight/TutorialSpotlightGraphic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/gl/Graphics.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiRectUtility.h"
#include "tutorial/spotlight/TutorialSilhouetteMask.h"

namespace BaseUI::Tutorial {

namespace {

constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;

engine::Vector2 Lerp(engine::Vector2 a, engine::Vector2 b, float t) { return a + (b - a) * t; }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// One name per hole: MaxHoles, this table and the four components of the radius vector in
// WriteProperties have to change together.
const char* HoleProperty(int i) {
  static constexpr const char* names[TutorialSpotlightGraphic::MaxHoles] = {"_Holes0", "_Holes1", "_Holes2",
                                                                           "_Holes3"};
  return names[i];
}

}  // namespace

TutorialSpotlightGraphic::TutorialSpotlightGraphic() { raycastTarget = true; }

// Defaulted here because the unique_ptr member needs the complete TutorialSilhouetteMask type to
// delete it.
TutorialSpotlightGraphic::~TutorialSpotlightGraphic() = default;

void TutorialSpotlightGraphic::OnCreate() {
  EnsureMaterial();
  _alpha = 0.0f;
  ApplyRenderAlpha();
  if (auto* node = GetComponent<engine::UiRect>()) {
    // Hole positions are measured within this rectangle, so _RectSize has to be rewritten when its
    // size changes, even between animation frames.
    _sizeChanged = node->DimensionsChanged().Listen(engine::Action<>::WithLiveness(Liveness(), [this] {
      WriteProperties(false);
    }));
  }
}

void TutorialSpotlightGraphic::EnsureMaterial() {
  if (material) return;
  std::shared_ptr<const engine::Shader> shader = spotlightShader ? spotlightShader : engine::Shader::Find(SpotlightShaderName);
  if (shader) {
    material = std::make_shared<engine::Material>(shader);
    material->name = "TutorialSpotlight (runtime)";
    _shaderOk = true;
    color = engine::Color::white();
    return;
  }
  _shaderOk = false;
  engine::Log::Warning("[TutorialSpotlight] Shader 'BaseUI/Tutorial Spotlight' không dùng được — lớp tối không có lỗ (fallback).");
  // The fallback tint is opaque because ApplyRenderAlpha scales the opacity by fallbackAlpha
  // instead: fully shown, the layer reaches 0.35 by default.
  color = engine::Color(darkColor.r, darkColor.g, darkColor.b, 1.0f);
}

void TutorialSpotlightGraphic::ApplyRenderAlpha() { renderAlpha = _shaderOk ? _alpha : _alpha * fallbackAlpha; }

const engine::Camera* TutorialSpotlightGraphic::CanvasCamera() const {
  const engine::UiCanvas* canvas = engine::UiCanvas::Root(Owner());
  if (!canvas || canvas->renderMode == engine::CanvasRenderMode::ScreenSpaceOverlay) return nullptr;
  return canvas->worldCamera.Get();
}

engine::Vector2 TutorialSpotlightGraphic::ScreenToHoleSpace(engine::Vector2 screenPoint) const {
  const auto* node = GetComponent<engine::UiRect>();
  if (!node) return screenPoint;
  engine::Vector2 local;
  engine::UiRectUtility::ScreenPointToLocalPointInRectangle(*node, screenPoint, CanvasCamera(), local);
  // Subtracting the minimum corner makes the result independent of the pivot: in a rectangle
  // running from -500 to 500, local x 0 becomes 500.
  return local - node->rect().min();
}

engine::Rect TutorialSpotlightGraphic::ScreenRectToHoleSpace(const engine::Rect& screenRect) const {
  const engine::Vector2 a = ScreenToHoleSpace(screenRect.min());
  const engine::Vector2 b = ScreenToHoleSpace(screenRect.max());
  // Sorting the two mapped corners keeps width and height from going negative if the mapping flips
  // an axis.
  return engine::Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

void TutorialSpotlightGraphic::Show(const std::vector<TutorialFocus>& focus, engine::Vector2 padding, bool ring) {
  _ringOn = ring;
  EnsureMaterial();
  Owner().SetActive(true);
  // Only a layer that is still visible and has something lit morphs from what is on screen;
  // otherwise the holes open with the iris.
  const bool continuing = _alpha > 0.01f && (_count > 0 || _silAmount > 0.0f);
  _from = _now;
  int made = 0;
  bool silhouetteStarted = false;
  for (const TutorialFocus& entry : focus) {
    if (made >= MaxHoles) break;
    TutorialFocusShape shape = entry.Shape;
    float corner = entry.CornerRadius;
    if (shape == TutorialFocusShape::Silhouette) {
      // The silhouette takes no hole slot. There is one mask, so a second silhouette entry, or one
      // that can't start, becomes a rounded hole: a 200 by 80 screen rectangle gives a corner of
      // 20.
      if (!silhouetteStarted && TryBeginSilhouette(entry)) {
        silhouetteStarted = true;
        continue;
      }
      shape = TutorialFocusShape::RoundedRect;
      corner = 0.25f * std::min(std::abs(entry.ScreenRect.width), std::abs(entry.ScreenRect.height));
    }
    const engine::Rect local = ScreenRectToHoleSpace(entry.ScreenRect);
    const engine::Vector2 half(local.width * 0.5f, local.height * 0.5f);
    const engine::Vector2 centre = local.center();
    const float scale = entry.Scale > 0.0f ? entry.Scale : 1.0f;
    Hole hole;
    hole.Center = centre;
    hole.PassThrough = entry.PassThrough;
    if (shape == TutorialFocusShape::Circle) {
      const float r = scale * (std::max(padding.x, padding.y) + std::max(half.x, half.y));
      hole.Half = engine::Vector2(r, r);
      hole.Radius = r;
    } else {
      const float hx = scale * (padding.x + half.x);
      const float hy = scale * (padding.y + half.y);
      hole.Half = engine::Vector2(hx, hy);
      hole.Radius = std::min(std::max(corner, 0.0f), std::min(hx, hy));
    }
    const int j = made++;
    _to[j] = hole;
    const Hole& now = _now[j];
    // A slot morphs only if it was in use and its drawn hole has some size; a new slot starts at
    // irisFromScale, so a half extent of 50 shrinks from 160 with the default 3.2.
    const bool morph = continuing && j < _count && (now.Half.x * now.Half.x + now.Half.y * now.Half.y) >= 1e-10f;
    if (!morph) {
      _from[j] = hole;
      _from[j].Half = hole.Half * irisFromScale;
      _from[j].Radius = hole.Radius * irisFromScale;
    }
  }
  for (int j = made; j < MaxHoles; ++j) {
    // Unneeded slots shrink to nothing where they are. _count stays high until Advance finishes
    // the morph and takes _pendingCount, or they would vanish at once.
    _to[j] = Hole{_now[j].Center, engine::Vector2(), 0.0f, false};
  }
  if (!silhouetteStarted) _silTarget = 0.0f;
  _count = std::max(made, continuing ? _count : 0);
  _pendingCount = made;
  _morphT = 0.0f;
  _morphDuration = continuing ? morphSeconds : irisSeconds;
  _targetAlpha = 1.0f;
  WriteProperties(true);
}

void TutorialSpotlightGraphic::Hide() {
  _targetAlpha = 0.0f;
  // Blocking ends at once, so taps pass through while the layer is still fading.
  _blocking = false;
}

void TutorialSpotlightGraphic::HideInstant() {
  _count = 0;
  _pendingCount = 0;
  _alpha = 0.0f;
  _targetAlpha = 0.0f;
  _blocking = false;
  EndSilhouette();
  ApplyRenderAlpha();
  Owner().SetActive(false);
}

void TutorialSpotlightGraphic::OnLateUpdate() { Advance(engine::Time::UnscaledDeltaTime()); }

void TutorialSpotlightGraphic::Advance(float dt) {
  const float step = dt / std::max(fadeSeconds, 0.01f);
  if (_alpha < _targetAlpha) {
    _alpha = std::min(_targetAlpha, _alpha + step);
  } else if (_alpha > _targetAlpha) {
    _alpha = std::max(_targetAlpha, _alpha - step);
  }
  ApplyRenderAlpha();
  if (_alpha <= 0.0f && _targetAlpha <= 0.0f) {
    _count = 0;
    Owner().SetActive(false);
    return;
  }
  if (_morphT < 1.0f) {
    _morphT = std::min(1.0f, _morphT + dt / std::max(_morphDuration, 0.01f));
    if (_morphT >= 1.0f) _count = _pendingCount;
  }
  const float u = 1.0f - _morphT;
  // Ease-out cubic: halfway through the morph e is 1 - 0.125 = 0.875.
  const float e = 1.0f - u * u * u;
  if (breatheSeconds > 0.0f) {
    _breathePhase += dt * TwoPi / breatheSeconds;
    if (_breathePhase > TwoPi) _breathePhase -= TwoPi;
  }
  // Scaling by _morphT lets the pulse grow in as the holes settle; at rest the factor ranges from
  // 0.965 to 1.035 by default.
  _breathe = 1.0f + _morphT * breatheAmount * std::sin(_breathePhase);
  for (int i = 0; i < MaxHoles; ++i) {
    _now[i].Center = Lerp(_from[i].Center, _to[i].Center, e);
    _now[i].Half = Lerp(_from[i].Half, _to[i].Half, e) * _breathe;
    _now[i].Radius = Lerp(_from[i].Radius, _to[i].Radius, e) * _breathe;
    _now[i].PassThrough = _to[i].PassThrough;
  }
  UpdateSilhouette(dt, _breathe);
  WriteProperties(false);
}

void TutorialSpotlightGraphic::WriteProperties(bool forced) {
  if (!material) return;
  engine::Vector4 radii;
  for (int i = 0; i < MaxHoles; ++i) {
    const Hole& h = _now[i];
    _holeVectors[i] = engine::Vector4(h.Center.x, h.Center.y, std::max(h.Half.x, 0.0f), std::max(h.Half.y, 0.0f));
    material->SetVector(HoleProperty(i), _holeVectors[i]);
    radii[i] = std::max(h.Radius, 0.0f);
  }
  material->SetVector("_HoleRadius", radii);
  material->SetInt("_HoleCount", _count);
  const auto* node = GetComponent<engine::UiRect>();
  const engine::Rect r = node ? node->rect() : engine::Rect();
  material->SetVector("_RectSize", engine::Vector4(r.width, r.height, 0.0f, 0.0f));
  // Style values are written only on a forced call, which Show makes, so a changed darkColor or
  // feather appears at the next Show.
  if (!forced) return;
  material->SetColor("_Color", darkColor);
  engine::Color rim = rimColor;
  if (!_ringOn) rim.a = 0.0f;
  material->SetColor("_RimColor", rim);
  material->SetFloat("_Feather", feather);
  material->SetFloat("_RimWidth", rimWidth);
}

bool TutorialSpotlightGraphic::TryBeginSilhouette(const TutorialFocus& focus) {
  if (!material || !focus.SilhouetteRoot.Get() || !focus.SilhouetteCamera.Get()) return false;
  if (!_mask) {
    // A failed support check is remembered, so later calls go straight to the rounded hole and the
    // warning is logged at most once.
    if (_maskUnavailable) return false;
    std::shared_ptr<const engine::Shader> shader =
        silhouetteMaskShader ? silhouetteMaskShader : engine::Shader::Find(MaskShaderName);
    if (!TutorialSilhouetteMask::IsSupported(shader)) {
      _maskUnavailable = true;
      // Headless nothing is drawn, so the rounded hole is the expected stand-in there.
      if (engine::Graphics::Backend())
        engine::Log::Warning("[TutorialSpotlight] Mask silhouette không dùng được — soi vật bằng lỗ bo góc.");
      return false;
    }
    _mask = std::make_unique<TutorialSilhouetteMask>(shader, silhouetteDownsample);
  }
  // Showing the same active root again keeps the mask and the current _silAmount; a new root
  // starts its lift from zero.
  if (_mask->Root() != focus.SilhouetteRoot.Get() || !_mask->IsActive()) {
    if (!_mask->Begin(focus.SilhouetteRoot, focus.SilhouetteCamera)) return false;
    _silAmount = 0.0f;
  }
  if (!_mask->Render()) return false;
  _silPassThrough = focus.PassThrough;
  _silLocal = ScreenRectToHoleSpace(focus.ScreenRect);
  _silTarget = 1.0f;
  material->EnableKeyword(SilhouetteKeyword);
  _silKeywordOn = true;
  return true;
}

void TutorialSpotlightGraphic::UpdateSilhouette(float dt, float breathe) {
  if (_mask && _mask->IsActive()) {
    const float step = dt / std::max(silhouetteLiftSeconds, 0.0001f);
    _silAmount = _silAmount < _silTarget ? std::min(_silTarget, _silAmount + step) : std::max(_silTarget, _silAmount - step);
    // While the silhouette fades out the mask is still redrawn; once both values reach zero, or
    // Render fails, EndSilhouette releases it.
    if ((_silTarget > 0.0f || _silAmount > 0.0f) && _mask->Render()) {
      if (_mask->ScreenRect().width > 0.0f) _silLocal = ScreenRectToHoleSpace(_mask->ScreenRect());
      if (material) {
        const float u = 1.0f - _silAmount;
        // Undoes the breathing scale to get a pulse in -1..1, which moves the glow's alpha between
        // 0.5 and 1 times its set value.
        const float b = breatheAmount > 0.0f ? (breathe - 1.0f) / breatheAmount : 0.0f;
        engine::Color glow = silhouetteGlow;
        glow.a *= 0.75f + 0.25f * std::clamp(b, -1.0f, 1.0f);
        // Widens the rectangle to leave room for the glow: the default spread of 16 gives 26 on
        // each side.
        const float grow = 1.5f * silhouetteSpread + 2.0f;
        material->SetTexture("_SilhouetteTex", _mask->Texture());
        material->SetFloat("_SilhouetteAmount", 1.0f - u * u * u);
        material->SetColor("_SilhouetteGlow", glow);
        material->SetFloat("_SilhouetteSpread", silhouetteSpread);
        material->SetVector("_SilhouetteRect", engine::Vector4(_silLocal.xMin() - grow, _silLocal.yMin() - grow,
                                                               _silLocal.xMax() + grow, _silLocal.yMax() + grow));
      }
      return;
    }
    EndSilhouette();
    return;
  }
  if (_silAmount > 0.0f || _silKeywordOn) EndSilhouette();
}

void TutorialSpotlightGraphic::EndSilhouette() {
  _silPassThrough = false;
  _silAmount = 0.0f;
  _silTarget = 0.0f;
  if (_mask) _mask->End();
  if (material) {
    material->DisableKeyword(SilhouetteKeyword);
    material->SetTexture("_SilhouetteTex", nullptr);
  }
  _silKeywordOn = false;
}

float TutorialSpotlightGraphic::SignedDistance(const Hole& hole, engine::Vector2 point) {
  const engine::Vector2 d = point - hole.Center;
  // For half extents 50 by 30 and radius 10, a point 60 right of the centre gives q = (20, -20)
  // and a distance of 20 - 10 = 10; the bare corner at (50, 30) gives about 4.1, outside the
  // rounding.
  const engine::Vector2 q(std::abs(d.x) - hole.Half.x + hole.Radius, std::abs(d.y) - hole.Half.y + hole.Radius);
  const float outside = std::sqrt(std::max(q.x, 0.0f) * std::max(q.x, 0.0f) + std::max(q.y, 0.0f) * std::max(q.y, 0.0f));
  return std::min(std::max(q.x, q.y), 0.0f) + outside - hole.Radius;
}

bool TutorialSpotlightGraphic::AcceptsRaycast(engine::Vector2 screenPoint, const engine::Camera*) const {
  // When not blocking, or once hiding has begun, the filter refuses every tap, so input reaches
  // what lies below.
  if (!_blocking || _targetAlpha <= 0.0f) return false;
  const engine::Vector2 p = ScreenToHoleSpace(screenPoint);
  for (int i = 0; i < _count && i < MaxHoles; ++i) {
    if (_to[i].PassThrough && SignedDistance(_to[i], p) <= 0.0f) return false;
  }
  // The silhouette passes taps by its bounding rectangle and not its outline.
  if (_silPassThrough && _silTarget > 0.0f && _silLocal.Contains(p)) return false;
  return true;
}

void TutorialSpotlightGraphic::OnPointerDown(const engine::PointerEvent& e) {
  _pressed.InvokeCatching([](std::exception_ptr ex) { engine::Log::Exception(ex); }, e.position);
}

void TutorialSpotlightGraphic::OnDisable() {
  EndSilhouette();
  Graphic::OnDisable();
}

void TutorialSpotlightGraphic::OnDestroy() {
  if (_mask) _mask->Dispose();
  _mask.reset();
  material.reset();
}

}  // namespace BaseUI::Tutorial
