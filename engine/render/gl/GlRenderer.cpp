// The frame (the scene through every camera, then the overlays and the captures), the
// binding of a draw's values and the drawing of one item. The passes have files of their own:
// GlBatches.cpp, GlShadowPass.cpp, GlSceneTarget.cpp.
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/camera/Camera.h"
#include "engine/devices/Screen.h"
#include "engine/font/Font.h"
#include "engine/log/Log.h"
#include "engine/math/Vector.h"
#include "engine/render/DebugLines.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Png.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/render/gl/GlRendererImpl.h"
#include "engine/render/gl/GlResources.h"
#include "engine/render/gl/GlScreenPass.h"

namespace engine {

namespace {

// The factor may come from a material property as a plain number; one outside the enum becomes
// `GL_ONE`.
GLenum BlendEnum(int factor) {
  switch (static_cast<BlendFactor>(factor)) {
    case BlendFactor::Zero: return GL_ZERO;
    case BlendFactor::One: return GL_ONE;
    case BlendFactor::DstColor: return GL_DST_COLOR;
    case BlendFactor::SrcColor: return GL_SRC_COLOR;
    case BlendFactor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::DstAlpha: return GL_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case BlendFactor::SrcAlphaSaturate: return GL_SRC_ALPHA_SATURATE;
    case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
  }
  return GL_ONE;
}

// A missing set and an absent key both give null, so a lookup can simply go on to its next source.
const PropertyValue* FindIn(const PropertySet* set, int id) {
  if (!set) return nullptr;
  for (const auto& [key, value] : set->Values()) {
    if (key == id) return &value;
  }
  return nullptr;
}

// An int is accepted where a float is read; colours, vectors and textures read as 0.
float AsFloat(const PropertyValue& v) {
  if (auto* f = std::get_if<float>(&v)) return *f;
  if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
  return 0.0f;
}

// A single number fills all four components, so 0.5 becomes (0.5, 0.5, 0.5, 0.5). A texture gives
// zeros.
Vector4 AsVector(const PropertyValue& v) {
  if (auto* c = std::get_if<Color>(&v)) return {c->r, c->g, c->b, c->a};
  if (auto* q = std::get_if<Vector4>(&v)) return *q;
  const float f = AsFloat(v);
  return {f, f, f, f};
}

std::shared_ptr<Texture> AsTexture(const PropertyValue& v) {
  if (auto* t = std::get_if<std::shared_ptr<Texture>>(&v)) return *t;
  return nullptr;
}

}  // namespace

// The renderer's overrides win over the material, and the material over the shader's default. The
// first two are keyed by id and the last by name, so both arguments must denote the same property.
const PropertyValue* GlRenderer::Impl::Values::Find(int id, const std::string& name) const {
  if (auto* v = FindIn(overrides, id)) return v;
  if (auto* v = FindIn(material, id)) return v;
  return asset ? asset->Default(name) : nullptr;
}

// The whole text is the key, so the same problem with another shader or keyword name is still
// logged.
void GlRenderer::Impl::WarnOnce(const std::string& message) {
  if (warned.insert(message).second) Log::Warning(message);
}

// Returns the valid keywords sorted and without duplicates, so materials that enable the same set
// in another order share a program: {B, A, B} becomes {A, B}.
std::vector<std::string> GlRenderer::Impl::Keywords(const Material& material) {
  std::vector<std::string> out;
  for (const std::string& k : material.EnabledKeywords()) {
    if (ShaderAssets::IsValidKeyword(k)) {
      out.push_back(k);
    } else {
      WarnOnce("[Shaders] The keyword '" + k + "' is not a plain identifier; it is left out");
    }
  }
  std::sort(out.begin(), out.end());
  // `unique` removes only neighbouring duplicates, so it depends on the sort before it.
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// Finds the program for a material's shader, pass and keywords. When that gives none, pass 0 of
// the fallback shader is tried without keywords; with no fallback the result is null. An instanced
// request never falls back, because null tells DrawRun to leave the items to single draws.
const gl::Program* GlRenderer::Impl::ProgramOf(const Material& material, const char* fallback, int pass,
                                               bool instanced) {
  const std::string& name = material.Shader()->Name();
  if (auto asset = ShaderAssets::Find(name)) {
    if (pass >= asset->passCount) {
      WarnOnce("[Shaders] The shader '" + name + "' has no pass " + std::to_string(pass) + "; pass 0 is drawn");
      pass = 0;
    }
    std::vector<std::string> keywords = Keywords(material);
    if (instanced) {
      // A source that never mentions the keyword cannot read per-instance matrices, so no such
      // variant is asked for.
      if (asset->source.find(InstancingKeyword) == std::string::npos) return nullptr;
      keywords.push_back(InstancingKeyword);
      // The appended keyword breaks the order that Keywords established, so the list is sorted
      // again.
      std::sort(keywords.begin(), keywords.end());
    }
    if (const Program* p = cache.ProgramFor(name, pass, keywords)) return !instanced || p->instanced ? p : nullptr;
  }
  if (instanced) return nullptr;
  return fallback ? cache.ProgramFor(fallback, 0, {}) : nullptr;
}

// Packs the frame's values for programs that read them from a uniform block. Bind also sends them
// as single uniforms, so a change to a formula here must be made there as well.
gl::FrameBlock GlRenderer::Impl::FrameBlockOf(const Matrix4x4& view, const Matrix4x4& projection) const {
  gl::FrameBlock b;
  b.view = view;
  b.projection = projection;
  b.shadowMatrix = frame.shadowMatrix;
  b.lightDirection = glm::vec4(frame.lightDirection, 0.0f);
  b.lightColor = glm::vec4(frame.lightColor, 0.0f);
  b.ambient = glm::vec4(frame.ambient, 0.0f);
  // At least 1, so the division stays finite before a shadow map has a size. A size of 1024 gives
  // (1/1024, 1/1024, 1024, 1024).
  const float s = static_cast<float>(std::max(shadowSize, 1));
  b.shadowTexel = glm::vec4(1.0f / s, 1.0f / s, s, s);
  b.screenSize = glm::vec4(static_cast<float>(frame.width), static_cast<float>(frame.height),
                           1.0f / static_cast<float>(frame.width), 1.0f / static_cast<float>(frame.height));
  // At 10 seconds this is (0.5, 10, 20, 30).
  b.time = glm::vec4(frame.time / 20.0f, frame.time, frame.time * 2.0f, frame.time * 3.0f);
  return b;
}

// Tells whether a draw needs blending and writes its factors to `s` and `d`. The properties
// replace the shader's factors only when both are found, and then they also switch blending on.
// One with Zero just overwrites the target, so it counts as opaque.
bool GlRenderer::Impl::Blends(const Program& p, const Values& values, int& s, int& d) {
  const PropertyValue* src = values.Find(PropertyToId("_SrcBlend"), "_SrcBlend");
  const PropertyValue* dst = values.Find(PropertyToId("_DstBlend"), "_DstBlend");
  bool blend = p.asset->blend;
  s = p.asset->srcBlend;
  d = p.asset->dstBlend;
  if (src && dst) {
    s = static_cast<int>(AsFloat(*src));
    d = static_cast<int>(AsFloat(*dst));
    blend = true;
  }
  return blend && !(s == static_cast<int>(BlendFactor::One) && d == static_cast<int>(BlendFactor::Zero));
}

// Numbers pointers in the order they are first seen, so sorting does not depend on memory
// addresses: A, B, A gives 0, 1, 0. Null gets a rank like any other key. The search is linear in
// the number of distinct keys.
int GlRenderer::Impl::RankOf(const void* key) {
  for (std::size_t i = 0; i < ranks.size(); ++i) {
    if (ranks[i] == key) return static_cast<int>(i);
  }
  ranks.push_back(key);
  return static_cast<int>(ranks.size()) - 1;
}

int GlRenderer::Impl::QueueOf(const Material& material) {
  // A material made before its shader was registered reads the asset's queue.
  if (!Shader::Find(material.Shader()->Name())) {
    if (auto asset = ShaderAssets::Find(material.Shader()->Name())) return asset->renderQueue;
  }
  return material.RenderQueue();
}

// Makes the program current and sets its uniforms, textures, blending and depth state; the caller
// issues the draw right after it. The view, projection and size are taken from `frame`, so passes
// with a different target replace those first. GL state outlives a draw, so blending and depth are
// set both ways each time instead of being assumed.
void GlRenderer::Impl::Bind(const Program& p, const Material* material, const PropertySet* overrides,
                            const Matrix4x4& model, const std::shared_ptr<Texture>& mainTexture, bool receiveShadows) {
  cache.UseProgram(p.id);
  const Values values{overrides, material, p.asset.get()};
  if (p.frameBlock) cache.SetFrame(FrameBlockOf(frame.view, frame.projection));
  // Each value goes through the cache, which sends only what the program does not hold.
  cache.Uniform(p, p.model, GL_FLOAT_MAT4, glm::value_ptr(model));
  cache.Uniform(p, p.view, GL_FLOAT_MAT4, glm::value_ptr(frame.view));
  cache.Uniform(p, p.projection, GL_FLOAT_MAT4, glm::value_ptr(frame.projection));
  // A negative location means the program has no such uniform, and the matrix is then not worked
  // out at all.
  if (p.normalMatrix >= 0) {
    const glm::mat3 normal = NormalMatrix(model);
    cache.Uniform(p, p.normalMatrix, GL_FLOAT_MAT3, glm::value_ptr(normal));
  }
  cache.Uniform(p, p.lightDirection, GL_FLOAT_VEC3, &frame.lightDirection.x);
  cache.Uniform(p, p.lightColor, GL_FLOAT_VEC3, &frame.lightColor.x);
  cache.Uniform(p, p.ambient, GL_FLOAT_VEC3, &frame.ambient.x);
  cache.Uniform(p, p.shadowMatrix, GL_FLOAT_MAT4, glm::value_ptr(frame.shadowMatrix));
  // A strength of 0 turns shadows off for this draw without needing another program variant.
  cache.Uniform(p, p.shadowStrength, frame.shadows && receiveShadows ? strength : 0.0f);
  if (p.shadowTexel >= 0) {
    const float s = static_cast<float>(std::max(shadowSize, 1));
    cache.Uniform(p, p.shadowTexel, 1.0f / s, 1.0f / s, s, s);
  }
  if (p.shadowUnit >= 0) cache.BindTexture(p.shadowUnit, shadowTexture);
  cache.Uniform(p, p.screenSize, static_cast<float>(frame.width), static_cast<float>(frame.height),
                1.0f / static_cast<float>(frame.width), 1.0f / static_cast<float>(frame.height));
  cache.Uniform(p, p.time, frame.time / 20.0f, frame.time, frame.time * 2.0f, frame.time * 3.0f);
  for (const Program::Slot& slot : p.slots) {
    const PropertyValue* v = values.Find(slot.propertyId, slot.name);
    if (slot.unit >= 0) {
      std::shared_ptr<Texture> texture = v ? AsTexture(*v) : nullptr;
      // The texture passed by the caller (a sprite's, the font atlas or a blit's source) takes the
      // place of the material's `_MainTex`.
      if (mainTexture && slot.name == "_MainTex") texture = mainTexture;
      const GLuint id = cache.TextureFor(texture);
      cache.BindTexture(slot.unit, id);
      if (slot.texelSize >= 0) {
        // Without a texture the size counts as 1 by 1. A 256 by 128 texture gives (1/256, 1/128,
        // 256, 128).
        const float w = texture ? static_cast<float>(texture->Width()) : 1.0f;
        const float h = texture ? static_cast<float>(texture->Height()) : 1.0f;
        cache.Uniform(p, slot.texelSize, 1.0f / w, 1.0f / h, w, h);
      }
      continue;
    }
    Vector4 q = v ? AsVector(*v) : Vector4();
    // Cuts off the fraction, so 2.9 reaches an integer uniform as 2.
    if (slot.type == GL_INT || slot.type == GL_BOOL) q.x = static_cast<float>(static_cast<int>(q.x));
    cache.Uniform(p, slot.location, slot.type, &q.x);
  }
  int s = 0, d = 0;
  if (Blends(p, values, s, d)) {
    glEnable(GL_BLEND);
    glBlendFunc(BlendEnum(s), BlendEnum(d));
  } else {
    glDisable(GL_BLEND);
  }
  glDepthMask(p.asset->zWrite ? GL_TRUE : GL_FALSE);
  switch (p.asset->depthTest) {
    case DepthTest::Always: glDepthFunc(GL_ALWAYS); break;
    case DepthTest::Less: glDepthFunc(GL_LESS); break;
    case DepthTest::LessEqual: glDepthFunc(GL_LEQUAL); break;
  }
  ++stats->drawCalls;
}

// Draws one frame of the scene into its target. Light and shadows are worked out once, then each
// camera sets its view, gathers and sorts the items for it, draws them and adds the debug lines.
void GlRenderer::Impl::Scene(Runtime& runtime, const GlRendererSettings& settings) {
  const SceneTarget target = PrepareSceneTarget();
  frame.time = static_cast<float>(runtime.TimeData().time);
  ClearSceneTarget(target, settings.clearColor);
  // Every way out below stretches the scene's target over the window.
  struct Present {
    Impl& impl;
    const SceneTarget& target;
    ~Present() { impl.PresentSceneTarget(target); }
  } present{*this, target};
  // Under an opaque full-screen panel nothing of the scene would show.
  std::erase_if(screenPasses, [](const auto& pass) { return pass.expired(); });
  for (const auto& weak : screenPasses) {
    // Locking keeps the pass alive while it is asked; one covering pass is enough to skip the
    // cameras, the light and the shadows.
    if (auto pass = weak.lock(); pass && pass->CoversScreen(target.screenWidth, target.screenHeight)) {
      stats->sceneCovered = true;
      return;
    }
  }
  std::vector<Camera*> cameras = Camera::AllCameras();
  // Lower depths draw first, so higher ones end up on top; cameras of equal depth keep their
  // order.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  stats->cameras = static_cast<int>(cameras.size());
  if (cameras.empty()) return;

  const Light* sun = nullptr;
  // The first directional light found is the sun, and the search ends there.
  for (Light* l : runtime.FindAll<Light>()) {
    if (l->type == LightType::Directional) {
      sun = l;
      break;
    }
  }
  strength = settings.shadowStrength;
  // `frame` lives on between frames, so the last frame's flag must not carry over.
  frame.shadows = false;
  if (sun) {
    // Negated, so the vector points towards the light: a sun shining straight down gives straight
    // up.
    frame.lightDirection = -sun->Transform().forward().normalized();
    frame.lightColor = Vector3(sun->color.r, sun->color.g, sun->color.b) * sun->intensity;
    frame.ambient = Vector3(settings.ambientColor.r, settings.ambientColor.g, settings.ambientColor.b);
    // The pass is run for the first camera in drawing order only, and all cameras share its
    // result.
    ShadowPass(runtime, *cameras.front(), *sun, settings);
  } else {
    // Without a sun the light is black and the ambient full white; the ambient colour from the
    // settings is used only together with a sun.
    frame.lightColor = Vector3(0.0f);
    frame.ambient = Vector3(1.0f);
  }
  // Also runs when no shadow is cast, because Bind attaches the shadow texture to any program that
  // has a unit for it.
  EnsureShadowMap(shadowSize > 0 ? shadowSize : 256);

  for (std::size_t i = 0; i < cameras.size(); ++i) {
    const Camera& camera = *cameras[i];
    const Rect px = camera.PixelRect();
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    // The camera's rectangle is in window pixels and is scaled to the target: x 100 with a factor
    // of 0.5 starts at 50. Width and height stay at least 1 after rounding.
    glViewport(static_cast<GLint>(std::lround(px.x * target.toTargetX)),
               static_cast<GLint>(std::lround(px.y * target.toTargetY)),
               std::max(1, static_cast<int>(std::lround(px.width * target.toTargetX))),
               std::max(1, static_cast<int>(std::lround(px.height * target.toTargetY))));
    // `glClear` obeys the depth mask, and the last draw of the previous camera may have left it
    // off.
    glDepthMask(GL_TRUE);
    // The first camera finds the target already cleared. Later ones clear only depth, so they draw
    // over the earlier picture without being hidden by it.
    if (i > 0) glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    frame.view = camera.WorldToCameraMatrix();
    frame.projection = camera.ProjectionMatrix();
    const Transform& t = camera.Transform();
    frame.cameraPosition = t.position();
    frame.cameraRight = t.right();
    frame.cameraUp = t.up();
    frame.cameraForward = t.forward();
    // Must follow the assignments above, since the sorting distances use the camera's position and
    // forward axis.
    Gather(runtime);
    DrawItems();
    DrawDebugLines(runtime);
  }
  // Leaves plain state for what follows: overlays start without blending, and depth can be cleared
  // again.
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

// Appends four corners and two triangles that share the diagonal from `a` to `c`. Indices count
// from the vertices already there, so many quads add up to one draw: the second uses 4, 5, 6 and
// 4, 6, 7.
void GlRenderer::Impl::Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Rect& uv,
                            const Color& color) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  const Vector3 corners[4] = {a, b, c, d};
  const Vector2 uvs[4] = {{uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}, {uv.x, uv.y + uv.height}};
  for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], Vector3(0, 0, -1), uvs[i], color});
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Builds a strip facing the camera, with two vertices per point and two triangles per segment:
// three points give six vertices and twelve indices. Unlike those of Quad, the indices start at 0,
// so `vertices` must be empty on entry.
void GlRenderer::Impl::Ribbon(const std::vector<Vector3>& points, const LineStyle& style, bool newestFirst) {
  const std::size_t n = points.size();
  for (std::size_t i = 0; i < n; ++i) {
    float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
    // A trail stores its oldest point first, so `t` is turned round to begin the style at the
    // moving object. Three points get 1, 0.5 and 0.
    if (newestFirst) t = 1.0f - t;
    // Runs from the previous point to the next, so a bend gets a direction between its two
    // segments; an end point stands in for its missing neighbour.
    const Vector3 along = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
    Vector3 side = Vector3::Cross(along, frame.cameraForward).normalized();
    // A usable side has length 1. It comes out near 0 when the line runs straight along the view
    // or its points coincide, and the camera's up then keeps the width.
    if (side.sqrMagnitude() < 0.5f) side = frame.cameraUp;
    const Vector3 half = side * (style.WidthAt(t) * 0.5f);
    const Color color = style.ColorAt(t);
    vertices.push_back({points[i] - half, Vector3(0, 0, -1), Vector2(t, 0), color});
    vertices.push_back({points[i] + half, Vector3(0, 0, -1), Vector2(t, 1), color});
    if (i + 1 < n) {
      const auto k = static_cast<std::uint32_t>(2 * i);
      // Point `i` owns vertices 2i and 2i + 1, so the first segment is 0, 2, 3 and 0, 3, 1.
      indices.insert(indices.end(), {k, k + 2, k + 3, k, k + 3, k + 1});
    }
  }
}

