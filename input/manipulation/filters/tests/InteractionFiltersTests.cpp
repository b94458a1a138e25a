// The interaction filters: the composite's logic table and order, layer, tag, collider-kind
// and component filters, the builder and the presets.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/SphereCollider.h"
#include "input/manipulation/filters/InteractionFilters.h"

namespace CoreModules::InputManagerSystem::Filters::test {
namespace {

using Logic = CompositeInteractionFilter::CombineLogic;
using Flags = ColliderTypeInteractionFilter::ColliderTypeFlags;

// Answers a fixed value and counts how often it was asked.
class Probe : public ObjectInteractionFilter {
 public:
  // The test fixes the answer per instance, so a result can be traced back to the logic that
  // combines the probes.
  explicit Probe(bool answer) : answer_(answer) {}
  using ObjectInteractionFilter::CanInteract;
  // Declaring this overload would hide every other CanInteract inherited from the base, which is
  // why the using line above brings them back into view.
  bool CanInteract(const engine::Object*) const override {
    ++asked;
    return answer_;
  }
  std::string FilterName() const override { return "Probe"; }
  // Mutable because CanInteract is const. A count of 0 proves that a filter was never reached.
  mutable int asked = 0;

 private:
  bool answer_;
};

// The test framework builds a new fixture for each test, so rt exists before the body runs and is
// torn down after it; no object carries over between tests.
class FiltersTest : public ::testing::Test {
 protected:
  // Returns a reference to an object that the tests never delete themselves. The defaults give an
  // untagged object on layer 0, so a test names just the property it is about.
  engine::Object& Thing(const std::string& tag = "Untagged", int layer = 0) {
    engine::Object& o = engine::Object::Create("Thing");
    o.SetTag(tag);
    o.SetLayer(layer);
    return o;
  }
  engine::Runtime rt;
};

// Each row builds a composite from the listed answers and compares its verdict for one plain
// object.
TEST_F(FiltersTest, TheCompositeLogicTable) {
  struct Case {
    Logic logic;
    std::vector<bool> members;
    bool expected;
  };
  // An empty member list accepts under all three logics, even Any, where a plain any-of over
  // nothing would be false. The last row casts 7, which is none of those three, and expects a
  // refusal although its single member accepts.
  const Case cases[] = {{Logic::All, {}, true},          {Logic::Any, {}, true},           {Logic::None, {}, true},
                        {Logic::All, {true, true}, true}, {Logic::All, {true, false}, false}, {Logic::Any, {false, true}, true},
                        {Logic::Any, {false, false}, false}, {Logic::None, {false, false}, true}, {Logic::None, {true}, false},
                        {static_cast<Logic>(7), {true}, false}};
  engine::Object& o = Thing();
  for (const Case& c : cases) {
    CompositeInteractionFilter f(c.logic);
    // Every member needs its own Probe: adding the same instance twice keeps one entry, so a
    // shared probe would shrink {true, true} to a single member.
    for (bool m : c.members) f.AddFilter(std::make_shared<Probe>(m));
    EXPECT_EQ(f.CanInteract(&o), c.expected) << static_cast<int>(c.logic) << " with " << c.members.size();
  }
  // None refuses as soon as a member accepts, and the allow-all preset accepts, so the pair must
  // refuse.
  CompositeInteractionFilter none(Logic::None);
  none.AddFilter(InteractionFilterPresets::CreateAllowAll());
  EXPECT_FALSE(none.CanInteract(&o));
  // A null object is refused even by an empty composite, which accepts a real object, while the
  // allow-all filter accepts null too. The cast names the pointer type so that the engine::Object
  // overload is chosen.
  EXPECT_FALSE(CompositeInteractionFilter().CanInteract(static_cast<const engine::Object*>(nullptr)));
  EXPECT_TRUE(AllowAllInteractionFilter().CanInteract(static_cast<const engine::Object*>(nullptr)));
}

TEST_F(FiltersTest, AllStopsAtTheFirstRefusalInOrder) {
  const int ui = engine::Layers::NameToLayer("UI");
  // Shifting by a negative count is undefined, so the test stops here if the layer is missing,
  // before 1u << ui is formed.
  ASSERT_GE(ui, 0);
  auto first = std::make_shared<Probe>(false);
  auto second = std::make_shared<Probe>(true);
  auto f = CompositeInteractionFilter::Builder().WithCustomFilter(first).WithCustomFilter(second).Build();
  EXPECT_FALSE(f->CanInteract(&Thing()));
  // The first probe already refused, so All has its answer; a count of 0 shows both the short
  // circuit and that filters run in the order they were added.
  EXPECT_EQ(second->asked, 0);
  // Passing false turns the mask into layers to refuse: an Enemy on the UI layer fails, and the
  // same tag on layer 0 passes.
  auto tagAndLayer = CompositeInteractionFilter::Builder().WithTag("Enemy").WithLayer(1u << ui, false).Build();
  EXPECT_FALSE(tagAndLayer->CanInteract(&Thing("Enemy", ui)));
  EXPECT_TRUE(tagAndLayer->CanInteract(&Thing("Enemy", 0)));
  EXPECT_FALSE(tagAndLayer->CanInteract(&Thing("enemy", 0)));  // tags match exactly
}

TEST_F(FiltersTest, ColliderKindsJudgeTheFirst3DColliderAndRefuseUnknownKinds) {
  engine::Object& both = Thing();
  both.AddComponent<engine::SphereCollider>();
  both.AddComponent<engine::CircleCollider2D>();
  // The object has a sphere and a 2D circle. The sphere is the one judged, so All2D refuses the
  // object despite its circle.
  EXPECT_TRUE(ColliderTypeInteractionFilter(Flags::SphereCollider).CanInteract(&both));
  EXPECT_FALSE(ColliderTypeInteractionFilter(Flags::All2D).CanInteract(&both));
  EXPECT_FALSE(ColliderTypeInteractionFilter(Flags::All, false).CanInteract(&Thing()));  // no collider at all
  // The chain goes from the new component to its owner and back to get a pointer, so the next
  // check passes a collider rather than an object.
  auto* box = Thing().AddComponent<engine::BoxCollider>().Owner().GetComponent<engine::BoxCollider>();
  EXPECT_TRUE(InteractionFilterPresets::Create3DCollidersOnly()->CanInteract(box));
  EXPECT_EQ(ColliderTypeInteractionFilter(Flags::BoxCollider | Flags::MeshCollider).FilterName(),
            "ColliderTypeFilter (BoxCollider, MeshCollider)");
}

TEST_F(FiltersTest, ComponentFiltersWithNoKindsAndTheBuilderAfterBuild) {
  engine::Object& o = Thing();
  o.AddComponent<engine::BoxCollider>();
  // With false one listed kind is enough, with true all are needed. Over an empty list that gives
  // refusal and acceptance, unlike the composite, whose empty Any accepts.
  EXPECT_FALSE(ComponentInteractionFilter({}, false).CanInteract(&o));
  EXPECT_TRUE(ComponentInteractionFilter({}, true).CanInteract(&o));
  // The object has a box but no sphere, so one of two is met and both are not. The extra
  // parentheses keep the commas between template arguments from splitting the macro's arguments.
  EXPECT_TRUE((ComponentInteractionFilter::Create<engine::BoxCollider, engine::SphereCollider>(false)->CanInteract(&o)));
  EXPECT_FALSE((ComponentInteractionFilter::Create<engine::BoxCollider, engine::SphereCollider>(true)->CanInteract(&o)));
  ComponentInteractionFilter adds({}, true);
  adds.AddComponentType(ComponentKind::Of<std::string>());  // not a component: ignored
  // The list was empty and accepted everything; now it requires a sphere, which this object lacks.
  adds.AddComponentType(ComponentKind::Of<engine::SphereCollider>());
  EXPECT_FALSE(adds.CanInteract(&o));

  CompositeInteractionFilter::Builder builder;
  auto built = builder.Build();
  EXPECT_TRUE(built->CanInteract(&o));
  // The built filter stays tied to its builder, so this later call makes it refuse the untagged
  // object it accepted a moment ago.
  builder.WithTag("Player");
  EXPECT_FALSE(built->CanInteract(&o));  // the filter handed out changed
  auto allow = InteractionFilterPresets::CreateAllowAll();
  CompositeInteractionFilter twice;
  // The same instance added twice counts once, and the name reports that count.
  twice.AddFilter(allow).AddFilter(allow);
  EXPECT_EQ(twice.GetFilterCount(), 1);
  EXPECT_EQ(twice.FilterName(), "CompositeFilter (All, 1 filters)");
}

TEST_F(FiltersTest, PresetsResolveLayerNamesWhenMade) {
  const int ui = engine::Layers::NameToLayer("UI");
  EXPECT_TRUE(InteractionFilterPresets::CreateUIOnly()->CanInteract(&Thing("Untagged", ui)));
  EXPECT_FALSE(InteractionFilterPresets::CreateExcludeUI()->CanInteract(&Thing("Untagged", ui)));
  // An unknown layer name adds no bit, so the mask comes out as 0 instead of failing.
  EXPECT_EQ(LayerMaskUtility::CreateLayerMask({"No Such Layer"}), 0u);
  EXPECT_TRUE(InteractionFilterPresets::CreatePickableOnly()->CanInteract(&Thing("Item")));
  engine::Object& dying = Thing("Enemy");
  engine::Object::Destroy(dying);
  // The pointer is not null and the object was given the Enemy tag, yet an object already passed
  // to Destroy is refused.
  EXPECT_FALSE(InteractionFilterPresets::CreateEnemyOnly()->CanInteract(&dying));
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::Filters::test
