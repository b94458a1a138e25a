/*
 * Builds a triangle layout from the seed once, then on each mesh rebuild computes every shard's
 * place from the assembly value alone, without stepping a simulation. EnsureShards rebuilds the
 * layout when columns, rows, seed or jitter differ from the built ones, and that in turn marks the
 * delays for rebuilding. Delays also depend on the origin, so they are computed in ModifyMesh,
 * where the quad's size is known. At full assembly the source quad is left untouched.
 */
#include "ui/framework/effects/UIShatterMeshEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/ui/Graphic.h"
#include "ui/framework/effects/MeshQuad.h"

void UIShatterMeshEffect::Rebuild() {
  if (engine::Graphic* g = TargetGraphic()) g->SetVerticesDirty();
}

void UIShatterMeshEffect::SetAssembly(float value) {
  const float v = engine::Clamp01(value);
  if (std::fabs(v - assembly_) < 0.0001f) return;
  assembly_ = v;
  Rebuild();
}

// Speed, spin, depth and direction jitter are baked into the shards when they are built, so
// settings have to come through here to reach an existing layout. Gravity and scatterAlpha are
// read at each mesh rebuild.
void UIShatterMeshEffect::Configure(const Settings& s) {
  settings = s;
  builtSeed_ = std::numeric_limits<int>::min();  // forces the shards to be rebuilt
  if (!IsAssembled()) Rebuild();
}

// The point is in the same space as the quad's vertices. Until one is set, the quad's centre is
// used.
void UIShatterMeshEffect::SetOrigin(engine::Vector2 localPoint) {
  origin_ = localPoint;
  originSet_ = true;
  delaysDirty_ = true;
  if (!IsAssembled()) Rebuild();
}

const std::vector<engine::Vector2>& UIShatterMeshEffect::Grid() {
  EnsureShards();
  return grid_;
}

const std::vector<UIShatterMeshEffect::Shard>& UIShatterMeshEffect::Shards() {
  EnsureShards();
  return shards_;
}

void UIShatterMeshEffect::EnsureShards() {
  if (shards_.empty() || columns != builtColumns_ || rows != builtRows_ || seed != builtSeed_ ||
      !engine::Approximately(jitter, builtJitter_)) {
    BuildShards();
  }
}

void UIShatterMeshEffect::BuildShards() {
  // The layout depends on the order of the draws: adding or removing one shifts every value after
  // it and changes the look of each existing seed.
  engine::Random random(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)));
  const int C = std::max(columns, 1), R = std::max(rows, 1);
  grid_.assign(static_cast<std::size_t>((C + 1) * (R + 1)), {});
  for (int r = 0; r <= R; ++r) {
    for (int c = 0; c <= C; ++c) {
      float u = static_cast<float>(c) / static_cast<float>(C);
      float v = static_cast<float>(r) / static_cast<float>(R);
      // Points on the left and right borders keep their u, and those on the top and bottom keep
      // their v, so the shards still cover the whole quad. With 6 columns and jitter 0.32, u moves
      // by at most 0.053.
      if (c > 0 && c < C) u += jitter * (2 * random.Value() - 1) / static_cast<float>(C);
      if (r > 0 && r < R) v += jitter * (2 * random.Value() - 1) / static_cast<float>(R);
      grid_[static_cast<std::size_t>(r * (C + 1) + c)] = {u, v};
    }
  }
  shards_.assign(static_cast<std::size_t>(2 * C * R), {});
  for (int k = 0; k < R; ++k) {
    for (int l = 0; l < C; ++l) {
      // Rows are C + 1 points apart. With C = 6, cell k = 1, l = 2 has corners 9, 10, 16 and 17.
      const int bl = k * (C + 1) + l, br = bl + 1, tl = bl + C + 1, tr = tl + 1;
      Shard& a = shards_[static_cast<std::size_t>(2 * (k * C + l))];
      Shard& b = shards_[static_cast<std::size_t>(2 * (k * C + l) + 1)];
      // The diagonal flips from cell to cell like a chessboard, so the cuts do not all run the
      // same way.
      if ((k + l) % 2 == 0) {
        a.A = bl, a.B = tl, a.C = tr;
        b.A = bl, b.B = tr, b.C = br;
      } else {
        a.A = bl, a.B = tl, a.C = br;
        b.A = tl, b.B = tr, b.C = br;
      }
    }
  }
  const Settings& s = settings;
  for (Shard& sh : shards_) {
    const float q1 = random.Value(), q2 = random.Value(), q3 = random.Value(), q4 = random.Value(), q5 = random.Value(),
                q6 = random.Value();
    const float a = 2 * std::numbers::pi_v<float> * q1;
    sh.FallbackDir = {std::cos(a), std::sin(a)};
    sh.Speed = s.speedMin + (s.speedMax - s.speedMin) * q2;
    sh.Spin = s.spinMax * (2 * q3 - 1);
    sh.Depth = s.depthMin + (s.depthMax - s.depthMin) * q4;
    sh.Jitter = (2 * q5 - 1) * s.directionJitter * std::numbers::pi_v<float> / 180.0f;
    // Holds only until BuildDelays overwrites it before the first drawing.
    sh.Delay = q6;
  }
  builtColumns_ = columns;
  builtRows_ = rows;
  builtSeed_ = seed;
  builtJitter_ = jitter;
  delaysDirty_ = true;
}

