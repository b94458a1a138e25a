#pragma once
// Something drawn on the UI: its colour, its mesh, an optional material, and whether
// pointer raycasts can hit it. A graphic is hit where its object's UiRect lies (a canvas
// raycaster) or its ScreenRect (the plain screen-rect raycaster).
//
// Two values beside the colour change how it is drawn without touching `color`: `tint`,
// which selectables set for their states (drawn colour = color × tint), and `renderAlpha`,
// the node's own opacity (a toggle's check mark fades through it). Canvas groups multiply
// their alpha on top (EffectiveAlpha).
//
// The mesh is built in the node's local space (the UiRect's, relative to its pivot) by
// OnPopulateMesh, then rewritten by the enabled mesh modifiers on the object, in component
// order. The UI renderer rebuilds it after layout, only when something it is built from
// changed: the rectangle, color × tint, a field of the graphic (each kind compares its own),
// or SetVerticesDirty. Alpha from groups and renderAlpha is applied when drawing, so fades
// rebuild nothing. The component's enabled flag hides it apart from its node's activation.

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Material.h"
#include "engine/render/gl/ScreenDrawList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiVertexHelper.h"

namespace engine {

struct UiNodeParts;

class Graphic : public Component {
  // What the drawing does not read of an unchanged graphic comes first, so that what it
  // does read lies together up to its kind's own fields, on as few cache lines as can be.
  // The canvas groups above, kept between reads of the drawn colour.
  mutable Fresh<CanvasGroupChain> groups_;
  // The world matrix the renderer last recorded the graphic under (read when the serial differs).
  Fresh<Matrix4x4> drawnWorld_;

 public:
  Color color = Color::white();
  WatchedField<bool> raycastTarget = true;  // writes are seen by the raycasters' kept hits
  Color tint = Color::white();
  float renderAlpha = 1.0f;
  // A material of its own (a shader by name with properties, keywords and _SrcBlend /
  // _DstBlend), drawn in canvas order like any graphic; null: the UI's default.
  std::shared_ptr<Material> material;

  // color × tint, its alpha also times renderAlpha and the canvas groups above.
  Color DrawnColor() const;
  // The alpha it is drawn with: colour alpha × tint alpha × render alpha × group alpha.
  float EffectiveAlpha() const { return DrawnColor().a; }

  // The next pass rebuilds the mesh whatever the compare says.
  void SetVerticesDirty() { *clean_ = false; }
  // Rebuilds now when something changed (always with `force`); answers whether it did.
  bool UpdateMesh(bool force = false);
  const UiMesh& Mesh() const { return *mesh_; }
  std::uint64_t MeshBuildCount() const { return *builds_; }
  // The texture the mesh samples where it has no sub-meshes of its own; null: white.
  virtual std::shared_ptr<Texture> MainTexture() const { return nullptr; }
  // The same texture without a copy of its shared pointer (the drawing asks every pass).
  virtual Texture* MainTexturePtr() const { return MainTexture().get(); }

 protected:
  // Fills the mesh; the base draws one quad over the rectangle in color × tint.
  virtual void OnPopulateMesh(UiVertexHelper& vh);
  // Whether the graphic's own fields changed since the last call (kinds keep a copy).
  virtual bool InputsChanged() { return false; }
  // After a build and the modifiers (text raises its notice here).
  virtual void OnMeshBuilt() {}
  void OnEnable() override { SetVerticesDirty(); }

  Color32 BakedColor() const;
  UiMesh& MutableMesh() { return *mesh_; }
  // A kind that hands its vertices out for editing outside a build says so here, so the
  // renderer records them anew (UiText::MeshVertices).
  void MeshVerticesEdited() { ++*edits_; }

 private:
  friend class UiRenderer;
  // With the node's kept parts when the caller holds them (null: looked up).
  bool UpdateMesh(const UiNodeParts* parts, bool force);
  // Whether anything the mesh is built from changed since the last build; the kinds' and
  // modifiers' compares take their copies as they answer, so a stale answer must be
  // followed by a build (or SetVerticesDirty, which asks for one).
  bool InputsStale(const UiNodeParts* parts);
  // Where a compare finds the graphic's mesh modifiers: none on its node, among the node's
  // kept parts, or looked up among its components.
  enum class Modifiers : std::uint8_t { None, Kept, LookUp };
  // The same compare for a graphic whose rectangle is as built, known without reading it (no
  // layout moved the watched epoch since the build), with its modifiers where `modifiers` says.
  bool InputsStaleAtRest(const UiNodeParts* parts, Modifiers modifiers);
  bool StaleApartFromModifiers(bool sameRect);
  bool ModifiersChanged(const UiNodeParts* parts, Modifiers modifiers) {
    return modifiers != Modifiers::None && AnyModifierChanged(parts, modifiers);
  }
  bool AnyModifierChanged(const UiNodeParts* parts, Modifiers modifiers);
  // What the renderer last recorded for the graphic in screen pixels (overlay canvases), used
  // again while the mesh, its world matrix, alpha and channels stay the same.
  struct DrawnCopy {
    // What the renderer compares each pass first, the vertices after.
    bool valid = false;
    int channels = 0;
    float alpha = 0.0f;
    std::uint64_t build = 0;
    std::uint64_t edits = 0;
    std::uint64_t view = 0;  // the renderer's name for the camera's projection (0: overlay)
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the screen bounds of the vertices
    std::uint64_t worldSerial = 0;  // the trail's name for drawnWorld_ (0: none)
    std::vector<ScreenVertex> vertices;
  };

  // What a pass over an unchanged graphic reads, together, last: its kind's fields follow.
  Fresh<bool> clean_;
  Fresh<std::uint64_t> builds_;
  Fresh<std::uint64_t> edits_;
  Fresh<std::uint64_t> serial_;  // the renderer's name for it, apart from its address
  Fresh<Rect> builtRect_;
  Fresh<Color> builtColor_;
  Fresh<UiMesh> mesh_;
  Fresh<DrawnCopy> drawn_;
};

}  // namespace engine
