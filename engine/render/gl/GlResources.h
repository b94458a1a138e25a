#pragma once
// Inside the OpenGL renderer only: the GPU copies of programs, meshes, textures and
// render targets, each cached against the engine object it mirrors. Entries hold a weak
// reference, so a destroyed object whose address is reused never finds the old entry.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/ShaderAsset.h"

namespace engine::gl {

// Attribute locations every shader asset uses; instanced variants (keyword QV_INSTANCING)
// read each instance's model matrix from 8-11 and its normal matrix from 12-14.
enum Attribute : GLuint { Position = 0, Normal = 1, Uv = 2, VertexColor = 3, InstanceModel = 8, InstanceNormal = 12 };

// What one instance of an instanced draw reads.
struct Instance {
  glm::mat4 model;
  glm::mat3 normal;
};

struct Vertex {
  Vector3 position;
  Vector3 normal;
  Vector2 uv;
  Color color = Color::white();
};

// The uniform block qv_Frame (Hidden/Engine/Frame), std140: the values every draw of a
// camera shares. vec3 members take a vec4's room; the fourth stays 0.
struct FrameBlock {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::mat4 shadowMatrix{1.0f};
  glm::vec4 lightDirection{0.0f};
  glm::vec4 lightColor{0.0f};
  glm::vec4 ambient{0.0f};
  glm::vec4 shadowTexel{0.0f};
  glm::vec4 screenSize{0.0f};
  glm::vec4 time{0.0f};
};
static_assert(sizeof(FrameBlock) == 288, "the std140 layout of qv_Frame");

struct Program {
  struct Slot {
    int propertyId = 0;
    std::string name;
    GLint location = -1;
    GLenum type = 0;
    int unit = -1;           // samplers
    GLint texelSize = -1;    // <name>_TexelSize, samplers
  };
  GLuint id = 0;
  std::shared_ptr<const ShaderAsset> asset;
  std::vector<Slot> slots;   // the material's properties the program reads
  int samplerUnits = 0;
  GLint model = -1, view = -1, projection = -1, normalMatrix = -1;
  GLint lightDirection = -1, lightColor = -1, ambient = -1;
  GLint shadowMatrix = -1, shadowMap = -1, shadowStrength = -1, shadowTexel = -1;
  GLint screenSize = -1, time = -1;
  int shadowUnit = -1;
  bool instanced = false;  // reads the instance attributes
  bool frameBlock = false;  // reads qv_Frame
  // The values the program holds, by location, so an unchanged one is not sent again.
  mutable std::vector<std::array<float, 16>> values;
  mutable std::vector<std::uint8_t> known;
};

struct MeshBuffers {
  std::weak_ptr<const Mesh> source;
  std::uint64_t revision = 0;
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei indexCount = 0;
};

struct TextureObject {
  std::weak_ptr<const Texture> source;
  std::uint64_t revision = 0;  // the engine texture's revision last matched
  GLuint texture = 0;
  GLuint framebuffer = 0;      // render textures
  GLuint depth = 0;
  int width = 0, height = 0;
  bool drawnOn = false;        // the device holds pixels the headless copy lacks
};

class DeviceCache {
 public:
  DeviceCache();
  ~DeviceCache();
  DeviceCache(const DeviceCache&) = delete;
  DeviceCache& operator=(const DeviceCache&) = delete;

  // One program per shader, pass and keyword set; null (logged once) when it fails.
  const Program* ProgramFor(const std::string& shader, int pass, const std::vector<std::string>& keywords);
  std::size_t ProgramCount() const { return programs_.size(); }

  const MeshBuffers* MeshFor(const std::shared_ptr<const Mesh>& mesh);
  // Uploads a Texture2D or a render texture's headless pixels when they changed.
  GLuint TextureFor(const std::shared_ptr<const Texture>& texture);
  // The target of a render texture, made when first needed.
  TextureObject& TargetFor(const std::shared_ptr<RenderTexture>& texture);
  TextureObject* FindTarget(const RenderTexture& texture);
  GLuint White() const { return white_; }

  // Streams vertices and triangles into one shared buffer and draws them.
  // Triangles, or with lines set, line segments (index pairs).
  void DrawDynamic(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices, bool lines = false);
  // The -1..1 quad, uv 0..1.
  void DrawFullScreenQuad();
  // Draws the mesh once per instance (at most 4096 at a time).
  void DrawInstanced(const MeshBuffers& mesh, const std::vector<Instance>& instances);

  // Binds only what is not bound yet: the driver's bindings are followed here, so every
  // bind of the renderer and the screen pass goes through these.
  void UseProgram(GLuint program);
  // unit -1: the active unit.
  void BindTexture(int unit, GLuint texture);
  void BindVertexArray(GLuint vertexArray);
  // The frame block's values, sent only when they changed.
  void SetFrame(const FrameBlock& frame);
  // Vertex arrays made by others (the screen pass) live as long as this cache, or until
  // released; their buffers go with them.
  // Deletes, and forgets the binding of, a texture or vertex array.
  void DeleteTexture(GLuint texture);
  void DeleteVertexArray(GLuint vertexArray);
  void Adopt(GLuint vertexArray, GLuint vertexBuffer, GLuint indexBuffer);
  void Release(GLuint vertexArray);
  // Uploads a float, int, vec2-4, mat3 or mat4 uniform unless the program holds that value.
  void Uniform(const Program& p, GLint location, GLenum type, const float* values);
  void Uniform(const Program& p, GLint location, float x) { Uniform(p, location, GL_FLOAT, &x); }
  void Uniform(const Program& p, GLint location, float x, float y, float z, float w) {
    const float v[4] = {x, y, z, w};
    Uniform(p, location, GL_FLOAT_VEC4, v);
  }

  // Drops GPU copies whose engine objects are gone.
  void Sweep();

 private:
  TextureObject& Entry(const std::shared_ptr<const Texture>& texture);
  void Upload(TextureObject& entry, const Texture& texture);
  std::map<std::string, std::unique_ptr<Program>> programs_;
  std::map<const Mesh*, MeshBuffers> meshes_;
  std::map<const Texture*, TextureObject> textures_;
  GLuint white_ = 0;
  GLuint dynamicVao_ = 0, dynamicVbo_ = 0, dynamicEbo_ = 0;
  GLuint instanceVbo_ = 0;
  GLuint frameUbo_ = 0;
  FrameBlock frame_;
  bool frameSent_ = false;
  std::vector<std::array<GLuint, 3>> adopted_;
  static constexpr GLuint Unknown = ~0u;
  GLuint program_ = Unknown, vertexArray_ = Unknown;
  int activeUnit_ = -1;
  std::array<GLuint, 32> units_;
};

void SetVertexLayout();

}  // namespace engine::gl
