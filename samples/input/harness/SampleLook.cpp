/*
 * Builds the look of the sample scenes: materials by role, lit scene pieces, UI sprites and meshes
 * computed in code. The Paint overloads are the centre: they make sure an object has a filter and
 * a renderer, then give it a material from RoleMaterial, and Ground, Block and Post all end there.
 * For the UI, Skin loads the atlases first and only then looks a sprite up, because the lookup
 * decides how the image is drawn. The die and dial builders fill plain vertex, normal, UV and
 * index arrays and hand them to Make.
 */
#include "samples/input/harness/SampleLook.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiSpriteAtlas.h"
#include "samples/input/harness/SampleContext.h"

namespace Samples {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// The switch has no default, so a compiler can warn when a new role lacks a colour. A value cast
// from outside the enum falls through to white.
Color RoleColor(Role role) {
  switch (role) {
    case Role::Ground: return {0.46f, 0.5f, 0.44f, 1.0f};
    case Role::Wall: return {0.62f, 0.5f, 0.38f, 1.0f};
    case Role::Player: return {0.22f, 0.55f, 0.95f, 1.0f};
    case Role::Target: return {0.9f, 0.26f, 0.22f, 1.0f};
    case Role::Selectable: return {0.3f, 0.78f, 0.72f, 1.0f};
    case Role::Selected: return {1.0f, 0.82f, 0.12f, 1.0f};
    case Role::Highlight: return {0.6f, 1.0f, 0.45f, 1.0f};
    case Role::Projectile: return {1.0f, 0.55f, 0.12f, 1.0f};
    case Role::Accent: return {0.72f, 0.42f, 0.96f, 1.0f};
  }
  return Color::white();
}

// Each call makes a fresh material, so recolouring what one object wears leaves other objects of
// the same role alone.
std::shared_ptr<engine::Material> RoleMaterial(Role role) {
  auto m = engine::Material::Create("Default/Lit");
  m->SetColor("_Color", RoleColor(role));
  // A highlight shows even on a face turned from the sun.
  if (role == Role::Highlight) m->SetColor("_EmissionColor", Color(0.25f, 0.4f, 0.18f, 1.0f));
  return m;
}

// A null mesh means "keep what the filter has", which is how the overload by name avoids replacing
// a mesh. The renderer's shared material is replaced on each call, so painting again is also a way
// to change role.
engine::Renderer& Paint(engine::Object& object, Role role, std::shared_ptr<engine::Mesh> mesh) {
  auto* filter = object.GetComponent<engine::MeshFilter>();
  if (!filter) filter = &object.AddComponent<engine::MeshFilter>();
  if (mesh) filter->sharedMesh = std::move(mesh);
  auto* renderer = object.GetComponent<engine::MeshRenderer>();
  if (!renderer) renderer = &object.AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(RoleMaterial(role));
  return *renderer;
}

engine::Renderer& Paint(engine::Object& object, Role role, std::string_view mesh) {
  const auto* filter = object.GetComponent<engine::MeshFilter>();
  // The name is looked up only when the object has no mesh yet: painting a box again as "sphere"
  // changes its colour but leaves it a box. Both branches of the conditional give a shared
  // pointer, so this calls the other overload and does not recurse.
  return Paint(object, role, filter && filter->sharedMesh ? nullptr : engine::Mesh::Find(mesh));
}

void SetRole(engine::Object& object, Role role) {
  for (engine::Renderer* r : object.GetComponents<engine::Renderer>()) r->SetSharedMaterial(RoleMaterial(role));
}

engine::Light& Sun(SampleContext& ctx) {
  // Whatever light is found first is returned as it stands, with its own angle and intensity. The
  // settings below apply only to a light made here.
  if (engine::Light* l = ctx.Runtime().FindFirst<engine::Light>()) return *l;
  engine::Object& o = ctx.WorldObject("Sun");
  // From above, a little behind the default camera and to its left, so tops are brightest.
  o.Transform().SetRotation(engine::Quaternion::Euler(55.0f, 25.0f, 0.0f));
  auto& light = o.AddComponent<engine::Light>();
  light.intensity = 0.95f;
  return light;
}

engine::Object& Ground(SampleContext& ctx, float size, float top, const Vector3& centre) {
  Sun(ctx);
  // The box is 0.1 thick, so its middle lies 0.05 under the wanted surface: with top = 0 it spans
  // y −0.1 to 0. Only x and z of `centre` are used; its y is ignored in favour of `top`.
  engine::Object& ground = ctx.WorldObject("Ground", {centre.x, top - 0.05f, centre.z});
  ground.Transform().SetLocalScale({size, 0.1f, size});
  Paint(ground, Role::Ground, "box");
  return ground;
}

engine::Object& Block(const std::string& name, const Vector3& centre, const Vector3& size, Role role,
                      engine::Transform* parent) {
  engine::Object& o = parent ? engine::Object::Create(name, *parent) : engine::Object::Create(name);
  // With a parent, `centre` is in the parent's space; without one it is a world position. The size
  // is a local scale in both cases, so a scaled parent also scales the block.
  if (parent) o.Transform().SetLocalPosition(centre);
  else o.Transform().SetPosition(centre);
  o.Transform().SetLocalScale(size);
  Paint(o, role, "box");
  return o;
}

// The post reaches from the parent's origin downwards: a height of 2 gives a centre at y = −1 and
// a y scale of 1, so it spans −2 to 0. The x and z scales are the diameter, as the mesh is one
// unit wide. The parent's own scale multiplies all of this.
engine::Object& Post(engine::Object& parent, float height, float radius) {
  engine::Object& o = engine::Object::Create(parent.Name() + "Post", parent.Transform());
  // The cylinder mesh runs y −1..1: half the height is its scale.
  o.Transform().SetLocalPosition({0.0f, -height * 0.5f, 0.0f});
  o.Transform().SetLocalScale({radius * 2.0f, height * 0.5f, radius * 2.0f});
  Paint(o, Role::Wall, "cylinder");
  return o;
}

// ---- UI -------------------------------------------------------------------------------

void UseUiAtlas() { engine::UiAtlases::GetOrLoad("UiAtlas"); }

namespace {

// The shapes at a point of the unit square (0..1 each way, y up): a heart, a disc and a dial.
Color HeartAt(float x, float y) {
  // The heart curve (x² + y² − 1)³ ≤ x² y³ over −1.3..1.3.
  const float hx = x * 2.6f - 1.3f, hy = y * 2.6f - 1.4f;
  const float f = hx * hx + hy * hy - 1.0f;
  return f * f * f - hx * hx * hy * hy * hy <= 0.0f ? Color::white() : Color(1, 1, 1, 0);
}

Color DiscAt(float x, float y) {
  const float dx = x - 0.5f, dy = y - 0.5f;
  // 0.24 is a squared radius, so no root is needed: the disc's radius is about 0.49, which leaves
  // a thin clear margin inside the square.
  return dx * dx + dy * dy <= 0.24f ? Color::white() : Color(1, 1, 1, 0);
}

// A dark face, twelve light ticks of even width round the rim, a bright pointer to the top.
Color DialAt(float x, float y) {
  const float dx = x - 0.5f, dy = y - 0.5f;
  const float r = std::sqrt(dx * dx + dy * dy);
  // The order of the tests is the drawing order. The pointer comes first so that it covers the
  // face and most of the tick at the top; the face colour is what remains when no other test
  // matched.
  if (dy > 0.0f && r <= 0.44f && std::fabs(dx) < 0.03f) return Color(1.0f, 0.55f, 0.12f, 1.0f);
  if (r > 0.49f) return Color(1, 1, 1, 0);
  // The nearest tick's axis: the point's distance across it and along it.
  const float step = 3.14159265f / 6.0f;
  // Passing dx before dy measures the angle from straight up, growing towards +x. Rounding to a
  // multiple of 30° picks the nearest tick: dx = 0.4, dy = 0 gives 90°, tick 3, with along = 0.4
  // and across = 0, so the point is on that tick.
  const float a = std::round(std::atan2(dx, dy) / step) * step;
  // The offset is turned into the tick's own axes. Testing `across` as a distance, not as an
  // angle, gives the tick parallel sides.
  const float along = dx * std::sin(a) + dy * std::cos(a), across = std::fabs(dx * std::cos(a) - dy * std::sin(a));
  if (along > 0.36f && along <= 0.46f && across < 0.018f) return Color(0.85f, 0.87f, 0.9f, 1.0f);
  return Color(0.24f, 0.26f, 0.32f, 1.0f);
}

// The mean of 4 × 4 samples over the texel, alpha-weighted, so edges blend instead of stepping.
Color Smoothed(Color (*shape)(float, float), int x, int y, int side) {
  constexpr int N = 4;
  float r = 0, g = 0, b = 0, a = 0;
  for (int j = 0; j < N; ++j) {
    for (int i = 0; i < N; ++i) {
      // Samples sit at the middles of a 4 × 4 grid inside the texel, at offsets 0.125, 0.375,
      // 0.625 and 0.875, so none falls on a texel border.
      const Color c = shape((static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / N) / static_cast<float>(side),
                            (static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / N) / static_cast<float>(side));
      r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
    }
  }
  // With no coverage there is no colour to average, and the division below would be by zero.
  if (a <= 0.0f) return Color(1, 1, 1, 0);
  // Colour is divided by the summed alpha but alpha by the sample count. If 4 of 16 samples are
  // opaque white, the texel is full white at alpha 0.25; clear samples thin the edge without
  // tinting it.
  return Color(r / a, g / a, b / a, a / (N * N));
}

}  // namespace

void UseShapeSprites() {
  // Drawing takes 3 × 128 × 128 texels of 16 samples each, so the work is skipped once the atlas
  // is registered. Registration comes last, when texture and sprites are complete.
  if (engine::UiAtlases::Find("SampleShapes")) return;
  // Large enough that a 240 px dial is not magnified into steps.
  constexpr int Side = 128;
  // This order fixes the texture layout: shape s fills the columns from s × 128. The names given
  // to the sprites below must follow the same order.
  Color (*const shapes[3])(float, float) = {HeartAt, DiscAt, DialAt};
  auto atlas = std::make_shared<engine::UiSpriteAtlas>();
  atlas->name = "SampleShapes";
  atlas->texture = std::make_shared<engine::Texture2D>(3 * Side, Side);
  for (int s = 0; s < 3; ++s) {
    for (int y = 0; y < Side; ++y) {
      for (int x = 0; x < Side; ++x) atlas->texture->SetPixel(s * Side + x, y, Smoothed(shapes[s], x, y, Side));
    }
  }
  for (int i = 0; i < 3; ++i) {
    auto sprite = std::make_shared<engine::UiSprite>();
    sprite->name = i == 0 ? "heart" : i == 1 ? "disc" : "dial";
    sprite->texture = atlas->texture;
    sprite->rect = engine::Rect(static_cast<float>(i * Side), 0.0f, static_cast<float>(Side), static_cast<float>(Side));
    atlas->sprites.push_back(std::move(sprite));
  }
  engine::UiAtlases::Register(std::move(atlas));
}

void Skin(engine::UiImage& image, std::string_view sprite, const Color& tint) {
  // Both atlases have to be in place before FindSprite runs, or a bordered sprite would not be
  // found and would be drawn unsliced. The shapes are drawn only when a name starts with their
  // atlas's prefix.
  UseUiAtlas();
  if (sprite.rfind("SampleShapes/", 0) == 0) UseShapeSprites();
  // A bare "coin" is stored as "UiAtlas/coin"; a name with a slash is kept as given. The name is
  // stored even if the lookup then finds nothing, in which case the image falls back to the simple
  // type.
  image.sprite = sprite.find('/') != std::string_view::npos ? std::string(sprite) : "UiAtlas/" + std::string(sprite);
  const auto found = engine::UiAtlases::FindSprite(image.sprite);
  image.type = found && found->HasBorder() ? engine::ImageType::Sliced : engine::ImageType::Simple;
  image.color = tint;
}

engine::UiImage& Skin(engine::Object& object, std::string_view sprite, const Color& tint) {
  auto* image = object.GetComponent<engine::UiImage>();
  if (!image) {
    // A plain graphic stands where the image goes; the image draws the sprite instead.
    if (auto* plain = object.GetComponent<engine::Graphic>(); plain && !dynamic_cast<engine::UiImage*>(plain)) {
      // The flag is read before the graphic is destroyed, as the pointer is dead afterwards. It is
      // the one setting carried over, so a control that caught touches still does; the old colour
      // gives way to `tint`.
      const bool hit = plain->raycastTarget;
      engine::Object::DestroyImmediate(*plain);
      image = &object.AddComponent<engine::UiImage>();
      image->raycastTarget = hit;
    } else {
      image = &object.AddComponent<engine::UiImage>();
    }
  }
  Skin(*image, sprite, tint);
  return *image;
}

std::shared_ptr<engine::Sprite> AtlasSprite(std::string_view sprite, float pixelsPerUnit) {
  UseUiAtlas();
  // The atlas prefix is added without a check, so this takes bare names only; a name that already
  // carries an atlas is not understood here as it is by Skin.
  const auto found = engine::UiAtlases::FindSprite("UiAtlas/" + std::string(sprite));
  if (!found || !found->texture) return nullptr;
  return std::make_shared<engine::Sprite>(found->texture, found->rect, found->pivot, pixelsPerUnit);
}

Color TextOn(const Color& background) {
  // The weights are the Rec. 709 ones, in which green counts most; alpha is ignored. The Selected
  // yellow comes to about 0.81 and gets dark text, the Target red to about 0.39 and gets white.
  const float luminance = 0.2126f * background.r + 0.7152f * background.g + 0.0722f * background.b;
  return luminance > 0.5f ? Color(0.08f, 0.09f, 0.12f, 1.0f) : Color::white();
}

// ---- meshes made in code --------------------------------------------------------------

namespace {

constexpr int Cell = 64;  // pixels of one die face in its texture

// A face's own frame: `n` points outwards, `u` and `v` run along the face's texture axes. All are
// unit length and u × v = n, which the winding in DieMesh depends on.
struct FaceAxes {
  Vector3 n, u, v;
};

FaceAxes AxesOf(const Vector3& normal) {
  const Vector3 n = normal.normalized();
  // A normal close to ±y is nearly parallel to the usual up vector, and their cross product would
  // shrink towards zero, so z stands in for up there.
  const Vector3 up = std::fabs(n.y) > 0.9f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
  const Vector3 u = Vector3::Cross(up, n).normalized();
  const Vector3 v = Vector3::Cross(n, u).normalized();
  return {n, u, v};
}

// Face i (i + 1 pips) sits in cell (i % 3, i / 3) of the texture.
Vector2 CellUv(int face, float u, float v) {
  const float inset = 2.0f / Cell;  // keeps the filter inside the cell
  const float cu = static_cast<float>(face % 3), cv = static_cast<float>(face / 3);
  // Two texels are left out on each side of the cell. For face 4 at u = 0 the cell column is 1, so
  // the result is (1 + 0.03125) / 3 = 0.34375, or texel 66 of 192: two past the cell's start at
  // 64.
  return {(cu + inset + u * (1.0f - 2.0f * inset)) / 3.0f, (cv + inset + v * (1.0f - 2.0f * inset)) / 2.0f};
}

std::shared_ptr<engine::Texture2D> DieTexture() {
  auto texture = std::make_shared<engine::Texture2D>(3 * Cell, 2 * Cell);
  const Color face(0.96f, 0.94f, 0.88f, 1.0f), edge(0.78f, 0.75f, 0.68f, 1.0f), pip(0.1f, 0.1f, 0.14f, 1.0f);
  for (int i = 0; i < 6; ++i) {
    const int x0 = (i % 3) * Cell, y0 = (i / 3) * Cell;
    const std::vector<Vector2> pips = PipCells(i + 1);
    for (int y = 0; y < Cell; ++y) {
      for (int x = 0; x < Cell; ++x) {
        const float u = (static_cast<float>(x) + 0.5f) / Cell, v = (static_cast<float>(y) + 0.5f) / Cell;
        // The edge band is three texels wide and CellUv cuts off the outer two, so about one texel
        // of it shows round each face. A narrower band would vanish.
        Color c = (x < 3 || y < 3 || x >= Cell - 3 || y >= Cell - 3) ? edge : face;
        for (const Vector2& p : pips) {
          // A pip's radius is 0.1 of the cell, 6.4 texels. Pips are tested after the base colour
          // is chosen, so they overwrite it.
          if ((u - p.x) * (u - p.x) + (v - p.y) * (v - p.y) < 0.1f * 0.1f) c = pip;
        }
        texture->SetPixel(x0 + x, y0 + y, c);
      }
    }
  }
  return texture;
}

// A flat disc on x-y (facing −z) from `inner` to `outer` radius between angles.
void Ring(std::vector<Vector3>& v, std::vector<Vector3>& n, std::vector<Vector2>& uv, std::vector<int>& t, float inner,
          float outer, float from, float to, int segments, float z) {
  // Indices are offset by what the arrays already hold, so several rings can be appended to one
  // mesh, as DialTicksMesh does.
  const int base = static_cast<int>(v.size());
  // One more pair of points than segments closes the last segment; on a full circle the final pair
  // repeats the first. Angle 0 points to +y and angles grow towards +x. `segments` must be at
  // least 1, as the angle is divided by it.
  for (int s = 0; s <= segments; ++s) {
    const float a = from + (to - from) * static_cast<float>(s) / static_cast<float>(segments);
    const Vector3 dir(std::sin(a), std::cos(a), 0.0f);
    v.push_back(Vector3(dir * inner + Vector3(0, 0, z)));
    v.push_back(Vector3(dir * outer + Vector3(0, 0, z)));
    n.push_back(Vector3(0, 0, -1));
    n.push_back(Vector3(0, 0, -1));
    uv.push_back({0.5f + dir.x * inner, 0.5f + dir.y * inner});
    uv.push_back({0.5f + dir.x * outer, 0.5f + dir.y * outer});
  }
  for (int s = 0; s < segments; ++s) {
    const int i = base + s * 2;
    // Each segment is a quad of inner, outer, next outer and next inner point. This order faces −z
    // while the angle grows, in agreement with the normals; `from` greater than `to` would turn it
    // round.
    t.insert(t.end(), {i, i + 1, i + 3, i, i + 3, i + 2});
  }
}

// The vertex, normal and UV arrays must be equally long, and the indices must stay within them.
// Bounds are recalculated last, once the vertices are set.
std::shared_ptr<engine::Mesh> Make(const std::string& name, std::vector<Vector3> v, std::vector<Vector3> n,
                                   std::vector<Vector2> uv, std::vector<int> t) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = name;
  mesh->SetVertices(std::move(v));
  mesh->SetNormals(std::move(n));
  mesh->SetUv(std::move(uv));
  mesh->SetTriangles(std::move(t));
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace

// The cells are used twice, to draw the texture and to find points on a face, so both follow one
// layout. A count outside 1..6 gives no pips.
std::vector<Vector2> PipCells(int count) {
  const Vector2 c(0.5f, 0.5f), bl(0.25f, 0.25f), br(0.75f, 0.25f), tl(0.25f, 0.75f), tr(0.75f, 0.75f),
      ml(0.25f, 0.5f), mr(0.75f, 0.5f);
  switch (count) {
    case 1: return {c};
    case 2: return {tl, br};
    case 3: return {tl, c, br};
    case 4: return {bl, br, tl, tr};
    case 5: return {bl, br, tl, tr, c};
    case 6: return {bl, br, tl, tr, ml, mr};
    default: return {};
  }
}

// The point lies half a unit out along the normal, and (0.5, 0.5) is the middle of the face.
// `face` must be 0..5; it is not checked.
Vector3 DieFacePoint(const std::array<Vector3, 6>& faces, int face, float u, float v) {
  const FaceAxes a = AxesOf(faces[static_cast<std::size_t>(face)]);
  return Vector3(a.n * 0.5f + a.u * (u - 0.5f) + a.v * (v - 0.5f));
}

// Every face gets four vertices of its own, 24 in all, since neighbours at a corner differ in
// normal and UV. The six directions must be the two ends of three perpendicular axes, in any
// order, for the faces to close into a cube.
std::shared_ptr<engine::Mesh> DieMesh(const std::array<Vector3, 6>& faces) {
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<int> t;
  for (int f = 0; f < 6; ++f) {
    const FaceAxes a = AxesOf(faces[static_cast<std::size_t>(f)]);
    const int base = static_cast<int>(v.size());
    for (const Vector2& corner : {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)}) {
      v.push_back(DieFacePoint(faces, f, corner.x, corner.y));
      n.push_back(a.n);
      uv.push_back(CellUv(f, corner.x, corner.y));
    }
    // u × v is the outward normal, so (0,0) (1,0) (1,1) turns outwards.
    t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return Make("die", std::move(v), std::move(n), std::move(uv), std::move(t));
}

std::shared_ptr<engine::Material> DieMaterial() {
  // The texture is drawn on the first call and then shared by all die materials until the program
  // ends.
  static std::shared_ptr<engine::Texture2D> texture = DieTexture();
  auto m = engine::Material::Create("Default/Lit");
  m->SetColor("_Color", Color::white());
  m->SetTexture("_MainTex", texture);
  return m;
}

std::shared_ptr<engine::Mesh> DialFaceMesh() {
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<int> t;
  // An inner radius of 0 puts every inner point at the centre, so one triangle of each quad has no
  // area and the ring becomes a fan of 48 slices.
  Ring(v, n, uv, t, 0.0f, 0.5f, 0.0f, 6.2831853f, 48, 0.0f);
  return Make("dialFace", std::move(v), std::move(n), std::move(uv), std::move(t));
}

std::shared_ptr<engine::Mesh> DialTicksMesh(int ticks) {
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<int> t;
  // At least one tick is made, which also keeps the division below from being by zero.
  ticks = ticks < 1 ? 1 : ticks;
  for (int i = 0; i < ticks; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(ticks);
    // Each tick is a single quad 0.06 radians wide. The face lies at z = 0, ticks at −0.01 and the
    // pointer at −0.02, nearer to a camera looking along +z, so they do not flicker against each
    // other.
    Ring(v, n, uv, t, 0.38f, 0.48f, a - 0.03f, a + 0.03f, 1, -0.01f);
  }
  return Make("dialTicks", std::move(v), std::move(n), std::move(uv), std::move(t));
}

std::shared_ptr<engine::Mesh> DialPointerMesh() {
  const float w = 0.035f, z = -0.02f;
  // The bar tapers: its half width goes from 0.035 at the centre to 0.014 at the tip.
  std::vector<Vector3> v{{-w, 0.0f, z}, {w, 0.0f, z}, {w * 0.4f, 0.46f, z}, {-w * 0.4f, 0.46f, z}};
  std::vector<Vector3> n(4, Vector3(0, 0, -1));
  std::vector<Vector2> uv{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  return Make("dialPointer", std::move(v), std::move(n), std::move(uv), {0, 2, 1, 0, 3, 2});
}

}  // namespace Samples
