// The shadow pass: one map over a box of the shadow distance in front of the first camera,
// drawn from the first directional light.
#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/GlRendererImpl.h"

namespace engine {

// Keeps the depth texture while the size stays the same; a new size deletes the old texture
// through the cache and attaches a fresh one to the same framebuffer, which is generated once. It
// ends with framebuffer 0 bound, so ShadowPass has to bind shadowFramebuffer itself before
// drawing.
void GlRenderer::Impl::EnsureShadowMap(int size) {
  if (shadowTexture && shadowSize == size) return;
  if (shadowTexture) cache.DeleteTexture(shadowTexture);
  if (!shadowFramebuffer) glGenFramebuffers(1, &shadowFramebuffer);
  shadowSize = size;
  glGenTextures(1, &shadowTexture);
  cache.BindTexture(-1, shadowTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // With comparison on, a shadow sampler returns the result of testing the reference depth against
  // the map instead of the stored depth.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
  // The framebuffer has no colour attachment, so drawing and reading colour are both switched off;
  // OpenGL 3.3 would otherwise treat it as incomplete.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::Impl::ShadowPass(Runtime& runtime, const Camera& camera, const Light& light,
                                  const GlRendererSettings& settings) {
  const float distance = RenderPipelineSettings::Active().shadowDistance;
  // Reset before the early returns, so a frame that skips the pass does not go on using the
  // previous frame's map; it turns true only once the matrix is ready.
  frame.shadows = false;
  if (distance <= 0.0f || !light.castsShadows) return;
  const Program* p = cache.ProgramFor(ShadowShader, 0, {});
  if (!p) return;
  EnsureShadowMap(std::clamp(settings.shadowMapSize, 256, 8192));
  // Half the distance is the half-width of the box. At a distance of 35, r is 17.5: the centre
  // lies 17.5 in front of the camera, the light's eye 35 behind that centre, and the depth range
  // runs from 0.01 to 70, which puts the centre about midway.
  const float r = distance * 0.5f;
  const Vector3 toward = light.Transform().forward().normalized();
  const Vector3 center = camera.Transform().position() + camera.Transform().forward() * r;
  // lookAt breaks down when up is parallel to the view direction, so a nearly vertical light takes
  // the z axis instead.
  const Vector3 up = std::abs(toward.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
  const Matrix4x4 view = glm::lookAt(glm::vec3(center - toward * (2.0f * r)), glm::vec3(center), glm::vec3(up));
  const Matrix4x4 projection = glm::ortho(-r, r, -r, r, 0.01f, 4.0f * r);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
  glViewport(0, 0, shadowSize, shadowSize);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth slightly away from the light, so that lit surfaces do not shadow
  // themselves.
  glPolygonOffset(2.0f, 4.0f);
  // Depth only: the order casters draw in changes nothing, so each mesh draws all its
  // casters at once where the instanced variant builds.
  const Program* instanced = cache.ProgramFor(ShadowShader, 0, {InstancingKeyword});
  // A program without the instanced flag cannot take per-instance matrices, so the pass falls back
  // to one draw per caster with the plain program.
  if (instanced && !instanced->instanced) instanced = nullptr;
  const Program& use = instanced ? *instanced : *p;
  cache.UseProgram(use.id);
  if (use.frameBlock) cache.SetFrame(FrameBlockOf(view, projection));
  cache.Uniform(use, use.view, GL_FLOAT_MAT4, glm::value_ptr(view));
  cache.Uniform(use, use.projection, GL_FLOAT_MAT4, glm::value_ptr(projection));
  if (settings.countShadowPixels) {
    if (!shadowQuery) glGenQueries(1, &shadowQuery);
    glBeginQuery(GL_SAMPLES_PASSED, shadowQuery);
  }
  casters.clear();
  ranks.clear();
  for (MeshRenderer* r2 : runtime.FindAll<MeshRenderer>()) {
    if (r2->shadowCasting == ShadowCasting::Off) continue;
    auto* filter = r2->GetComponent<MeshFilter>();
    const gl::MeshBuffers* mesh = filter ? cache.MeshFor(filter->sharedMesh) : nullptr;
    if (!mesh) continue;
    casters.push_back(Caster{RankOf(mesh), mesh, r2->Transform().localToWorldMatrix()});
  }
  // The loop below merges only neighbours with the same mesh, so it relies on this order. Casters
  // A, B, A, with A ranked first, become A, A, B: two instanced draws instead of three.
  std::stable_sort(casters.begin(), casters.end(), [](const Caster& a, const Caster& b) { return a.rank < b.rank; });
  for (std::size_t i = 0; i < casters.size();) {
    std::size_t end = i + 1;
    while (end < casters.size() && casters[end].mesh == casters[i].mesh) ++end;
    if (instanced) {
      instances.clear();
      for (std::size_t k = i; k < end; ++k) instances.push_back(gl::Instance{casters[k].model, glm::mat3(1.0f)});
      cache.DrawInstanced(*casters[i].mesh, instances);
      ++stats->drawCalls;
    } else {
      cache.BindVertexArray(casters[i].mesh->vao);
      for (std::size_t k = i; k < end; ++k) {
        cache.Uniform(use, use.model, GL_FLOAT_MAT4, glm::value_ptr(casters[k].model));
        glDrawElements(GL_TRIANGLES, casters[i].mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats->drawCalls;
      }
    }
    stats->shadowCasters += static_cast<int>(end - i);
    i = end;
  }
  if (settings.countShadowPixels) {
    glEndQuery(GL_SAMPLES_PASSED);
    GLint64 samples = 0;
    // Asking for the result waits until the device has finished the counted draws, a cost paid
    // only when countShadowPixels is on.
    glGetQueryObjecti64v(shadowQuery, GL_QUERY_RESULT, &samples);
    stats->shadowPixels = samples;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Maps clip coordinates from -1..1 to the 0..1 of texture and depth lookups: -1 becomes -0.5 +
  // 0.5 = 0, and 1 becomes 1. The product below applies view first, then projection, then this.
  const Matrix4x4 bias = glm::translate(Identity(), Vector3(0.5f)) * glm::scale(Identity(), Vector3(0.5f));
  frame.shadowMatrix = bias * projection * view;
  frame.shadows = true;
  // One map covers the whole distance, whatever the cascade count asks.
  stats->shadowCascades = 1;
}

}  // namespace engine
