// The inventory's slot rules, drops, swaps, stacks and use, and the sorting bins' verdicts
// and tally.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "samples/input/physics/InventoryAndSorting.h"
#include "samples/input/physics/tests/PhysicsTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem::PhysicsInteraction;
using namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples;
using physicstest::Scene;
using physicstest::Vector3;

using IT = InventoryItem::ItemType;
using ST = InventorySlot::SlotType;

// One slot and one item are used throughout and their types are rewritten for each row, so the
// verdict must come from the current fields and not from anything remembered at the start.
TEST(InventorySlotTest, EachSlotTypeTakesOnlyItsKindOfItem) {
  Scene scene("PhysicsInventory");
  auto& slot = scene.On<InventorySlot>("BagSlot");
  auto& item = scene.On<InventoryItem>("sword");
  struct Case {
    ST slot;
    IT item;
    bool takes;
  };
  // A generic slot takes even a quest item, and a typed slot takes just its own kind, so a
  // material slot refuses a miscellaneous item. The specific slot refuses the weapon here because
  // its list does not name the sword yet.
  const std::vector<Case> cases = {{ST::Generic, IT::Quest, true},     {ST::Weapon, IT::Weapon, true},
                                   {ST::Armor, IT::Weapon, false},     {ST::Consumable, IT::Consumable, true},
                                   {ST::Material, IT::Misc, false},    {ST::Weapon, IT::Armor, false},
                                   {ST::Specific, IT::Weapon, false},  {ST::Material, IT::Material, true}};
  for (const Case& c : cases) {
    // The trace number holds the slot type in the tens and the item type in the units, which stays
    // readable while item values are below 10.
    SCOPED_TRACE(static_cast<int>(c.slot) * 10 + static_cast<int>(c.item));
    slot._slotType = c.slot;
    item._itemType = c.item;
    EXPECT_EQ(slot.CanAcceptItem(&item), c.takes);
  }
  slot._slotType = ST::Specific;
  // One matching entry in the list is enough, and the differently cased one beside it does no
  // harm.
  slot._acceptedItemIds = {"Sword", "sword"};
  EXPECT_TRUE(slot.CanAcceptItem(&item));
  slot._acceptedItemIds = {"Sword"};
  EXPECT_FALSE(slot.CanAcceptItem(&item)) << "identifiers match case by case";
  EXPECT_FALSE(slot.CanAcceptItem(nullptr));
}

TEST(InventoryItemTest, AnItemDroppedOverTheFloorGoesBackEvenBesideASlot) {
  Scene scene("PhysicsInventory");
  auto& item = scene.On<InventoryItem>("sword");
  item.OnPickup();
  item.Transform().SetPosition({2.0f, 0.4f, 1.1f});  // over the floor, the slot 0.4 units from its edge
  item.OnDrop();
  EXPECT_EQ(item.CurrentSlot(), nullptr);
  // The item goes back to x = -3, z = 2, where it was picked up, and does not stay at the drop
  // point.
  EXPECT_NEAR(item.Transform().position().x, -3.0f, 1e-4f);
  EXPECT_NEAR(item.Transform().position().z, 2.0f, 1e-4f);
  EXPECT_NEAR(item.Transform().localScale().x, 0.8f, 1e-5f) << "back to its own size";
}

TEST(InventoryItemTest, AnItemTakenOutAndDroppedNowhereReturnsToItsSlot) {
  Scene scene("PhysicsInventory");
  auto& item = scene.On<InventoryItem>("sword");
  auto& slot = scene.On<InventorySlot>("WeaponSlot");
  // The sword is put over the weapon slot before it is picked up, so the pick-up point remembered
  // for a failed drop is the slot itself.
  item.Transform().SetPosition({2.0f, 0.4f, 0.0f});
  scene.Step(2);
  item.OnPickup();
  // Dropping without a move is an ordinary drop over the slot, and it is what places the sword
  // there.
  item.OnDrop();
  ASSERT_EQ(item.CurrentSlot(), &slot);
  scene.Probes();
  // The check below compares against this count, so removals noted earlier do not matter.
  const int removedBefore = scene.Probes().Count("SlotRemoved");
  // Picking the item up frees the slot at once: no frame runs before the slot is found empty.
  item.OnPickup();
  EXPECT_EQ(scene.Probes().Count("SlotRemoved"), removedBefore + 1);
  EXPECT_TRUE(slot.IsEmpty());
  // Nothing here takes the item, so it returns to its pick-up point. That point lies over the
  // slot, and so the sword is placed again and not just laid there.
  item.Transform().SetPosition({-6.0f, 0.4f, -4.0f});
  item.OnDrop();
  EXPECT_EQ(item.CurrentSlot(), &slot) << "the pick-up point lies over its old slot";
  EXPECT_EQ(scene.Probes().Last("SlotPlaced")->text, "WeaponSlot:sword");
}

