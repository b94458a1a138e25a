#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiText.h"
#include "engine/ui/tests/UiTestScene.h"

namespace {

using engine::CanvasGroup;
using engine::Graphic;
using engine::Object;
using engine::UiRect;
using engine::Vector2;

// Outer (group) > Middle (no group) > Leaf (graphic, button), and a second group beside
// Outer to move the leaf under. Nothing is stepped between a change and its read.
class GroupScene : public uitest::UiScene {
 public:
  GroupScene() {
    outerNode = &Box("Outer", 0, 0, 400, 400);
    outer = &outerNode->Owner().AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    middle = &Box("Middle", outerNode->Transform(), 0, 0, 300, 300);
    leafNode = &Box("Leaf", middle->Transform(), 0, 0, 200, 200);
    leaf = leafNode->GetComponent<Graphic>();
    button = &leafNode->Owner().AddComponent<engine::UiButton>();
    otherNode = &Box("Other", 500, 0, 400, 400);
    other = &otherNode->Owner().AddComponent<CanvasGroup>();
    other->alpha = 0.25f;
    runtime.Step();
    EXPECT_FLOAT_EQ(leaf->EffectiveAlpha(), 0.5f);  // and the chain is kept from here on
    EXPECT_TRUE(button->IsInteractable());
  }
  engine::Transform& Root() { return canvas->Transform(); }

