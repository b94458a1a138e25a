/*
 * Counts GL calls by swapping libepoxy's function pointers for counting wrappers. Creating a
 * counter allocates the shared state and installs the wrappers; destroying it puts the pointers
 * back. Each wrapper counts first and then forwards its arguments unchanged. Binds are compared
 * with the last name seen in the same slot, which is why unit switches and deletions are followed
 * too. The state is one global without locking, so the calls must come from one thread.
 */
#include "engine/render/gl/GlCallCounter.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <utility>

#include <epoxy/gl.h>

namespace engine::gl {

namespace {

struct Tracked {
  GlCallCounts counts;
  // Empty until a bind is seen, as earlier bindings are unknown; the first bind therefore never
  // counts as redundant.
  std::optional<GLuint> program, vertexArray;
  // GL's initial unit, assumed until `glActiveTexture` is called.
  GLenum unit = GL_TEXTURE0;
  std::map<std::pair<GLenum, GLenum>, GLuint> textures;  // (unit, target) -> name
};

// Set exactly while a counter lives, so it also serves as the one-at-a-time guard.
Tracked* tracked = nullptr;

// Binding 7, 7, 3 gives three binds, one of them redundant.
void Bound(std::optional<GLuint>& slot, GLuint name, int& binds, int& redundant) {
  ++binds;
  if (slot && *slot == name) ++redundant;
  slot = name;
}

void TextureBound(GLenum target, GLuint name) {
  ++tracked->counts.textureBinds;
  // Inserts only for a new unit and target; otherwise `it` still holds the previous name to
  // compare with.
  auto [it, added] = tracked->textures.try_emplace({tracked->unit, target}, name);
  if (!added && it->second == name) ++tracked->counts.redundantTextureBinds;
  it->second = name;
}

void TexturesDeleted(GLsizei count, const GLuint* names) {
  for (GLsizei i = 0; i < count; ++i) {
    // Looks through every unit and target, since one texture can be bound in several.
    for (auto& [key, bound] : tracked->textures) {
      if (bound == names[i]) bound = 0;
    }
  }
}

void VertexArraysDeleted(GLsizei count, const GLuint* names) {
  for (GLsizei i = 0; i < count; ++i) {
    // An empty optional equals no name, so a deletion before the first bind changes nothing.
    if (tracked->vertexArray == names[i]) tracked->vertexArray = 0;
  }
}

// Each hook puts the loader's own entry back for the call (the first call through it
// resolves the driver's function and stores it there), keeps what it left, and steps in
// again. So the hooks work whether or not the loader had resolved the function yet.
#define QV_HOOK(name, params, args, count) \
  decltype(epoxy_##name) saved_##name = nullptr; \
  void EPOXY_CALLSPEC Counted_##name params { \
    if (tracked) { count; } \
    epoxy_##name = saved_##name; \
    epoxy_##name args; \
    saved_##name = epoxy_##name; \
    epoxy_##name = &Counted_##name; \
  }

#define QV_DRAW ++tracked->counts.drawCalls
// Adds one to both counts however many instances are drawn.
#define QV_INSTANCED ++tracked->counts.drawCalls, ++tracked->counts.instancedDrawCalls
#define QV_UNIFORM ++tracked->counts.uniformUploads

// The parameter lists must match libepoxy's declarations, or assigning the wrapper to the pointer
// does not compile.
QV_HOOK(glDrawElements, (GLenum a, GLsizei b, GLenum c, const void* d), (a, b, c, d), QV_DRAW)
QV_HOOK(glDrawArrays, (GLenum a, GLint b, GLsizei c), (a, b, c), QV_DRAW)
QV_HOOK(glDrawElementsInstanced, (GLenum a, GLsizei b, GLenum c, const void* d, GLsizei e), (a, b, c, d, e),
        QV_INSTANCED)
QV_HOOK(glDrawArraysInstanced, (GLenum a, GLint b, GLsizei c, GLsizei d), (a, b, c, d), QV_INSTANCED)

QV_HOOK(glUniform1f, (GLint a, GLfloat b), (a, b), QV_UNIFORM)
QV_HOOK(glUniform2f, (GLint a, GLfloat b, GLfloat c), (a, b, c), QV_UNIFORM)
QV_HOOK(glUniform3f, (GLint a, GLfloat b, GLfloat c, GLfloat d), (a, b, c, d), QV_UNIFORM)
QV_HOOK(glUniform4f, (GLint a, GLfloat b, GLfloat c, GLfloat d, GLfloat e), (a, b, c, d, e), QV_UNIFORM)
QV_HOOK(glUniform1i, (GLint a, GLint b), (a, b), QV_UNIFORM)
QV_HOOK(glUniform1fv, (GLint a, GLsizei b, const GLfloat* c), (a, b, c), QV_UNIFORM)
QV_HOOK(glUniform2fv, (GLint a, GLsizei b, const GLfloat* c), (a, b, c), QV_UNIFORM)
QV_HOOK(glUniform3fv, (GLint a, GLsizei b, const GLfloat* c), (a, b, c), QV_UNIFORM)
QV_HOOK(glUniform4fv, (GLint a, GLsizei b, const GLfloat* c), (a, b, c), QV_UNIFORM)
QV_HOOK(glUniformMatrix3fv, (GLint a, GLsizei b, GLboolean c, const GLfloat* d), (a, b, c, d), QV_UNIFORM)
QV_HOOK(glUniformMatrix4fv, (GLint a, GLsizei b, GLboolean c, const GLfloat* d), (a, b, c, d), QV_UNIFORM)
// Writes into a uniform buffer are uniform uploads; other buffer writes that carry data
// (not a bare allocation) are buffer uploads.
void BufferWritten(GLenum target, GLsizeiptr size, const void* data) {
  // The target is tested first, so a uniform buffer write counts even when it only allocates.
  if (target == GL_UNIFORM_BUFFER) {
    QV_UNIFORM;
  } else if (data) {
    ++tracked->counts.bufferUploads;
    tracked->counts.bufferUploadBytes += static_cast<std::int64_t>(size);
  }
}

QV_HOOK(glBufferData, (GLenum a, GLsizeiptr b, const void* c, GLenum d), (a, b, c, d), BufferWritten(a, b, c))
QV_HOOK(glBufferSubData, (GLenum a, GLintptr b, GLsizeiptr c, const void* d), (a, b, c, d), BufferWritten(a, c, d))

QV_HOOK(glUseProgram, (GLuint a), (a),
        Bound(tracked->program, a, tracked->counts.programBinds, tracked->counts.redundantProgramBinds))
QV_HOOK(glBindVertexArray, (GLuint a), (a),
        Bound(tracked->vertexArray, a, tracked->counts.vertexArrayBinds, tracked->counts.redundantVertexArrayBinds))
QV_HOOK(glActiveTexture, (GLenum a), (a), tracked->unit = a)
QV_HOOK(glBindTexture, (GLenum a, GLuint b), (a, b), TextureBound(a, b))
// A deleted object that was bound is unbound (its name may come back for a new one).
QV_HOOK(glDeleteTextures, (GLsizei a, const GLuint* b), (a, b), TexturesDeleted(a, b))
QV_HOOK(glDeleteVertexArrays, (GLsizei a, const GLuint* b), (a, b), VertexArraysDeleted(a, b))

#define QV_EACH(X) \
  X(glDrawElements) X(glDrawArrays) X(glDrawElementsInstanced) X(glDrawArraysInstanced) X(glUniform1f) \
  X(glUniform2f) X(glUniform3f) X(glUniform4f) X(glUniform1i) X(glUniform1fv) X(glUniform2fv) X(glUniform3fv) \
  X(glUniform4fv) X(glUniformMatrix3fv) X(glUniformMatrix4fv) X(glBufferData) X(glBufferSubData) X(glUseProgram) \
  X(glBindVertexArray) X(glActiveTexture) X(glBindTexture) X(glDeleteTextures) X(glDeleteVertexArrays)

#define QV_INSTALL(name) saved_##name = epoxy_##name, epoxy_##name = &Counted_##name;
#define QV_REMOVE(name) epoxy_##name = saved_##name;

}  // namespace

GlCallCounter::GlCallCounter() {
  // Thrown before anything is installed. A second install would save the wrappers as their own
  // originals, and they would then call themselves without end.
  if (tracked) throw std::logic_error("Only one GL call counter may count at a time");
  tracked = new Tracked();
  QV_EACH(QV_INSTALL)
}

GlCallCounter::~GlCallCounter() {
  // The pointers go back before the state is deleted, so no wrapper is reached through them
  // afterwards.
  QV_EACH(QV_REMOVE)
  delete tracked;
  tracked = nullptr;
}

// The reference is live: it keeps changing with later calls and is valid only while the counter
// exists.
const GlCallCounts& GlCallCounter::Counts() const { return tracked->counts; }

void GlCallCounter::Reset() { tracked->counts = GlCallCounts{}; }

}  // namespace engine::gl
