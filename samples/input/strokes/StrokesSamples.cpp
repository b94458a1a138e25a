#include "samples/input/strokes/StrokesSamples.h"

#include <cmath>
#include <numbers>

#include "engine/ui/UiImage.h"

#include "samples/input/strokes/StrokeScenes.h"

namespace CoreModules::InputManagerSystem::Examples::Strokes {

std::shared_ptr<engine::AudioClip> Clip(const std::string& name) { return engine::AudioClip::Create(name, 480, 1, 48000); }

Samples::SampleScript DrawCircle(engine::Vector2 centre, float radius, bool clockwise, float seconds, int finger) {
  const int frames = std::max(8, Samples::SampleScript::FramesFor(seconds));
  const float turn = 2.0f * std::numbers::pi_v<float> * 1.05f * (clockwise ? -1.0f : 1.0f);
  auto at = [&](int i) {
    const float a = turn * static_cast<float>(i) / static_cast<float>(frames);
    return engine::Vector2(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a));
  };
  Samples::SampleScript s;
  s.Down(finger, at(0));
  for (int i = 1; i <= frames; ++i) s.Move(finger, at(i));
  s.Up(finger, at(frames));
  return s;
}

Samples::SampleScript DrawPolyline(const std::vector<engine::Vector2>& points, int framesPerSegment, int finger) {
  Samples::SampleScript s;
  if (points.empty()) return s;
  s.Down(finger, points.front());
  for (std::size_t i = 1; i < points.size(); ++i)
    for (int k = 1; k <= framesPerSegment; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(framesPerSegment);
      s.Move(finger, points[i - 1] + (points[i] - points[i - 1]) * t);
    }
  s.Up(finger, points.back());
  return s;
}

engine::Handle<engine::UiButton> Button(Samples::SampleContext& ctx, const std::string& name, float x, float y) {
  engine::UiRect& r = ctx.Box(name, x, y, 120, 60, nullptr, false);
  r.Owner().AddComponent<engine::UiImage>();
  return engine::HandleOf(r.Owner().AddComponent<engine::UiButton>());
}

Samples::SampleEntry MakeEntry(std::string name, std::string description,
                               std::function<void(Samples::SampleContext&)> build) {
  Samples::SampleEntry e;
  e.name = std::move(name);
  e.family = "strokes";
  e.description = std::move(description);
  e.build = std::move(build);
  return e;
}

}  // namespace CoreModules::InputManagerSystem::Examples::Strokes

void RegisterStrokesSamples(Samples::SampleCatalog& catalog) {
  using namespace CoreModules::InputManagerSystem::Examples::Strokes;
  RegisterCircleScenes(catalog);
  RegisterTrailScenes(catalog);
  RegisterShapeScenes(catalog);
  RegisterPathScenes(catalog);
  RegisterNoteScenes(catalog);
  RegisterDigitalArtScenes(catalog);
  RegisterMultiStrokeScenes(catalog);
}
