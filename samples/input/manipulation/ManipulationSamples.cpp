/*
 * Gathers the family's scenes into the catalog and holds the building steps those scenes share.
 * Registration passes one catalog through the four scene groups, which can wrap each scene in an
 * entry through a common helper. The interface helpers build on each other: a button is an image
 * box with a skin, a child label and a click component. A single table of names and colours feeds
 * both the generated sprite atlas and the colour lookup, so the two agree by construction.
 */
#include "samples/input/manipulation/ManipulationSamples.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <utility>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSpriteAtlas.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/manipulation/ManipulationScenes.h"

void RegisterManipulationSamples(Samples::SampleCatalog& catalog) {
  ManipulationScenes::AddDemoScenes(catalog);
  ManipulationScenes::AddPinchScenes(catalog);
  ManipulationScenes::AddRotateScenes(catalog);
  ManipulationScenes::AddSwipeScenes(catalog);
}

namespace ManipulationScenes {

// Fills in a catalog entry with the fixed family name and one script called "smoke", paired with
// the checks to run on it. The arguments are taken by value and moved on, so a caller can pass
// temporaries without a copy.
Samples::SampleEntry Scene(std::string name, std::string description, std::function<void(Samples::SampleContext&)> build,
                           Samples::SampleScript smoke, std::function<void(Samples::SampleChecks&)> check,
                           std::vector<std::string> seen) {
  Samples::SampleEntry e;
  e.name = std::move(name);
  e.family = "manipulation";
  e.description = std::move(description);
  e.build = std::move(build);
  e.scripts.push_back({"smoke", std::move(smoke), std::move(check)});
  e.seen = std::move(seen);
  return e;
}

std::string TextOf(Samples::SampleChecks& c, std::string_view object) { return c.Probes().Text(object).value_or("<none>"); }

engine::UiImage& ImageBox(Samples::SampleContext& ctx, const std::string& name, float x, float y, float w, float h,
                          engine::Transform* parent) {
  return ctx.Box(name, x, y, w, h, parent, false).Owner().AddComponent<engine::UiImage>();
}

engine::UiImage& ImageNode(Samples::SampleContext& ctx, const std::string& name, const Samples::Placement& p,
                           engine::Transform* parent) {
  return ctx.Node(name, p, parent, false).Owner().AddComponent<engine::UiImage>();
}

// Drops a trailing "Button" and puts a space before each later capital. "ClearButton" gives
// "Clear", while "ModeButton0" keeps its whole name and gives "Mode Button0", as the suffix is not
// at its end. Runs of capitals are split too: "UIButton" gives "U I".
std::string ButtonCaption(std::string_view name) {
  constexpr std::string_view suffix = "Button";
  // The strict comparison leaves a name that is just "Button" alone, so it does not end up with an
  // empty caption.
  if (name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix)
    name.remove_suffix(suffix.size());
  std::string caption;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    // The cast is needed because isupper is undefined for negative char values, which non-ASCII
    // bytes can be.
    if (i > 0 && std::isupper(static_cast<unsigned char>(c))) caption += ' ';
    caption += c;
  }
  return caption;
}

engine::UiButton& Button(Samples::SampleContext& ctx, const std::string& name, float x, float y, float w, float h,
                         engine::Transform* parent, const std::string& caption) {
  Samples::UseUiAtlas();
  engine::UiImage& image = ImageBox(ctx, name, x, y, w, h, parent);
  Samples::Skin(image, Samples::Sprites::Button);
  // The label is a child of the image, 4 units in from each side, so a button 120 wide has 112 for
  // its text. Its object is called after the button, such as "ClearButtonLabel".
  engine::UiText& label = ctx.Label(name + "Label", 4, 0, w - 8, h, caption.empty() ? ButtonCaption(name) : caption,
                                    &image.Transform());
  label.fontSize = std::min(label.fontSize, 20.0f);
  label.alignment = engine::TextAlignment::Center;
  label.wordWrapping = false;
  // A long caption ("Rotate Right") is sized down to its button rather than run past it.
  label.enableAutoSizing = true;
  label.fontSizeMin = 10.0f;
  // Read after the cap of 20 above, so auto-sizing works between 10 and the capped size and never
  // enlarges a caption past it.
  label.fontSizeMax = label.fontSize;
  label.color = engine::Color::white();
  return image.Owner().AddComponent<engine::UiButton>();
}

