// The scaled scene target: at a render scale other than 1 the scene draws into a target of
// the window's size times that scale, stretched over the window before the overlays.
#include <algorithm>
#include <cmath>

#include "engine/devices/Screen.h"
#include "engine/render/gl/GlRendererImpl.h"

namespace engine {

// Fixes the frame's drawing size, so it has to run before ClearSceneTarget and PresentSceneTarget,
// which take the struct it returns. A 1001-wide window at scale 0.5 rounds 500.5 to 501, and
// toTargetX becomes 501/1001, the ratio really reached rather than the 0.5 asked for.
GlRenderer::Impl::SceneTarget GlRenderer::Impl::PrepareSceneTarget() {
  SceneTarget target;
  const int screenWidth = Screen::Width(), screenHeight = Screen::Height();
  const float scale = std::clamp(RenderPipelineSettings::Active().renderScale, 0.1f, 2.0f);
  // Clamping leaves a NaN as it is, so the finite test turns it into an unscaled frame before
  // lround could see it.
  const bool scaled = !Approximately(scale, 1.0f) && std::isfinite(scale);
  // A tiny window times a small scale can round to 0, and a scaled target must have at least one
  // pixel each way.
  frame.width = scaled ? std::max(1, static_cast<int>(std::lround(screenWidth * scale))) : screenWidth;
  frame.height = scaled ? std::max(1, static_cast<int>(std::lround(screenHeight * scale))) : screenHeight;
  target.toTargetX = static_cast<float>(frame.width) / static_cast<float>(std::max(1, screenWidth));
  target.toTargetY = static_cast<float>(frame.height) / static_cast<float>(std::max(1, screenHeight));
  stats->sceneWidth = frame.width;
  stats->sceneHeight = frame.height;
  if (scaled) {
    EnsureSceneTarget(frame.width, frame.height);
    target.framebuffer = sceneFramebuffer;
  } else if (sceneFramebuffer) {
    DeleteSceneTarget();
  }
  target.scaled = scaled;
  target.width = frame.width;
  target.height = frame.height;
  target.screenWidth = screenWidth;
  target.screenHeight = screenHeight;
  return target;
}

// Clears the window even when the scene goes elsewhere, then leaves bound the framebuffer and
// viewport that the scene draws into.
void GlRenderer::Impl::ClearSceneTarget(const SceneTarget& target, const Color& clear) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, target.screenWidth, target.screenHeight);
  // glClear obeys the scissor box and the depth mask, so state left by earlier draws would keep
  // part of the old picture or depth.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glClearColor(clear.r, clear.g, clear.b, clear.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (target.scaled) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
}

void GlRenderer::Impl::PresentSceneTarget(const SceneTarget& target) {
  if (!target.scaled) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFramebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // The sizes differ, so linear filtering smooths the stretch. Only colour is copied; the window
  // keeps its cleared depth.
  glBlitFramebuffer(0, 0, target.width, target.height, 0, 0, target.screenWidth, target.screenHeight, GL_COLOR_BUFFER_BIT,
                    GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, target.screenWidth, target.screenHeight);
}

// Makes the objects once and afterwards only gives them new storage, so the names stay the same
// through a resize. It ends with the window bound.
void GlRenderer::Impl::EnsureSceneTarget(int width, int height) {
  if (sceneFramebuffer && sceneTargetWidth == width && sceneTargetHeight == height) return;
  if (!sceneFramebuffer) {
    glGenFramebuffers(1, &sceneFramebuffer);
    glGenTextures(1, &sceneColor);
    glGenRenderbuffers(1, &sceneDepth);
  }
  sceneTargetWidth = width;
  sceneTargetHeight = height;
  // Bound through the cache, because a direct glBindTexture would leave its record of the active
  // unit out of date.
  cache.BindTexture(-1, sceneColor);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps, and this texture has just the one level.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The texture goes through the cache so that its binding is forgotten too: GL may hand out the
// same name again, and a stale record would then skip a needed bind. Zeroed names make
// EnsureSceneTarget start afresh.
void GlRenderer::Impl::DeleteSceneTarget() {
  if (sceneFramebuffer) glDeleteFramebuffers(1, &sceneFramebuffer);
  if (sceneColor) cache.DeleteTexture(sceneColor);
  if (sceneDepth) glDeleteRenderbuffers(1, &sceneDepth);
  sceneFramebuffer = sceneColor = sceneDepth = 0;
  sceneTargetWidth = sceneTargetHeight = 0;
}

}  // namespace engine
