/*
 * Draws a list of screen-space batches over the window as an overlay of the GL renderer. Attach
 * registers the pass; on each Draw the list's vertices and indices go into one shared buffer, and
 * each batch that has indices and a usable program is drawn in list order with its own material,
 * texture, blend state and clip. Upload compares revisions so that an unchanged list costs no
 * transfer and a small change sends just its spans. CoversScreen reads the same list on the CPU to
 * tell whether one opaque quad hides everything beneath it. Programs, textures and bindings go
 * through the renderer's DeviceCache, which also owns the pass's vertex array and buffer.
 */
#include "engine/render/gl/GlScreenPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Time.h"
#include "engine/devices/Screen.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlResources.h"
#include "engine/render/gl/Graphics.h"
#include "engine/render/gl/ShaderAsset.h"

namespace engine {

namespace {

// Stands in when a batch has no usable shader of its own, and is the one shader CoversScreen can
// reason about.
constexpr const char* FallbackShader = "UI/Default";

// Maps a material's blend number to the GL constant by position: 5 gives GL_SRC_ALPHA and 10 gives
// GL_ONE_MINUS_SRC_ALPHA. Numbers outside 0 to 10 become GL_ONE, so the order of the table must
// not change.
GLenum Factor(int f) {
  static constexpr GLenum factors[] = {GL_ZERO,      GL_ONE,       GL_DST_COLOR,           GL_SRC_COLOR,
                                       GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR,
                                       GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_SRC_ALPHA_SATURATE,
                                       GL_ONE_MINUS_SRC_ALPHA};
  return f >= 0 && f <= 10 ? factors[f] : GL_ONE;
}

// The material's own value wins over the shader's default. Callers must be ready for null.
const PropertyValue* Lookup(const Material* material, const ShaderAsset& asset, int id, const std::string& name) {
  if (material) {
    for (const auto& [key, value] : material->Values()) {
      if (key == id) return &value;
    }
  }
  return asset.Default(name);
}

// Brings a property to four floats so that Bind can send it whatever its type. A float fills all
// four parts; null or a texture gives a default vector.
Vector4 AsVector(const PropertyValue* v) {
  if (!v) return {};
  if (auto* c = std::get_if<Color>(v)) return {c->r, c->g, c->b, c->a};
  if (auto* q = std::get_if<Vector4>(v)) return *q;
  if (auto* f = std::get_if<float>(v)) return {*f, *f, *f, *f};
  if (auto* i = std::get_if<int>(v)) return Vector4(static_cast<float>(*i));
  return {};
}

// Sorted and without duplicates, so that the same keywords enabled in another order ask the cache
// for the same program.
std::vector<std::string> KeywordsOf(const Material* material) {
  std::vector<std::string> out;
  if (!material) return out;
  for (const std::string& k : material->EnabledKeywords()) {
    if (ShaderAssets::IsValidKeyword(k)) out.push_back(k);
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// The offset is in bytes. glVertexAttribPointer records the buffer bound to GL_ARRAY_BUFFER at the
// time, so the vertex array and buffer must both be bound first.
void Attribute(GLuint location, GLint size, std::size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(sizeof(ScreenVertex)),
                        reinterpret_cast<void*>(offset));
}

// Material values as uniforms, the batch texture as _MainTex, then the blend state.
void Bind(gl::DeviceCache& cache, const gl::Program& p, const Material* material,
          const std::shared_ptr<Texture>& texture, const glm::mat4& projection, int width, int height, float time) {
  cache.UseProgram(p.id);
  const glm::mat4 identity(1.0f);
  // Programs that read the shared block get projection, size and time here; its view stays the
  // identity and its lights stay zero, since vertices are already in screen pixels.
  if (p.frameBlock) {
    gl::FrameBlock frame;
    frame.projection = projection;
    frame.screenSize = glm::vec4(static_cast<float>(width), static_cast<float>(height), 1.0f / static_cast<float>(width),
                                 1.0f / static_cast<float>(height));
    frame.time = glm::vec4(time / 20.0f, time, time * 2.0f, time * 3.0f);
    cache.SetFrame(frame);
  }
  cache.Uniform(p, p.model, GL_FLOAT_MAT4, glm::value_ptr(identity));
  cache.Uniform(p, p.view, GL_FLOAT_MAT4, glm::value_ptr(identity));
  cache.Uniform(p, p.projection, GL_FLOAT_MAT4, glm::value_ptr(projection));
  cache.Uniform(p, p.screenSize, static_cast<float>(width), static_cast<float>(height), 1.0f / static_cast<float>(width),
                1.0f / static_cast<float>(height));
  cache.Uniform(p, p.time, time / 20.0f, time, time * 2.0f, time * 3.0f);
  const ShaderAsset& asset = *p.asset;
  for (const gl::Program::Slot& slot : p.slots) {
    const PropertyValue* v = Lookup(material, asset, slot.propertyId, slot.name);
    if (slot.unit >= 0) {
      std::shared_ptr<Texture> t;
      if (auto* held = v ? std::get_if<std::shared_ptr<Texture>>(v) : nullptr) t = *held;
      // The batch's texture replaces the material's for _MainTex alone, so one material can serve
      // batches with different images.
      if (texture && slot.name == "_MainTex") t = texture;
      const GLuint id = cache.TextureFor(t);
      cache.BindTexture(slot.unit, id);
      // Holds 1/width, 1/height, width, height: a 256 by 128 texture gives 0.00390625, 0.0078125,
      // 256, 128. Without a texture the size counts as 1 by 1.
      if (slot.texelSize >= 0) {
        const float w = t ? static_cast<float>(t->Width()) : 1.0f, h = t ? static_cast<float>(t->Height()) : 1.0f;
        cache.Uniform(p, slot.texelSize, 1.0f / w, 1.0f / h, w, h);
      }
      continue;
    }
    Vector4 q = AsVector(v);
    // Integer and bool uniforms take whole numbers, so the fraction is cut off: 1.9 is sent as 1
    // and 0.5 as 0.
    if (slot.type == GL_INT || slot.type == GL_BOOL) q.x = static_cast<float>(static_cast<int>(q.x));
    cache.Uniform(p, slot.location, slot.type, &q.x);
  }
  const PropertyValue* src = Lookup(material, asset, PropertyToId("_SrcBlend"), "_SrcBlend");
  const PropertyValue* dst = Lookup(material, asset, PropertyToId("_DstBlend"), "_DstBlend");
  bool blend = asset.blend;
  int s = asset.srcBlend, d = asset.dstBlend;
  // The pair counts only when both values are found, in the material or the shader's defaults. It
  // then overrides the shader's own state and turns blending on even where the shader has it off.
  if (src && dst) {
    s = static_cast<int>(AsVector(src).x);
    d = static_cast<int>(AsVector(dst).x);
    blend = true;
  }
  // Source times one plus destination times zero is a plain overwrite, so blending can stay off
  // for it.
  if (blend && !(s == 1 && d == 0)) {
    glEnable(GL_BLEND);
    glBlendFunc(Factor(s), Factor(d));
  } else {
    glDisable(GL_BLEND);
  }
}

}  // namespace

// The overlay callback holds a shared pointer to the pass and so keeps it alive, while the caller
// gets a weak one. The renderer and the list are kept as raw pointers, so both must outlive the
// pass's use of them.
std::weak_ptr<GlScreenPass> GlScreenPass::Attach(GlRenderer& renderer, const ScreenDrawList* list) {
  std::shared_ptr<GlScreenPass> pass(new GlScreenPass());
  pass->renderer_ = &renderer;
  pass->list_ = list;
  pass->passId_ = renderer.AddOverlayPass([pass] { pass->Draw(); });
  renderer.AddScreenPass(pass);
  return pass;
}

// Its buffers belong to the renderer's cache: they go with the renderer, or on Detach.
GlScreenPass::~GlScreenPass() = default;

// Tells whether the texels a quad can touch all have alpha 255. The last answer is kept with its
// texture, revision and texel box, so an unchanged background is not scanned again each time.
// Textures other than Texture2D count as not opaque.
bool GlScreenPass::Opaque(const std::shared_ptr<Texture>& texture, const Vector4& uvMin, const Vector4& uvMax) const {
  if (!texture) return true;  // white
  const auto* pixels = dynamic_cast<const Texture2D*>(texture.get());
  if (!pixels || pixels->Width() <= 0 || pixels->Height() <= 0) return false;
  const int w = pixels->Width(), h = pixels->Height();
  // The texels the quad samples, one texel wider on each side for linear filtering.
  const int x0 = std::clamp(static_cast<int>(std::floor(uvMin.x * static_cast<float>(w))) - 1, 0, w - 1);
  // The lower bounds are included and the upper ones are not. On a 64-texel side, uv 0.25 to 0.5
  // gives 15 to 33, so texels 15 through 32 are read.
  const int y0 = std::clamp(static_cast<int>(std::floor(uvMin.y * static_cast<float>(h))) - 1, 0, h - 1);
  const int x1 = std::clamp(static_cast<int>(std::ceil(uvMax.x * static_cast<float>(w))) + 1, 1, w);
  const int y1 = std::clamp(static_cast<int>(std::ceil(uvMax.y * static_cast<float>(h))) + 1, 1, h);
  OpaqueRegion& r = lastRegion_;
  // The weak pointer no longer locks once its texture is destroyed, so a new texture at the same
  // address does not match.
  if (r.texture.lock() == texture && r.revision == texture->Revision() && r.x0 == x0 && r.y0 == y0 && r.x1 == x1 &&
      r.y1 == y1) {
    return r.opaque;
  }
  bool opaque = true;
  const std::vector<Color32>& all = pixels->GetPixels32();
  for (int y = y0; y < y1 && opaque; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (all[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)].a != 255) {
        opaque = false;
        break;
      }
    }
  }
  r = OpaqueRegion{texture, texture->Revision(), x0, y0, x1, y1, opaque};
  return opaque;
}

