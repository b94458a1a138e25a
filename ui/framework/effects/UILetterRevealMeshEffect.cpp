/*
 * Replaces the quad with one separately posed quad per letter. SetLetter stores a pose and marks
 * the graphic dirty, and ModifyMesh reads the stored poses when the mesh is rebuilt. The four pose
 * arrays are kept at one entry per letter, and active_ tells whether there may be anything to draw
 * differently. When every letter is back at rest, the source mesh is left as it is.
 */
#include "ui/framework/effects/UILetterRevealMeshEffect.h"

#include <cmath>
#include <numbers>

#include "engine/math/Maths.h"
#include "engine/ui/Graphic.h"
#include "ui/framework/effects/MeshQuad.h"

// A changed letter count discards every pose, since old indices may now mean other letters. Four
// values in cuts make two cuts and so three letters.
void UILetterRevealMeshEffect::EnsureArrays() {
  const std::size_t n = static_cast<std::size_t>(LetterCount());
  if (offsets_.size() == n) return;
  offsets_.assign(n, {});
  scales_.assign(n, 1.0f);
  rotations_.assign(n, 0.0f);
  alphas_.assign(n, 1.0f);
  active_ = false;
}

void UILetterRevealMeshEffect::SetLetter(int index, engine::Vector2 offset, float scale, float rotationDeg, float alpha) {
  EnsureArrays();
  if (index < 0 || index >= LetterCount()) return;
  const std::size_t i = static_cast<std::size_t>(index);
  if (engine::Vector2(offsets_[i] - offset).magnitude() < 1e-5f && engine::Approximately(scales_[i], scale) &&
      engine::Approximately(rotations_[i], rotationDeg) && engine::Approximately(alphas_[i], alpha)) {
    return;
  }
  offsets_[i] = offset;
  scales_[i] = scale;
  rotations_[i] = rotationDeg;
  alphas_[i] = alpha;
  active_ = true;
  if (engine::Graphic* g = TargetGraphic()) g->SetVerticesDirty();
}

void UILetterRevealMeshEffect::ResetLetters() {
  EnsureArrays();
  std::fill(offsets_.begin(), offsets_.end(), engine::Vector2());
  std::fill(scales_.begin(), scales_.end(), 1.0f);
  std::fill(rotations_.begin(), rotations_.end(), 0.0f);
  std::fill(alphas_.begin(), alphas_.end(), 1.0f);
  if (active_) {
    if (engine::Graphic* g = TargetGraphic()) g->SetVerticesDirty();
  }
  active_ = false;
}

// Gives the x of the boundary left of letter L at height v, from 0 at the bottom to 1 at the top.
// The outermost boundaries are the quad's sides. With cuts {0.4, 0.3}, Edge(1, 0) is 0.3 and
// Edge(1, 1) is 0.4.
float UILetterRevealMeshEffect::Edge(int L, float v) const {
  if (L < 1) return 0.0f;
  if (L > LetterCount() - 1) return 1.0f;
  const float a = cuts[static_cast<std::size_t>(2 * L - 2)], b = cuts[static_cast<std::size_t>(2 * L - 1)];
  return b + engine::Clamp01(v) * (a - b);
}

void UILetterRevealMeshEffect::ModifyMesh(engine::UiVertexHelper& vh) {
  EnsureArrays();
  if (!IsActiveAndEnabled() || !active_) return;
  MeshQuad quad;
  if (!MeshQuad::From(vh, quad)) return;
  bool rest = true;
  for (std::size_t i = 0; i < offsets_.size(); ++i) {
    if (offsets_[i].magnitude() >= 1e-5f || !engine::Approximately(scales_[i], 1) || !engine::Approximately(rotations_[i], 0) ||
        !engine::Approximately(alphas_[i], 1)) {
      rest = false;
    }
  }
  if (rest) {
    // Later rebuilds then return early until SetLetter changes a pose.
    active_ = false;
    return;
  }
  const engine::Vector2 p0 = quad.P0(), size = quad.Size();
  // Checked before Clear so that a flat or mirrored quad keeps its source mesh.
  if (size.x <= 0 || size.y <= 0) return;
  vh.Clear();
  for (int L = 0; L < LetterCount(); ++L) {
    const std::size_t i = static_cast<std::size_t>(L);
    if (alphas_[i] <= 0.001f) continue;
    // The pivot is the middle of the letter's bottom edge, so a letter scales and turns about its
    // foot.
    const engine::Vector2 pivot(p0.x + size.x * (Edge(L, 0) + Edge(L + 1, 0)) / 2, p0.y);
    const float rad = rotations_[i] * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(rad), s = std::sin(rad), k = scales_[i];
    const engine::Vector2 ns[4] = {{Edge(L, 0), 0}, {Edge(L, 1), 1}, {Edge(L + 1, 1), 1}, {Edge(L + 1, 0), 0}};
    const int first = vh.currentVertCount();
    for (const engine::Vector2& n : ns) {
      // Scale and rotation act around the pivot and the offset comes last, so it is neither scaled
      // nor turned.
      const engine::Vector2 local = (p0 + n * size - pivot) * k;
      const engine::Vector2 pos = pivot + engine::Vector2(c * local.x - s * local.y, s * local.x + c * local.y) + offsets_[i];
      vh.AddVert(quad.VertexAt(n, pos, engine::Clamp01(alphas_[i])));
    }
    vh.AddTriangle(first, first + 1, first + 2);
    vh.AddTriangle(first + 2, first + 3, first);
  }
}