// Draws the collected vertices in one call, without received shadows. `r` is null for text, which
// has no overrides.
void GlRenderer::Impl::DrawFlat(const Program& p, const Material* material, const Renderer* r, const Matrix4x4& model,
                                const std::shared_ptr<Texture>& mainTexture) {
  if (vertices.empty()) return;
  // Declared out here because Bind gets a pointer to it, which must stay valid during the call.
  PropertyOverrides overrides;
  const bool hasOverrides = r && r->HasPropertyOverrides();
  if (hasOverrides) r->GetPropertyOverrides(overrides);
  Bind(p, material, hasOverrides ? &overrides : nullptr, model, mainTexture, false);
  cache.DrawDynamic(vertices, indices);
}

// Draws one item by itself. The vertex and index lists are scratch space shared by the flat kinds
// and start empty here. The kind decides the cast, so it must match the component's real type, as
// Gather ensures. An item without its mesh, program or font is skipped silently.
void GlRenderer::Impl::Draw(const Item& item) {
  vertices.clear();
  indices.clear();
  const Material& material = *item.material;
  switch (item.kind) {
    case Kind::Mesh: {
      auto& r = static_cast<MeshRenderer&>(*item.component);
      auto* filter = r.GetComponent<MeshFilter>();
      // Looked up again because Add fills in the item's mesh only for opaque queues.
      const gl::MeshBuffers* mesh = filter ? cache.MeshFor(filter->sharedMesh) : nullptr;
      const Program* p = ProgramOf(material, LitShader);
      if (!mesh || !p) return;
      PropertyOverrides overrides;
      const bool hasOverrides = r.HasPropertyOverrides();
      if (hasOverrides) r.GetPropertyOverrides(overrides);
      Bind(*p, &material, hasOverrides ? &overrides : nullptr, r.Transform().localToWorldMatrix(), nullptr,
           r.receiveShadows);
      cache.BindVertexArray(mesh->vao);
      glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
      return;
    }
    case Kind::Sprite: {
      auto& r = static_cast<SpriteRenderer&>(*item.component);
      const Sprite& sprite = *r.sprite;
      const Vector2 size = r.DrawnSize();
      const Vector2 pivot = sprite.pivot();
      // The pivot is a fraction of the size and lands on the origin: 0.25 of a width of 4 gives x
      // from -1 to 3, which a flip turns into 1 to -3.
      float x0 = -pivot.x * size.x, x1 = (1 - pivot.x) * size.x;
      float y0 = -pivot.y * size.y, y1 = (1 - pivot.y) * size.y;
      // Mirrored about the pivot: each corner keeps its uv.
      if (r.flipX) x0 = -x0, x1 = -x1;
      if (r.flipY) y0 = -y0, y1 = -y1;
      Rect uv(0, 0, 1, 1);
      if (const auto& tex = sprite.texture()) {
        const float w = static_cast<float>(tex->Width()), h = static_cast<float>(tex->Height());
        // Turns the sprite's pixel rectangle into fractions of the texture: (32, 0, 32, 64) in a
        // 128 by 64 texture gives (0.25, 0, 0.25, 1).
        uv = Rect(sprite.rect().x / w, sprite.rect().y / h, sprite.rect().width / w, sprite.rect().height / h);
      }
      Quad({x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}, uv, r.color);
      if (const Program* p = ProgramOf(material, SpriteShader)) {
        DrawFlat(*p, &material, &r, r.Transform().localToWorldMatrix(), sprite.texture());
      }
      return;
    }
    case Kind::Line: {
      auto& r = static_cast<LineRenderer&>(*item.component);
      std::vector<Vector3> points = r.WorldPositions();
      // Closes the loop by repeating the first point. With only two points that would just retrace
      // the same segment.
      if (r.loop && points.size() > 2) points.push_back(points.front());
      Ribbon(points, r.style, false);
      // The points are already in world space, so the model is the identity.
      if (const Program* p = ProgramOf(material, SpriteShader)) DrawFlat(*p, &material, &r, Identity(), nullptr);
      return;
    }
    case Kind::Trail: {
      auto& r = static_cast<TrailRenderer&>(*item.component);
      std::vector<Vector3> points;
      points.reserve(r.Points().size());
      for (const auto& point : r.Points()) points.push_back(point.position);
      Ribbon(points, r.style, true);
      if (const Program* p = ProgramOf(material, SpriteShader)) DrawFlat(*p, &material, &r, Identity(), nullptr);
      return;
    }
    case Kind::Particles: {
      auto& r = static_cast<ParticleSystemRenderer&>(*item.component);
      // Dereferenced unchecked because Gather queues only renderers whose system was found.
      const ParticleSystem& system = *r.GetComponent<ParticleSystem>();
      for (const auto& particle : system.Particles()) {
        const Vector3 c = system.WorldPosition(particle);
        // Spanning the square along the camera's own axes turns it to face the view; a size of 2
        // reaches 1 from the centre each way.
        const Vector3 right = frame.cameraRight * (particle.size * 0.5f);
        const Vector3 up = frame.cameraUp * (particle.size * 0.5f);
        Quad(c - right - up, c + right - up, c + right + up, c - right + up, Rect(0, 0, 1, 1), particle.color);
      }
      if (const Program* p = ProgramOf(material, ParticleShader)) DrawFlat(*p, &material, &r, Identity(), nullptr);
      return;
    }
    case Kind::Text: {
      auto& text = static_cast<WorldText&>(*item.component);
      auto font = Font::Default();
      if (!font) return;
      const TextLayout layout = font->Layout(text.text);
      // Centres the text block on the object's origin. A layout of 10 by 4 with an ascender of 3
      // gives an offset of (-5, -1).
      const Vector2 offset(-layout.size.x * 0.5f, layout.size.y * 0.5f - font->Ascender());
      for (const GlyphQuad& g : layout.glyphs) {
        const float x0 = g.rect.x + offset.x, y0 = g.rect.y + offset.y;
        const float x1 = x0 + g.rect.width, y1 = y0 + g.rect.height;
        Quad({x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}, g.uv, text.color);
      }
      const float em = text.characterSize * text.fontSize;
      // The scale is applied to the glyphs before the object's own transform, so rotation and
      // parent scale act on the enlarged text. The default sizes give a factor of 36.
      const Matrix4x4 model = glm::scale(text.Transform().localToWorldMatrix(), Vector3(em, em, em));
      if (const Program* p = cache.ProgramFor(TextShader, 0, {})) DrawFlat(*p, &textMaterial, nullptr, model, font->Atlas());
      return;
    }
  }
}

