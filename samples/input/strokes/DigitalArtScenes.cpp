// The pen drawing scenes: a pressure brush and tilt shading, each fed by the stylus component
// through the TouchRouter. Pen touches (contact radius 2 px) come from the scene's pen
// operations, one per frame; a finger (radius 0) is no pen and never draws.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "input/gestures/TouchRouter.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/strokes/DigitalArtSamples.h"
#include "samples/input/strokes/StrokeScenes.h"

namespace CoreModules::InputManagerSystem::Examples::Strokes {

namespace {

namespace A = CoreModules::InputManager::Examples::Gestures::DigitalArt;
using engine::Object;
using Samples::SampleChecks;
using Samples::SampleContext;

// Begin, moves and lift share this id, so the script's samples form a single touch.
constexpr int kPenFinger = 8;
constexpr float kRightAngle = std::numbers::pi_v<float> / 2.0f;

// A pen line across the screen: pressure rising 0 to 1 and back, tilt rising from flat to
// upright, the azimuth turning a quarter.
std::vector<PenSample> BrushPath(engine::Vector2 from) {
  std::vector<PenSample> path;
  // Full pressure is first reached at index 4, which is 4/7 of the way along; the brush check
  // reads the width exactly there.
  const float pressures[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 0.5f, 0.0f};
  for (int i = 0; i < 8; ++i) {
    // Divided by 7, not 8, so that the last of the eight samples reaches 1: fully upright and a
    // full quarter turn.
    const float f = static_cast<float>(i) / 7.0f;
    // The steps of 60 px add up to 420, so a start 210 left of the centre gives a centred line. At
    // about 60 px a unit each step is far beyond both controllers' minimum distances, and no
    // sample is dropped.
    path.push_back({from + engine::Vector2(60.0f * static_cast<float>(i), 10.0f * std::sin(f * 3.0f)), pressures[i],
                    kRightAngle * f, kRightAngle * f});
  }
  return path;
}

Object& PenObject(SampleContext& ctx, const char* name) {
  ctx.InputManager();
  Object& o = ctx.WorldObject(name);
  // Kept inactive while the components are added, so that the caller can set the prefab before
  // OnCreate runs; the shading controller fills its pool there and would find no prefab otherwise.
  o.SetActive(false);
  o.AddComponent<StylusInput>();
  o.AddComponent<TouchRouter>();
  return o;
}

void BuildBrush(SampleContext& ctx) {
  Paper(ctx);  // the brush's black ink
  Object& o = PenObject(ctx, "StylusBrush");
  Object& line = Object::CreateTemplate("BrushLine");
  line.AddComponent<engine::LineRenderer>();
  o.AddComponent<A::PressureBrushController>()._lineRendererPrefab = line.GetHandle();
  // Only now, with the prefab assigned, may the controller start.
  o.SetActive(true);
  AddPenPath(ctx, BrushPath(ctx.ScreenCentre() - engine::Vector2(210, 0)));
}

void BuildShading(SampleContext& ctx) {
  Paper(ctx);
  Object& o = PenObject(ctx, "TiltShading");
  Object& mark = Object::CreateTemplate("ShadingMark");
  // A soft round mark the sprite's own size at scale 1 (about 60 px a unit at the pen's depth
  // of 10 through the default camera).
  mark.AddComponent<engine::SpriteRenderer>().sprite = Samples::AtlasSprite("dot_soft", 60.0f);
  o.AddComponent<A::TiltShadingController>()._shadingBrushPrefab = mark.GetHandle();
  o.SetActive(true);
  AddPenPath(ctx, BrushPath(ctx.ScreenCentre() - engine::Vector2(210, 0)));
}

// The result can be null, so each check tests it before use.
template <class T>
T* Find(SampleChecks& k) {
  return k.Context().Runtime().FindFirst<T>();
}

}  // namespace

// Registers one operation per sample, named Pen0, Pen1 and so on, then PenLift. PenPath builds the
// same names, so the two must change together.
void AddPenPath(SampleContext& ctx, const std::vector<PenSample>& path) {
  for (std::size_t i = 0; i < path.size(); ++i) {
    engine::TouchDetails d;
    d.pressure = path[i].pressure;
    d.radius = 2.0f;
    d.altitudeAngle = path[i].altitude;
    d.azimuthAngle = path[i].azimuth;
    const engine::Vector2 at = path[i].at;
    // Captured by value, because the operation runs after this function has returned and the
    // caller's temporary path is gone.
    ctx.AddOperation("Pen" + std::to_string(i), [i, at, d] {
      if (i == 0)
        engine::Input::Script().BeginTouch(kPenFinger, at, d);
      else
        engine::Input::Script().MoveTouch(kPenFinger, at, d);
    });
  }
  ctx.AddOperation("PenLift", [] { engine::Input::Script().EndTouch(kPenFinger); });
}

// The count must match the size of the path given to AddPenPath: eight samples call Pen0 to Pen7.
// The wait after each call gives every sample a frame of its own.
Samples::SampleScript PenPath(int samples) {
  Samples::SampleScript s;
  for (int i = 0; i < samples; ++i) s.Call("Pen" + std::to_string(i)).WaitFrames(1);
  return s.Call("PenLift").WaitFrames(2);
}

void RegisterDigitalArtScenes(Samples::SampleCatalog& catalog) {
  // A finger stroke first: it is no pen and draws nothing.
  const Samples::SampleScript finger = DrawPolyline({{200, 200}, {500, 260}}, 8);
  Samples::SampleEntry b = MakeEntry("StylusPressureBrush", "A pen line whose width follows the pressure", BuildBrush);
  // The finger script is copied before the pen path is appended, so the shading scene below can
  // start from the same finger stroke.
  b.scripts.push_back({"smoke", Samples::SampleScript(finger).Then(PenPath(8)), [](SampleChecks& k) {
                         auto* brush = Find<A::PressureBrushController>(k);
                         Object* lines = brush ? brush->LinesContainer() : nullptr;
                         // Each pen down makes one line object, so a finger that drew would show
                         // up as a second child.
                         k.That(lines && lines->Transform().childCount() == 1, "one line, drawn by the pen only");
                         // The checks below read child 0, so they stop here when the count is
                         // wrong.
                         if (!lines || lines->Transform().childCount() != 1) return;
                         auto* line = lines->Transform().GetChild(0)->Owner().GetComponent<engine::LineRenderer>();
                         k.That(line && line->PositionCount() == 8, "every pen sample is a point");
                         if (!line || !line->style.widthCurve) return;
                         k.Near(line->style.widthCurve->Evaluate(0.0f), 0.02f, 1e-5f, "no pressure, least width");
                         // Width keys are spaced by index, so the fifth of eight lies at 4/7. Its
                         // pressure is 1, which gives 0.02 + 0.18 = 0.2.
                         k.Near(line->style.WidthAt(4.0f / 7.0f), 0.2f, 1e-5f, "full pressure, full width");
                         // The controller has dropped its handle, while the line itself is still
                         // in the container and was read above.
                         k.That(brush->CurrentLine() == nullptr, "the lift ends the stroke");
                       }});
  b.seen = {"Paper", "BrushLine"};
  catalog.Add(std::move(b));
  Samples::SampleEntry s = MakeEntry("TiltShading", "Pen marks whose opacity, size and turn follow the tilt", BuildShading);
  s.scripts.push_back({"smoke", Samples::SampleScript(finger).Then(PenPath(8)), [](SampleChecks& k) {
                         auto* shading = Find<A::TiltShadingController>(k);
                         k.That(shading && shading->ActiveShadings().size() == 8, "a mark per pen sample");
                         if (!shading || shading->ActiveShadings().size() != 8) return;
                         const engine::SpriteRenderer* first = shading->ActiveShadings().front().Get();
                         const engine::SpriteRenderer* last = shading->ActiveShadings().back().Get();
                         k.Near(first->Transform().localScale().x, 0.5f, 1e-4f, "flat pen, small mark");
                         k.Near(last->Transform().localScale().x, 2.0f, 1e-4f, "upright pen, large mark");
                         // The last sample is upright but has pressure 0, which multiplies its
                         // opacity to nothing; the mark is still made and counted.
                         k.Near(last->color.a, 0.0f, 1e-5f, "no pressure, no ink");
                         // The default pool of 50 less eight stamped marks. A pool that was never
                         // filled would leave 0 here.
                         k.Equal(shading->PoolCount(), 42, "marks taken from the pool");
                       }});
  s.seen = {"Paper"};
  catalog.Add(std::move(s));
}

}  // namespace CoreModules::InputManagerSystem::Examples::Strokes
