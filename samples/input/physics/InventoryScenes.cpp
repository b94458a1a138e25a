// The physical inventory and the recycling scenes.
#include <memory>
#include <string>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/physics/InventoryAndSorting.h"
#include "samples/input/physics/SceneKit.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples::Scenes {

namespace {

using engine::Object;
using engine::Vector3;

// A zone whose thin trigger lies on the floor under an object standing at `at`.
PhysicsDropTarget& Zone(Samples::SampleContext& ctx, const std::string& name, Vector3 at, Samples::Role role) {
  // The object is switched off before anything is added and is returned still inactive, so the
  // caller can add its slot or bin and fill in the fields before calling SetActive(true). A caller
  // that leaves out that last step gets a zone that does not go live.
  Object& o = ctx.WorldObject(name, at);
  o.SetActive(false);
  auto& box = o.AddComponent<engine::BoxCollider>();
  box.SetSize({1.4f, 0.2f, 1.4f});
  // Centers are local, so -at.y brings them down from the object's height to the floor. With at.y
  // = 0.4 the collider's center is -0.3, which is world height 0.1, and its 0.2 height spans 0 to
  // 0.2. The pad uses the same shift: center -0.35, spanning 0 to 0.1.
  box.SetCenter({0.0f, -at.y + 0.1f, 0.0f});
  // The zone's pad, drawn where its collider lies on the floor.
  Samples::Block(name + "Pad", {0.0f, -at.y + 0.05f, 0.0f}, {1.4f, 0.1f, 1.4f}, role, &o.Transform());
  auto& target = o.AddComponent<PhysicsDropTarget>();
  target._highlightOnEnter = false;
  return target;
}

// Box has to supply a RigidBody, because the pointer is used unchecked. Freezing rotation lets the
// box slide without tipping while it is pulled. Callers add their own item component, then
// activate the object.
Object& DraggableBox(const std::string& name, Vector3 at) {
  Object& o = Box(name, at, {0.8f, 0.8f, 0.8f});
  o.SetTag("Draggable");
  auto* body = o.GetComponent<engine::RigidBody>();
  body->SetAngularDamping(5.0f);
  body->SetConstraints(engine::BodyConstraints::FreezeRotation);
  o.AddComponent<PhysicsDraggable>()._dragForce = 40.0f;
  return o;
}

void BuildInventory(Samples::SampleContext& ctx) {
  TopDownCamera(ctx);
  Floor(ctx);
  struct SlotSetup {
    const char* name;
    InventorySlot::SlotType type;
    float x;
  };
  // The pads are 1.4 wide, so the weapon slot covers x from 1.3 to 2.7 and the bag from 3.8 to
  // 5.2. The gap keeps a box dropped at one center clear of the other zone. The script's drop
  // points repeat these x values and must move with them.
  for (const SlotSetup& setup : {SlotSetup{"WeaponSlot", InventorySlot::SlotType::Weapon, 2.0f},
                               SlotSetup{"BagSlot", InventorySlot::SlotType::Generic, 4.5f}}) {
    PhysicsDropTarget& zone = Zone(ctx, setup.name, {setup.x, 0.4f, 0.0f}, Samples::Role::Accent);
    Object& o = zone.Owner();
    // The drop highlights: a plate over the pad, green for a fitting item, red for one that does not.
    Object& valid = ctx.WorldObject(std::string(setup.name) + "Valid", {setup.x, 0.11f, 0.0f});
    Object& invalid = ctx.WorldObject(std::string(setup.name) + "Invalid", {setup.x, 0.11f, 0.0f});
    for (Object* plate : {&valid, &invalid}) {
      // At height 0.11 and 0.02 thick, a plate spans 0.10 to 0.12 and so rests exactly on the
      // pad's top at 0.1. Both plates start hidden.
      plate->Transform().SetLocalScale({1.5f, 0.02f, 1.5f});
      Samples::Paint(*plate, plate == &valid ? Samples::Role::Highlight : Samples::Role::Target, "box");
      plate->SetActive(false);
    }
    valid.Transform().SetParent(&o.Transform());
    invalid.Transform().SetParent(&o.Transform());
    auto& slot = o.AddComponent<InventorySlot>();
    slot._slotId = setup.name;
    slot._slotType = setup.type;
    slot._validDropHighlight = valid.GetHandle();
    slot._invalidDropHighlight = invalid.GetHandle();
    const std::string slotName = setup.name;
    // The handlers outlive this loop pass, so they capture their own copy of the name. Slot notes
    // put the slot first ("WeaponSlot:sword"), while the item notes further down put the item
    // first ("sword:WeaponSlot"); the checks compare that second form literally.
    slot.OnItemPlaced += [slotName](InventoryItem& item) { Samples::Note("SlotPlaced", 0, slotName + ":" + item.ItemId()); };
    slot.OnItemRemoved += [slotName](InventoryItem& item) { Samples::Note("SlotRemoved", 0, slotName + ":" + item.ItemId()); };
    slot.OnItemSwapped += [slotName](InventoryItem& a, InventoryItem& b) {
      Samples::Note("SlotSwapped", 0, slotName + ":" + a.ItemId() + ">" + b.ItemId());
    };
    o.SetActive(true);
  }
  struct ItemSetup {
    const char* id;
    InventoryItem::ItemType type;
    InventoryItem::ItemRarity rarity;
    float z;
  };
  for (const ItemSetup& setup : {ItemSetup{"sword", InventoryItem::ItemType::Weapon, InventoryItem::ItemRarity::Rare, 2.0f},
                               ItemSetup{"potion", InventoryItem::ItemType::Consumable, InventoryItem::ItemRarity::Common, -2.0f}}) {
    // The start points (-3, 2) for the sword and (-3, -2) for the potion are where the script
    // presses, so a change here has to be made in the DragBody calls too.
    Object& o = DraggableBox(setup.id, {-3.0f, 0.4f, setup.z});
    auto& item = o.AddComponent<InventoryItem>();
    item._itemId = setup.id;
    item._displayName = setup.id;
    item._itemType = setup.type;
    item._rarity = setup.rarity;
    // True for the potion and false for the sword, since it follows from the item type rather than
    // from a column of its own.
    item._stackable = setup.type == InventoryItem::ItemType::Consumable;
    item._quantity = 5;
    const std::string id = setup.id;
    item.OnItemPlaced += [id](InventorySlot& slot) { Samples::Note("ItemPlaced", 0, id + ":" + slot.SlotId()); };
    item.OnItemPickedUp += [id] { Samples::Note("ItemPickedUp", 0, id); };
    o.SetActive(true);
  }
}

void BuildSorting(Samples::SampleContext& ctx) {
  TopDownCamera(ctx);
  Floor(ctx);
  // One pair of effects serves both bins: each bin gets handles to the same two particle systems.
  // The GetComponent results below are dereferenced unchecked, so Effect has to return an object
  // that carries a ParticleSystem.
  Object& right = Effect("CorrectEffect");
  Object& wrong = Effect("WrongEffect");
  struct BinSetup {
    const char* name;
    ItemCategory category;
    float z;
  };
  for (const BinSetup& setup : {BinSetup{"GlassBin", ItemCategory::Glass, 2.0f}, BinSetup{"MetalBin", ItemCategory::Metal, -2.0f}}) {
    PhysicsDropTarget& zone = Zone(ctx, setup.name, {3.0f, 0.4f, setup.z}, Samples::Role::Target);
    auto& bin = zone.Owner().AddComponent<SortingBin>();
    bin._binName = setup.name;
    bin._acceptedCategory = setup.category;
    bin._correctEffect = engine::HandleOf(*right.GetComponent<engine::ParticleSystem>());
    bin._wrongEffect = engine::HandleOf(*wrong.GetComponent<engine::ParticleSystem>());
    // The checks count played sounds under these same two names, "correct" and "wrong".
    bin._correctSound = Clip("correct");
    bin._wrongSound = Clip("wrong");
    const std::string name = setup.name;
    bin.OnCorrectSort += [name](int points) { Samples::Note("BinCorrect", points, name); };
    bin.OnWrongSort += [name](int penalty) { Samples::Note("BinWrong", penalty, name); };
    // Activated last, once the bin's category, effects, sounds and handlers are all in place.
    zone.Owner().SetActive(true);
  }
  struct ItemSetup {
    const char* name;
    ItemCategory category;
    float z;
  };
  for (const ItemSetup& setup : {ItemSetup{"Bottle", ItemCategory::Glass, 2.0f}, ItemSetup{"Can", ItemCategory::Metal, -2.0f}}) {
    Object& o = DraggableBox(setup.name, {-3.0f, 0.4f, setup.z});
    auto& item = o.AddComponent<SortableItem>();
    item._itemName = setup.name;
    item._category = setup.category;
    const std::string name = setup.name;
    item.OnCorrectSort += [name](int points) { Samples::Note("ItemCorrect", points, name); };
    item.OnWrongSort += [name](int penalty) { Samples::Note("ItemWrong", penalty, name); };
    o.SetActive(true);
  }
}

// Drags from one world point to another, lets the body catch up and releases it.
Samples::SampleScript& DragBody(Samples::SampleScript& s, float x0, float z0, float x1, float z1) {
  // The pointer stays down through the 0.8 wait and is lifted by Up(0); releasing earlier could
  // drop a body that still trails behind it. The last wait gives the drop time to be handled
  // before the next drag starts. The script is returned so that a caller can chain a longer wait.
  return s.Drag(Screen(x0, z0), Screen(x1, z1), 0.8f, 0, false).Wait(0.8f).Up(0).Wait(0.3f);
}

}  // namespace

