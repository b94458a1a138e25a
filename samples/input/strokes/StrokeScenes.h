#pragma once
// What this family's scene builders share: silent named clips for the sound probes, drawn
// strokes as scripts, and the per-sample scene registrations.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/math/Vector.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "samples/input/harness/SampleCatalog.h"
#include "samples/input/harness/SampleContext.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/harness/SampleScript.h"

namespace CoreModules::InputManagerSystem::Examples::Strokes {

// A short silent clip; the probes know sounds by clip name.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name);

// One finger drawing a full turn (and a little more, so the ends meet) around `centre`,
// one point per frame over `seconds`, starting at the right.
Samples::SampleScript DrawCircle(engine::Vector2 centre, float radius, bool clockwise, float seconds = 1.0f,
                                 int finger = 0);
// One finger through the points, `framesPerSegment` moves between neighbours.
Samples::SampleScript DrawPolyline(const std::vector<engine::Vector2>& points, int framesPerSegment = 6,
                                   int finger = 0);

// A 120 x 60 button in the atlas's button sprite, its lower-left corner at (x, y) of the
// canvas, labelled with `label` (its name when null; none when empty, for colour swatches).
engine::Handle<engine::UiButton> Button(Samples::SampleContext& ctx, const std::string& name, float x, float y,
                                        const char* label = nullptr);
// A template whose instances show a lit mesh of `size` in the role's colour (the effects
// spells and skills leave).
engine::Handle<engine::Object> EffectTemplate(const std::string& name, Samples::Role role, std::string_view mesh,
                                             const engine::Vector3& size);
// A stroke's width (world units) and colour; round caps and corners.
void InkStyle(engine::LineRenderer& line, float width, const engine::Color& colour);
// A sheet of paper (unlit, off-white) filling the view behind the strokes drawn at depth 10,
// for scenes whose ink is dark.
engine::Object& Paper(Samples::SampleContext& ctx);
// A text of several lines on a dark plate ("<name>Plate"), lower-left corner at (x, y):
// for reports that do not fit one status line.
engine::Handle<engine::UiText> TextBlock(Samples::SampleContext& ctx, const std::string& name, float x, float y, float w,
                                         float h);

Samples::SampleEntry MakeEntry(std::string name, std::string description,
                               std::function<void(Samples::SampleContext&)> build);

void RegisterCircleScenes(Samples::SampleCatalog& catalog);
void RegisterTrailScenes(Samples::SampleCatalog& catalog);
void RegisterShapeScenes(Samples::SampleCatalog& catalog);
void RegisterPathScenes(Samples::SampleCatalog& catalog);
void RegisterNoteScenes(Samples::SampleCatalog& catalog);
void RegisterDigitalArtScenes(Samples::SampleCatalog& catalog);
void RegisterMultiStrokeScenes(Samples::SampleCatalog& catalog);

// The note scene's pen stroke (its pen operations, a step per frame).
Samples::SampleScript PenStroke();

// One pen sample: where, how hard, and the pen's altitude and azimuth (radians).
struct PenSample {
  engine::Vector2 at;
  float pressure = 1.0f;
  float altitude = 0.0f;
  float azimuth = 0.0f;
};
// Operations "Pen0".."Pen<n-1>" (a pen touch of contact radius 2 px down, then moves) and
// "PenLift"; PenPath(n) calls them a frame apart.
void AddPenPath(Samples::SampleContext& ctx, const std::vector<PenSample>& path);
Samples::SampleScript PenPath(int samples);

// Two-stroke drawings of the multi-stroke scenes (finger 0): a T, and a V.
Samples::SampleScript MultiStrokeLetterT();
Samples::SampleScript MultiStrokeVee();

// A closed square and a closed triangle (apex up) around `centre`.
Samples::SampleScript DrawSquare(engine::Vector2 centre, float half);
Samples::SampleScript DrawTriangle(engine::Vector2 centre, float half);

}  // namespace CoreModules::InputManagerSystem::Examples::Strokes
