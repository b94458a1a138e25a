#pragma once
// The UI's drawing. Once a frame after layout (the late-update hook after UiLayout), it
// rebuilds the meshes of graphics whose inputs changed, runs their mesh modifiers, and
// records every canvas's graphics as one screen-space draw list: canvases by sorting layer,
// then sorting order (nested canvases with override sorting on their own), each in
// hierarchy order (later siblings on top). A UiRectMask clips its children to its node's
// rectangle (a scissor rectangle; graphics wholly outside are left out). Camera canvases are
// projected through their camera onto the screen and drawn after the scene like overlays.
//
// Headless the list is just kept (DrawList()), for tests. While the graphics backend is
// the window's renderer, the list is drawn through it after the scene.
//
// Subtrees that cannot draw are not visited: inactive objects, and objects whose canvas
// groups fold to alpha 0 (unless a group below ignores its parent groups); a graphic whose
// render alpha times group alpha is 0 is left out too. Their meshes are rebuilt when they
// show again. Group alpha and world matrices are carried down the walk, not looked up per
// graphic.
//
// The list is kept from pass to pass: a graphic drawn where it was drawn before, as it was,
// leaves its vertices and indices untouched, and the list says which ones changed (its
// revision), so the screen pass sends the device only those. A frame in which nothing
// changed rebuilds no mesh, writes nothing and, once its lists are warm, allocates nothing.
// While nothing the last walk read changed (the canvases' trees are watched, and the few
// live fields it reads are compared), a pass does not walk at all; debug builds walk anyway
// and assert that the walk finds nothing to write.

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/gl/ScreenDrawList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiNodeParts.h"

namespace engine {

class UiCanvas;
struct UiMesh;
class Object;
class Camera;
class GlScreenPass;
class IGraphicsBackend;
enum class ShaderChannels;

class UiRenderer final : public RuntimeExtension {
 public:
  explicit UiRenderer(Runtime& runtime);
  ~UiRenderer() override;
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  static UiRenderer* CurrentOrNull();
  static UiRenderer& Current();

  // Rebuild and record, now (the frame hook calls it).
  void Run();
  // The same, recording every graphic anew as if nothing had been drawn before.
  void RunAnew();
  const ScreenDrawList& DrawList() const { return list_; }
  // Mesh rebuilds since the runtime began, and in the last pass.
  std::uint64_t MeshesRebuilt() const { return rebuilt_; }
  int MeshesRebuiltLastPass() const { return rebuiltLastPass_; }
  // Graphics recorded in the last pass.
  int GraphicsDrawn() const { return drawn_; }
  // Whether the list goes to a window's renderer.
  bool Drawing() const;

  void AddCanvas(UiCanvas& canvas);
  void RemoveCanvas(UiCanvas& canvas);

  // The default materials: "UI/Default" and the distance-field text's "UI/TextSDF".
  const std::shared_ptr<const Material>& DefaultMaterial() const { return defaultMaterial_; }
  const std::shared_ptr<const Material>& TextMaterial() const { return textMaterial_; }

 private:
  struct Clip {
    bool on = false;
    Rect rect;
  };
  // What a walk of one canvas unit carries down.
  struct Unit {
    const UiCanvas* canvas;
    const Camera* camera;
    ShaderChannels channels;
    std::uint64_t view;  // the camera's projection as named by ViewOf (0: none)
  };
  // A name for what the camera's projection onto the screen reads now: the same name while
  // all of it is the same, a new one when any of it changed.
  std::uint64_t ViewOf(const Camera* camera);
  // Where one unit's walk starts: the unit, the clips of the masks above a nested canvas and
  // the alpha of the groups above it.
  struct UnitState {
    Unit unit;
    Clip clip;
    float above;
    bool operator==(const UnitState& o) const;  // floats bit for bit
  };
  // Whether nothing the last walk read changed since: the watched epoch (every change in the
  // canvases' trees and their rectangles), the units, and what the walk read live (group
  // alphas, each graphic's render alpha, material, texture and mesh inputs).
  bool Resting();
  void WalkUnits();
  void Walk(const Object& o, const Unit& unit, Clip clip, bool root, const CanvasGroup::Inherited& above,
            const Matrix4x4* parentWorld, std::size_t depth);
  void Emit(Graphic& g, const UiNodeParts* parts, const Unit& unit, const Clip& clip, float alpha,
            const Matrix4x4& toWorld, std::uint64_t worldSerial);
  [[gnu::noinline]] void Transcribe(Graphic& g, const UiMesh& mesh, const Unit& unit, float alpha,
                                    const Matrix4x4& toWorld, bool moved);
  // The shared material a batch takes for `material` (the graphic's own or a default).
  std::shared_ptr<const Material> MaterialOf(const Graphic& g, const Material* material) const;
  void MarkVertices(std::size_t first, std::size_t end);
  void MarkIndices(std::size_t first, std::size_t end);
  // Whether a group that ignores its parents sits on `o` or below it.
  bool ShownBelow(const Object& o) const;
  void AttachToBackend();

