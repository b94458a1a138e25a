#include "samples/input/gestures/SceneSupport.h"

#include "samples/input/harness/SampleLook.h"

namespace CoreModules::InputManagerSystem::Examples::GestureScenes {

// 480 samples at 48000 per second make a clip of 10 ms.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name) { return engine::AudioClip::Create(name, 480, 1, 48000); }

Samples::SampleEntry Entry(std::string name, std::string description, std::function<void(Samples::SampleContext&)> build) {
  return Samples::SampleEntry::Of("gestures", std::move(name), std::move(description), std::move(build));
}

// Turns fractions of the screen into pixels: (0.5, 0.25) on 1280 by 720 gives (640, 180).
engine::Vector2 ScreenPoint(const Samples::SampleContext& ctx, engine::Vector2 fraction) {
  return {fraction.x * static_cast<float>(ctx.Width()), fraction.y * static_cast<float>(ctx.Height())};
}

engine::Handle<engine::AudioSource> QuietSource(engine::Object& o) {
  auto& source = o.AddComponent<engine::AudioSource>();
  // Keeps the source silent until a sample plays a clip.
  source.SetPlayOnAwake(false);
  return engine::HandleOf(source);
}

engine::Handle<engine::UiImage> ImageBox(Samples::SampleContext& ctx, const std::string& name, float x, float y, float w, float h) {
  return engine::HandleOf(ctx.Box(name, x, y, w, h, nullptr, false).Owner().AddComponent<engine::UiImage>());
}

engine::UiSlider& ProgressBar(Samples::SampleContext& ctx, const std::string& name, float x, float y, float w, float h) {
  engine::UiRect& track = ctx.Box(name, x, y, w, h, nullptr, false);
  Samples::Skin(track.Owner(), Samples::Sprites::PillDark).raycastTarget = false;
  engine::UiRect& fill =
      ctx.Node(name + "Fill", Samples::Placement{{0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {0, 0}}, &track.Transform(), false);  // empty until the first value
  Samples::Skin(fill.Owner(), Samples::Sprites::Pill, Samples::RoleColor(Samples::Role::Highlight)).raycastTarget = false;
  auto& slider = track.Owner().AddComponent<engine::UiSlider>();
  slider.fillRect = engine::HandleOf(fill);
  // The bar only displays a value, so it takes no input, and neither image is a raycast target.
  slider.SetInteractable(false);
  return slider;
}

// No wait separates the presses, so the fingers land as one chord. The index of a point is its
// finger number, which pairs each release with its press.
Samples::SampleScript ChordHold(const std::vector<engine::Vector2>& points, float seconds) {
  Samples::SampleScript s;
  for (std::size_t i = 0; i < points.size(); ++i) s.Down(static_cast<int>(i), points[i]);
  s.Wait(seconds);
  for (std::size_t i = 0; i < points.size(); ++i) s.Up(static_cast<int>(i));
  return s;
}

}  // namespace CoreModules::InputManagerSystem::Examples::GestureScenes
