// UI hit queries over the engine's UI event seam.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/ScreenRectRaycaster.h"
#include "engine/ui/UiEventRouter.h"
#include "input/core/InputUIExtensions.h"

namespace CoreModules::InputManagerSystem::test {
namespace {

using engine::Object;
using engine::Rect;
using engine::Vector2;

std::shared_ptr<InputData> Finger(int id, Vector2 p = {}) {
  auto d = std::make_shared<InputData>();
  d->FingerID = id;
  d->ScreenPosition = p;
  return d;
}

TEST(UiExtensionsWithoutRouterTest, EverythingAnswersNothing) {
  engine::Runtime rt;
  const auto d = Finger(0, {10, 10});
  TapData tap;
  tap.InputData = d;
  PinchData pinch;
  pinch.Finger1 = d;
  pinch.Finger2 = Finger(1);
  EXPECT_FALSE(InputUIExtensions::IsOnUI(*d));
  EXPECT_FALSE(InputUIExtensions::IsOnUI(tap));
  EXPECT_FALSE(InputUIExtensions::IsOnUI(pinch));
  EXPECT_TRUE(InputUIExtensions::GetAllUIElementsAtPosition({10, 10}).empty());
  EXPECT_FALSE(InputUIExtensions::GetUIElementAtPosition({10, 10}));
  EXPECT_FALSE(InputUIExtensions::IsOnInteractableUI({10, 10}, {}));
  EXPECT_FALSE(InputUIExtensions::GetClosestUIElementInRadius({10, 10}, 50));
}

class UiExtensionsTest : public ::testing::Test {
 protected:
  UiExtensionsTest() {
    Object::Create("EventSystem").AddComponent<engine::UiEventRouter>();
    Object& canvas = Object::Create("Canvas");
    canvas.AddComponent<engine::ScreenRectRaycaster>();
    panel = &Element("Panel", canvas, {0, 0, 200, 200});
    panel->SetTag("Background");
    panel->SetLayer(5);
    button = &Element("Button", canvas, {50, 50, 50, 50});
    far = &Element("Far", canvas, {400, 100, 20, 20});
    engine::Input::SetSimulateMouseWithTouches(false);
  }
  Object& Element(const std::string& name, Object& parent, Rect rect) {
    Object& o = Object::Create(name, parent.Transform());
    o.AddComponent<engine::Graphic>();
    o.AddComponent<engine::ScreenRect>().rect = rect;
    return o;
  }
  engine::Runtime rt;
  Object* panel = nullptr;
  Object* button = nullptr;
  Object* far = nullptr;
};

TEST_F(UiExtensionsTest, PointerTestsAskTheRoutersRecordNotThePosition) {
  engine::Input::Script().BeginTouch(0, {60, 60});
  engine::Input::Script().MouseMove({900, 900});
  rt.Step();
  EXPECT_TRUE(InputUIExtensions::IsPositionOnUI({900, 900}, 0));
  EXPECT_FALSE(InputUIExtensions::IsPositionOnUI({60, 60}, -1)) << "the mouse is elsewhere";
  EXPECT_FALSE(InputUIExtensions::IsPositionOnUI({60, 60}, 3)) << "an unknown pointer";

  PinchData pinch;
  pinch.Finger1 = Finger(0);
  pinch.Finger2 = Finger(7);
  EXPECT_TRUE(InputUIExtensions::IsOnUI(pinch));
  std::swap(pinch.Finger1, pinch.Finger2);
  EXPECT_TRUE(InputUIExtensions::IsOnUI(pinch)) << "the second finger alone is enough";
  DragData drag;
  drag.InputData = Finger(0);
  EXPECT_TRUE(InputUIExtensions::IsOnUI(drag));
  EXPECT_FALSE(InputUIExtensions::DoesDragIntersectUI(drag)) << "the probes ask about the mouse";
  EXPECT_FALSE(InputUIExtensions::HasUIBetweenPositions({60, 60}, {61, 61}, -1));

  engine::Input::Script().MouseMove({150, 150});
  rt.Step();
  EXPECT_TRUE(InputUIExtensions::HasUIBetweenPositions({900, 900}, {901, 901}, 0));
}

TEST_F(UiExtensionsTest, RaycastQueriesListTopmostFirst) {
  const auto all = InputUIExtensions::GetAllUIElementsAtPosition({60, 60});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].Get(), button);
  EXPECT_EQ(all[1].Get(), panel);
  EXPECT_EQ(InputUIExtensions::GetUIElementAtPosition({10, 10}).Get(), panel);
  EXPECT_EQ(InputUIExtensions::GetUIComponent<engine::ScreenRect>({60, 60}), button->GetComponent<engine::ScreenRect>());
  EXPECT_EQ(InputUIExtensions::GetUIComponent<engine::ScreenRectRaycaster>({60, 60}), nullptr);

  button->SetTag("Background");
  const std::vector<std::string> ignore = {"Background"};
  EXPECT_FALSE(InputUIExtensions::IsOnInteractableUI({60, 60}, ignore));
  EXPECT_TRUE(InputUIExtensions::IsOnInteractableUI({60, 60}, {}));
  EXPECT_TRUE(InputUIExtensions::IsOnInteractableUI({410, 110}, ignore));
  EXPECT_TRUE(InputUIExtensions::IsOnUILayer({10, 10}, engine::Layers::Bit(5)));
  EXPECT_FALSE(InputUIExtensions::IsOnUILayer({410, 110}, engine::Layers::Bit(5)));
}

TEST_F(UiExtensionsTest, TheClosestElementWithinTheRadius) {
  EXPECT_FALSE(InputUIExtensions::GetClosestUIElementInRadius({60, 60}, 0));
  EXPECT_EQ(InputUIExtensions::GetClosestUIElementInRadius({60, 60}, 100).Get(), button) << "under the centre, distance 0";
  // "Far" spans x 400..420: from x 350 it is reached at 50 px (radius 100, step 25).
  EXPECT_EQ(InputUIExtensions::GetClosestUIElementInRadius({350, 110}, 100).Get(), far);
  // Reached only at the full radius: never returned.
  EXPECT_FALSE(InputUIExtensions::GetClosestUIElementInRadius({300, 110}, 100));
}

TEST_F(UiExtensionsTest, RectangleQueriesWorkInScreenSpace) {
  const auto& rect = *button->GetComponent<engine::ScreenRect>();
  EXPECT_TRUE(InputUIExtensions::IsPositionInRectTransform({50, 50}, rect));
  EXPECT_FALSE(InputUIExtensions::IsPositionInRectTransform({100, 60}, rect));
  EXPECT_EQ(InputUIExtensions::GetNormalizedPositionInRectTransform({75, 75}, rect), Vector2(0.5f, 0.5f));
  EXPECT_EQ(InputUIExtensions::GetNormalizedPositionInRectTransform({150, 25}, rect), Vector2(2.0f, -0.5f));
  engine::ScreenRect empty;
  EXPECT_EQ(InputUIExtensions::GetNormalizedPositionInRectTransform({1, 1}, empty), Vector2::zero());
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::test