// Returns true only when a single quad is shown to hide the whole window. False means no such quad
// was found: two opaque halves side by side also give false.
bool GlScreenPass::CoversScreen(int width, int height) const {
  if (!list_) return false;
  const auto& vertices = list_->vertices;
  const auto& indices = list_->indices;
  for (const ScreenBatch& b : list_->batches) {
    // A clip that cuts even one pixel off the window rules the batch out; one that reaches past
    // the edges does no harm.
    if (b.clipped && (b.clip.xMin() > 0 || b.clip.yMin() > 0 || b.clip.xMax() < static_cast<float>(width) ||
                      b.clip.yMax() < static_cast<float>(height))) {
      continue;
    }
    // The plain UI material only: others may blend, discard or tint in their own way.
    if (const Material* m = b.material.get()) {
      if (m->Shader()->Name() != FallbackShader || !m->EnabledKeywords().empty()) continue;
      if (m->HasProperty("_Color") && m->GetColor("_Color").a < 1.0f) continue;
      if (m->HasProperty("_SrcBlend") || m->HasProperty("_DstBlend")) {
        // Alpha blending or none: an opaque colour replaces what is below.
        const int src = static_cast<int>(m->GetFloat("_SrcBlend")), dst = static_cast<int>(m->GetFloat("_DstBlend"));
        auto is = [](int value, BlendFactor f) { return value == static_cast<int>(f); };
        const bool replaces = (is(src, BlendFactor::SrcAlpha) && is(dst, BlendFactor::OneMinusSrcAlpha)) ||
                              (is(src, BlendFactor::One) && is(dst, BlendFactor::Zero));
        if (!replaces) continue;
      }
    }
    // The sum is made in 64 bits so it cannot wrap, and is held to the list's end so a batch that
    // claims too many indices is not read past it.
    const std::uint64_t end = std::min<std::uint64_t>(std::uint64_t{b.firstIndex} + b.indexCount, indices.size());
    // Takes the indices in sixes from the batch's first, so quads must be laid out that way to be
    // noticed; a remainder under six is ignored.
    for (std::uint64_t i = b.firstIndex; i + 6 <= end; i += 6) {
      // A quad: two triangles over four corners of one axis-aligned box.
      float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
      glm::vec4 uvMin(1e30f), uvMax(-1e30f);
      bool opaque = true, inRange = true;
      for (std::uint64_t k = i; k < i + 6; ++k) {
        if (indices[k] >= vertices.size()) {
          inRange = false;
          break;
        }
        const ScreenVertex& v = vertices[indices[k]];
        opaque = opaque && v.color.a >= 1.0f;
        x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
        uvMin = glm::min(uvMin, glm::vec4(v.uv0));
        uvMax = glm::max(uvMax, glm::vec4(v.uv0));
      }
      if (!inRange || !opaque || x0 > 0.0f || y0 > 0.0f || x1 < static_cast<float>(width) ||
          y1 < static_cast<float>(height)) {
        continue;
      }
      // The box alone is not enough, as a rotated quad's box can span the window while its corners
      // leave gaps. All six indices must land on corners of the box: a diamond touching the
      // middles of the edges scores 0. Exact comparison works because the bounds were copied from
      // these same positions.
      int corners = 0;
      for (std::uint64_t k = i; k < i + 6; ++k) {
        const Vector3& p = vertices[indices[k]].position;
        const bool onX = p.x == x0 || p.x == x1, onY = p.y == y0 || p.y == y1;
        corners += onX && onY ? 1 : 0;
      }
      // The texture comes last because scanning its texels is the costly test.
      if (corners == 6 && Opaque(b.texture, uvMin, uvMax)) return true;
    }
  }
  return false;
}

