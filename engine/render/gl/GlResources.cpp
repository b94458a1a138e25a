/*
 * Keeps the GPU side of the renderer's assets: builds shader programs, mirrors meshes and textures
 * into GL objects on first use, and issues the draws that need buffers of their own. Programs are
 * found by shader, pass and keywords; meshes and textures by address, with a weak pointer and a
 * revision number deciding whether the GPU copy is still current. The cache also remembers the
 * bound program, textures and vertex array, and the last uniform values, so that repeated state
 * costs no GL call. That record holds only while binds and deletes go through its methods. Sweep
 * drops the copies whose asset has died, and the destructor frees the rest, so both need the GL
 * context current.
 */
#include "engine/render/gl/GlResources.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/log/Log.h"

namespace engine::gl {

namespace {

// Returns 0 on failure with the driver's message in `log`, having already deleted the shader
// object; on success `log` is untouched and the caller owns the shader.
GLuint Compile(GLenum stage, const std::string& source, std::string& log) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one byte is kept, so a driver that reports a log length of 0 still leaves a valid
    // empty string to read.
    std::string info(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, info.data());
    log = info.c_str();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// Builds the text of one stage from an asset that holds both: the stage name is defined so the
// source can select its half, and each keyword is defined as 1. The version directive has to come
// before everything else.
std::string StageSource(const ShaderAsset& asset, const char* stage, int pass, const std::vector<std::string>& keywords) {
  std::string s = "#version 330 core\n#define ";
  s += stage;
  s += "\n#define PASS " + std::to_string(pass) + "\n";
  for (const std::string& k : keywords) s += "#define " + k + " 1\n";
  // Restarts the line count, so the driver's error messages give line numbers of the asset, not of
  // the text with these defines in front.
  s += "#line 1\n";
  s += asset.source;
  return s;
}

bool IsSampler(GLenum type) { return type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_SHADOW; }

// Acts on the texture bound to the active unit, so bind first. The uploads here fill level 0 only;
// GL's default minifying filter expects mipmaps and would leave such a texture incomplete, hence
// plain linear.
void Parameters(GLenum target) {
  glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

struct Formats {
  GLint internal;
  GLenum format;
  GLenum type;
};

Formats FormatsOf(RenderTextureFormat f) {
  switch (f) {
    case RenderTextureFormat::R8: return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
    case RenderTextureFormat::RFloat: return {GL_R32F, GL_RED, GL_FLOAT};
    case RenderTextureFormat::RGBAHalf: return {GL_RGBA16F, GL_RGBA, GL_FLOAT};
    case RenderTextureFormat::ARGB32: break;
  }
  // ARGB32 ends here, as would a value outside the enum: four 8-bit channels.
  return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
}

// Upper bound of instances in one draw call; DrawInstanced splits longer lists.
constexpr std::size_t MaxInstances = 4096;
// The uniform buffer binding point that the constructor attaches the frame buffer to and that
// ProgramFor points each program's frame block at. The two must agree.
constexpr GLuint FrameBinding = 0;

// How many floats a uniform of this type takes from the caller's array. 0 marks types that Uniform
// ignores, samplers among them, so the texture units set in ProgramFor are not overwritten there.
int SizeOf(GLenum type) {
  switch (type) {
    case GL_FLOAT: case GL_INT: case GL_BOOL: return 1;
    case GL_FLOAT_VEC2: return 2;
    case GL_FLOAT_VEC3: return 3;
    case GL_FLOAT_VEC4: return 4;
    case GL_FLOAT_MAT3: return 9;
    case GL_FLOAT_MAT4: return 16;
    default: return 0;
  }
}

// The instance attributes of a mesh's vertex array, from `first` in the instance buffer.
void InstanceLayout(std::size_t first) {
  const auto stride = static_cast<GLsizei>(sizeof(Instance));
  const std::size_t base = first * sizeof(Instance);
  // A vertex attribute holds at most four floats, so the matrix takes four consecutive locations,
  // one per column. With `first` 0, column 2 starts 2 * 16 = 32 bytes after the start of `model`.
  // The divisor of 1 advances the attribute once per instance instead of once per vertex.
  for (GLuint c = 0; c < 4; ++c) {
    glEnableVertexAttribArray(InstanceModel + c);
    glVertexAttribPointer(InstanceModel + c, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(Instance, model) + c * sizeof(glm::vec4)));
    glVertexAttribDivisor(InstanceModel + c, 1);
  }
  for (GLuint c = 0; c < 3; ++c) {
    glEnableVertexAttribArray(InstanceNormal + c);
    glVertexAttribPointer(InstanceNormal + c, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(Instance, normal) + c * sizeof(glm::vec3)));
    glVertexAttribDivisor(InstanceNormal + c, 1);
  }
}

}  // namespace