namespace {
constexpr int kCell = 32;  // pixels per sprite; each sprite takes the middle 28 × 28, so filtering never reaches a neighbour
constexpr int kInset = 2;
// The position in this table decides a sprite's cell in the texture. The size must match the
// number of rows: a spare element would have a null name, which cannot be turned into a string
// view below.
const std::array<std::pair<const char*, engine::Color>, 16> kArt = {{
    {"card_dragon", {0.70f, 0.20f, 0.20f, 1}},  {"card_dragon_large", {0.90f, 0.30f, 0.25f, 1}},
    {"card_lake", {0.25f, 0.50f, 0.80f, 1}},    {"card_peak", {0.85f, 0.85f, 0.90f, 1}},
    {"card_dune", {0.85f, 0.70f, 0.40f, 1}},    {"photo_harbour", {0.20f, 0.35f, 0.55f, 1}},
    {"photo_harbour_large", {0.25f, 0.45f, 0.65f, 1}}, {"photo_beach", {0.95f, 0.85f, 0.55f, 1}},
    {"photo_forest", {0.15f, 0.50f, 0.20f, 1}}, {"photo_city", {0.50f, 0.50f, 0.55f, 1}},
    {"photo_bridge", {0.20f, 0.40f, 0.90f, 1}}, {"photo_market", {0.90f, 0.50f, 0.10f, 1}},
    {"photo_tower", {0.20f, 0.70f, 0.30f, 1}},  {"map_terrain", {0.45f, 0.60f, 0.35f, 1}},
    {"map_roads", {0.80f, 0.80f, 0.75f, 1}},    {"dial_face", {0.30f, 0.30f, 0.35f, 1}},
}};
}  // namespace

// Paints all cells side by side into one texture of 512 × 32 pixels and describes each by a sprite
// rectangle. The whole cell is painted, its margin included, so filtering at a sprite's edge
// blends with the same colour.
void RegisterSampleArt() {
  auto atlas = std::make_shared<engine::UiSpriteAtlas>();
  atlas->name = "manipulation_samples";
  atlas->texture = std::make_shared<engine::Texture2D>(kCell * static_cast<int>(kArt.size()), kCell);
  for (std::size_t i = 0; i < kArt.size(); ++i) {
    const int x0 = static_cast<int>(i) * kCell;
    // A photo has a small sun off its centre, so its turns and pans show; the rest is its colour.
    const bool photo = std::string_view(kArt[i].first).starts_with("photo_");
    const engine::Color base = kArt[i].second;
    // Halfway from the base colour to white: a red of 0.20 becomes 0.60.
    const engine::Color sun(0.5f + base.r * 0.5f, 0.5f + base.g * 0.5f, 0.5f + base.b * 0.5f, 1.0f);
    constexpr float inner = static_cast<float>(kCell - 2 * kInset);
    for (int y = 0; y < kCell; ++y) {
      for (int x = 0; x < kCell; ++x) {
        // Distance of the pixel's centre from the sun's centre, as a fraction of the sprite's
        // width. For x = 22 that is 20.5 / 28 - 0.72, about 0.01. The radius of 0.11 comes to
        // about 3 pixels.
        const float u = (static_cast<float>(x - kInset) + 0.5f) / inner - 0.72f;
        const float v = (static_cast<float>(y - kInset) + 0.5f) / inner - 0.72f;
        atlas->texture->SetPixel(x0 + x, y, photo && u * u + v * v < 0.11f * 0.11f ? sun : base);
      }
    }
    auto sprite = std::make_shared<engine::UiSprite>();
    sprite->name = kArt[i].first;
    sprite->texture = atlas->texture;
    // Leaves the margin out: the second sprite's cell starts at 32, so its rectangle starts at 34
    // and is 28 wide.
    sprite->rect = engine::Rect(static_cast<float>(x0 + kInset), static_cast<float>(kInset), inner, inner);
    atlas->sprites.push_back(std::move(sprite));
  }
  engine::UiAtlases::Register(std::move(atlas));
}

// Gives the table's base colour, without the sun of a photo; an unknown name gives white.
engine::Color ArtColour(const std::string& sprite) {
  for (const auto& [name, colour] : kArt) {
    if (sprite == name) return colour;
  }
  return engine::Color::white();
}

std::shared_ptr<engine::AudioClip> Clip(const std::string& name) { return engine::AudioClip::Create(name, 480, 1, 48000); }

}  // namespace ManipulationScenes