// Releasing the vertex array frees the buffer adopted with it, so vbo_ just needs forgetting.
void GlScreenPass::Detach() {
  if (!renderer_) return;
  if (vao_) renderer_->Device().Release(vao_);
  vao_ = vbo_ = 0;
  vertexCapacity_ = indexCapacity_ = 0;
  uploaded_ = {};
  // The callback removed here may hold the last reference to this pass, so no member is touched
  // after it.
  renderer_->RemoveOverlayPass(passId_);
}

// Expects vbo_ bound to GL_ARRAY_BUFFER, as Draw leaves it; the indices go through that target
// too, since they share the buffer.
void GlScreenPass::Upload() {
  const std::vector<ScreenVertex>& vertices = list_->vertices;
  const std::vector<std::uint32_t>& indices = list_->indices;
  // A list that keeps no revision, another list, or a missed revision: sent whole.
  const bool tracked = list_->revision != 0 && uploaded_.list == list_;
  if (tracked && uploaded_.revision == list_->revision) return;
  // Growing either part replaces the storage, which loses its contents and can move where the
  // indices start, so both lists are then sent whole. With 100 vertices the capacity is 256; with
  // 400 it is 600.
  const bool grows = vertices.size() > vertexCapacity_ || indices.size() > indexCapacity_;
  if (grows) {
    // Room for more than this frame's, so a growing list does not reallocate every frame.
    vertexCapacity_ = std::max<std::size_t>(vertices.size() + vertices.size() / 2, 256);
    indexCapacity_ = std::max<std::size_t>(indices.size() + indices.size() / 2, 384);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(vertexCapacity_ * sizeof(ScreenVertex) + indexCapacity_ * sizeof(std::uint32_t)),
                 nullptr, GL_DYNAMIC_DRAW);
  }
  ScreenSpan v{0, vertices.size()}, i{0, indices.size()};
  // The changed spans describe just the latest revision. With 7 uploaded and the list at 8 they
  // are enough; at 9, the changes made in 8 would be missed.
  if (tracked && !grows && uploaded_.revision + 1 == list_->revision) {
    v = list_->changedVertices;
    i = list_->changedIndices;
  }
  // A span may reach beyond a list that has since become shorter.
  v.end = std::min(v.end, vertices.size());
  i.end = std::min(i.end, indices.size());
  if (!v.Empty()) {
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(v.first * sizeof(ScreenVertex)),
                    static_cast<GLsizeiptr>((v.end - v.first) * sizeof(ScreenVertex)), vertices.data() + v.first);
  }
  if (!i.Empty()) {
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(IndexOffset() + i.first * sizeof(std::uint32_t)),
                    static_cast<GLsizeiptr>((i.end - i.first) * sizeof(std::uint32_t)), indices.data() + i.first);
  }
  uploaded_ = {list_, list_->revision};
}