// Sends all debug lines in one draw with two vertices each, so the third line uses indices 4 and
// 5. It reuses the scratch lists and therefore runs after the items.
void GlRenderer::Impl::DrawDebugLines(Runtime& runtime) {
  const DebugLines* debug = runtime.FindExtension<DebugLines>();
  if (!debug || debug->Count() == 0) return;
  const Program* p = cache.ProgramFor(DebugLineShader, 0, {});
  if (!p) return;
  vertices.clear();
  indices.clear();
  for (const DebugLines::Line& line : debug->Lines()) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({line.from, Vector3(0, 0, -1), Vector2(0, 0), line.color});
    vertices.push_back({line.to, Vector3(0, 0, -1), Vector2(1, 0), line.color});
    indices.push_back(base);
    indices.push_back(base + 1);
  }
  Bind(*p, nullptr, nullptr, Identity(), nullptr, false);
  cache.DrawDynamic(vertices, indices, true);
}

// --- full-screen draws and captures ------------------------------------------------------

gl::TextureObject& GlRenderer::Impl::BeginTargetDraw(const std::shared_ptr<RenderTexture>& dest) {
  gl::TextureObject& target = cache.TargetFor(dest);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glViewport(0, 0, target.width, target.height);
  // Depth testing, culling or a scissor box left on by earlier draws could hide or cut what is
  // drawn into the target.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  return target;
}