void UIShatterMeshEffect::BuildDelays(engine::Vector2 p0, engine::Vector2 size, engine::Vector2 origin) {
  // A separate random stream lets the delays be recomputed for a new origin without disturbing the
  // layout.
  engine::Random random(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed) ^ 0x5BD1E995u));
  for (Shard& sh : shards_) {
    const engine::Vector2 mean = (grid_[static_cast<std::size_t>(sh.A)] + grid_[static_cast<std::size_t>(sh.B)] +
                                  grid_[static_cast<std::size_t>(sh.C)]) /
                                 3.0f;
    const engine::Vector2 m = p0 + size * mean;
    const float reach = engine::Clamp01(engine::Vector2(m - origin).magnitude() / std::max(settings.delayRadius, 1.0f));
    // The weights add up to 1, so a delay stays within 0 to delaySpread, and shards far from the
    // origin tend to come home later.
    sh.Delay = settings.delaySpread * (0.6f * reach + 0.4f * random.Value());
  }
  delaysDirty_ = false;
}

void UIShatterMeshEffect::ModifyMesh(engine::UiVertexHelper& vh) {
  if (!IsActiveAndEnabled() || IsAssembled()) return;
  MeshQuad quad;
  if (!MeshQuad::From(vh, quad)) return;
  EnsureShards();
  const engine::Vector2 p0 = quad.P0(), size = quad.Size();
  if (size.x < Epsilon || size.y < Epsilon) return;
  const engine::Vector2 o = originSet_ ? origin_ : p0 + size * 0.5f;
  // Has to follow EnsureShards, which may have replaced the shards and set delaysDirty_.
  if (delaysDirty_) BuildDelays(p0, size, o);
  vh.Clear();
  const float D = std::max(1 - settings.delaySpread, 0.0001f);
  for (const Shard& sh : shards_) {
    const int idx[3] = {sh.A, sh.B, sh.C};
    engine::Vector2 w[3];
    for (int i = 0; i < 3; ++i) w[i] = p0 + size * grid_[static_cast<std::size_t>(idx[i])];
    const engine::Vector2 m = (w[0] + w[1] + w[2]) / 3.0f;
    // t is 1 when fully scattered and 0 at home. With delaySpread 0.35, D is 0.65: a shard with
    // delay 0 is home at assembly 0.65, while one with delay 0.35 starts at 0.35, is halfway at
    // 0.675 and arrives at 1.
    const float t = 1 - engine::Clamp01((assembly_ - sh.Delay) / D);
    const engine::Vector2 away = m - o;
    // Within one unit of the origin the outward direction is unreliable or undefined, so the
    // shard's random direction is used.
    engine::Vector2 d = away.magnitude() > 1 ? engine::Vector2(away / away.magnitude()) : sh.FallbackDir;
    const float cj = std::cos(sh.Jitter), sj = std::sin(sh.Jitter);
    d = {d.x * cj - d.y * sj, d.x * sj + d.y * cj};
    const engine::Vector2 shift(d.x * sh.Speed * t, d.y * sh.Speed * t - settings.gravity * t * t);
    const float angle = sh.Spin * t * std::numbers::pi_v<float> / 180.0f;
    const float ca = std::cos(angle), sa = std::sin(angle);
    const float scale = 1 + (sh.Depth - 1) * t;
    const float alpha = 1 + (settings.scatterAlpha - 1) * t;
    const int first = vh.currentVertCount();
    for (int i = 0; i < 3; ++i) {
      const engine::Vector2 r = (w[i] - m) * scale;
      const engine::Vector2 pos = m + engine::Vector2(r.x * ca - r.y * sa, r.x * sa + r.y * ca) + shift;
      // Texture coordinates come from the unmoved grid point, so the shard carries its piece of
      // the image along. Neighbours share no vertices, which lets them separate.
      vh.AddVert(quad.VertexAt(grid_[static_cast<std::size_t>(idx[i])], pos, alpha));
    }
    vh.AddTriangle(first, first + 1, first + 2);
  }
}