TEST(InventoryItemTest, AWeaponIsRefusedByAnArmorSlotAndTakenByTheBag) {
  Scene scene("PhysicsInventory");
  auto& item = scene.On<InventoryItem>("sword");
  // The slot at x = 2 is turned into one that refuses a weapon; where it stands and everything
  // else about it stays the same.
  scene.On<InventorySlot>("WeaponSlot")._slotType = ST::Armor;
  item.OnPickup();
  item.Transform().SetPosition({2.0f, 0.4f, 0.0f});
  item.OnDrop();
  EXPECT_EQ(item.CurrentSlot(), nullptr);
  EXPECT_NEAR(item.Transform().position().x, -3.0f, 1e-4f);
  // The refused item must still be usable, so the same sword is picked up again and tried on the
  // bag slot at x = 4.5.
  item.OnPickup();
  item.Transform().SetPosition({4.5f, 0.4f, 0.0f});
  item.OnDrop();
  ASSERT_NE(item.CurrentSlot(), nullptr);
  EXPECT_EQ(item.CurrentSlot()->SlotId(), "BagSlot");
}

TEST(InventorySlotTest, ASecondItemSwapsTheFirstOutOnlyWhenSwappingIsAllowed) {
  for (bool allowSwap : {true, false}) {
    SCOPED_TRACE(allowSwap);
    // Each setting gets its own scene, so the slot starts empty and the event list holds only this
    // round's entries.
    Scene scene("PhysicsInventory");
    auto& slot = scene.On<InventorySlot>("BagSlot");
    slot._allowSwap = allowSwap;
    auto& sword = scene.On<InventoryItem>("sword");
    auto& potion = scene.On<InventoryItem>("potion");
    // Both items are dropped at the same point over the bag slot: the sword finds it empty, and
    // the potion finds the sword in it.
    for (InventoryItem* item : {&sword, &potion}) {
      item->OnPickup();
      item->Transform().SetPosition({4.5f, 0.4f, 0.0f});
      item->OnDrop();
    }
    if (allowSwap) {
      EXPECT_EQ(slot.CurrentItem(), &potion);
      const auto events = scene.Probes().Events();
      std::vector<std::string> order;
      // Other notices are left out, so the comparison below depends only on the order of swaps and
      // placements.
      for (const auto& e : events)
        if (e.name == "SlotSwapped" || e.name == "SlotPlaced") order.push_back(e.name + " " + e.text);
      // The swap is announced before the newcomer's placement, and a listener therefore hears
      // which item left before it hears that the new one is in.
      EXPECT_EQ(order, (std::vector<std::string>{"SlotPlaced BagSlot:sword", "SlotSwapped BagSlot:sword>potion",
                                                 "SlotPlaced BagSlot:potion"}));
      EXPECT_EQ(sword.CurrentSlot(), nullptr);
      // The upward speed is read after one step, while the slot links above are already right
      // straight after the drop.
      scene.Step(1);
      EXPECT_GT(sword.Owner().GetComponent<engine::RigidBody>()->Velocity().y, 0.0f) << "flung upwards";
      sword.OnPickup();  // picking the ejected item up leaves the slot alone
      EXPECT_EQ(slot.CurrentItem(), &potion);
    } else {
      // Without swapping the first item keeps the slot, and the potion ends up in none.
      EXPECT_EQ(slot.CurrentItem(), &sword);
      EXPECT_EQ(potion.CurrentSlot(), nullptr);
      EXPECT_EQ(scene.Probes().Count("SlotSwapped"), 0);
    }
  }
}

TEST(InventoryItemTest, StacksAddSplitAndClampTheirQuantity) {
  Scene scene("PhysicsInventory");
  auto& potion = scene.On<InventoryItem>("potion");  // stackable
  auto& sword = scene.On<InventoryItem>("sword");    // not stackable
  potion._quantity = 95;
  // The stack holds at most 99, so 95 takes 4 of the 10 and the return value is the 6 that did not
  // fit.
  EXPECT_EQ(potion.AddQuantity(10), 6);
  EXPECT_EQ(potion.Quantity(), 99);
  // An item that does not stack takes none, so the whole amount comes back.
  EXPECT_EQ(sword.AddQuantity(10), 10);
  // Setting a quantity clamps it to 0 to 99 and does not refuse it: 150 becomes 99 and -1 becomes
  // 0.
  for (auto [set, stored] : std::vector<std::pair<int, int>>{{150, 99}, {-1, 0}, {42, 42}}) {
    potion.SetQuantity(set);
    EXPECT_EQ(potion.Quantity(), stored);
  }
  potion.SetQuantity(3);
  // A split must leave something behind and take something away, so asking for all 3 or for 0
  // gives no new item.
  EXPECT_EQ(potion.SplitStack(3), nullptr);
  EXPECT_EQ(potion.SplitStack(0), nullptr);
  potion.SetQuantity(5);
  // The place is noted before the split because the copy is expected one unit above it.
  const Vector3 at = potion.Transform().position();
  InventoryItem* copy = potion.SplitStack(3);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(potion.Quantity(), 2);
  EXPECT_EQ(copy->Quantity(), 3);
  // The copy is an object of its own and belongs to no slot.
  EXPECT_EQ(copy->CurrentSlot(), nullptr);
  EXPECT_NE(copy->Owner().InstanceId(), potion.Owner().InstanceId());
  EXPECT_NEAR(copy->Transform().position().y, at.y + 1.0f, 1e-4f);
}

