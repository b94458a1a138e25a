/*
 * Places each visible character's four vertices on a circle and turns them to follow it. While
 * enabled, the component listens to the text-changed notice that all texts share and bends only
 * the text on its own object. A new arc does not bend directly: Refresh forces a mesh update, so
 * Bend starts from flat vertices. Running Bend twice on the same vertices would bend an already
 * bent line.
 */
#include "ui/framework/effects/CurvedText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/math/Maths.h"
#include "engine/ui/UiText.h"

namespace CurvedText {

namespace {
constexpr float Deg = std::numbers::pi_v<float> / 180.0f;
}

engine::UiText* CurvedText::Text() { return Owner().GetComponent<engine::UiText>(); }

void CurvedText::SetArcDegrees(float value) {
  const float v = std::clamp(value, 0.0f, 180.0f);
  if (engine::Approximately(v, arcDegrees)) return;
  arcDegrees = v;
  Refresh();
}

void CurvedText::Refresh() {
  engine::UiText* text = Text();
  if (IsActiveAndEnabled() && text) text->ForceMeshUpdate();
}

void CurvedText::OnEnable() {
  engine::Handle<CurvedText> self = HandleAs<CurvedText>();
  // The handle, not this, is captured, so a notice arriving after the component is gone finds
  // null.
  _changed = engine::UiText::TextChanged().Listen([self](engine::UiText* changed) {
    CurvedText* c = self.Get();
    if (c && changed && changed == c->Text()) c->Bend(*changed);
  });
  Refresh();
}

void CurvedText::OnDisable() { _changed = {}; }

void CurvedText::Bend(engine::UiText& text) {
  const engine::UiTextInfo& info = text.TextInfo();
  if (info.characterCount == 0) return;
  std::vector<engine::UiVertex>& verts = text.MeshVertices();
  const engine::Vector3 c = info.bounds.center, e = info.bounds.extents;
  if (arcDegrees > 0.01f && 2 * e.x > std::numeric_limits<float>::min() && !info.lineInfo.empty()) {
    const engine::UiLineInfo& first = info.lineInfo.front();
    const float W = first.extentsMax.x - first.extentsMin.x;
    const float H = first.extentsMax.y;
    const float A = arcDegrees;
    for (const engine::UiCharacterInfo& ch : info.characterInfo) {
      if (!ch.isVisible || ch.vertexIndex < 0 || ch.vertexIndex + 3 >= static_cast<int>(verts.size())) continue;
      const std::size_t v0 = static_cast<std::size_t>(ch.vertexIndex);
      const engine::Vector2 b((verts[v0].position.x + verts[v0 + 2].position.x) / 2, ch.baseLine);
      const float t = (b.x - (c.x - e.x)) / (2 * e.x);
      // The line's middle (t = 0.5) gives -90 degrees, the top of the arch once y is negated
      // below. With a 60-degree arc the left end gets -120, which turns its letter 30 degrees
      // counter-clockwise.
      const float theta = ((t - 0.5f) * A - 90.0f) * Deg;
      const float x = std::cos(theta), y = std::sin(theta);
      // The first line's width is the chord: 200 wide at 60 degrees gives radius 200. Later lines
      // sit on smaller circles, H further in per line.
      const float r = W / (2 * std::sin(A / 2 * Deg)) - H * static_cast<float>(ch.lineNumber);
      const float rot = (-std::atan2(y, x) / Deg - 90.0f) * Deg;
      const float cr = std::cos(rot), sr = std::sin(rot);
      for (std::size_t k = v0; k < v0 + 4; ++k) {
        const float px = verts[k].position.x - b.x, py = verts[k].position.y - b.y;
        verts[k].position.x = x * r + cr * px - sr * py;
        verts[k].position.y = -y * r + sr * px + cr * py;
      }
    }
    // The bend leaves vertices placed around the circle's centre, so the whole mesh is shifted
    // until its average vertex lies on the old bounds centre, with average depth 0.
    if (!verts.empty()) {
      float mx = 0, my = 0, mz = 0;
      for (const engine::UiVertex& v : verts) {
        mx += v.position.x;
        my += v.position.y;
        mz += v.position.z;
      }
      const float n = static_cast<float>(verts.size());
      const float sx = c.x - mx / n, sy = c.y - my / n, sz = -mz / n;
      for (engine::UiVertex& v : verts) {
        v.position.x += sx;
        v.position.y += sy;
        v.position.z += sz;
      }
    }
  }
  text.UpdateVertexData();
}

}  // namespace CurvedText