  Runtime& runtime_;
  int hook_ = 0;
  std::vector<UiCanvas*> canvases_;
  struct Ranked {
    UiCanvas* canvas;
    int rank;  // of its sorting layer, looked up once a pass
  };
  std::vector<Ranked> units_;
  std::deque<UiNodeParts> scratch_;  // per depth, for nodes without a UiRect (stays put as it grows)
  UiNodeTrail trail_;                // the nodes of the last pass, in walk order
  std::vector<const Object*> shownBelow_;  // objects on the way up from groups ignoring their parents
  ScreenDrawList list_;
  std::shared_ptr<const Material> defaultMaterial_;
  std::shared_ptr<const Material> textMaterial_;
  std::weak_ptr<GlScreenPass> pass_;
  IGraphicsBackend* attachedTo_ = nullptr;
  std::uint64_t rebuilt_ = 0;
  int rebuiltLastPass_ = 0;
  int drawn_ = 0;
  // Where each graphic drawn in the last pass lies in the list.
  struct Slot {
    std::uint64_t graphic = 0;  // its serial
    std::uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
  };
  std::vector<Slot> slots_;
  std::size_t slot_ = 0, lastSlots_ = 0;
  std::size_t batch_ = 0;  // batches recorded so far in this pass
  bool inPlace_ = false;  // every graphic so far lies where it lay in the last pass
  bool anew_ = false;
  std::size_t vertexCursor_ = 0, indexCursor_ = 0;
  ScreenSpan changedVertices_, changedIndices_;
  std::uint64_t serials_ = 0;
  struct View {
    std::int64_t camera = 0;  // its instance id
    std::array<std::uint32_t, 17> key{};
    std::uint64_t name = 0;
  };
  std::vector<View> views_;
  std::uint64_t viewNames_ = 0;

  // What the last walk read beside the watched trees, compared by a pass before it walks.
  std::vector<UnitState> unitStates_, restUnits_;
  std::vector<const Object*> restShownBelow_;
  struct SeenGraphic {
    Graphic* graphic = nullptr;  // alive while the epoch holds: a destroy moves it
    const UiNodeParts* parts = nullptr;
    const Material* material = nullptr;
    const Texture* texture = nullptr;
    // Its build count plus its edit count: both only grow, so the sum holds while both do.
    std::uint64_t version = 0;
    float renderAlpha = 0.0f;  // compared bit for bit
    bool emitted = false;  // drawn with an alpha above 0: the rest are only its render alpha
    // Where its modifiers are (the components and their flags move the epoch).
    Graphic::Modifiers modifiers{};
  };
  std::vector<SeenGraphic> seen_;
  struct SeenGroup {
    const CanvasGroup* group;
    float alpha;  // compared bit for bit
  };
  std::vector<SeenGroup> seenGroups_;
  std::uint64_t restEpoch_ = 0;  // the epoch the last walk saw throughout (0: none)
  std::vector<ScreenBatch> checkBatches_;  // debug builds' check; kept, so it allocates nothing once warm
};

}  // namespace engine
