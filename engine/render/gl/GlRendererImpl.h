#pragma once
// Internal to the renderer's sources (GlRenderer.cpp and its passes: GlBatches.cpp, the
// sorting and instancing of a camera's items; GlShadowPass.cpp, the shadow map;
// GlSceneTarget.cpp, the scaled scene target): the renderer's state. Game code never
// includes this.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/camera/Camera.h"
#include "engine/math/Rect.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlResources.h"

namespace engine {

struct GlRenderer::Impl {
  using Program = gl::Program;
  using Vertex = gl::Vertex;

  static constexpr int TransparentFrom = 2500;
  static constexpr const char* LitShader = "Default/Lit";
  static constexpr const char* SpriteShader = "Sprites/Default";
  static constexpr const char* ParticleShader = "Default/Particle";
  static constexpr const char* TextShader = "Hidden/Engine/WorldText";
  static constexpr const char* ShadowShader = "Hidden/Engine/ShadowCaster";
  static constexpr const char* CopyShader = "Hidden/Engine/Copy";
  static constexpr const char* DebugLineShader = "Hidden/Engine/DebugLines";
  static constexpr const char* InstancingKeyword = "QV_INSTANCING";

  static Matrix4x4 Identity() { return Matrix4x4(1.0f); }
  static glm::mat3 NormalMatrix(const Matrix4x4& model) { return glm::transpose(glm::inverse(glm::mat3(model))); }

  enum class Kind { Mesh, Sprite, Line, Trail, Particles, Text };

  // What one draw reads its values from: the renderer's overrides, then the material,
  // then the shader asset's declared defaults.
  struct Values {
    const PropertySet* overrides = nullptr;
    const PropertySet* material = nullptr;
    const ShaderAsset* asset = nullptr;

    const PropertyValue* Find(int id, const std::string& name) const;
  };

  struct Command {
    std::shared_ptr<Texture> source;
    std::shared_ptr<RenderTexture> target;
    std::optional<Material> material;
    int pass = 0;
    bool capture = false;
    std::string screenshot;
  };
  struct Item {
    Kind kind;
    Component* component;
    const Material* material;
    int queue;
    int order;
    float distance;
    // Opaque meshes that write depth and do not blend: their order changes nothing drawn,
    // so they sort into runs of one program, material and mesh, and a run draws as one
    // instanced draw when the program has an instanced variant.
    bool sortable = false;
    const Program* program = nullptr;
    const gl::MeshBuffers* mesh = nullptr;
    int materialRank = 0;
    int meshRank = 0;
    bool instanceable = false;
  };
  struct FrameState {
    Matrix4x4 view = Identity();
    Matrix4x4 projection = Identity();
    Vector3 cameraPosition, cameraRight{1, 0, 0}, cameraUp{0, 1, 0}, cameraForward{0, 0, 1};
    Vector3 lightDirection{0, 1, 0};
    Vector3 lightColor{0, 0, 0};
    Vector3 ambient{1, 1, 1};
    bool shadows = false;
    Matrix4x4 shadowMatrix = Identity();
    int width = 1, height = 1;
    float time = 0;
  };

  gl::DeviceCache cache;
  GLuint shadowFramebuffer = 0, shadowTexture = 0;
  int shadowSize = 0;
  // The scene's own target while the render scale is not 1: drawn at that scale, then
  // stretched over the window.
  GLuint sceneFramebuffer = 0, sceneColor = 0, sceneDepth = 0;
  int sceneTargetWidth = 0, sceneTargetHeight = 0;
  std::vector<Command> deferred;
  bool captureQueued = false;
  struct Overlay {
    int id;
    int order;
    std::function<void()> pass;
  };
  std::vector<Overlay> overlays;
  std::vector<std::weak_ptr<GlScreenPass>> screenPasses;
  GLuint shadowQuery = 0;
  int nextOverlay = 1;
  std::set<std::string> warned;
  Material fallbackLit{std::make_shared<const Shader>(LitShader)};
  Material fallbackSprite{std::make_shared<const Shader>(SpriteShader)};
  Material fallbackParticle{std::make_shared<const Shader>(ParticleShader)};
  Material textMaterial{std::make_shared<const Shader>(TextShader)};
  FrameState frame;
  GlFrameStats* stats = nullptr;
  std::vector<Item> items;
  std::vector<const void*> ranks;  // materials and meshes in the order first met this frame
  std::vector<gl::Instance> instances;
  struct Caster {
    int rank;
    const gl::MeshBuffers* mesh;
    Matrix4x4 model;
  };
  std::vector<Caster> casters;
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  float strength = 0.85f;