// Each pointer call records the buffer bound to GL_ARRAY_BUFFER at that moment in the bound vertex
// array, so both must be bound before this runs. Later uploads to the same buffer name need no new
// layout.
void SetVertexLayout() {
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(Position);
  glVertexAttribPointer(Position, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(Normal);
  glVertexAttribPointer(Normal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(Uv);
  glVertexAttribPointer(Uv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(VertexColor);
  glVertexAttribPointer(VertexColor, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
}

DeviceCache::DeviceCache() {
  // Nothing is known about the units yet, so the first bind on each must reach GL.
  units_.fill(Unknown);
  glGenTextures(1, &white_);
  BindTexture(-1, white_);
  const unsigned char pixel[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  Parameters(GL_TEXTURE_2D);
  glGenVertexArrays(1, &dynamicVao_);
  glGenBuffers(1, &dynamicVbo_);
  glGenBuffers(1, &dynamicEbo_);
  BindVertexArray(dynamicVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
  // The index buffer binding belongs to the vertex array, so it is made while dynamicVao_ is
  // bound; DrawDynamic relies on it and never binds the index buffer again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicEbo_);
  SetVertexLayout();
  glGenBuffers(1, &instanceVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // Gives the buffer storage from the start: each mesh's vertex array has its instance attributes
  // enabled, even when it is drawn without instancing.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(MaxInstances * sizeof(Instance)), nullptr, GL_STREAM_DRAW);
  glGenBuffers(1, &frameUbo_);
  glBindBuffer(GL_UNIFORM_BUFFER, frameUbo_);
  glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(sizeof(FrameBlock)), nullptr, GL_DYNAMIC_DRAW);
  glBindBufferBase(GL_UNIFORM_BUFFER, FrameBinding, frameUbo_);
}

// Sends the per-frame values only when some byte differs from the last block sent. The first call
// always sends, because the buffer has storage but no defined contents until then.
void DeviceCache::SetFrame(const FrameBlock& frame) {
  if (frameSent_ && std::memcmp(&frame, &frame_, sizeof(FrameBlock)) == 0) return;
  frame_ = frame;
  frameSent_ = true;
  glBindBuffer(GL_UNIFORM_BUFFER, frameUbo_);
  glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(sizeof(FrameBlock)), &frame_);
}

DeviceCache::~DeviceCache() {
  for (auto& [key, p] : programs_) {
    // A shader that did not build is kept as a null entry.
    if (p) glDeleteProgram(p->id);
  }
  for (auto& [key, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
  }
  for (auto& [key, t] : textures_) {
    glDeleteTextures(1, &t.texture);
    if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  }
  glDeleteTextures(1, &white_);
  glDeleteVertexArrays(1, &dynamicVao_);
  glDeleteBuffers(1, &dynamicVbo_);
  glDeleteBuffers(1, &dynamicEbo_);
  glDeleteBuffers(1, &instanceVbo_);
  glDeleteBuffers(1, &frameUbo_);
  for (const auto& a : adopted_) {
    glDeleteVertexArrays(1, &a[0]);
    // The vertex and index buffer names sit side by side in the array, so one call deletes both.
    glDeleteBuffers(2, &a[1]);
  }
}

// Takes ownership of the three objects: they are deleted by Release or, failing that, by the
// destructor.
void DeviceCache::Adopt(GLuint vertexArray, GLuint vertexBuffer, GLuint indexBuffer) {
  adopted_.push_back({vertexArray, vertexBuffer, indexBuffer});
}

// Deletes an adopted vertex array together with its two buffers. A name that was not adopted is
// ignored; the loop returns right after the erase, which invalidates the iterator.
void DeviceCache::Release(GLuint vertexArray) {
  for (auto it = adopted_.begin(); it != adopted_.end(); ++it) {
    if ((*it)[0] != vertexArray) continue;
    DeleteVertexArray((*it)[0]);
    glDeleteBuffers(2, &(*it)[1]);
    adopted_.erase(it);
    return;
  }
}

// A glUseProgram call made elsewhere would leave program_ stale, and the next UseProgram could
// then skip a switch that is needed.
void DeviceCache::UseProgram(GLuint program) {
  if (program_ == program) return;
  glUseProgram(program);
  program_ = program;
}

// Binds to the given unit, or with -1 to whichever unit is active, which suits uploads that only
// need the texture bound somewhere. The unit is made active even when it already holds the
// texture, so texture calls that follow reach the right one. Units outside the recorded range are
// bound each time.
void DeviceCache::BindTexture(int unit, GLuint texture) {
  if (unit >= 0 && unit != activeUnit_) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    activeUnit_ = unit;
  }
  const int at = unit >= 0 ? unit : activeUnit_;
  if (at >= 0 && at < static_cast<int>(units_.size())) {
    if (units_[static_cast<std::size_t>(at)] == texture) return;
    units_[static_cast<std::size_t>(at)] = texture;
  }
  glBindTexture(GL_TEXTURE_2D, texture);
}

void DeviceCache::BindVertexArray(GLuint vertexArray) {
  if (vertexArray_ == vertexArray) return;
  glBindVertexArray(vertexArray);
  vertexArray_ = vertexArray;
}

void DeviceCache::DeleteTexture(GLuint texture) {
  glDeleteTextures(1, &texture);
  // The driver unbinds a deleted texture, and may give its name to a new one.
  for (GLuint& bound : units_) {
    // Otherwise BindTexture would take a new texture with the reused name for one already bound,
    // and skip the bind.
    if (bound == texture) bound = 0;
  }
}

// Like DeleteTexture, clears the record, since GL falls back to vertex array 0 when the bound one
// is deleted and may reuse the name.
void DeviceCache::DeleteVertexArray(GLuint vertexArray) {
  glDeleteVertexArrays(1, &vertexArray);
  if (vertexArray_ == vertexArray) vertexArray_ = 0;
}

// Sends a uniform only when its value differs from the one this program last received; GL keeps
// uniforms per program, so the record lives in the Program. `v` must hold as many floats as the
// type takes: 3 for a vec3, 16 for a mat4. The program is made current only when something is
// sent, so a caller about to draw must still select it itself.
void DeviceCache::Uniform(const Program& p, GLint location, GLenum type, const float* v) {
  const int n = SizeOf(type);
  if (location < 0 || n == 0) return;
  const auto at = static_cast<std::size_t>(location);
  if (at >= p.values.size()) {
    p.values.resize(at + 1);
    p.known.resize(at + 1, 0);
  }
  std::array<float, 16>& held = p.values[at];
  // The known flag is needed because a fresh slot is all zeros: without it, a first value of zero
  // would count as already sent.
  if (p.known[at] && std::equal(v, v + n, held.begin())) return;
  std::copy(v, v + n, held.begin());
  p.known[at] = 1;
  UseProgram(p.id);
  switch (type) {
    case GL_FLOAT: glUniform1f(location, v[0]); break;
    case GL_INT:
    case GL_BOOL: glUniform1i(location, static_cast<int>(v[0])); break;
    case GL_FLOAT_VEC2: glUniform2f(location, v[0], v[1]); break;
    case GL_FLOAT_VEC3: glUniform3f(location, v[0], v[1], v[2]); break;
    case GL_FLOAT_VEC4: glUniform4f(location, v[0], v[1], v[2], v[3]); break;
    case GL_FLOAT_MAT3: glUniformMatrix3fv(location, 1, GL_FALSE, v); break;
    case GL_FLOAT_MAT4: glUniformMatrix4fv(location, 1, GL_FALSE, v); break;
    default: break;
  }
}

// Draws the mesh once per instance, in batches: 10000 instances go out as 4096, 4096 and 1808.
// Each batch is written to the start of the buffer, where the mesh's vertex array expects its
// instance attributes. An empty list draws nothing.
void DeviceCache::DrawInstanced(const MeshBuffers& mesh, const std::vector<Instance>& instances) {
  BindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  for (std::size_t first = 0; first < instances.size(); first += MaxInstances) {
    const std::size_t count = std::min(MaxInstances, instances.size() - first);
    // A fresh store of the size drawn, so the driver need not wait for the draws still
    // reading the last one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Instance)), instances.data() + first,
                 GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
  }
}

// Returns the program for this variant, built on first request, or null when it has no asset or
// does not build. The null is stored too, so a broken shader is compiled and reported once rather
// than every frame. Keyword order is part of the key: A then B and B then A are two programs.
const Program* DeviceCache::ProgramFor(const std::string& shader, int pass, const std::vector<std::string>& keywords) {
  std::string key = shader + "|" + std::to_string(pass);
  for (const std::string& k : keywords) key += "|" + k;
  if (auto it = programs_.find(key); it != programs_.end()) return it->second.get();
  std::unique_ptr<Program> program;
  auto asset = ShaderAssets::Find(shader);
  if (asset) {
    std::string log;
    const GLuint vs = Compile(GL_VERTEX_SHADER, StageSource(*asset, "VERTEX_SHADER", pass, keywords), log);
    // Skipped when the vertex stage failed, so the log keeps that stage's message.
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, StageSource(*asset, "FRAGMENT_SHADER", pass, keywords), log) : 0;
    GLuint id = 0;
    if (vs && fs) {
      id = glCreateProgram();
      glAttachShader(id, vs);
      glAttachShader(id, fs);
      glLinkProgram(id);
      GLint ok = GL_FALSE;
      glGetProgramiv(id, GL_LINK_STATUS, &ok);
      if (ok != GL_TRUE) {
        char info[1024] = {0};
        glGetProgramInfoLog(id, sizeof info, nullptr, info);
        log = info;
        glDeleteProgram(id);
        id = 0;
      }
    }
    // A linked program keeps its attached shaders alive; GL only marks them here and frees them
    // with the program.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (id) {
      program = std::make_unique<Program>();
      program->id = id;
      program->asset = asset;
    } else {
      Log::Error("[Shaders] The shader '" + shader + "' does not build: " + log);
    }
  }
  if (program) {
    Program& p = *program;
    // glUniform1i below writes to the current program, so it must be this one before the samplers
    // get their units.
    UseProgram(p.id);
    // Tells whether the shader really reads the instance attributes. One the linker removed as
    // unused has no location, even if the keyword was defined.
    p.instanced = glGetAttribLocation(p.id, "qv_InstanceModel") >= 0;
    if (const GLuint block = glGetUniformBlockIndex(p.id, "qv_Frame"); block != GL_INVALID_INDEX) {
      glUniformBlockBinding(p.id, block, FrameBinding);
      p.frameBlock = true;
    }
    GLint count = 0;
    glGetProgramiv(p.id, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
      char nameBuffer[128] = {0};
      GLint size = 0;
      GLenum type = 0;
      glGetActiveUniform(p.id, static_cast<GLuint>(i), sizeof nameBuffer, nullptr, &size, &type, nameBuffer);
      std::string name = nameBuffer;
      // GL reports an array uniform as "name[0]"; the bare name is what properties are looked up
      // by, and it gives the location of the first element.
      if (auto bracket = name.find('['); bracket != std::string::npos) name.resize(bracket);
      const GLint location = glGetUniformLocation(p.id, name.c_str());
      // The qv_ prefix marks values the engine supplies, whose locations are stored in named
      // fields; a qv_ name not in this list is passed over.
      if (name.rfind("qv_", 0) == 0) {
        if (name == "qv_Model") p.model = location;
        else if (name == "qv_View") p.view = location;
        else if (name == "qv_Projection") p.projection = location;
        else if (name == "qv_NormalMatrix") p.normalMatrix = location;
        else if (name == "qv_LightDirection") p.lightDirection = location;
        else if (name == "qv_LightColor") p.lightColor = location;
        else if (name == "qv_Ambient") p.ambient = location;
        else if (name == "qv_ShadowMatrix") p.shadowMatrix = location;
        else if (name == "qv_ShadowStrength") p.shadowStrength = location;
        else if (name == "qv_ShadowMapTexelSize") p.shadowTexel = location;
        else if (name == "qv_ScreenSize") p.screenSize = location;
        else if (name == "qv_Time") p.time = location;
        else if (name == "qv_ShadowMap") {
          p.shadowMap = location;
          // Shadow map and material samplers draw from one counter, so no two share a unit: if the
          // shadow map is listed first it takes 0, and the next sampler takes 1. The unit is set
          // once here and stays with the program.
          p.shadowUnit = p.samplerUnits++;
          glUniform1i(location, p.shadowUnit);
        }
        continue;
      }
      // Material properties start with an underscore; other uniforms get no slot and keep the
      // value the shader gives them.
      if (name.empty() || name[0] != '_') continue;
      if (name.size() > 11 && name.compare(name.size() - 11, 11, "_TexelSize") == 0) continue;
      Program::Slot slot;
      slot.propertyId = PropertyToId(name);
      slot.name = name;
      slot.location = location;
      slot.type = type;
      if (IsSampler(type)) {
        slot.unit = p.samplerUnits++;
        slot.texelSize = glGetUniformLocation(p.id, (name + "_TexelSize").c_str());
        glUniform1i(location, slot.unit);
      }
      p.slots.push_back(std::move(slot));
    }
  }
  // Taken before the move. The map owns the Program through a pointer, so the address handed out
  // stays valid until the cache is destroyed.
  const Program* result = program.get();
  programs_.emplace(std::move(key), std::move(program));
  return result;
}

// Returns the mesh's GPU buffers, uploading on first use or when the revision has moved on. Null
// means there is nothing to draw: no mesh, or no triangles.
const MeshBuffers* DeviceCache::MeshFor(const std::shared_ptr<const Mesh>& mesh) {
  if (!mesh || mesh->Triangles().empty()) return nullptr;
  MeshBuffers& m = meshes_[mesh.get()];
  // The key is only an address, and a new mesh can be allocated where a dead one was. The weak
  // pointer tells them apart; on a mismatch the old buffers are freed and the entry starts afresh.
  if (m.source.lock() != mesh) {
    if (m.vao) {
      DeleteVertexArray(m.vao);
      glDeleteBuffers(1, &m.vbo);
      glDeleteBuffers(1, &m.ebo);
    }
    m = MeshBuffers{};
    m.source = mesh;
  }
  if (m.vao && m.revision == mesh->Revision()) return &m;
  if (!m.vao) {
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ebo);
    BindVertexArray(m.vao);
    // The order matters: the instance attributes must record the shared instance buffer, the
    // vertex attributes this mesh's own. Ending with m.vbo bound also makes the vertex upload
    // below land in it.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    InstanceLayout(0);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    SetVertexLayout();
  } else {
    // The vertex array brings its index buffer with it, but the GL_ARRAY_BUFFER binding is not
    // part of its state and has to be made again for the upload.
    BindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  }
  const auto& positions = mesh->Vertices();
  const auto& normals = mesh->Normals();
  const auto& uvs = mesh->Uv();
  std::vector<Vertex> vertices(positions.size());
  for (std::size_t i = 0; i < positions.size(); ++i) {
    vertices[i].position = positions[i];
    // Normals and texture coordinates are used only when there is one per position. With 24
    // positions and no normals, every vertex keeps the default normal of Vertex.
    if (normals.size() == positions.size()) vertices[i].normal = normals[i];
    if (uvs.size() == positions.size()) vertices[i].uv = uvs[i];
  }
  // Copied into 32-bit unsigned values to match the GL_UNSIGNED_INT of the draw calls.
  std::vector<std::uint32_t> indices(mesh->Triangles().begin(), mesh->Triangles().end());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  m.indexCount = static_cast<GLsizei>(indices.size());
  m.revision = mesh->Revision();
  return &m;
}

// Finds or makes the texture's record and GL name, without pixels: a width of 0 tells TextureFor
// and TargetFor that an upload is due. As with meshes, a record left by a dead texture at the same
// address is freed first, including the framebuffer and depth buffer that went with it.
TextureObject& DeviceCache::Entry(const std::shared_ptr<const Texture>& texture) {
  TextureObject& t = textures_[texture.get()];
  if (t.source.lock() != texture) {
    if (t.texture) DeleteTexture(t.texture);
    if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    t = TextureObject{};
    t.source = texture;
  }
  if (!t.texture) {
    glGenTextures(1, &t.texture);
    BindTexture(-1, t.texture);
    Parameters(GL_TEXTURE_2D);
  }
  return t;
}

void DeviceCache::Upload(TextureObject& entry, const Texture& texture) {
  BindTexture(-1, entry.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  entry.width = texture.Width();
  entry.height = texture.Height();
  if (const auto* t2 = dynamic_cast<const Texture2D*>(&texture)) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t2->Width(), t2->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t2->GetPixels32().data());
  } else if (const auto* rt = dynamic_cast<const RenderTexture*>(&texture)) {
    // The pixels are floats whatever the target format, so GL_FLOAT is passed and GL converts to
    // the internal format, 1.0 becoming 255 in an 8-bit channel. Single-channel formats send red
    // alone: a 4 x 2 texture gives 8 floats, not 32.
    const Formats f = FormatsOf(rt->Format());
    std::vector<float> data;
    const bool red = f.format == GL_RED;
    data.reserve(rt->Pixels().size() * (red ? 1 : 4));
    for (const Color& c : rt->Pixels()) {
      data.push_back(c.r);
      if (!red) {
        data.push_back(c.g);
        data.push_back(c.b);
        data.push_back(c.a);
      }
    }
    glTexImage2D(GL_TEXTURE_2D, 0, f.internal, rt->Width(), rt->Height(), 0, f.format, GL_FLOAT, data.data());
  }
  // Marks the copy as current, so the next request skips the upload, and no longer drawn on, since
  // the upload replaced whatever the device had drawn.
  entry.revision = texture.Revision();
  entry.drawnOn = false;
}

GLuint DeviceCache::TextureFor(const std::shared_ptr<const Texture>& texture) {
  if (!texture) return white_;
  TextureObject& t = Entry(texture);
  // What the device drew stays until the game writes the headless pixels again.
  if (t.width == 0 || t.revision != texture->Revision()) Upload(t, *texture);
  return t.texture;
}

// Returns the texture's record ready to be drawn into, adding a framebuffer the first time. The
// texture must not be null. The new framebuffer is left bound on creation but an existing one is
// not bound, so the caller must bind it in either case.
TextureObject& DeviceCache::TargetFor(const std::shared_ptr<RenderTexture>& texture) {
  TextureObject& t = Entry(texture);
  if (t.width == 0 || t.revision != texture->Revision()) Upload(t, *texture);
  if (!t.framebuffer) {
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
    if (texture->DepthBits() > 0) {
      glGenRenderbuffers(1, &t.depth);
      glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    // An incomplete framebuffer is reported when it is created, and the record is returned all the
    // same.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Error("[Graphics] A render texture of " + std::to_string(t.width) + " x " + std::to_string(t.height) +
                 " cannot be drawn into");
    }
  }
  return t;
}

