/*
 * Builds the meshes of sprite images and raw images. Resolve turns the sprite's name into a kept
 * sprite and texture; InputsChanged calls it and compares the fields with those of the last build.
 * OnPopulateMesh and the texture getters read the kept sprite without looking it up, so Resolve
 * has to have run for the current name before them. Apart from the sliced cells, which set their
 * own uvs, the shapes take theirs from their place in the rectangle through Mapper.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

constexpr float Pi = 3.14159265358979f;

Rect NodeRect(const Component& c) {
  const UiRect* node = c.GetComponent<UiRect>();
  return node ? node->rect() : Rect();
}

// Positions inside `r` carry uvs at the same place inside `uv`.
struct Mapper {
  Rect r, uv;
  Color32 color;
  Vector4 Uv(float x, float y) const {
    // With r.x = 10 and a width of 200, x = 60 gives u = 0.25. A rectangle without width maps to
    // the uv's left edge instead of dividing by zero.
    const float u = r.width != 0 ? (x - r.x) / r.width : 0.0f;
    const float v = r.height != 0 ? (y - r.y) / r.height : 0.0f;
    return Vector4(uv.x + u * uv.width, uv.y + v * uv.height, 0, 0);
  }
  void Vert(UiVertexHelper& vh, float x, float y) const { vh.AddVert(Vector3(x, y, 0), color, Uv(x, y)); }
  void Quad(UiVertexHelper& vh, float x0, float y0, float x1, float y1) const {
    // Indices count from the vertices already there, so several quads can share one helper. Both
    // triangles run the same way round.
    const int b = vh.currentVertCount();
    Vert(vh, x0, y0);
    Vert(vh, x0, y1);
    Vert(vh, x1, y1);
    Vert(vh, x1, y0);
    vh.AddTriangle(b, b + 1, b + 2);
    vh.AddTriangle(b + 2, b + 3, b);
  }
};

// Shrinks the side that is too long and centres the result: a 100 by 50 sprite in a 300 by 100
// rectangle becomes 200 wide and moves right by 50. Without a sprite or a positive height the
// rectangle stays as it is.
Rect PreserveAspect(const Rect& r, const UiSprite* sprite) {
  if (!sprite || sprite->rect.height <= 0 || r.height <= 0) return r;
  const float aspect = sprite->rect.width / sprite->rect.height;
  Rect out = r;
  if (r.width / r.height > aspect) {
    out.width = r.height * aspect;
    out.x = r.x + (r.width - out.width) * 0.5f;
  } else {
    out.height = r.width / aspect;
    out.y = r.y + (r.height - out.height) * 0.5f;
  }
  return out;
}

// The point where a ray from the centre at `angle` leaves the rectangle.
Vector2 Edge(const Rect& r, float angle) {
  const float hx = r.width * 0.5f, hy = r.height * 0.5f;
  const float c = std::cos(angle), s = std::sin(angle);
  // The ray leaves at the nearer of the two sides it heads for. A cosine or sine near zero means
  // it runs along a pair of sides and never meets them, so that pair is left out.
  float t = 1e30f;
  if (std::fabs(c) > 1e-6f) t = std::min(t, hx / std::fabs(c));
  if (std::fabs(s) > 1e-6f) t = std::min(t, hy / std::fabs(s));
  return Vector2(r.x + hx + c * t, r.y + hy + s * t);
}

// A fan around the centre: the edge point at the start, each corner the sweep passes, and the edge
// point at the end. Without the corners, the straight line between edge points would cut them off.
void Radial(UiVertexHelper& vh, const Mapper& m, int origin, bool clockwise, float amount) {
  const Rect& r = m.r;
  if (amount <= 0.0f || r.width <= 0 || r.height <= 0) return;
  static constexpr float starts[4] = {-Pi / 2, 0.0f, Pi / 2, Pi};  // bottom, right, top, left
  const float start = starts[std::clamp(origin, 0, 3)];
  const float sweep = 2 * Pi * std::min(amount, 1.0f) * (clockwise ? -1.0f : 1.0f);
  const float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f;
  // The corners' angles, walked in the sweep's direction from the start.
  float corners[4];
  const float hx = r.width * 0.5f, hy = r.height * 0.5f;
  const float base[4] = {std::atan2(hy, hx), std::atan2(hy, -hx), std::atan2(-hy, -hx), std::atan2(-hy, hx)};
  for (int i = 0; i < 4; ++i) {
    // How far the sweep travels to reach this corner, brought into 0 to 2 Pi. On a square,
    // clockwise from the bottom (-Pi/2), the lower left corner at -3 Pi/4 gives -Pi/4, negated to
    // Pi/4.
    float d = base[i] - start;
    if (clockwise) d = -d;
    d = std::fmod(d, 2 * Pi);
    if (d < 0) d += 2 * Pi;
    corners[i] = d;
  }
  std::sort(corners, corners + 4);
  const int centre = vh.currentVertCount();
  m.Vert(vh, cx, cy);
  const Vector2 first = Edge(r, start);
  m.Vert(vh, first.x, first.y);
  const float total = std::fabs(sweep);
  for (float d : corners) {
    // Corners past the end are left out, and so are those at either end, where an edge point
    // already stands. On that square an amount of 0.5 sweeps Pi, keeps the corners at Pi/4 and 3
    // Pi/4, and makes three triangles.
    if (d <= 1e-5f || d >= total - 1e-5f) continue;
    const Vector2 p = Edge(r, start + (clockwise ? -d : d));
    m.Vert(vh, p.x, p.y);
    vh.AddTriangle(centre, vh.currentVertCount() - 2, vh.currentVertCount() - 1);
  }
  const Vector2 last = Edge(r, start + sweep);
  m.Vert(vh, last.x, last.y);
  vh.AddTriangle(centre, vh.currentVertCount() - 2, vh.currentVertCount() - 1);
}

}  // namespace

std::shared_ptr<const UiSprite> UiImage::ResolvedSprite() {
  Resolve();
  return *resolved_;
}

const UiSprite* UiImage::Resolve() {
  if (sprite.empty()) {
    // Forgotten with the sprite, so the name set again is looked up again.
    if (!resolvedName_->empty()) resolvedName_->clear();
    resolved_->reset();
    *texture_ = nullptr;
    return nullptr;
  }
  // An unresolved name is looked up again only when the atlases change.
  const std::uint64_t generation = UiAtlases::Generation();
  // The generation is compared as well, so a name that was missing is found once a new atlas
  // brings it.
  if (*resolvedName_ != sprite || *resolvedGeneration_ != generation) {
    *resolvedName_ = sprite;
    *resolved_ = UiAtlases::FindSprite(sprite);
    *texture_ = *resolved_ ? (*resolved_)->texture.get() : nullptr;
    *resolvedGeneration_ = UiAtlases::Generation();  // read again: the lookup may load an atlas
    // One warning per image: nothing here clears the flag when the name changes.
    if (!*resolved_ && !*warned_) {
      *warned_ = true;
      Log::Warning("[UI] No sprite '" + sprite + "' for the image on '" + Owner().Name() + "'; it draws nothing", this);
    }
  }
  return resolved_->get();
}

std::shared_ptr<Texture> UiImage::MainTexture() const {
  const auto& s = *resolved_;
  return s ? s->texture : nullptr;
}

Texture* UiImage::MainTexturePtr() const { return *texture_; }

bool UiImage::InputsChanged() {
  // Resolving comes first, so a changed atlas counts as a change and the mesh is built from the
  // current sprite.
  const UiSprite* s = Resolve();
  // Compared after clamping: going from 1.2 to 1.5 draws the same and asks for no rebuild.
  const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  Built& b = *built_;
  // An empty name and an unknown one both resolve to null, but the first draws a plain quad and
  // the second nothing, so the difference is kept too.
  const bool blank = sprite.empty();
  const bool same = b.blank == blank && b.type == static_cast<int>(type) &&
                    b.fillMethod == static_cast<int>(fillMethod) && b.fillOrigin == fillOrigin &&
                    b.fillClockwise == fillClockwise && b.fillCenter == fillCenter &&
                    b.preserveAspect == preserveAspect && b.fillAmount == amount &&
                    b.multiplier == pixelsPerUnitMultiplier && b.resolved == s;
  if (same) return false;
  // Stored at once, so each change is reported a single time and the caller has to act on it.
  b.blank = blank;
  b.type = static_cast<int>(type);
  b.fillMethod = static_cast<int>(fillMethod);
  b.fillOrigin = fillOrigin;
  b.fillClockwise = fillClockwise;
  b.fillCenter = fillCenter;
  b.preserveAspect = preserveAspect;
  b.fillAmount = amount;
  b.multiplier = pixelsPerUnitMultiplier;
  b.resolved = s;
  return true;
}

void UiImage::OnPopulateMesh(UiVertexHelper& vh) {
  const UiSprite* s = resolved_->get();
  if (!sprite.empty() && !s) return;  // a name no atlas has: blank
  Mapper m{NodeRect(*this), s ? s->Uv() : Rect(0, 0, 1, 1), BakedColor()};
  const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  switch (type) {
    case ImageType::Simple: {
      if (preserveAspect) m.r = PreserveAspect(m.r, s);
      m.Quad(vh, m.r.xMin(), m.r.yMin(), m.r.xMax(), m.r.yMax());
      return;
    }
    case ImageType::Sliced:
    case ImageType::Tiled: {
      if (!s || !s->HasBorder()) {
        m.Quad(vh, m.r.xMin(), m.r.yMin(), m.r.xMax(), m.r.yMax());
        return;
      }
      // Border pixels to canvas units: 100 pixels per unit and a multiplier of 1 give 1, 200
      // pixels per unit give 0.5. The lower bound keeps a multiplier of 0 from dividing by zero.
      const float k = 100.0f / s->pixelsPerUnit / std::max(pixelsPerUnitMultiplier, 1e-4f);
      float l = s->border.x * k, b = s->border.y * k, rr = s->border.z * k, t = s->border.w * k;
      const Rect& r = m.r;
      // Borders that do not fit shrink in proportion: 30 and 10 in a width of 20 become 15 and 5.
      // The middle column is then empty.
      if (l + rr > r.width && l + rr > 0) {
        const float f = r.width / (l + rr);
        l *= f, rr *= f;
      }
      if (b + t > r.height && b + t > 0) {
        const float f = r.height / (b + t);
        b *= f, t *= f;
      }
      const Rect uv = s->Uv();
      const float tw = static_cast<float>(s->texture->Width()), th = static_cast<float>(s->texture->Height());
      const float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rr, r.xMax()};
      const float ys[4] = {r.yMin(), r.yMin() + b, r.yMax() - t, r.yMax()};
      // The uv cuts use the border in texture pixels, not the scaled one, so a shrunken corner
      // still shows its whole part of the picture.
      const float us[4] = {uv.x, uv.x + s->border.x / tw, uv.x + uv.width - s->border.z / tw, uv.x + uv.width};
      const float vs[4] = {uv.y, uv.y + s->border.y / th, uv.y + uv.height - s->border.w / th, uv.y + uv.height};
      for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
          if (i == 1 && j == 1 && !fillCenter) continue;
          // Skips columns and rows without size, such as a border of 0.
          if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
          const int base = vh.currentVertCount();
          const Color32 c = m.color;
          vh.AddVert(Vector3(xs[i], ys[j], 0), c, Vector4(us[i], vs[j], 0, 0));
          vh.AddVert(Vector3(xs[i], ys[j + 1], 0), c, Vector4(us[i], vs[j + 1], 0, 0));
          vh.AddVert(Vector3(xs[i + 1], ys[j + 1], 0), c, Vector4(us[i + 1], vs[j + 1], 0, 0));
          vh.AddVert(Vector3(xs[i + 1], ys[j], 0), c, Vector4(us[i + 1], vs[j], 0, 0));
          vh.AddTriangle(base, base + 1, base + 2);
          vh.AddTriangle(base + 2, base + 3, base);
        }
      }
      return;
    }
    case ImageType::Filled: {
      if (preserveAspect) m.r = PreserveAspect(m.r, s);
      const Rect& r = m.r;
      if (amount <= 0.0f) return;
      if (fillMethod == FillMethod::Horizontal) {
        // The quad is cut, not squeezed: an amount of 0.25 on a width of 200 draws 50 units with
        // the matching quarter of the uvs. Origin 1 fills from the far side, any other value from
        // the near one.
        const float w = r.width * amount;
        if (fillOrigin == 1) {
          m.Quad(vh, r.xMax() - w, r.yMin(), r.xMax(), r.yMax());
        } else {
          m.Quad(vh, r.xMin(), r.yMin(), r.xMin() + w, r.yMax());
        }
      } else if (fillMethod == FillMethod::Vertical) {
        const float h = r.height * amount;
        if (fillOrigin == 1) {
          m.Quad(vh, r.xMin(), r.yMax() - h, r.xMax(), r.yMax());
        } else {
          m.Quad(vh, r.xMin(), r.yMin(), r.xMax(), r.yMin() + h);
        }
      } else {
        Radial(vh, m, fillOrigin, fillClockwise, amount);
      }
      return;
    }
  }
}

void UiRawImage::OnPopulateMesh(UiVertexHelper& vh) {
  Mapper m{NodeRect(*this), uvRect, BakedColor()};
  m.Quad(vh, m.r.xMin(), m.r.yMin(), m.r.xMax(), m.r.yMax());
}

bool UiRawImage::InputsChanged() {
  // Only the uv rectangle is compared here, and the new one is stored at once, so a change is
  // reported once.
  if (uvRect == *builtUv_) return false;
  *builtUv_ = uvRect;
  return true;
}

}  // namespace engine
