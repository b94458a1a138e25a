#pragma once
// Counts the OpenGL calls every part of the program issues through the loader (the renderer,
// the screen pass, the UI): draws, uniform uploads, vertex and index data sent (calls and
// bytes), and binds of programs, textures and vertex arrays, telling apart a bind of what is already bound. It sits between the callers
// and the driver while it lives, so what it counts is what reached the driver. For tests and
// tools; one at a time, main thread, with a current context.

#include <cstdint>

namespace engine::gl {

struct GlCallCounts {
  int drawCalls = 0;          // every glDraw* call, instanced ones once each
  int instancedDrawCalls = 0;
  int uniformUploads = 0;     // glUniform* calls and writes into a uniform buffer
  int bufferUploads = 0;      // other glBufferData / glBufferSubData calls that carry data
  std::int64_t bufferUploadBytes = 0;
  int programBinds = 0, redundantProgramBinds = 0;
  int textureBinds = 0, redundantTextureBinds = 0;
  int vertexArrayBinds = 0, redundantVertexArrayBinds = 0;
};

class GlCallCounter {
 public:
  GlCallCounter();
  ~GlCallCounter();
  GlCallCounter(const GlCallCounter&) = delete;
  GlCallCounter& operator=(const GlCallCounter&) = delete;

  const GlCallCounts& Counts() const;
  // Counts back to zero; the bound state it follows stays (it is the driver's).
  void Reset();
};

}  // namespace engine::gl