// Looks up without creating or uploading. An expired source counts as not found, because the
// record then belongs to a dead texture that had this address.
TextureObject* DeviceCache::FindTarget(const RenderTexture& texture) {
  auto it = textures_.find(&texture);
  if (it == textures_.end() || it->second.source.expired()) return nullptr;
  return &it->second;
}

// Draws geometry made for this one call through the shared streaming buffers; `lines` reads the
// indices in pairs instead of threes. The index upload goes to dynamicEbo_ because dynamicVao_ is
// bound, so the bind must come first.
void DeviceCache::DrawDynamic(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices,
                              bool lines) {
  if (vertices.empty() || indices.empty()) return;
  BindVertexArray(dynamicVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STREAM_DRAW);
  glDrawElements(lines ? GL_LINES : GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
}

// The corners span -1 to 1, the whole viewport for a shader that passes positions through, with uv
// (0, 0) at the bottom left as GL stores textures. Both triangles run counterclockwise.
void DeviceCache::DrawFullScreenQuad() {
  std::vector<Vertex> v(4);
  v[0].position = {-1, -1, 0};
  v[1].position = {1, -1, 0};
  v[2].position = {1, 1, 0};
  v[3].position = {-1, 1, 0};
  v[0].uv = {0, 0};
  v[1].uv = {1, 0};
  v[2].uv = {1, 1};
  v[3].uv = {0, 1};
  DrawDynamic(v, {0, 1, 2, 0, 2, 3});
}

// Frees the GPU copies of meshes and textures that no longer exist. Deleting through
// DeleteVertexArray and DeleteTexture keeps the bind records right for reused names. Programs are
// not touched; they stay until the cache goes.
void DeviceCache::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      DeleteVertexArray(it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ebo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.source.expired()) {
      DeleteTexture(it->second.texture);
      if (it->second.framebuffer) glDeleteFramebuffers(1, &it->second.framebuffer);
      if (it->second.depth) glDeleteRenderbuffers(1, &it->second.depth);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::gl
