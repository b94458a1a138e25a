/*
 * Bends a graphic's quads into a travelling sine wave each time its mesh is rebuilt. A looping
 * tween started on enable advances the phase and marks the vertices dirty; ModifyMesh then copies
 * the mesh, cuts each quad into strips and passes the new vertices through Displace. Outside play
 * mode no tween starts, so the mesh is left alone until SetPhase supplies a phase. The copy lives
 * in one static buffer shared by all instances, so rebuilds must not overlap.
 */
#include "ui/framework/effects/UIWaveMeshEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/devices/Application.h"
#include "engine/math/Random.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/Graphic.h"

namespace {
engine::UiVertex Mix(const engine::UiVertex& a, const engine::UiVertex& b, float t) {
  engine::UiVertex o;
  o.position = a.position + (b.position - a.position) * t;
  o.normal = a.normal + (b.normal - a.normal) * t;
  o.tangent = a.tangent + (b.tangent - a.tangent) * t;
  auto ch = [t](unsigned char x, unsigned char y) {
    return static_cast<unsigned char>(std::lround(x + (static_cast<float>(y) - x) * t));
  };
  o.color = engine::Color32(ch(a.color.r, b.color.r), ch(a.color.g, b.color.g), ch(a.color.b, b.color.b), ch(a.color.a, b.color.a));
  o.uv0 = a.uv0 + (b.uv0 - a.uv0) * t;
  o.uv1 = a.uv1 + (b.uv1 - a.uv1) * t;
  o.uv2 = a.uv2 + (b.uv2 - a.uv2) * t;
  o.uv3 = a.uv3 + (b.uv3 - a.uv3) * t;
  return o;
}
}  // namespace

// Also lets the wave draw without a tween; if one is running, its next step replaces the phase but
// keeps this offset.
void UIWaveMeshEffect::SetPhase(float phase, float offset) {
  phase_ = phase;
  phaseOffset_ = offset;
  clockRunning_ = true;
  if (engine::Graphic* g = TargetGraphic()) g->SetVerticesDirty();
}

void UIWaveMeshEffect::OnEnable() {
  engine::UiMeshEffect::OnEnable();
  if (!engine::Application::IsPlaying()) return;
  phaseOffset_ = engine::Random::Default().Value();
  clockRunning_ = true;
  engine::Handle<UIWaveMeshEffect> self = HandleAs<UIWaveMeshEffect>();
  // Phase 0 to 1 is one full turn of the sine, so restarting at 0 joins up without a jump.
  clock_ = engine::Tweens::To([] { return 0.0f; },
                              [self](float p) {
                                if (UIWaveMeshEffect* w = self.Get()) {
                                  w->phase_ = p;
                                  if (engine::Graphic* g = w->TargetGraphic()) g->SetVerticesDirty();
                                }
                              },
                              1.0f, std::max(0.01f, period))
               .WithEase(engine::Ease::Linear)
               .Repeat(engine::Tween::Forever, engine::LoopMode::Restart)
               .Unscaled()
               .BindTo(*this);
}

void UIWaveMeshEffect::OnDisable() {
  if (clock_) clock_.Kill();
  clock_.Reset();
  clockRunning_ = false;
  engine::UiMeshEffect::OnDisable();
}

void UIWaveMeshEffect::OnDestroy() {
  if (clock_) clock_.Kill();
  clockRunning_ = false;
}

// The weight w is a smoothstep from 0 at the pinned edge to 1 at the free one, so the pinned side
// neither moves nor darkens. With the defaults (right pin, 0.9 waves, amplitude 5), u = 0 and phi
// = 0.65 give theta = pi/2 and a shift of +5.
void UIWaveMeshEffect::Displace(engine::UiVertex& v, float u, float phi) const {
  float up = u, w = 1;
  if (pinnedEdge == Edge::Left) {
    w = up * up * (3 - 2 * up);
  } else if (pinnedEdge == Edge::Right) {
    up = 1 - u;
    w = up * up * (3 - 2 * up);
  }
  const float theta = 2 * std::numbers::pi_v<float> * (up * waves - phi);
  v.position.y += w * amplitude * std::sin(theta);
  if (shade > 0) {
    const float k = 1 - shade * std::max(0.0f, w * std::cos(theta));
    v.color.r = static_cast<unsigned char>(std::lround(v.color.r * k));
    v.color.g = static_cast<unsigned char>(std::lround(v.color.g * k));
    v.color.b = static_cast<unsigned char>(std::lround(v.color.b * k));
  }
}

void UIWaveMeshEffect::ModifyMesh(engine::UiVertexHelper& vh) {
  const int n = vh.currentVertCount();
  if (!clockRunning_ || n < 4 || n % 4 != 0) return;
  s_verts.assign(vh.Mesh().vertices.begin(), vh.Mesh().vertices.end());
  float minX = s_verts[0].position.x, maxX = minX;
  for (const engine::UiVertex& v : s_verts) {
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
  }
  // Tested before Clear: a mesh without width would divide by zero below, and returning here
  // leaves it intact.
  if (maxX - minX < 0.0001f) return;
  vh.Clear();
  const float phi = phase_ + phaseOffset_;
  if (segments <= 0) return;
  for (int q = 0; q < n; q += 4) {
    const engine::UiVertex &bl = s_verts[static_cast<std::size_t>(q)], &tl = s_verts[static_cast<std::size_t>(q + 1)],
                           &tr = s_verts[static_cast<std::size_t>(q + 2)], &br = s_verts[static_cast<std::size_t>(q + 3)];
    const int first = vh.currentVertCount();
    for (int i = 0; i <= segments; ++i) {
      const float f = static_cast<float>(i) / static_cast<float>(segments);
      engine::UiVertex bottom = Mix(bl, br, f), top = Mix(tl, tr, f);
      // u spans the whole mesh, not one quad, so the wave runs on from quad to quad; the top
      // vertex shares it to move with the bottom one.
      const float u = (bottom.position.x - minX) / (maxX - minX);
      Displace(bottom, u, phi);
      Displace(top, u, phi);
      vh.AddVert(bottom);
      vh.AddVert(top);
    }
    for (int s = 0; s < segments; ++s) {
      // Each column added bottom then top, so j to j + 3 are bottom, top, next bottom, next top;
      // 10 segments give 20 triangles.
      const int j = first + 2 * s;
      vh.AddTriangle(j, j + 1, j + 3);
      vh.AddTriangle(j + 3, j + 2, j);
    }
  }
}
