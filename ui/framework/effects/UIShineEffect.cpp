/*
 * Runs a tween over progress_ and copies it, with each vertex's place along the sweep, into uv1
 * for the material to read. Flash starts the tween, and each step marks the graphic dirty so that
 * ModifyMesh writes the new value. Nothing is written unless a sweep is active. Completion,
 * disabling and destruction all drop the tween.
 */
#include "ui/framework/effects/UIShineEffect.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiCanvas.h"

// Adds the flag to those already set, since other effects on the same canvas may need their own
// channels.
void UIShineEffect::EnsureChannel() {
  if (engine::UiCanvas* canvas = engine::UiCanvas::Nearest(Owner())) {
    canvas->additionalShaderChannels = canvas->additionalShaderChannels | engine::ShaderChannels::TexCoord1;
  }
}

void UIShineEffect::OnEnable() {
  engine::UiMeshEffect::OnEnable();
  EnsureChannel();
}

// progress_ keeps its last value here; ModifyMesh goes by IsSweeping instead.
void UIShineEffect::StopSweep() {
  if (sweep_) sweep_.Kill();
  sweep_.Reset();
}

void UIShineEffect::OnDisable() {
  StopSweep();
  engine::UiMeshEffect::OnDisable();
}

void UIShineEffect::OnDestroy() { StopSweep(); }

void UIShineEffect::Flash() {
  engine::Graphic* g = TargetGraphic();
  if (!IsActiveAndEnabled() || !g) return;
  EnsureChannel();
  StopSweep();
  // The band starts and ends fully outside the graphic: with width 0.16, progress runs from -0.16
  // to 1.16.
  progress_ = -width;
  engine::Handle<UIShineEffect> self = HandleAs<UIShineEffect>();
  sweep_ = engine::Tweens::To([self] { return self ? self->progress_ : 0.0f; },
                              [self](float v) {
                                if (UIShineEffect* s = self.Get()) {
                                  s->progress_ = v;
                                  if (engine::Graphic* gr = s->TargetGraphic()) gr->SetVerticesDirty();
                                }
                              },
                              1 + width, duration)
               .WithEase(ease)
               .Unscaled()
               .BindTo(*this);
  sweep_.WhenCompleted([self] {
    UIShineEffect* s = self.Get();
    if (!s) return;
    // The tween is dropped before the last redraw is requested, so that rebuild leaves uv1 alone
    // and the band disappears.
    s->sweep_.Reset();
    s->progress_ = Idle;
    if (engine::Graphic* gr = s->TargetGraphic()) gr->SetVerticesDirty();
  });
}

void UIShineEffect::ModifyMesh(engine::UiVertexHelper& vh) {
  if (!IsSweeping() || vh.currentVertCount() == 0) return;
  engine::UiMesh& mesh = vh.Mesh();
  float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
  for (const engine::UiVertex& v : mesh.vertices) {
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
    minY = std::min(minY, v.position.y);
    maxY = std::max(maxY, v.position.y);
  }
  const engine::Vector2 m((minX + maxX) / 2, (minY + maxY) / 2), h((maxX - minX) / 2, (maxY - minY) / 2);
  const float rad = angle * std::numbers::pi_v<float> / 180.0f;
  const engine::Vector2 d(std::cos(rad), std::sin(rad));
  // Half the bounding box's length along the sweep direction. It maps the box to 0..1 at any
  // angle: at angle 0 a box 100 wide gives 50, so the left edge gets 0 and the right edge 1.
  const float f = h.x * std::fabs(d.x) + h.y * std::fabs(d.y);
  if (f < 0.0001f) return;
  for (engine::UiVertex& v : mesh.vertices) {
    const float along = d.x * (v.position.x - m.x) + d.y * (v.position.y - m.y);
    v.uv1 = engine::Vector4(0.5f + 0.5f * along / f, progress_, width, intensity);
  }
}
