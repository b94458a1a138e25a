/*
 * Gives the interaction samples one way to log an error and read the primary pointer, and their
 * scenes a common camera and scale. PixelCamera, InView and ScreenOf each write out the same 100
 * pixels to a unit, so a change to one must be made in all three.
 */
#include "samples/input/interaction/InteractionSupport.h"

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "input/core/InputManagerSystemLog.h"

namespace Samples::Interaction {

void ReportMissing(const engine::Component& owner, std::string_view tag, std::string_view message) {
  std::string line = "[";
  line.append(tag).append("] ").append(message);
  InputManagerSystemLog::Error(line, &owner);
}

engine::Vector2 PointerPosition() {
  const engine::Vector3 p = engine::Input::MousePosition();
  return {p.x, p.y};
}
bool PointerPressed() { return engine::Input::MouseDown(0); }
bool PointerHeld() { return engine::Input::MouseHeld(0); }
bool PointerReleased() { return engine::Input::MouseUp(0); }

engine::Vector3 ScreenToWorld(engine::Vector2 screen, float depth) {
  if (engine::Camera* camera = engine::Camera::Main()) return camera->ScreenToWorldPoint({screen.x, screen.y, depth});
  return {screen.x, screen.y, depth};
}

void PixelCamera(SampleContext& ctx) {
  engine::Camera& camera = ctx.Camera();
  camera.orthographic = true;
  // The orthographic size is half the view's height in units: 720 pixels give 3.6.
  camera.orthographicSize = static_cast<float>(ctx.Height()) * 0.5f / 100.0f;
  camera.Transform().SetPositionAndRotation({0.0f, 0.0f, -10.0f}, engine::Quaternion::identity());
}

engine::Bounds InView(SampleContext& ctx) {
  // A 1280 by 720 screen gives hx = 5.4 and hy = 2.6. The extents are positive only above 200
  // pixels each way.
  const float hx = static_cast<float>(ctx.Width()) * 0.5f / 100.0f - 1.0f;
  const float hy = static_cast<float>(ctx.Height()) * 0.5f / 100.0f - 1.0f;
  return engine::Bounds({}, {2.0f * hx, 2.0f * hy, 2.0f});
}

// World (0, -2, 0) maps to (640, 160) at the default size; z plays no part under an orthographic
// camera.
engine::Vector2 ScreenOf(engine::Vector3 world, int width, int height) {
  return {static_cast<float>(width) * 0.5f + world.x * 100.0f, static_cast<float>(height) * 0.5f + world.y * 100.0f};
}

// 480 samples at 48000 a second last 10 ms.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name) { return engine::AudioClip::Create(name, 480, 1, 48000); }

SampleEntry MakeEntry(std::string name, std::string description, std::function<void(SampleContext&)> build) {
  return SampleEntry::Of("interaction", std::move(name), std::move(description), std::move(build));
}

}  // namespace Samples::Interaction
