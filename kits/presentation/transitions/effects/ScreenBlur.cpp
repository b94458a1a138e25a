#include "kits/presentation/transitions/effects/ScreenBlur.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/devices/Screen.h"
#include "engine/math/Maths.h"
#include "engine/render/gl/Graphics.h"
#include "kits/presentation/transitions/effects/TransitionMaterials.h"

namespace CoreModules::TransitionSystem::Effects {

struct ScreenshotScreenBlur::State {
  int generation = 0;
  std::shared_ptr<engine::RenderTexture> result;
  std::optional<bool> flip;
};

namespace {

using engine::Graphics;

engine::Routine Capture(std::shared_ptr<ScreenshotScreenBlur::State> state, int generation, float scale, int iterations,
                        bool flip) {
  co_await engine::EndOfFrame{};
  auto material = TransitionMaterials::ScreenBlur();
  const int sw = engine::Screen::Width(), sh = engine::Screen::Height();
  if (state->generation != generation || !material || sw < 8 || sh < 8) co_return;
  const int w = std::max(16, engine::RoundToInt(static_cast<float>(sw) * scale));
  const int h = std::max(16, engine::RoundToInt(static_cast<float>(sh) * scale));
  auto capture = Graphics::GetTemporary(sw, sh, 0, engine::RenderTextureFormat::ARGB32);
  auto a = Graphics::GetTemporary(w, h, 0, engine::RenderTextureFormat::ARGB32);
  auto b = Graphics::GetTemporary(w, h, 0, engine::RenderTextureFormat::ARGB32);
  Graphics::CaptureScreenIntoRenderTexture(capture);
  // Each draw records the material as it is when asked, so the passes can share one.
  material->SetFloat(ScreenshotScreenBlur::OffsetProperty, 1.0f);
  material->SetFloat(ScreenshotScreenBlur::FlipYProperty, flip ? 1.0f : 0.0f);
  Graphics::Blit(capture, a, *material, 0);
  material->SetFloat(ScreenshotScreenBlur::FlipYProperty, 0.0f);
  for (int i = 0; i < iterations; ++i) {
    material->SetFloat(ScreenshotScreenBlur::OffsetProperty, 2.0f * static_cast<float>(i) + 1.5f);
    Graphics::Blit(a, b, *material, 0);
    std::swap(a, b);
  }
  const bool keep = state->generation == generation;
  if (keep) state->result = a;
  // The draws wait behind the capture at the end of this frame; the spare textures go
  // back once they ran.
  co_await engine::NextFrame{};
  Graphics::ReleaseTemporary(capture);
  Graphics::ReleaseTemporary(b);
  if (!keep) Graphics::ReleaseTemporary(a);
}

std::shared_ptr<ITransitionScreenBlur>& ProviderSlot() {
  // The provider hands its kept texture back to the render-texture pool when it goes at
  // exit, so the pool is made first and therefore outlives it.
  [[maybe_unused]] static const int poolFirst = Graphics::TemporaryIdle();
  static std::shared_ptr<ITransitionScreenBlur> provider;
  return provider;
}

}  // namespace

ScreenshotScreenBlur::ScreenshotScreenBlur() : state_(std::make_shared<State>()) {}
ScreenshotScreenBlur::~ScreenshotScreenBlur() { Release(); }

bool ScreenshotScreenBlur::ShouldFlip() const { return FlipOverride ? *FlipOverride : Graphics::UvStartsAtTop(); }
int ScreenshotScreenBlur::Generation() const { return state_->generation; }
std::shared_ptr<engine::RenderTexture> ScreenshotScreenBlur::Texture() const { return state_->result; }

bool ScreenshotScreenBlur::Begin(engine::Component* host, float renderScale, int iterations) {
  Release();
  if (!host || !host->IsActiveAndEnabled() || host->DestroyRequested()) return false;
  if (!Graphics::SupportsRenderTextures()) return false;
  if (engine::Screen::Width() < 8 || engine::Screen::Height() < 8) return false;
  if (!TransitionMaterials::ScreenBlur()) return false;
  const int generation = ++state_->generation;
  host->StartRoutine(Capture(state_, generation, std::clamp(renderScale, 0.1f, 0.5f), std::clamp(iterations, 1, 4), ShouldFlip()));
  return true;
}

void ScreenshotScreenBlur::Release() {
  ++state_->generation;
  if (state_->result) {
    // A result still being drawn this frame is returned once its routine's next frame
    // comes; a kept one goes back now.
    Graphics::ReleaseTemporary(state_->result);
    state_->result = nullptr;
  }
}

const std::shared_ptr<ITransitionScreenBlur>& TransitionScreenBlur::Provider() {
  auto& slot = ProviderSlot();
  if (!slot) slot = std::make_shared<ScreenshotScreenBlur>();
  return slot;
}

void TransitionScreenBlur::SetProvider(std::shared_ptr<ITransitionScreenBlur> provider) {
  auto& slot = ProviderSlot();
  if (slot == provider) return;
  if (slot) slot->Release();
  slot = std::move(provider);
}

}  // namespace CoreModules::TransitionSystem::Effects
