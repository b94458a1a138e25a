#pragma once
// The scene registrations of the manipulation family, one group per source file, and the
// few building steps they share.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "samples/input/harness/SampleCatalog.h"

namespace ManipulationScenes {

void AddDemoScenes(Samples::SampleCatalog& catalog);
void AddPinchScenes(Samples::SampleCatalog& catalog);
void AddRotateScenes(Samples::SampleCatalog& catalog);
void AddSwipeScenes(Samples::SampleCatalog& catalog);

// A scene entry of the family with its smoke script, the checks that must hold after it and
// the objects a person must see while it runs.
Samples::SampleEntry Scene(std::string name, std::string description, std::function<void(Samples::SampleContext&)> build,
                           Samples::SampleScript smoke, std::function<void(Samples::SampleChecks&)> check,
                           std::vector<std::string> seen);
// A component of the scene a check runs on (inactive ones too); null when there is none.
template <class T>
T* Find(Samples::SampleChecks& c) {
  return c.Context().Runtime().FindFirst<T>(true);
}
// The text of the label on the named object, or "<none>".
std::string TextOf(Samples::SampleChecks& c, std::string_view object);

// A box whose graphic is an image (the context's boxes carry a plain graphic).
engine::UiImage& ImageBox(Samples::SampleContext& ctx, const std::string& name, float x, float y, float w, float h,
                          engine::Transform* parent = nullptr);
// An image node placed by anchors.
engine::UiImage& ImageNode(Samples::SampleContext& ctx, const std::string& name, const Samples::Placement& p,
                           engine::Transform* parent = nullptr);
// An atlas button with a white caption (by default its name in words, without "Button").
engine::UiButton& Button(Samples::SampleContext& ctx, const std::string& name, float x, float y, float w, float h,
                         engine::Transform* parent = nullptr, const std::string& caption = {});
// "RotateLeftButton" → "Rotate Left".
std::string ButtonCaption(std::string_view name);
// Registers the family's sprites (one plain colour each, in the atlas "manipulation_samples"),
// so its images draw; registering again replaces the atlas.
void RegisterSampleArt();
// The colour a sprite of the family's atlas is drawn in.
engine::Color ArtColour(const std::string& sprite);

// A short silent clip under `name`, so played sounds show in the probes by name.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name);
// Centre of a box given by its lower-left corner and size.
inline engine::Vector2 Centre(float x, float y, float w, float h) { return {x + w * 0.5f, y + h * 0.5f}; }

}  // namespace ManipulationScenes