  UiRect* outerNode = nullptr;
  UiRect* middle = nullptr;
  UiRect* leafNode = nullptr;
  UiRect* otherNode = nullptr;
  CanvasGroup* outer = nullptr;
  CanvasGroup* other = nullptr;
  Graphic* leaf = nullptr;
  engine::UiButton* button = nullptr;
};

struct GroupCase {
  const char* name;
  std::function<void(GroupScene&)> change;
  float alpha;
  bool interactable;
};

void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class GroupChange : public GroupScene, public ::testing::WithParamInterface<GroupCase> {};

// What a descendant reads right after a change above it, against the walk up the tree.
TEST_P(GroupChange, DescendantsSeeItAtOnce) {
  const GroupCase& c = GetParam();
  c.change(*this);
  EXPECT_FLOAT_EQ(leaf->EffectiveAlpha(), c.alpha);
  EXPECT_FLOAT_EQ(leaf->EffectiveAlpha(), CanvasGroup::GroupAlpha(leaf->Owner()));
  EXPECT_EQ(button->IsInteractable(), c.interactable);
  EXPECT_EQ(button->IsInteractable(), CanvasGroup::InteractableReach(leaf->Owner()));
}

using S = GroupScene;
INSTANTIATE_TEST_SUITE_P(
    Ui, GroupChange,
    ::testing::Values(
        GroupCase{"AlphaOfAnAncestor", [](S& s) { s.outer->alpha = 0.2f; }, 0.2f, true},
        GroupCase{"InteractionOfAnAncestor", [](S& s) { s.outer->interactable = false; }, 0.5f, false},
        GroupCase{"AncestorGroupDisabled", [](S& s) { s.outer->SetEnabled(false); }, 1.0f, true},
        GroupCase{"AncestorGroupDestroyed",
                  [](S& s) { Object::DestroyImmediate(static_cast<engine::Component&>(*s.outer)); }, 1.0f, true},
        GroupCase{"AncestorGroupDestroyRequested",
                  [](S& s) { Object::Destroy(static_cast<engine::Component&>(*s.outer)); }, 1.0f, true},
        GroupCase{"GroupAddedInBetween",
                  [](S& s) {
                    CanvasGroup& g = s.middle->Owner().AddComponent<CanvasGroup>();
                    g.alpha = 0.5f;
                    g.interactable = false;
                  },
                  0.25f, false},
        GroupCase{"GroupInBetweenIgnoresItsParents",
                  [](S& s) {
                    s.outer->interactable = false;
                    CanvasGroup& g = s.middle->Owner().AddComponent<CanvasGroup>();
                    g.alpha = 0.8f;
                    g.ignoreParentGroups = true;
                  },
                  0.8f, true},
        GroupCase{"IgnoringSwitchedOnLater",
                  [](S& s) {
                    CanvasGroup& g = s.middle->Owner().AddComponent<CanvasGroup>();
                    g.alpha = 0.8f;
                    s.outer->interactable = false;
                    ASSERT_FLOAT_EQ(s.leaf->EffectiveAlpha(), 0.4f);
                    g.ignoreParentGroups = true;
                  },
                  0.8f, true},
        GroupCase{"ReparentedUnderAnotherGroup",
                  [](S& s) {
                    s.other->interactable = false;
                    s.leafNode->SetParent(&s.otherNode->Transform());
                  },
                  0.25f, false},
        GroupCase{"MiddleReparentedOutOfTheGroups",
                  [](S& s) { s.middle->SetParent(&s.Root()); }, 1.0f, true},
        GroupCase{"GroupOnTheNodeItself", [](S& s) { s.leafNode->Owner().AddComponent<CanvasGroup>().alpha = 0.5f; },
                  0.25f, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The renderer leaves out what a hidden group covers, but for a subtree whose group
// ignores the hidden one, and shows it all again when the group fades back in.
TEST_F(GroupScene, HiddenSubtreesDrawNothingButWhatIgnoresTheirGroup) {
  auto drawnAlphas = [&] {
    runtime.Step();
    std::vector<float> alphas;
    const auto& list = engine::UiRenderer::Current().DrawList();
    for (std::size_t i = 0; i < list.vertices.size(); i += 4) alphas.push_back(list.vertices[i].color.a);
    return alphas;
  };
  // Outer, Middle, Leaf at 0.5; Other at 0.25.
  EXPECT_EQ(drawnAlphas(), (std::vector<float>{0.5f, 0.5f, 0.5f, 0.25f}));
  outer->alpha = 0.0f;
  EXPECT_EQ(drawnAlphas(), (std::vector<float>{0.25f}));
  EXPECT_EQ(engine::UiRenderer::Current().GraphicsDrawn(), 1);
  CanvasGroup& shown = leafNode->Owner().AddComponent<CanvasGroup>();
  shown.ignoreParentGroups = true;
  shown.alpha = 0.75f;
  EXPECT_EQ(drawnAlphas(), (std::vector<float>{0.75f, 0.25f}));
  shown.ignoreParentGroups = false;
  EXPECT_EQ(drawnAlphas(), (std::vector<float>{0.25f}));
  outer->alpha = 1.0f;
  EXPECT_EQ(drawnAlphas(), (std::vector<float>{1.0f, 1.0f, 0.75f, 0.25f}));
  leaf->renderAlpha = 0.0f;  // its own opacity at 0 draws it no more, its node's others still
  EXPECT_EQ(drawnAlphas(), (std::vector<float>{1.0f, 1.0f, 0.25f}));
}

// The walks skip looking for groups that ignore their parents while none holds the flag: the
// flag's count follows copies, destroys and writes, so a copied group still shows its subtree
// once the one it was copied from is gone.
TEST_F(GroupScene, GroupsIgnoringTheirParentsAreFoundThroughCopiesAndDestroys) {
  auto drawn = [&] {
    runtime.Step();
    return engine::UiRenderer::Current().GraphicsDrawn();
  };
  auto paths = [] {
    std::vector<const Object*> out{nullptr};  // cleared by every collect
    CanvasGroup::CollectIgnoringPaths(out);
    return out.size();
  };
  const std::size_t none = paths();  // 0 unless a group outlives its test
  outer->alpha = 0.0f;
  EXPECT_EQ(drawn(), 1);  // Other
  CanvasGroup& shown = leafNode->Owner().AddComponent<CanvasGroup>();
  shown.ignoreParentGroups = true;
  shown.ignoreParentGroups = true;  // the same value again counts once
  EXPECT_EQ(drawn(), 2);
  Object& copy = Object::Instantiate(leafNode->Owner(), &middle->Transform());
  EXPECT_EQ(drawn(), 3);
  Object::DestroyImmediate(static_cast<engine::Component&>(shown));
  EXPECT_EQ(drawn(), 2);  // the copy's flag still counts
  EXPECT_GT(paths(), none);
  CanvasGroup* copied = copy.GetComponent<CanvasGroup>();
  ASSERT_NE(copied, nullptr);
  copied->ignoreParentGroups = false;
  EXPECT_EQ(drawn(), 1);
  EXPECT_EQ(paths(), none);
  copied->ignoreParentGroups = true;
  Object::DestroyImmediate(copy);
  EXPECT_EQ(paths(), none);
  EXPECT_EQ(drawn(), 1);
}

// Graphics recorded in an earlier pass are used again only while nothing they are drawn from
// changed: a move above them, a new colour, an edit of a text's vertices all show at once.
TEST_F(GroupScene, RecordedGraphicsFollowEveryChange) {
  engine::UiText& label = engine::Object::Create("Label", Root()).AddComponent<engine::UiText>();
  label.text = "Hi";
  auto corners = [&] {
    runtime.Step();
    std::vector<float> out;
    const auto& list = engine::UiRenderer::Current().DrawList();
    for (std::size_t i = 0; i < list.vertices.size(); i += 4) {
      out.push_back(list.vertices[i].position.x);
      out.push_back(list.vertices[i].color.r);
    }
    return out;
  };
  const std::vector<float> first = corners();
  ASSERT_EQ(first.size(), 2u * 6u);  // four boxes, two glyphs
  EXPECT_EQ(corners(), first);
  outerNode->SetAnchoredPosition({10, 0});
  std::vector<float> moved = first;
  for (int i : {0, 2, 4}) moved[static_cast<std::size_t>(i)] += 10;  // Outer, Middle, Leaf
  EXPECT_EQ(corners(), moved);
  leaf->color = engine::Color(0.5f, 1, 1, 1);
  moved[5] = 128 / 255.0f;  // baked to 8 bits
  EXPECT_EQ(corners(), moved);
  for (engine::UiVertex& v : label.MeshVertices()) v.position.x += 7;
  moved[8] += 7;
  moved[10] += 7;
  EXPECT_EQ(corners(), moved);
}

// A hit's drawing depth counts every graphic before it, also those in subtrees no hit can
// come from, so leaving those out changes no order.
TEST_F(GroupScene, RaycastsSkipBlockedSubtreesAndKeepTheDepthOfWhatFollows) {
  engine::UiEventRouter& router = Router();
  (void)router;
  runtime.Step();
  auto hits = [&](Vector2 at) {
    engine::PointerEvent p;
    p.position = at;
    std::vector<engine::UiRaycastHit> results;
    engine::UiEventRouter::RaycastCurrent(p, results);
    std::vector<std::string> out;
    for (const auto& h : results) out.push_back(h.object->Name() + "@" + std::to_string(h.depth));
    return out;
  };
  EXPECT_EQ(hits({50, 50}), (std::vector<std::string>{"Leaf@2", "Middle@1", "Outer@0"}));
  EXPECT_EQ(hits({600, 50}), (std::vector<std::string>{"Other@3"}));
  outer->blocksRaycasts = false;
  EXPECT_EQ(hits({50, 50}), (std::vector<std::string>{}));
  EXPECT_EQ(hits({600, 50}), (std::vector<std::string>{"Other@3"}));
  // A group below that ignores its parents can be hit again; the rest stays blocked.
  CanvasGroup& own = middle->Owner().AddComponent<CanvasGroup>();
  own.ignoreParentGroups = true;
  EXPECT_EQ(hits({50, 50}), (std::vector<std::string>{"Leaf@2", "Middle@1"}));
  own.blocksRaycasts = false;
  EXPECT_EQ(hits({50, 50}), (std::vector<std::string>{}));
  // Moved out from under the blocking groups, the leaf is hit where it now is.
  leafNode->SetParent(&canvas->Transform());
  runtime.Step();  // laid out in its new place
  EXPECT_EQ(hits({50, 50}), (std::vector<std::string>{"Leaf@3"}));
}

}  // namespace
