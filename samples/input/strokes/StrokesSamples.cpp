/*
 * Supplies the building blocks of the stroke scenes: scripted finger strokes, UI pieces, effect
 * templates, ink styling and a paper backdrop. The two Draw functions turn geometry into a press,
 * a run of moves and a release, so a scene can be played without a real finger. The UI helpers
 * build through the SampleContext and hand back handles to what they made. RegisterStrokesSamples
 * passes one catalog through the scene groups in turn.
 */
#include "samples/input/strokes/StrokesSamples.h"

#include <cmath>
#include <numbers>

#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "samples/input/harness/SampleLook.h"

#include "samples/input/strokes/StrokeScenes.h"

namespace CoreModules::InputManagerSystem::Examples::Strokes {

std::shared_ptr<engine::AudioClip> Clip(const std::string& name) { return engine::AudioClip::Create(name, 480, 1, 48000); }

// Walks 1.05 turns (378 degrees) from the rightmost point, so the stroke ends 18 degrees past its
// start and leaves no gap. With centre (300, 300) and radius 100 it presses at (400, 300).
Samples::SampleScript DrawCircle(engine::Vector2 centre, float radius, bool clockwise, float seconds, int finger) {
  // At least 8 steps, which keeps a very short duration from giving a coarse shape or a division
  // by zero below; at 8 steps each move turns 47.25 degrees.
  const int frames = std::max(8, Samples::SampleScript::FramesFor(seconds));
  const float turn = 2.0f * std::numbers::pi_v<float> * 1.05f * (clockwise ? -1.0f : 1.0f);
  auto at = [&](int i) {
    const float a = turn * static_cast<float>(i) / static_cast<float>(frames);
    return engine::Vector2(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a));
  };
  Samples::SampleScript s;
  s.Down(finger, at(0));
  for (int i = 1; i <= frames; ++i) s.Move(finger, at(i));
  // Lifts where the last move ended, so the release adds no extra travel.
  s.Up(finger, at(frames));
  return s;
}

// Three points at 10 frames per segment give one press, 20 moves and one release. An empty list
// gives an empty script, and a single point gives a press and release on the spot.
Samples::SampleScript DrawPolyline(const std::vector<engine::Vector2>& points, int framesPerSegment, int finger) {
  Samples::SampleScript s;
  if (points.empty()) return s;
  s.Down(finger, points.front());
  for (std::size_t i = 1; i < points.size(); ++i)
    for (int k = 1; k <= framesPerSegment; ++k) {
      // k starts at 1, so t runs from just above 0 up to 1 and a corner shared by two segments is
      // sent once, as the end of the first.
      const float t = static_cast<float>(k) / static_cast<float>(framesPerSegment);
      s.Move(finger, points[i - 1] + (points[i] - points[i - 1]) * t);
    }
  s.Up(finger, points.back());
  return s;
}

engine::Handle<engine::UiButton> Button(Samples::SampleContext& ctx, const std::string& name, float x, float y,
                                        const char* label) {
  engine::UiRect& r = ctx.Box(name, x, y, 120, 60, nullptr, false);
  Samples::Skin(r.Owner(), Samples::Sprites::Button);
  // A null label falls back to the button's name, while an empty string means no text at all. The
  // pointer is tested before it is read.
  if (!label || *label) {
    engine::UiText& text = ctx.Label(name + "Label", 0, 0, 120, 60, label ? label : name, &r.Transform());
    text.fontSize = 22.0f;
    text.alignment = engine::TextAlignment::Center;
    text.color = engine::Color::white();  // reads on the blue button, lit or dimmed when disabled
  }
  return engine::HandleOf(r.Owner().AddComponent<engine::UiButton>());
}

engine::Handle<engine::Object> EffectTemplate(const std::string& name, Samples::Role role, std::string_view mesh,
                                             const engine::Vector3& size) {
  engine::Object& effect = engine::Object::CreateTemplate(name);
  // The size goes on a child, so the template's root keeps its own scale and only the visible part
  // is stretched.
  engine::Object& look = engine::Object::Create(name + "Look", effect.Transform());
  look.Transform().SetLocalScale(size);
  Samples::Paint(look, role, mesh);
  return effect.GetHandle();
}

// Start and end get the same values, so the line neither tapers nor fades along its length.
void InkStyle(engine::LineRenderer& line, float width, const engine::Color& colour) {
  line.style.startWidth = line.style.endWidth = width;
  line.style.startColor = line.style.endColor = colour;
  line.style.numCapVertices = line.style.numCornerVertices = 4;
}

engine::Object& Paper(Samples::SampleContext& ctx) {
  // Just behind the depth of 10 the pen draws at, filling the view there.
  engine::Object& paper = ctx.WorldObject("Paper", {0.0f, 0.0f, 0.6f});
  paper.Transform().SetLocalScale({21.0f, 11.0f, 0.05f});
  // The unlit material keeps the page the same colour whatever the scene's lights do. It is set
  // after Paint, on the object Paint returns, so it is the one that stays.
  auto material = engine::Material::Create("Default/Unlit");
  material->SetColor("_Color", engine::Color(0.95f, 0.94f, 0.9f, 1.0f));
  Samples::Paint(paper, Samples::Role::Ground, "box").SetSharedMaterial(material);
  return paper;
}

// Places a dark, partly transparent plate with a text inset by 10 units at the sides and 4 at top
// and bottom: a 200 by 60 block leaves 180 by 52 for the text. The returned handle is the text's,
// not the plate's.
engine::Handle<engine::UiText> TextBlock(Samples::SampleContext& ctx, const std::string& name, float x, float y, float w,
                                         float h) {
  engine::UiRect& plate = ctx.Box(name + "Plate", x, y, w, h, nullptr, false);
  auto& back = plate.Owner().AddComponent<engine::UiImage>();
  back.color = engine::Color(0.04f, 0.05f, 0.08f, 0.78f);
  // Keeps the plate from catching pointer hits meant for what lies under it.
  back.raycastTarget = false;
  engine::UiText& t = ctx.Label(name, x + 10, y + 4, w - 20, h - 8);
  t.fontSize = 22.0f;
  t.alignment = engine::TextAlignment::TopLeft;
  t.color = engine::Color::white();
  return engine::HandleOf(t);
}

Samples::SampleEntry MakeEntry(std::string name, std::string description,
                               std::function<void(Samples::SampleContext&)> build) {
  return Samples::SampleEntry::Of("strokes", std::move(name), std::move(description), std::move(build));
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
