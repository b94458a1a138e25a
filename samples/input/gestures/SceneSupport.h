#pragma once
// What this family's scene builders share: silent named clips for the sound probes, entries
// of the family, screen points from fractions, scripted chords, and the registrations.

#include <functional>
#include <memory>
#include <string>
#include <initializer_list>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSlider.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "samples/input/harness/SampleCatalog.h"
#include "samples/input/harness/SampleContext.h"
#include "samples/input/harness/SampleScript.h"

namespace CoreModules::InputManagerSystem::Examples::GestureScenes {

// A short silent clip; the probes know sounds by clip name.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name);
Samples::SampleEntry Entry(std::string name, std::string description, std::function<void(Samples::SampleContext&)> build);
// The pixel of a point given in fractions of the sample's screen.
engine::Vector2 ScreenPoint(const Samples::SampleContext& ctx, engine::Vector2 fraction);
// Fingers 0.. down at `points` one frame after another, held `seconds`, then lifted.
// An audio source on `o` that plays only when asked.
engine::Handle<engine::AudioSource> QuietSource(engine::Object& o);
// A box with a UI image (lower-left corner in canvas pixels).
engine::Handle<engine::UiImage> ImageBox(Samples::SampleContext& ctx, const std::string& name, float x, float y, float w, float h);
// A hold's progress bar: a dark track (lower-left corner at x, y) whose fill grows from the
// left with the slider's value; it catches no touches.
engine::UiSlider& ProgressBar(Samples::SampleContext& ctx, const std::string& name, float x, float y, float w, float h);
Samples::SampleScript ChordHold(const std::vector<engine::Vector2>& points, float seconds);

std::vector<engine::Vector2> PianoRow(std::initializer_list<float> xs);  // pixels of a 1280 x 720 screen

// The lobby's zone of a player slot (0..3, canvas pixels of a 1280 x 720 screen) and the
// fingers that join that slot, inside its zone.
engine::Rect LobbyZone(int slot);
std::vector<engine::Vector2> LobbyFingers(int slot);

void RegisterChordScenes(Samples::SampleCatalog& catalog);
void RegisterMultiHoldScenes(Samples::SampleCatalog& catalog);
void RegisterDebugScenes(Samples::SampleCatalog& catalog);
void RegisterDisplayScenes(Samples::SampleCatalog& catalog);
void RegisterLobbyScenes(Samples::SampleCatalog& catalog);
void RegisterDeveloperScenes(Samples::SampleCatalog& catalog);
// Where the developer menu's and the assistive panel's scenes put their opening fingers.
const std::vector<engine::Vector2>& DeveloperMenuFingers();
const std::vector<engine::Vector2>& AssistiveFingers();

}  // namespace CoreModules::InputManagerSystem::Examples::GestureScenes