// Fills `dest` by drawing `source` through a material's pass, or as a plain copy when there is no
// material. While it draws, `frame` holds identity matrices and the target's size, so the
// screen-size uniforms describe `dest` and not the window.
void GlRenderer::Impl::RunBlit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& dest,
                               const Material* material, int pass) {
  // Sampling a texture while drawing into it is undefined in OpenGL.
  if (source && source.get() == dest.get()) {
    WarnOnce("[Graphics] Blit cannot draw a render texture into itself; nothing is drawn");
    return;
  }
  const Program* p = material ? ProgramOf(*material, CopyShader, pass) : cache.ProgramFor(CopyShader, 0, {});
  if (!p) return;
  gl::TextureObject& target = BeginTargetDraw(dest);
  const FrameState saved = frame;
  frame.view = frame.projection = Identity();
  frame.width = target.width;
  frame.height = target.height;
  // With a null source the material's own `_MainTex` stays in use.
  Bind(*p, material, nullptr, Identity(), source ? source : nullptr, false);
  glDisable(GL_DEPTH_TEST);
  cache.DrawFullScreenQuad();
  frame = saved;
  // Marks the GPU's pixels as newer than those in memory; Download copies nothing without this.
  target.drawnOn = true;
  glDisable(GL_BLEND);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, Screen::Width(), Screen::Height());
}

