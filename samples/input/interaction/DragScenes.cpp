// The drag scenes: each has a drag component fed by a touch router on its own object and
// the sample that reacts to it. The camera sees the world at 100 pixels a unit.
#include "engine/core/Object.h"
#include "samples/input/harness/SampleProbes.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "input/gestures/TouchRouter.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/harness/SampleParts.h"
#include "samples/input/interaction/DragSamples.h"
#include "samples/input/interaction/InteractionSupport.h"

namespace Samples::Interaction {

namespace {

using CoreModules::InputManagerSystem::TouchRouter;
using engine::Object;
using engine::Vector2;
using engine::Vector3;

// A layer index, not a mask. The object drag scene puts both the blocker and the crate on it, and
// shifts a bit by it where a mask is needed.
constexpr int BlockingLayer = 8;

// A drag component with the router that feeds it every finger of the scene.
DragInput& FedDrag(SampleContext& ctx, const char* name = "DragInput") {
  Object& o = ctx.WorldObject(name);
  DragInput& drag = o.AddComponent<DragInput>();
  o.AddComponent<TouchRouter>()._inputManager = engine::HandleOf(ctx.InputManager());
  return drag;
}

void BuildBasicDrag(SampleContext& ctx) {
  PixelCamera(ctx);
  DragInput& drag = FedDrag(ctx);
  Object& box = ctx.WorldObject("Box");
  // The box stays inactive until its sample is filled in. The sample adds its handlers when it is
  // enabled and disables itself if no drag component is set, so activating the box before
  // _dragInput is assigned would leave it deaf to the drag.
  box.SetActive(false);
  Paint(box, Role::Selectable, "box");
  box.Transform().SetRotation(engine::Quaternion::Euler(-20.0f, 30.0f, 0.0f));
  auto& sample = box.AddComponent<BasicDragExample>();
  sample._dragInput = engine::HandleOf(drag);
  sample._draggingMaterial = RoleMaterial(Role::Selected);
  box.SetActive(true);
}

void BuildCameraPan(SampleContext& ctx) {
  PixelCamera(ctx);
  // Markers along the world, so a pan is seen by what slides past.
  for (int i = -2; i <= 2; ++i) {
    // Markers 0 to 4 stand at x = -6, -3, 0, 3 and 6, so Marker2 is the centre one. An odd
    // negative i gives -1 for i % 2, which is still not 0, so -1 and 1 both become spheres.
    Object& marker = ctx.WorldObject("Marker" + std::to_string(i + 2), {3.0f * static_cast<float>(i), 0.0f, 0.0f});
    Paint(marker, i == 0 ? Role::Target : Role::Wall, i % 2 == 0 ? "box" : "sphere");
  }
  // Thirteen posts, 1.5 apart from x = -9 to 9, reach past the outer markers and the pan bounds of
  // 5, so there is still scenery near the edge when the camera stops.
  for (int i = -6; i <= 6; ++i) Block("Post" + std::to_string(i + 6), {1.5f * static_cast<float>(i), -2.5f, 1.0f}, {0.2f, 1.0f, 0.2f}, Role::Ground);
  DragInput& drag = FedDrag(ctx);
  Object& o = ctx.WorldObject("CameraPan");
  // Inactive until the drag component and the bounds are set, for the same reason as the box in
  // the basic scene.
  o.SetActive(false);
  auto& pan = o.AddComponent<CameraPanController>();
  pan._dragInput = engine::HandleOf(drag);
  // Much tighter than the default 50 on each side, so that the MoveFar target at x = 100 is held
  // at 5, the value the smoke check expects.
  pan._boundsMin = {-5.0f, -5.0f};
  pan._boundsMax = {5.0f, 5.0f};
  o.SetActive(true);
  // The operation keeps a handle and not a reference, because it runs later, when the controller
  // may be gone; it then does nothing.
  auto h = engine::HandleOf(pan);
  // Where the drag left the camera, then a target far beyond the bounds.
  ctx.AddOperation("MoveFar", [h] {
    if (CameraPanController* p = h.Get()) {
      // Recorded before MoveTo, since afterwards the camera is on its way to the bound and the
      // result of the drag itself could no longer be told.
      Note("PannedTo", engine::Camera::Main()->Transform().position().x);
      p->MoveTo({100.0f, 0.0f, 0.0f});
    }
  });
}

void BuildCardDrop(SampleContext& ctx) {
  PixelCamera(ctx);
  Object& area = ctx.WorldObject("PlayArea", {3.0f, 0.0f, 0.0f});
  // Centred on x = 3, the collider covers x from 1.5 to 4.5 and y from -1.5 to 1.5. The smoke
  // script's drop at (2.5, 0.5) is inside it and the one at (0, 2.5) is outside.
  area.AddComponent<engine::BoxCollider>().SetSize({3.0f, 3.0f, 1.0f});
  // The visible slab matches the collider's 3 by 3 face but is moved 0.5 along z, so it does not
  // share a plane with the card at z = 0.
  Shape(area, Role::Ground, {3.0f, 3.0f, 0.05f}).Transform().SetLocalPosition({0.0f, 0.0f, 0.5f});
  Object& effect = Object::CreateTemplate("DropEffect");
  effect.AddComponent<engine::ParticleSystem>();
  DragInput& drag = FedDrag(ctx);
  Object& card = ctx.WorldObject("Card", {-3.0f, 0.0f, 0.0f});
  card.SetActive(false);
  auto& cardSprite = card.AddComponent<engine::SpriteRenderer>();
  cardSprite.sortingOrder = 5;
  // A card face 1.2 by 1.7 units: the atlas's warm button at its size.
  cardSprite.sprite = AtlasSprite(Sprites::ButtonWarm, 60.0f);
  auto& sample = card.AddComponent<CardDragDropController>();
  sample._dragInput = engine::HandleOf(drag);
  sample._playArea = area.GetHandle();
  sample._dropEffect = effect.GetHandle();
  sample._pickupSound = Clip("pickup");
  sample._dropSound = Clip("drop");
  card.SetActive(true);
}

void BuildObjectDrag(SampleContext& ctx) {
  PixelCamera(ctx);
  Object& blocker = ctx.WorldObject("Blocker", {3.0f, 0.0f, 0.0f});
  blocker.SetLayer(BlockingLayer);
  blocker.AddComponent<engine::BoxCollider>();
  Paint(blocker, Role::Wall, "box");
  DragInput& drag = FedDrag(ctx);
  Object& crate = ctx.WorldObject("Crate");
  crate.SetActive(false);
  // The crate shares the blocker's layer, so its own collider matches the sample's mask too. The
  // smoke script's successful placement relies on the crate not blocking itself.
  crate.SetLayer(BlockingLayer);
  crate.AddComponent<engine::BoxCollider>();
  Paint(crate, Role::Selectable, "box");
  auto& sample = crate.AddComponent<ObjectDragController>();
  sample._dragInput = engine::HandleOf(drag);
  // The field takes a mask: 1u << 8 is 256, the bit of layer 8 alone. Passing the plain index 8
  // would select layer 3 instead.
  sample._collisionLayer = 1u << BlockingLayer;
  sample._validMaterial = RoleMaterial(Role::Highlight);
  sample._invalidMaterial = RoleMaterial(Role::Target);
  crate.SetActive(true);
}

// Checks existence first, because the position is dereferenced afterwards. The axes are joined
// with &&, so after the first one that fails the remaining ones are not checked.
bool Near(SampleChecks& c, std::string_view object, Vector3 expected, float tolerance) {
  const auto p = c.Probes().Position(object);
  if (!c.That(p.has_value(), std::string(object) + " exists")) return false;
  return c.Near(p->x, expected.x, tolerance, std::string(object) + " x") &&
         c.Near(p->y, expected.y, tolerance, std::string(object) + " y") &&
         c.Near(p->z, expected.z, tolerance, std::string(object) + " z");
}

}  // namespace

// Only registers: each builder is handed over as a function to run later. The screen points are
// worked out here, before a scene is built, so they must agree with the view PixelCamera sets up.
// Scripts and seen objects go into an entry before it is moved into the catalog, as it is spent
// after that.
void RegisterDragScenes(SampleCatalog& catalog) {
  const Vector2 centre = ScreenOf({0, 0, 0});
  {
    SampleEntry e = MakeEntry("BasicDrag", "Drag anywhere: the box follows the screen delta and grows while held", BuildBasicDrag);
    // At 100 pixels a unit, the 200 pixel drag is worth 2 units.
    e.scripts.push_back({"smoke", SampleScript().Drag(centre, centre + Vector2(200, 0), 0.5f).Wait(0.2f),
                         [](SampleChecks& c) {
                           // The crossing move only begins the drag; every later step moves the box.
                           const auto p = c.Probes().Position("Box");
                           // The upper limit of 2 is the whole drag; the lower one allows up to
                           // 0.3 units, or 30 pixels, to be lost to the step that begins it.
                           c.That(p && p->x > 1.7f && p->x < 2.0f, "the box followed the finger to the right");
                           const auto s = c.Probes().Scale("Box");
                           // The box is 1.2 times its size while held, so a scale of 1 shows that
                           // the release restored it.
                           c.That(s && std::abs(s->x - 1.0f) < 1e-5f, "normal size after the release");
                         }});
    e.seen = {"Box"};
    catalog.Add(std::move(e));
  }
  {
    SampleEntry e = MakeEntry("CameraPan", "Drag to pan the camera; it glides and stops at the bounds", BuildCameraPan);
    // The finger goes left so that the camera goes right. The first wait lets the glide run before
    // MoveFar records the position, and the second gives the damped move time to reach the bound.
    e.scripts.push_back({"smoke",
                         SampleScript().Drag(centre, centre + Vector2(-300, 0), 0.5f).Wait(1.0f).Call("MoveFar").Wait(1.5f),
                         [](SampleChecks& c) {
                           c.That(c.Probes().Last("PannedTo") && c.Probes().Last("PannedTo")->value > 0.5,
                                  "the drag panned the camera to the right");
                           const auto p = c.Probes().Position("Main Camera");
                           c.That(p.has_value(), "camera");
                           if (p) c.Near(p->x, 5.0f, 1e-2, "a far target stops at the right bound");
                         }});
    e.seen = {"Marker2", "Marker3", "Marker4"};
    catalog.Add(std::move(e));
  }
  {
    SampleEntry e = MakeEntry("CardDragDrop", "Drop the card on the play area; dropped elsewhere it eases back", BuildCardDrop);
    const Vector2 card = ScreenOf({-3, 0, 0});
    // The second drag starts where the first one dropped the card. The last wait of 0.5 seconds
    // outlasts the default snap back of 0.3, so the card is at rest when it is checked.
    e.scripts.push_back({"smoke",
                         SampleScript().Drag(card, ScreenOf({2.5f, 0.5f, 0}), 0.4f).Wait(0.2f)
                             .Drag(ScreenOf({2.5f, 0.5f, 0}), ScreenOf({0, 2.5f, 0}), 0.4f).Wait(0.5f),
                         [](SampleChecks& c) {
                           c.Equal(c.Probes().Count("CardPlayed"), 1, "plays");
                           c.Equal(c.Probes().Count("CardReturned"), 1, "returns");
                           c.Equal(c.Probes().SoundCount("pickup"), 2, "pickups");
                           c.Equal(c.Probes().SoundCount("drop"), 1, "drops");
                           // The refused card returns to where it was last played, not to its
                           // first place at x = -3, so a successful play also moves its home.
                           Near(c, "Card", {2.5f, 0.5f, 0}, 1e-3f);
                         }});
    e.seen = {"Card", "PlayArea"};
    catalog.Add(std::move(e));
  }
  {
    SampleEntry e = MakeEntry("ObjectDrag", "Drag the crate onto the grid; the blocked cell sends it back", BuildObjectDrag);
    // With the default grid size of 1, the release at (1.4, 2.3) belongs to cell (1, 2), which is
    // free. The release at (3.2, 0.1) belongs to cell (3, 0), where the blocker stands.
    e.scripts.push_back({"smoke",
                         SampleScript().Drag(centre, ScreenOf({1.4f, 2.3f, 0}), 0.4f).Wait(0.2f)
                             .Drag(ScreenOf({1.4f, 2.3f, 0}), ScreenOf({3.2f, 0.1f, 0}), 0.4f).Wait(0.2f),
                         [](SampleChecks& c) {
                           c.Equal(c.Probes().Count("ObjectPlaced"), 1, "placements");
                           c.Equal(c.Probes().Count("ObjectReturned"), 1, "refusals");
                           // The crate goes back to the cell it was last placed in, not to the
                           // origin where it was built.
                           Near(c, "Crate", {1, 2, 0}, 1e-4f);
                         }});
    e.seen = {"Crate", "Blocker"};
    catalog.Add(std::move(e));
  }
}

}  // namespace Samples::Interaction
