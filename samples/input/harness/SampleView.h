#pragma once
// What a person sees of a scene, read from the scene itself: every drawn object whose
// bounds project into the view (its rect on the screen), every text on the screen, and the
// problems a look at the scene would find — an object the entry lists as seen that is gone,
// has no renderer, is drawn as nothing (no size, or a sprite no atlas has), lies outside the
// view or is hidden behind something drawn over nine tenths of it (an opaque overlay panel,
// or a 3D object wholly in front), texts that cover one another or leave the screen. `BlankObjects` then tells, from the frame's pixels, which drawn objects show only
// the background. The windowed look checks of every family use these.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "samples/input/harness/SampleCatalog.h"

namespace Samples {

struct ViewItem {
  std::string name;
  engine::Rect rect;  // screen pixels, clipped to the screen
};

struct SceneView {
  int width = 0, height = 0;
  std::vector<ViewItem> drawn;  // renderers whose bounds project into the view
  std::vector<ViewItem> texts;  // non-empty, visible texts (their drawn glyphs' rect)
  std::vector<std::string> problems;
};

// Reads the scene as it is now (call it after the frame the pixels come from).
SceneView Survey(SampleContext& context, const SampleEntry& entry);

// The drawn objects whose whole rect shows the background colour (each channel within
// `tolerance`). `pixels` are the frame's, bottom row first, `width` × `height`.
std::vector<std::string> BlankObjects(const SceneView& view, const std::vector<engine::Color32>& pixels, int width,
                                      int height, engine::Color32 background, int tolerance = 6);

// True when the whole frame is one colour (each channel within `tolerance` of the first
// pixel): a blank screen.
bool FlatFrame(const std::vector<engine::Color32>& pixels, int tolerance = 6);

// The texts a person cannot read: within the text's rect the lightest and darkest pixels
// differ by less than `contrast` in luminance (0..1) — glyphs the colour of what is behind.
std::vector<std::string> UnreadableTexts(const SceneView& view, const std::vector<engine::Color32>& pixels, int width,
                                         int height, float contrast = 0.3f);

}  // namespace Samples