// Draws meshes with one material and a given view into a target cleared to transparent black.
// There is no depth test, so later renderers in the list cover earlier ones, and their property
// overrides are not used. The clear comes before the program lookup, so a missing program leaves
// an empty picture rather than an old one.
void GlRenderer::Impl::RunRendererDraw(const std::vector<const MeshRenderer*>& renderers, const Material& material,
                                       int pass, const Matrix4x4& view, const Matrix4x4& projection,
                                       const std::shared_ptr<RenderTexture>& dest) {
  gl::TextureObject& target = BeginTargetDraw(dest);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  target.drawnOn = true;
  const Program* p = ProgramOf(material, "Default/Unlit", pass);
  if (p) {
    const FrameState saved = frame;
    frame.view = view;
    frame.projection = projection;
    frame.width = target.width;
    frame.height = target.height;
    for (const MeshRenderer* r : renderers) {
      auto* filter = r->GetComponent<MeshFilter>();
      const gl::MeshBuffers* mesh = filter ? cache.MeshFor(filter->sharedMesh) : nullptr;
      if (!mesh) continue;
      Bind(*p, &material, nullptr, r->Transform().localToWorldMatrix(), nullptr, false);
      glDisable(GL_DEPTH_TEST);
      cache.BindVertexArray(mesh->vao);
      glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
      ++stats->drawCalls;
    }
    frame = saved;
  }
  glDisable(GL_BLEND);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, Screen::Width(), Screen::Height());
}