// Follows the vertex capacity, not the vertex count, so the indices stay put while the list
// changes within its room.
std::size_t GlScreenPass::IndexOffset() const { return vertexCapacity_ * sizeof(ScreenVertex); }

// Creates its GL objects on the first call that has something to draw, so a GL context must be
// current by then. drawCalls_ counts the batches drawn by the latest call.
void GlScreenPass::Draw() {
  drawCalls_ = 0;
  if (!list_ || list_->batches.empty() || list_->indices.empty()) return;
  gl::DeviceCache& cache = renderer_->Device();
  if (!vao_) {
    // One buffer: the vertices, then the indices.
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    // No separate index buffer is named, as the indices live in vbo_.
    cache.Adopt(vao_, vbo_, 0);
    cache.BindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The index buffer binding is stored in the vertex array, so it is set once, after that array
    // is bound. GL_ARRAY_BUFFER is not stored there and is bound again on every draw.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, vbo_);
    Attribute(0, 3, offsetof(ScreenVertex, position));
    Attribute(1, 3, offsetof(ScreenVertex, normal));
    Attribute(2, 4, offsetof(ScreenVertex, uv0));
    Attribute(3, 4, offsetof(ScreenVertex, color));
    Attribute(4, 4, offsetof(ScreenVertex, uv1));
    Attribute(5, 4, offsetof(ScreenVertex, uv2));
    Attribute(6, 4, offsetof(ScreenVertex, uv3));
    Attribute(7, 4, offsetof(ScreenVertex, tangent));
    vertexCapacity_ = indexCapacity_ = 0;
    uploaded_ = {};
  }
  cache.BindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  Upload();

  // At least 1, because the projection and the screen size uniform both divide by these.
  const int width = std::max(1, Screen::Width()), height = std::max(1, Screen::Height());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  // One unit is one pixel with y upwards from the bottom left, the same origin glScissor uses, so
  // clip rectangles need no flip.
  const glm::mat4 projection =
      glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
  const float time = Time::Now();
  for (const ScreenBatch& b : list_->batches) {
    if (b.indexCount == 0) continue;
    const Material* material = b.material.get();
    const gl::Program* p = nullptr;
    if (material && ShaderAssets::Find(material->Shader()->Name())) {
      p = cache.ProgramFor(material->Shader()->Name(), 0, KeywordsOf(material));
    }
    // A batch without a material, with an unknown shader or with a program that failed is drawn
    // with the fallback, still using its material's values. If that fails as well, the batch is
    // skipped.
    if (!p) p = cache.ProgramFor(FallbackShader, 0, {});
    if (!p) continue;
    Bind(cache, *p, material, b.texture, projection, width, height, time);
    cache.BindVertexArray(vao_);
    if (b.clipped) {
      glEnable(GL_SCISSOR_TEST);
      // Rounded outwards so partly covered pixels are kept: x 10.4 with width 20.2 runs from 10 to
      // 31, a width of 21.
      const int x0 = static_cast<int>(std::floor(b.clip.x)), y0 = static_cast<int>(std::floor(b.clip.y));
      const int x1 = static_cast<int>(std::ceil(b.clip.x + b.clip.width));
      const int y1 = static_cast<int>(std::ceil(b.clip.y + b.clip.height));
      // glScissor rejects a negative size, so an inverted clip becomes an empty one that shows
      // nothing.
      glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    // With a buffer bound for indices, the last argument is a byte offset into it: the start of
    // the index part plus four bytes per index before the batch.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(IndexOffset() + static_cast<std::size_t>(b.firstIndex) * sizeof(std::uint32_t)));
    ++drawCalls_;
  }
  // Puts back the state later drawing relies on; a scissor left on or a closed depth mask would
  // also restrict a later glClear.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace engine