void RegisterInventoryScenes(Samples::SampleCatalog& catalog) {
  {
    Samples::SampleEntry e = MakeEntry("PhysicsInventory",
                                       "Drag items into slots: the weapon slot takes only the sword; the bag takes anything",
                                       BuildInventory);
    Samples::SampleScript s;
    DragBody(s, -3.0f, 2.0f, 2.0f, 0.0f);    // sword into the weapon slot
    DragBody(s, -3.0f, -2.0f, 2.0f, 0.0f);   // the potion is refused there and goes back
    // This presses at the potion's start point again, so it works only if the refused potion is
    // back there by now.
    DragBody(s, -3.0f, -2.0f, 4.5f, 0.0f);   // and fits the bag
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           const auto placed = c.Probes().All("ItemPlaced");
                           c.Equal(placed.size(), std::size_t{2}, "placements");
                           // The size is tested again because a failed Equal need not stop the
                           // lambda, and indexing a shorter list would be invalid.
                           if (placed.size() == 2) {
                             c.Equal(placed[0].text, std::string("sword:WeaponSlot"), "first placement");
                             c.Equal(placed[1].text, std::string("potion:BagSlot"), "second placement");
                           }
                           engine::Object* sword = c.Context().Runtime().FindByName("sword");
                           const InventorySlot* slot = sword ? sword->GetComponent<InventoryItem>()->CurrentSlot() : nullptr;
                           // The note proves that the sword was placed at some time; CurrentSlot
                           // proves that it is still there after the potion was dragged onto the
                           // same slot.
                           c.That(slot && slot->SlotId() == "WeaponSlot", "the sword stays in its slot");
                           const auto potion = c.Probes().Position("potion");
                           // The bag stands at x = 4.5, so 4.47 passes and 4.56 fails.
                           c.That(potion && std::abs(potion->x - 4.5f) < 0.05f, "the potion sits in the bag");
                         }});
    // Zone builds the pad names by appending "Pad" to the zone's name, so renaming a slot means
    // changing this list as well.
    e.seen = {"sword", "potion", "WeaponSlotPad", "BagSlotPad"};
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = MakeEntry("PhysicsSorting", "Drag each piece of waste into a bin: the bin judges it once it rests there",
                                       BuildSorting);
    Samples::SampleScript s;
    DragBody(s, -3.0f, 2.0f, 3.0f, 2.0f).Wait(0.7f);    // the bottle into the glass bin
    // Both pieces go to z = 2, the glass bin: the bottle matches its category and the can does
    // not. That gives exactly one right and one wrong sort, while the metal bin stays empty. The
    // extra 0.7 leaves time for the verdict, which comes only after the piece has rested.
    DragBody(s, -3.0f, -2.0f, 3.0f, 2.0f).Wait(0.7f);   // the can into the glass bin too
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           c.Equal(c.Probes().Count("BinCorrect"), 1, "right sorts");
                           c.Equal(c.Probes().Count("BinWrong"), 1, "wrong sorts");
                           c.Equal(c.Probes().Count("ItemCorrect"), 1, "the bottle heard it");
                           c.Equal(c.Probes().Count("ItemWrong"), 1, "the can heard it");
                           c.Equal(c.Probes().SoundCount("correct"), 1, "right sound");
                           c.Equal(c.Probes().SoundCount("wrong"), 1, "wrong sound");
                         }});
    e.seen = {"Bottle", "Can", "GlassBinPad", "MetalBinPad"};
    catalog.Add(std::move(e));
  }
}

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples::Scenes