// Copies the window into `dest` on the GPU, with linear filtering when the sizes differ.
void GlRenderer::Impl::RunCapture(const std::shared_ptr<RenderTexture>& dest) {
  gl::TextureObject& target = cache.TargetFor(dest);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer);
  glBlitFramebuffer(0, 0, Screen::Width(), Screen::Height(), 0, 0, target.width, target.height, GL_COLOR_BUFFER_BIT,
                    GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  target.drawnOn = true;
}


GlRenderer::GlRenderer(Runtime& runtime, GlRendererSettings settings)
    : runtime_(runtime), runtimeId_(runtime.Id()), settings_(settings), impl_(std::make_unique<Impl>()) {
  impl_->stats = &stats_;
  // The hook captures `this`, so the destructor has to remove it.
  hook_ = runtime_.AddHook(FramePhase::Draw, 0, [this] { DrawFrame(); });
  Graphics::SetBackend(this);
}

// Deletes GL objects, so the context that made them must still be current.
GlRenderer::~GlRenderer() {
  // Another renderer may have become the backend since, and it must stay in place.
  if (Graphics::Backend() == this) Graphics::SetBackend(nullptr);
  // `runtime_` may refer to a runtime that is already gone, so it is touched only when the current
  // one has the id noted at construction.
  if (Runtime* rt = Runtime::CurrentOrNull(); rt && rt->Id() == runtimeId_) runtime_.RemoveHook(hook_);
  if (impl_->shadowTexture) glDeleteTextures(1, &impl_->shadowTexture);
  if (impl_->shadowFramebuffer) glDeleteFramebuffers(1, &impl_->shadowFramebuffer);
  if (impl_->shadowQuery) glDeleteQueries(1, &impl_->shadowQuery);
  impl_->DeleteSceneTarget();
}

