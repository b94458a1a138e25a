/*
 * Runs the UiTweens bindings against one node that carries an image and a canvas group, with a
 * text label as its child. Each test starts tweens, moves time forward with the runtime's steps,
 * and reads the changed values or the state of the tweens. The tests cover values reaching their
 * ends, and tweens ending when their node or component is destroyed or when they are killed by
 * target.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/tweens/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/tests/UiTestScene.h"

namespace {

using engine::Color;
using engine::Object;
using engine::Tween;
using engine::Tweens;
using engine::UiRect;
using engine::UiTweens;
using engine::Vector2;
using engine::Vector3;

class UiTweenTest : public uitest::UiScene {
 public:  // the case table reaches in
  // The label sits on a child object, so destroying the node also tests tweens that belong to its
  // subtree. One step runs before a test starts its first tween.
  UiTweenTest() {
    node = &Box("Node", 0, 0, 100, 100);
    image = &node->Owner().AddComponent<engine::UiImage>();
    text = &Object::Create("Label", node->Transform()).AddComponent<engine::UiText>();
    text->text = "Xin chào";  // 8 UTF-16 units
    group = &node->Owner().AddComponent<engine::CanvasGroup>();
    runtime.Step();
  }
  UiRect* node = nullptr;
  engine::UiImage* image = nullptr;
  engine::UiText* text = nullptr;
  engine::CanvasGroup* group = nullptr;
};

// Pairs the call that starts a tween with a check for its end value. The checks compare exactly,
// apart from the rotation, so a tween must land on its target and not just near it.
struct BindingCase {
  const char* name;
  std::function<Tween(UiTweenTest&)> start;
  std::function<bool(UiTweenTest&)> reachedEnd;
};

// Each binding moves its value to the end in its time; linear, so half way is half way.
TEST_F(UiTweenTest, EveryBindingMovesItsValue) {
  // The cases run in order on the same objects, so each starts from what the earlier ones left:
  // the alpha fade begins at the alpha set by the colour case. A target must differ from the value
  // at its start, or the half-way check would fail.
  const BindingCase cases[] = {
      {"anchored position", [](UiTweenTest& t) { return UiTweens::AnchorPos(*t.node, {50, 20}, 0.5f); },
       [](UiTweenTest& t) { return t.node->anchoredPosition() == Vector2(50, 20); }},
      {"size", [](UiTweenTest& t) { return UiTweens::SizeDelta(*t.node, {300, 40}, 0.5f); },
       [](UiTweenTest& t) { return t.node->rect().width == 300.0f; }},
      {"scale", [](UiTweenTest& t) { return UiTweens::Scale(*t.node, 2.0f, 0.5f); },
       [](UiTweenTest& t) { return t.node->localScale() == Vector3(2, 2, 2); }},
      {"z rotation", [](UiTweenTest& t) { return UiTweens::ZRotation(*t.node, -30.0f, 0.5f); },
       [](UiTweenTest& t) { return std::abs(t.node->zRotation() + 30.0f) < 1e-3f; }},
      {"colour", [](UiTweenTest& t) { return UiTweens::ColorTo(*t.image, Color(1, 0, 0, 1), 0.5f); },
       [](UiTweenTest& t) { return t.image->color == Color(1, 0, 0, 1); }},
      {"graphic alpha", [](UiTweenTest& t) { return UiTweens::Fade(*t.image, 0.25f, 0.5f); },
       [](UiTweenTest& t) { return t.image->color.a == 0.25f; }},
      {"group alpha", [](UiTweenTest& t) { return UiTweens::Fade(*t.group, 0.0f, 0.5f); },
       [](UiTweenTest& t) { return t.group->alpha == 0.0f; }},
      {"fill", [](UiTweenTest& t) { return UiTweens::Fill(*t.image, 0.5f, 0.5f); },
       [](UiTweenTest& t) { return t.image->fillAmount == 0.5f; }},
      {"visible characters", [](UiTweenTest& t) { return UiTweens::VisibleCharacters(*t.text, 0, 0.5f); },
       [](UiTweenTest& t) { return t.text->maxVisibleCharacters == 0; }},
  };
  for (const BindingCase& c : cases) {
    Tween tween = c.start(*this);
    // Set before the first step, so the whole run is linear.
    tween.WithEase(engine::Ease::Linear);
    runtime.StepSeconds(0.25);
    EXPECT_TRUE(tween.IsPlaying()) << c.name;
    EXPECT_FALSE(c.reachedEnd(*this)) << c.name;
    // 0.25 + 0.3 = 0.55 seconds, a little past the 0.5 the tween lasts. A finished tween is no
    // longer active.
    runtime.StepSeconds(0.3);
    EXPECT_TRUE(c.reachedEnd(*this)) << c.name;
    EXPECT_FALSE(tween.IsActive()) << c.name;
  }
  // The typewriter starts from the whole text.
  text->maxVisibleCharacters = -1;
  // No limit (-1) counts as all 8 units, so half way to 0 is 4. Starting from -1 itself would
  // never pass through 4.
  Tween typed = UiTweens::VisibleCharacters(*text, 0, 1.0f).WithEase(engine::Ease::Linear);
  runtime.StepSeconds(0.5);
  EXPECT_EQ(text->maxVisibleCharacters, 4);
}

TEST_F(UiTweenTest, TweensDieWithTheirNode) {
  int killed = 0;
  const Tween moves = UiTweens::AnchorPos(*node, {500, 500}, 1.0f);
  // The callback is added through a copy. A Tween is a handle, so copies refer to the same running
  // tween and the const original can still be asked about it.
  Tween(moves).WhenKilled([&] { ++killed; });
  const Tween fades = UiTweens::Fade(*group, 0.0f, 1.0f);
  Tween(fades).WhenKilled([&] { ++killed; });
  const Tween types = UiTweens::VisibleCharacters(*text, 0, 1.0f);  // on a child: dies with the subtree
  Tween(types).WhenKilled([&] { ++killed; });
  runtime.StepSeconds(0.2);
  // Taken before the destruction, because the node pointer must not be used once the object is
  // gone.
  const engine::Handle<Object> gone = node->Owner().GetHandle();
  Object::Destroy(node->Owner());
  runtime.Step();
  // One call for each tween, including the label's, although only the parent was destroyed.
  EXPECT_EQ(killed, 3);
  EXPECT_FALSE(moves.IsActive());
  EXPECT_FALSE(fades.IsActive());
  EXPECT_FALSE(types.IsActive());
  EXPECT_FALSE(gone.IsAlive());
  runtime.StepSeconds(1.0);  // nothing writes into the dead node
}

TEST_F(UiTweenTest, TweensEndWithTheirComponentAndAnswerToItsTarget) {
  const Tween fill = UiTweens::Fill(*image, 0.0f, 1.0f);
  const Tween size = UiTweens::SizeDelta(*node, {10, 10}, 1.0f);
  runtime.Step();
  // Destroys just the image component and leaves its object alive. The fill tween ends with it,
  // while the size tween, tied to the UiRect, goes on.
  Object::Destroy(*image);
  runtime.Step();
  EXPECT_FALSE(fill.IsActive());
  EXPECT_TRUE(size.IsActive());
  // The component is the target to kill by, and the result is the number of tweens ended. The fill
  // tween is already gone, so only the size tween counts.
  EXPECT_EQ(Tweens::Kill(node), 1);
  EXPECT_FALSE(size.IsActive());
}

}  // namespace
