#pragma once
// How the sample scenes look: lit materials by the role an object plays, a ground and a
// sun for 3D scenes, the UI atlas's sprites for controls, and meshes made in code for the
// objects the engine's built-in meshes cannot show (a die with its pips, a dial's face,
// ticks and pointer, a sling's posts). Every family draws with these, so the same role has
// the same colour in every scene.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiImage.h"

namespace engine {
class Light;
}

namespace Samples {

class SampleContext;

enum class Role {
  Ground,      // floors and tables
  Wall,        // walls, posts, static blocks
  Player,      // what the person drives
  Target,      // enemies, targets, goals
  Selectable,  // what can be picked, at rest
  Selected,    // picked
  Highlight,   // hovered, pressed or flashed
  Projectile,  // what is thrown or fired
  Accent       // UI accents and markers
};

// The role's colour (opaque).
engine::Color RoleColor(Role role);
// A new lit material in the role's colour; Highlight also glows a little.
std::shared_ptr<engine::Material> RoleMaterial(Role role);

// A mesh renderer on `object` drawing the named built-in mesh ("box", "sphere", …) or the
// given mesh, in the role's material. An object that already has a filter keeps its mesh
// unless one is given.
engine::Renderer& Paint(engine::Object& object, Role role, std::string_view mesh = "box");
engine::Renderer& Paint(engine::Object& object, Role role, std::shared_ptr<engine::Mesh> mesh);
// Gives every renderer on the object the role's material.
void SetRole(engine::Object& object, Role role);

// The scene's sun: a directional light from above and in front (made once; a second call
// answers the first light).
engine::Light& Sun(SampleContext& ctx);
// A drawn ground (no collider) whose top is the plane y = `top`, `size` units square on
// x-z, and the sun.
engine::Object& Ground(SampleContext& ctx, float size = 40.0f, float top = 0.0f, const engine::Vector3& centre = {});
// A drawn wall-like block: a box of `size` at `centre` in the role's colour (no collider).
engine::Object& Block(const std::string& name, const engine::Vector3& centre, const engine::Vector3& size, Role role,
                      engine::Transform* parent = nullptr);

// ---- UI -----------------------------------------------------------------------------
// The UI atlas ("UiAtlas" from the assets), registered once per process.
void UseUiAtlas();
// Names of the atlas's sprites the samples draw controls with.
namespace Sprites {
inline constexpr const char* Button = "button_blue";
inline constexpr const char* ButtonAlt = "button_green";
inline constexpr const char* ButtonWarm = "button_orange";
inline constexpr const char* ButtonDanger = "button_red";
inline constexpr const char* ButtonIdle = "button_grey";
inline constexpr const char* Panel = "panel_dark";
inline constexpr const char* Frame = "panel_frame";
inline constexpr const char* Slot = "backgroundIdle";
inline constexpr const char* SlotSelected = "backgroundSelected";
inline constexpr const char* Dot = "dot";
inline constexpr const char* Ring = "ring";
inline constexpr const char* Pill = "pill";
inline constexpr const char* PillDark = "pill_dark";
inline constexpr const char* Star = "starOn";
inline constexpr const char* Coin = "coin";
}  // namespace Sprites
// Shapes the atlas lacks, drawn in code as white sprites for tinting, in the atlas
// "SampleShapes" (registered on first use): "SampleShapes/heart", "SampleShapes/disc" and
// "SampleShapes/dial" (a dark face, twelve ticks and a pointer to the top, in its own colours).
inline constexpr const char* HeartSprite = "SampleShapes/heart";
inline constexpr const char* DiscSprite = "SampleShapes/disc";
inline constexpr const char* DialSprite = "SampleShapes/dial";
void UseShapeSprites();
// Draws `image` with the atlas sprite (sliced when the sprite has a border), tinted.
void Skin(engine::UiImage& image, std::string_view sprite, const engine::Color& tint = engine::Color::white());
// A name with a slash ("SampleShapes/heart") names its atlas; a bare one is the UI atlas's.
// An image on the object (added when missing) drawn with the sprite.
engine::UiImage& Skin(engine::Object& object, std::string_view sprite, const engine::Color& tint = engine::Color::white());
// A world sprite (for sprite renderers) cut from the UI atlas's sprite of that name, at
// `pixelsPerUnit`; null when the atlas has no such sprite.
std::shared_ptr<engine::Sprite> AtlasSprite(std::string_view sprite, float pixelsPerUnit = 100.0f);
// A text colour readable on `background`: near-black on light colours, white on dark ones.
engine::Color TextOn(const engine::Color& background);

// ---- meshes made in code ---------------------------------------------------------------
// A unit die (−0.5..0.5) whose face with outward local normal faces[i] shows i + 1 pips,
// and the texture of its faces (draw it with DieMaterial). The face layout is the
// standard 3 × 3 pip grid.
std::shared_ptr<engine::Mesh> DieMesh(const std::array<engine::Vector3, 6>& faces);
std::shared_ptr<engine::Material> DieMaterial();
// The local point on the die's face `face` (an outward axis) at grid cell (u, v), each
// 0..1 across the face as its pips are laid out: where a person reads the face.
engine::Vector3 DieFacePoint(const std::array<engine::Vector3, 6>& faces, int face, float u, float v);
// The pip cells of a face showing `count` (1..6), as (u, v) pairs.
std::vector<engine::Vector2> PipCells(int count);

// A dial for a camera looking along +z: its round face (radius 0.5 on x-y), its tick marks
// round the rim (a mesh of their own, so they take their own colour) and its pointer (a
// bar from the centre to the rim along +y, a little in front of the face).
std::shared_ptr<engine::Mesh> DialFaceMesh();
std::shared_ptr<engine::Mesh> DialTicksMesh(int ticks = 12);
std::shared_ptr<engine::Mesh> DialPointerMesh();

// A post of a sling (or any upright): a cylinder `height` tall standing on the local
// origin of `parent`, in the wall colour.
engine::Object& Post(engine::Object& parent, float height, float radius = 0.12f);

}  // namespace Samples