std::size_t GlRenderer::ProgramVariantCount() const { return impl_->cache.ProgramCount(); }

gl::DeviceCache& GlRenderer::Device() { return impl_->cache; }

// Keeps the overlays sorted by order, and a new one goes behind those of equal order: adding 5 to
// 0, 5, 9 gives 0, 5, 5, 9 with the new one third. The returned id is what RemoveOverlayPass
// expects.
int GlRenderer::AddOverlayPass(std::function<void()> pass, int order) {
  const int id = impl_->nextOverlay++;
  auto& overlays = impl_->overlays;
  const auto at = std::upper_bound(overlays.begin(), overlays.end(), order,
                                   [](int o, const Impl::Overlay& overlay) { return o < overlay.order; });
  overlays.insert(at, Impl::Overlay{id, order, std::move(pass)});
  return id;
}

// Held weakly, so registering does not keep a pass alive; Scene drops the expired ones.
void GlRenderer::AddScreenPass(const std::weak_ptr<GlScreenPass>& pass) { impl_->screenPasses.push_back(pass); }

void GlRenderer::RemoveOverlayPass(int id) {
  std::erase_if(impl_->overlays, [id](const auto& o) { return o.id == id; });
}

// Draws the scene, then the overlays on top, then runs the queued commands. With drawing switched
// off it returns at once and the queue keeps waiting.
void GlRenderer::DrawFrame() {
  if (!settings_.draw) return;
  stats_ = GlFrameStats{};
  impl_->cache.Sweep();
  impl_->Scene(runtime_, settings_);
  for (std::size_t i = 0; i < impl_->overlays.size(); ++i) {
    Runtime::Guard(nullptr, impl_->overlays[i].pass);
  }
  // The frame is complete: captures, then the draws that waited behind them.
  std::vector<Impl::Command> commands;
  // The queue is taken over and the flag lowered before anything runs, so a command queued from
  // here on waits for the next frame.
  commands.swap(impl_->deferred);
  impl_->captureQueued = false;
  for (Impl::Command& c : commands) {
    // A path marks a screenshot and the `capture` flag a copy of the window; what remains is a
    // blit. They run in the order queued, so a blit behind a capture sees the captured picture.
    if (!c.screenshot.empty()) {
      int w = 0, h = 0;
      const std::vector<Color32> pixels = ReadScreen(w, h);
      const std::vector<std::uint8_t> png = Png::Encode(w, h, pixels, PngChannels::Rgb);
      // The first capture into a folder makes it (a new player's data folder does not exist yet).
      const std::filesystem::path file(c.screenshot);
      std::error_code made;
      // The error code keeps this from throwing; if the folder cannot be made, the write fails and
      // is logged below.
      if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), made);
      std::ofstream out(c.screenshot, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
      // Closing flushes the stream, so the check below also catches an error in the last bytes.
      out.close();
      if (png.empty() || !out) Log::Error("[Graphics] The screenshot '" + c.screenshot + "' could not be written");
    } else if (c.capture) {
      impl_->RunCapture(c.target);
    } else {
      impl_->RunBlit(c.source, c.target, c.material ? &*c.material : nullptr, c.pass);
    }
  }
}

