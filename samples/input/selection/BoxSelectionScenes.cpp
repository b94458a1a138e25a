// The three box-selection scenes: an inventory grid, a level editor and unit selection.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiButton.h"
#include "engine/format/Format.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/selection/InventoryMultiSelect.h"
#include "samples/input/selection/LevelEditorSelection.h"
#include "samples/input/selection/OptimizedRTSSelection.h"
#include "samples/input/selection/SceneSupport.h"

namespace CoreModules::InputManagerSystem::Examples::Scenes {

namespace {

using engine::Object;
using engine::Vector2;
using engine::Vector3;
using Selection::SelectionBoxInput;

// Each builder calls this after setting up the camera, then hands the box to its selection
// component as a handle. The box gets the scene's camera here, before any component refers to it.
SelectionBoxInput& MakeBox(Samples::SampleContext& ctx) {
  auto& box = Object::Create("SelectionBox").AddComponent<SelectionBoxInput>();
  box.SetCamera(&ctx.Camera());
  return box;
}

// --- inventory ---------------------------------------------------------------------------

void BuildInventory(Samples::SampleContext& ctx) {
  // A scale of 1 makes one world unit one pixel, so the box, the slots and the script below share
  // the same numbers.
  PixelCamera(ctx, 1.0f);
  SelectionBoxInput& box = MakeBox(ctx);
  engine::UiRect& grid = ctx.Box("InventoryGrid", 0, 0, ctx.CanvasSize().x, ctx.CanvasSize().y,
                                 nullptr, false);
  // Names and icons are read with the same index, i % 3, so both arrays must keep the same length
  // and order.
  static const char* kTypes[] = {"Potion", "Sword", "Gem"};
  static const char* kIcons[] = {"UiAtlas/booster_TripleShot", "UiAtlas/booster_RocketStrike", "UiAtlas/coin"};
  for (int i = 0; i < 12; ++i) {
    // Four columns and three rows, filled from the top left, 100 pixels apart. Slot 5 is column 1,
    // row 1, so its centre is (240, 460). The smoke script's drag relies on these positions.
    const Vector2 centre(140.0f + static_cast<float>(i % 4) * 100.0f, 560.0f - static_cast<float>(i / 4) * 100.0f);
    engine::UiRect& slotRect = Centred(ctx, "Slot" + std::to_string(i), centre, {80, 80}, &grid.Transform());
    Samples::Skin(slotRect.Owner(), Samples::Sprites::Slot);
    auto& icon = Centred(ctx, "Icon", {40, 44}, {52, 52}, &slotRect.Transform(), false).Owner().AddComponent<engine::UiImage>();
    icon.preserveAspect = true;
    // The count sits inside the slot's lower right corner, on one line.
    auto& quantity = ctx.Label("Quantity", 36, 4, 40, 24, "", &slotRect.Transform());
    quantity.fontSize = 20.0f;
    quantity.wordWrapping = false;
    quantity.alignment = engine::TextAlignment::BottomRight;
    auto& highlight = Centred(ctx, "Highlight", {40, 40}, {80, 80}, &slotRect.Transform(), false).Owner().AddComponent<engine::UiImage>();
    Object& o = slotRect.Owner();
    // The slot is inactive while its component is added and wired, so start-up code that reads
    // these fields finds them filled when the object is switched on again.
    o.SetActive(false);
    auto& slot = o.AddComponent<InventorySlotUI>();
    slot._itemIcon = engine::HandleOf(icon);
    slot._quantityText = engine::HandleOf(quantity);
    slot._highlightOverlay = engine::HandleOf(highlight);
    // Slot 3, the last of the first row, is the one slot marked as not sellable.
    slot._isSellable = i != 3;
    o.SetActive(true);
    // Slots 0 to 9 get an item and slots 10 and 11 stay empty, so the grid shows both states. Slot
    // 4, for example, holds 50 of "Sword".
    if (i < 10) {
      slot.SetItem(kTypes[i % 3], 10 * (i + 1), kIcons[i % 3], i + 1);
    } else {
      slot.ClearItem();
    }
  }
  engine::UiRect& panel = ctx.Box("BulkActions", 700, 80, 400, 100);
  Samples::Skin(panel.Owner(), Samples::Sprites::Panel);
  // Positions are relative to the panel. With a width of 110, the buttons at x 10, 145 and 280 end
  // at 120, 255 and 390, inside the panel's 400. A wider button or another one needs a wider
  // panel.
  const auto button = [&](const char* name, const char* word, float x) {
    engine::UiRect& b = ctx.Box(name, x, 20, 110, 60, &panel.Transform());
    Samples::Skin(b.Owner(), Samples::Sprites::ButtonWarm);
    engine::UiText& label = ctx.Label(std::string(name) + "Label", 0, 0, 110, 60, word, &b.Transform());
    label.fontSize = 22.0f;
    label.alignment = engine::TextAlignment::Center;
    label.wordWrapping = false;
    return engine::HandleOf(b.Owner().AddComponent<engine::UiButton>());
  };
  auto sell = button("SellAll", "Sell", 10);
  auto drop = button("DropAll", "Drop", 145);
  auto move = button("MoveToChest", "Chest", 280);
  auto& count = ctx.Status("SelectionCount", engine::Format("Đã chọn: {0} items", 0));

  Object& host = Object::Create("InventoryMultiSelect");
  // As with the slots, the host stays inactive until the box, grid, buttons and sounds are all
  // assigned.
  host.SetActive(false);
  auto& source = host.AddComponent<engine::AudioSource>();
  source.SetPlayOnAwake(false);
  auto& c = host.AddComponent<InventoryMultiSelect>();
  c._selectionBox = engine::HandleOf(box);
  c._inventoryGrid = engine::HandleOf(grid);
  c._bulkActionsPanel = panel.Owner().GetHandle();
  c._selectionCountText = engine::HandleOf(count);
  c._sellAllButton = sell;
  c._dropAllButton = drop;
  c._moveToChestButton = move;
  c._audioSource = engine::HandleOf(source);
  c._selectSound = Samples::SilentClip("select");
  c._deselectSound = Samples::SilentClip("deselect");
  c._actionSound = Samples::SilentClip("action");
  // The two handlers turn events into probe notes. The smoke check finds the second by the name
  // "BulkAction" and reads the slot count as its value and the action word as its text.
  c.OnSelectionChanged += [](const SlotList& slots) { Samples::Note("SelectionChanged", static_cast<double>(slots.size())); };
  c.OnBulkAction += [](const std::string& word, const SlotList& slots) {
    Samples::Note("BulkAction", static_cast<double>(slots.size()), word);
  };
  host.SetActive(true);
  // The operations outlive this function, so they capture a handle by value and test it first. If
  // the component is gone by the time one runs, the operation does nothing.
  auto h = engine::HandleOf(c);
  ctx.AddOperation("SelectAllSellable", [h] { if (h) h->SelectAllSellable(); });
  ctx.AddOperation("InvertSelection", [h] { if (h) h->InvertSelection(); });
  ctx.AddOperation("SelectSameType", [h] { if (h) h->SelectSameType(); });
  ctx.AddOperation("ClearSelection", [h] { if (h) h->ClearSelection(); });
}

// --- level editor ----------------------------------------------------------------------------

constexpr float kWorldPixels = 100.0f;  // pixels per world unit in the world scenes

// Three objects stand in a row at y 2 and two at y 5, so a box around the lower row can take some
// and leave the others.
void BuildLevelEditor(Samples::SampleContext& ctx) {
  PixelCamera(ctx, kWorldPixels);
  SelectionBoxInput& box = MakeBox(ctx);
  struct Setup {
    const char* name;
    Vector3 at;
    EditorObject::ObjectCategory category;
    const char* sprite;
  };
  // Positions are in world units; at 100 pixels each, Crate, Tree and House stand at x 200, 300
  // and 400 and y 200 on screen. The script's drag is aimed at these numbers.
  const Setup setups[] = {{"Crate", {2, 2, 0}, EditorObject::ObjectCategory::Prop, Samples::Sprites::ButtonWarm},
                        {"Tree", {3, 2, 0}, EditorObject::ObjectCategory::Terrain, Samples::Sprites::ButtonAlt},
                        {"House", {4, 2, 0}, EditorObject::ObjectCategory::Building, Samples::Sprites::ButtonDanger},
                        {"SpawnPoint", {2, 5, 0}, EditorObject::ObjectCategory::Spawn, Samples::Sprites::Ring},
                        {"Trigger", {3, 5, 0}, EditorObject::ObjectCategory::Trigger, Samples::Sprites::Frame}};
  for (const Setup& s : setups) {
    Object& o = ctx.WorldObject(s.name, s.at);
    auto& renderer = o.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = Samples::AtlasSprite(s.sprite, 120.0f);
    // A sprite material, so the sprite's clear corners blend with what lies behind.
    auto material = engine::Material::Create("Default/Sprite");
    // A new material is made on each pass of the loop, so changing the colour of one object's
    // material leaves the others alone.
    material->SetColor("_Color", engine::Color{0.8f, 0.6f, 0.2f, 1.0f});
    renderer.SetSharedMaterial(material);
    // Name and category are set while the object is inactive, so they are in place before the
    // component starts.
    o.SetActive(false);
    auto& e = o.AddComponent<EditorObject>();
    e._objectName = s.name;
    e._category = s.category;
    o.SetActive(true);
  }
  Object& host = Object::Create("LevelEditorSelection");
  host.SetActive(false);
  auto& c = host.AddComponent<LevelEditorSelection>();
  c._selectionBox = engine::HandleOf(box);
  host.SetActive(true);
  auto h = engine::HandleOf(c);
  ctx.AddOperation("MoveRight", [h] { if (h) h->MoveSelection({0.7f, 0.0f, 0.0f}); });
  ctx.AddOperation("ScaleUp", [h] { if (h) h->ScaleSelection(2.0f); });
  ctx.AddOperation("Rotate", [h] { if (h) h->RotateSelection(90.0f, {0.0f, 0.0f, 1.0f}); });
  // The script calls this after each stage, and the check reads the notes back by position.
  // Renaming "Note" or "Selected" here means changing the script or the check as well.
  ctx.AddOperation("Note", [h] { if (h) Samples::Note("Selected", h->SelectionCount()); });
}

// --- units ---------------------------------------------------------------------------------

void BuildUnits(Samples::SampleContext& ctx) {
  // The registry belongs to the class and not to a scene, so it is reset before the first unit
  // below is created. Resetting it later could drop units of this scene.
  OptimizedRTSSelection::ResetRegistry();
  PixelCamera(ctx, kWorldPixels);
  SelectionBoxInput& box = MakeBox(ctx);
  // The ground is centred at pixel (640, 360) and lies at z 1, behind the units at z 0. Its
  // collider is 0.2 deep and starts at z 0.9, while the unit colliders end at 0.25, so the two do
  // not overlap.
  Object& ground = ctx.WorldObject("Ground", {6.4f, 3.6f, 1.0f});
  ground.AddComponent<engine::BoxCollider>().SetSize({20.0f, 20.0f, 0.2f});
  Samples::Block("GroundTile", {}, {20.0f, 20.0f, 0.2f}, Samples::Role::Ground, &ground.Transform());
  struct Setup {
    const char* name;
    const char* type;
    Vector3 at;
  };
  // Infantry4 stands at x 20, which is pixel 2000 and out of view. It is there to show that a
  // double click takes three infantry and not all four.
  const Setup setups[] = {{"Infantry1", "Infantry", {2, 2, 0}}, {"Infantry2", "Infantry", {3, 2, 0}},
                        {"Infantry3", "Infantry", {4, 2, 0}}, {"Archer1", "Archer", {2, 5, 0}},
                        {"Archer2", "Archer", {3, 5, 0}},     {"Infantry4", "Infantry", {20, 2, 0}}};
  for (const Setup& s : setups) {
    Object& o = ctx.WorldObject(s.name, s.at);
    o.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    // Infantry stand as capsules, archers as balls; the rings lie behind them, facing the camera.
    const bool archer = std::string(s.type) == "Archer";
    Object& body = Object::Create(std::string(s.name) + "Body", o.Transform());
    body.Transform().SetLocalScale(archer ? Vector3(0.5f, 0.5f, 0.5f) : Vector3(0.4f, 0.3f, 0.4f));
    Samples::Paint(body, archer ? Samples::Role::Player : Samples::Role::Selectable, archer ? "sphere" : "capsule");
    // Builds a flat disc: a cylinder squashed to 0.02 along its axis and turned 90 degrees so that
    // its round face points at the camera. The scale takes a diameter, so radius 0.42 becomes
    // 0.84. The disc starts hidden.
    const auto ring = [&](const char* name, float radius, Samples::Role role) -> Object& {
      Object& r = Object::Create(name, o.Transform());
      r.Transform().SetLocalPosition({0.0f, 0.0f, 0.4f});
      r.Transform().SetLocalRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
      r.Transform().SetLocalScale({radius * 2.0f, 0.02f, radius * 2.0f});
      Samples::Paint(r, role, "cylinder");
      r.SetActive(false);
      return r;
    };
    Object& circle = ring("SelectionCircle", 0.42f, Samples::Role::Selected);
    Object& hover = ring("HoverIndicator", 0.36f, Samples::Role::Highlight);
    // The rings must exist before this point, because their handles are assigned while the unit is
    // inactive and its component has not started.
    o.SetActive(false);
    auto& u = o.AddComponent<SelectableUnit>();
    u._unitType = s.type;
    u._selectionCircle = circle.GetHandle();
    u._hoverIndicator = hover.GetHandle();
    o.SetActive(true);
  }
  Object& host = Object::Create("OptimizedRTSSelection");
  host.SetActive(false);
  auto& source = host.AddComponent<engine::AudioSource>();
  source.SetPlayOnAwake(false);
  auto& c = host.AddComponent<OptimizedRTSSelection>();
  c._selectionBox = engine::HandleOf(box);
  c._audioSource = engine::HandleOf(source);
  c._selectSound = Samples::SilentClip("select");
  c._groupAssignSound = Samples::SilentClip("groupAssign");
  c.OnSelectionChanged += [](const UnitList& units) { Samples::Note("SelectionChanged", static_cast<double>(units.size())); };
  // The note carries the number of units as its value and the group number as its text.
  c.OnControlGroupAssigned += [](int group, const UnitList& units) {
    Samples::Note("GroupAssigned", static_cast<double>(units.size()), std::to_string(group));
  };
  host.SetActive(true);
  auto h = engine::HandleOf(c);
  ctx.AddOperation("Probe", [h] { if (h) Samples::Note("Count", h->SelectionCount()); });
}

// Turns a world position into the script's screen position and drops z: (3, 2, 0) becomes (300,
// 200). It must use the same scale as the PixelCamera call in BuildUnits, or the taps miss the
// units.
Vector2 Pixel(Vector3 world) { return {world.x * kWorldPixels, world.y * kWorldPixels}; }

}  // namespace

// Each block pairs a builder with a smoke script and a check of what that script left behind.
// Scripts aim at fixed pixels, so moving an object in a builder means adjusting its script too.
void RegisterBoxSelectionScenes(Samples::SampleCatalog& catalog) {
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("selection", "InventoryMultiSelect", "Box-select inventory slots, then sell them together", BuildInventory);
    // The drag spans x 90 to 490 and y 520 to 600, which covers the four slots of the first row;
    // the second row ends at y 500, below the box. The tap at (755, 130) lands on Sell, which
    // covers x 710 to 820 and y 100 to 160.
    e.scripts.push_back({"smoke",
                         Samples::SampleScript().Drag({90, 600}, {490, 520}, 0.3f).Wait(0.1f).Tap({755, 130}).Wait(0.1f),
                         [](Samples::SampleChecks& c) {
                           const auto* sold = c.Probes().Last("BulkAction");
                           c.That(sold != nullptr, "a bulk action ran");
                           // Without a note the pointer is null; the check above has then recorded
                           // the failure and the details are skipped.
                           if (sold) {
                             c.Equal(sold->text, std::string("sell"), "action word");
                             c.Equal(sold->value, 4.0, "slots sold");
                           }
                           auto* grid = c.Context().Runtime().FindFirst<InventoryMultiSelect>();
                           // Slot 0 opens the first row and slot 4 the second, so the pair shows
                           // that the sale emptied what was boxed and went no further.
                           c.That(grid && !grid->AllSlots()[0]->HasItem() && grid->AllSlots()[4]->HasItem(),
                                  "the first row is empty, the second kept");
                         }});
    e.seen = {"Slot0", "Slot6", "Slot11"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("selection", "LevelEditorSelection", "Box-select editor objects, then duplicate, group and clear them with keys", BuildLevelEditor);
    Samples::SampleScript s;
    // The box spans x 150 to 450 and y 150 to 250, around Crate, Tree and House. SpawnPoint and
    // Trigger at y 500 stay outside, so the first note is 3.
    s.Drag({150, 150}, {450, 250}, 0.3f).Wait(0.1f).Call("Note");
    // Control stays down across both keys, so D duplicates and G then groups. The second note is
    // expected to be 3 again, as the copies replace the originals in the selection.
    s.KeyDown(engine::Key::LeftControl).Key(engine::Key::D).Key(engine::Key::G).KeyUp(engine::Key::LeftControl).Call("Note");
    s.Key(engine::Key::Escape).Call("Note");
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           const auto counts = c.Probes().All("Selected");
                           // Leaves early on a wrong count, since the lines below index the list
                           // directly.
                           if (!c.Equal(counts.size(), std::size_t{3}, "notes")) return;
                           c.Equal(counts[0].value, 3.0, "boxed");
                           c.Equal(counts[1].value, 3.0, "the copies");
                           c.Equal(counts[2].value, 0.0, "after Escape");
                           c.That(c.Context().Runtime().FindByName("Group") != nullptr, "the copies were grouped");
                         }});
    e.seen = {"Crate", "House", "Tree", "SpawnPoint", "Trigger"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("selection", "RTSSelection", "Click, double-click and box-select units; store and recall a control group", BuildUnits);
    Samples::SampleScript s;
    s.Tap(Pixel({2, 2, 0})).Wait(0.1f).Call("Probe");
    // Two taps with no wait between them make the double click; a pause here could turn them into
    // two single clicks.
    s.Tap(Pixel({3, 2, 0})).Tap(Pixel({3, 2, 0})).Wait(0.1f).Call("Probe");
    // Stores the three infantry as group 1 while they are still selected, so this must come before
    // the drag that selects the archers.
    s.KeyDown(engine::Key::LeftControl).Key(engine::Key::Alpha1).KeyUp(engine::Key::LeftControl);
    // The box spans x 150 to 350 and y 450 to 550, around the archers at (200, 500) and (300,
    // 500).
    s.Drag({150, 450}, {350, 550}, 0.3f).Wait(0.1f).Call("Probe");
    // The same key without Control recalls the group, which takes the count from 2 back to 3.
    s.Key(engine::Key::Alpha1).Wait(0.1f).Call("Probe");
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           const auto counts = c.Probes().All("Count");
                           if (!c.Equal(counts.size(), std::size_t{4}, "probes")) return;
                           c.Equal(counts[0].value, 1.0, "one clicked unit stays selected");
                           c.Equal(counts[1].value, 3.0, "a double click takes the infantry on screen");
                           c.Equal(counts[2].value, 2.0, "the box takes the archers");
                           c.Equal(counts[3].value, 3.0, "group 1 recalled");
                         }});
    e.seen = {"Archer1Body", "Archer2Body", "Infantry1Body"};
    catalog.Add(std::move(e));
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples::Scenes