  void WarnOnce(const std::string& message);
  std::vector<std::string> Keywords(const Material& material);
  // The material's program, or the kind's default when its shader cannot be built. With
  // `instanced`, the variant that reads the instance attributes, when the shader has one
  // (else null).
  const Program* ProgramOf(const Material& material, const char* fallback, int pass = 0, bool instanced = false);
  gl::FrameBlock FrameBlockOf(const Matrix4x4& view, const Matrix4x4& projection) const;
  // Whether the draw blends, and with which factors; _SrcBlend / _DstBlend win over the
  // asset's blend line, and One/Zero is no blending.
  static bool Blends(const Program& p, const Values& values, int& s, int& d);
  int RankOf(const void* key);
  int QueueOf(const Material& material);
  void Bind(const Program& p, const Material* material, const PropertySet* overrides, const Matrix4x4& model,
            const std::shared_ptr<Texture>& mainTexture, bool receiveShadows);

  // The frame: the scene through every camera (GlRenderer.cpp).
  void Scene(Runtime& runtime, const GlRendererSettings& settings);

  // Sorting and instancing (GlBatches.cpp): a camera's items, in the order they draw, and
  // runs of them drawn as one.
  void Add(Kind kind, Component& c, const Material& material, int order);
  void AddRenderer(Kind kind, Renderer& r, const Material& fallback);
  void Gather(Runtime& runtime);
  // Items [first, first + count) as one instanced draw, or none when they cannot (then 0).
  std::size_t DrawRun(std::size_t first);
  void DrawItems();

  // One item at a time (GlRenderer.cpp).
  void Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Rect& uv, const Color& color);
  void Ribbon(const std::vector<Vector3>& points, const LineStyle& style, bool newestFirst);
  void DrawFlat(const Program& p, const Material* material, const Renderer* r, const Matrix4x4& model,
                const std::shared_ptr<Texture>& mainTexture);
  void Draw(const Item& item);
  // The recorder's lines over the camera's picture (never made here: only drawn when used).
  void DrawDebugLines(Runtime& runtime);

  // The shadow map (GlShadowPass.cpp).
  void EnsureShadowMap(int size);
  void ShadowPass(Runtime& runtime, const Camera& camera, const Light& light, const GlRendererSettings& settings);

  // The scaled scene target (GlSceneTarget.cpp): where this frame's scene draws.
  struct SceneTarget {
    GLuint framebuffer = 0;  // 0: the window
    bool scaled = false;
    int width = 0, height = 0;  // the scene's
    int screenWidth = 0, screenHeight = 0;
    // From the window's pixels to the target's.
    float toTargetX = 1.0f, toTargetY = 1.0f;
  };
  // Sizes the frame (the window's size times the render scale) and makes or drops the target.
  SceneTarget PrepareSceneTarget();
  // Clears the window, and the target when there is one.
  void ClearSceneTarget(const SceneTarget& target, const Color& clear);
  // Stretches the target over the window (nothing when the scene drew there).
  void PresentSceneTarget(const SceneTarget& target);
  void EnsureSceneTarget(int width, int height);
  void DeleteSceneTarget();

  // Full-screen draws and captures (GlRenderer.cpp).
  // Binds the render texture as the target of a flat draw: its whole size, no depth test,
  // culling or scissor.
  gl::TextureObject& BeginTargetDraw(const std::shared_ptr<RenderTexture>& dest);
  void RunBlit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& dest,
               const Material* material, int pass);
  void RunRendererDraw(const std::vector<const MeshRenderer*>& renderers, const Material& material, int pass,
                       const Matrix4x4& view, const Matrix4x4& projection, const std::shared_ptr<RenderTexture>& dest);
  void RunCapture(const std::shared_ptr<RenderTexture>& dest);
};

}  // namespace engine