// Reads the window's pixels with the bottom row first, as OpenGL delivers them.
std::vector<Color32> GlRenderer::ReadScreen(int& width, int& height) const {
  width = Screen::Width();
  height = Screen::Height();
  std::vector<Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // Packs the rows without padding, whatever alignment was set before.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

// Draws at once unless a capture is waiting. Then it queues behind it, because its source may be
// the very texture that the capture has yet to fill.
void GlRenderer::Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& dest,
                      const Material* material, int pass) {
  if (impl_->captureQueued) {
    Impl::Command c;
    c.source = source;
    c.target = dest;
    if (material) c.material.emplace(*material);  // as it is now: later changes belong to later draws
    c.pass = pass;
    impl_->deferred.push_back(std::move(c));
    return;
  }
  impl_->RunBlit(source, dest, material, pass);
}

// Draws at once even while a capture is queued, unlike Blit.
void GlRenderer::DrawRenderers(const std::vector<const MeshRenderer*>& renderers, const Material& material, int pass,
                               const Matrix4x4& view, const Matrix4x4& projection,
                               const std::shared_ptr<RenderTexture>& dest) {
  impl_->RunRendererDraw(renderers, material, pass, view, projection, dest);
}

// Only queues the copy, because the window is not complete until the overlays are drawn. `dest`
// gets its pixels at the end of DrawFrame.
void GlRenderer::CaptureScreen(const std::shared_ptr<RenderTexture>& dest) {
  Impl::Command c;
  c.target = dest;
  c.capture = true;
  impl_->deferred.push_back(std::move(c));
  impl_->captureQueued = true;
}

void GlRenderer::CaptureScreenshot(const std::string& path) {
  Impl::Command c;
  // The path must not stay empty, since DrawFrame recognises a screenshot by it.
  c.screenshot = path.empty() ? std::string("screenshot.png") : path;
  impl_->deferred.push_back(std::move(c));
  impl_->captureQueued = true;
}

// Copies a target's pixels from the GPU into the texture's memory, but only if it was drawn on
// since the last copy. The read waits for the GPU, so repeated calls without a draw between them
// return early.
void GlRenderer::Download(RenderTexture& texture) {
  gl::TextureObject* target = impl_->cache.FindTarget(texture);
  if (!target || !target->drawnOn || !target->framebuffer) return;
  const int w = target->width, h = target->height;
  std::vector<float> data(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target->framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_FLOAT, data.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Four floats per pixel, row by row: in a target 4 wide, pixel (1, 2) starts at (2 * 4 + 1)
      // * 4 = 36.
      const float* p = &data[(static_cast<std::size_t>(y) * w + x) * 4];
      texture.SetPixel(x, y, Color(p[0], p[1], p[2], p[3]));
    }
  }
  // Taken after the loop, because writing the pixels changes the revision. Noting the final value
  // records that the target and the memory now agree.
  target->revision = texture.Revision();
  target->drawnOn = false;
}

}  // namespace engine