TEST(InventoryItemTest, OnlyAConsumableIsUsedAndTheLastOneLeavesItsSlot) {
  Scene scene("PhysicsInventory");
  auto& sword = scene.On<InventoryItem>("sword");
  EXPECT_FALSE(sword.UseItem());
  auto& potion = scene.On<InventoryItem>("potion");
  auto& slot = scene.On<InventorySlot>("BagSlot");
  potion.OnPickup();
  potion.Transform().SetPosition({4.5f, 0.4f, 0.0f});
  potion.OnDrop();
  ASSERT_EQ(slot.CurrentItem(), &potion);
  // With a quantity of 1 this use takes the last one, the case in which the item must also leave
  // its slot.
  potion.SetQuantity(1);
  int used = 0;
  potion.OnItemUsed += [&] { ++used; };
  EXPECT_TRUE(potion.UseItem());
  EXPECT_EQ(used, 1);
  // The slot is empty as soon as UseItem returns, while the object itself is looked for only after
  // a step. The slot must not keep pointing at an item that is about to go.
  EXPECT_TRUE(slot.IsEmpty());
  scene.Step(1);
  EXPECT_EQ(scene.Named("potion"), nullptr);
}

TEST(InventoryItemTest, RarityColoursAndTheGlowOverride) {
  Scene scene("PhysicsInventory");
  EXPECT_EQ(InventoryItem::RarityColor(InventoryItem::ItemRarity::Epic), engine::Color(0.5f, 0.0f, 0.5f, 1.0f));
  // 9 is outside the known rarities, and such a value falls back to white.
  EXPECT_EQ(InventoryItem::RarityColor(static_cast<InventoryItem::ItemRarity>(9)), engine::Color(1, 1, 1, 1));
  engine::PropertyOverrides overrides;
  // The glow is read from the renderer's property overrides, not from its material.
  scene.Named("sword")->GetComponent<engine::Renderer>()->GetPropertyOverrides(overrides);
  EXPECT_EQ(overrides.GetColor("_EmissionColor"), engine::Color(0.0f, 0.0f, 0.3f, 0.3f)) << "rare";
}

TEST(SortingBinTest, RightAndWrongSortsReachItemAndBinAndMakeTheAccuracy) {
  Scene scene("PhysicsSorting");
  auto& bin = scene.On<SortingBin>("GlassBin");
  engine::Object& bottle = *scene.Named("Bottle");
  engine::Object& can = *scene.Named("Can");
  bin.HandleDropAccepted(bottle);
  EXPECT_EQ(scene.Probes().Last("BinCorrect")->value, 10.0);
  EXPECT_EQ(scene.Probes().Last("ItemCorrect")->value, 10.0);
  // The same can is handed in three times and counts each time, so the bin does not remember which
  // objects it has judged.
  for (int i = 0; i < 3; ++i) bin.HandleDropAccepted(can);
  EXPECT_EQ(scene.Probes().Last("BinWrong")->value, 5.0);
  EXPECT_EQ(scene.Probes().Count("ItemWrong"), 3);
  EXPECT_EQ(bin.TotalCorrect(), 1);
  EXPECT_EQ(bin.TotalWrong(), 3);
  // Accuracy is a percentage: 1 right out of 1 + 3 sorted gives 25.
  EXPECT_FLOAT_EQ(bin.GetAccuracy(), 25.0f);
  bin.HandleDropAccepted(*scene.Named("Floor"));  // no waste: ignored
  EXPECT_EQ(bin.TotalWrong(), 3);
  bin.ResetStats();
  // After the reset nothing has been sorted, and the share of 0 out of 0 must come out as 0, not
  // NaN.
  EXPECT_EQ(bin.GetAccuracy(), 0.0f);
}

TEST(SortingBinTest, ItemsAndBinsWearTheirCategoryColour) {
  Scene scene("PhysicsSorting");
  // These fractions are 235 / 255 and 4 / 255, a byte colour written as floats.
  EXPECT_EQ(CategoryColor(ItemCategory::Plastic), engine::Color(1.0f, 0.92156863f, 0.01568627f, 1.0f));
  // A category outside the enum gets white, like an unknown rarity.
  EXPECT_EQ(CategoryColor(static_cast<ItemCategory>(12)), engine::Color::white());
  EXPECT_EQ(scene.Named("Bottle")->GetComponent<engine::Renderer>()->GetMaterial()->GetColor("_Color"),
            CategoryColor(ItemCategory::Glass));
}

}  // namespace
