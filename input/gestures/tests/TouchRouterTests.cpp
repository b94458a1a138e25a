// The router between an input manager and the fed components on its object or a target.

#include "input/gestures/DragInput.h"
#include "input/gestures/TouchRouter.h"
#include "input/gestures/tests/GestureTestSupport.h"

namespace CoreModules::InputManagerSystem::test {
namespace {

class TouchRouterTest : public GestureTest {
 protected:
  TouchRouterTest() : manager(AddManager()) {}

  void Listen(DragInput& drag) {
    drag.OnDragBegan() += [this](const std::shared_ptr<DragData>& d) { lines.push_back("Began " + std::to_string(d->InputData->FingerID)); };
    drag.OnDragging() += [this](const std::shared_ptr<DragData>&) { lines.push_back("Dragging"); };
    drag.OnDragEnded() += [this](const std::shared_ptr<DragData>&) { lines.push_back("Ended"); };
  }

  InputManager& manager;
};

TEST_F(TouchRouterTest, ManagerTouchesDriveTheDragOnItsObjectAndACancelEndsIt) {
  engine::Object& o = engine::Object::Create("Dragger");
  DragInput& drag = o.AddComponent<DragInput>();
  TouchRouter& router = o.AddComponent<TouchRouter>();
  Listen(drag);
  Step();
  EXPECT_TRUE(router.IsSubscribed());
  EXPECT_EQ(router.FeedCount(), 1);
  Begin(3, {100, 100});
  Move(3, {130, 100});
  Move(3, {160, 100});
  End(3);
  EXPECT_EQ(Take(), (Lines{"Began 3", "Dragging", "Ended"}));
  Begin(4, {100, 100});
  Move(4, {150, 100});
  Cancel(4);
  EXPECT_EQ(Take(), (Lines{"Began 4", "Ended"}));
  EXPECT_FALSE(drag.IsDragging());
}

TEST_F(TouchRouterTest, ATargetObjectADisabledFeedAndADestroyedRouter) {
  engine::Object& target = engine::Object::Create("Target");
  DragInput& drag = target.AddComponent<DragInput>();
  Listen(drag);
  engine::Object& host = engine::Object::Create("Router");
  TouchRouter& router = host.AddComponent<TouchRouter>();
  router._target = engine::HandleOf(target);
  Step();
  Begin(0, {100, 100});
  Move(0, {150, 100});
  EXPECT_EQ(Take(), (Lines{"Began 0"}));
  drag.SetEnabled(false);
  Move(0, {200, 100});
  EXPECT_EQ(Take(), Lines{});
  drag.SetEnabled(true);
  engine::Object::DestroyImmediate(host);
  Move(0, {250, 100});
  End(0);
  EXPECT_EQ(Take(), Lines{}) << "nothing forwards after the router is gone";
  // A feed added later is collected on the next event.
  engine::Object& late = engine::Object::Create("Late");
  TouchRouter& second = late.AddComponent<TouchRouter>();
  Step();
  EXPECT_EQ(second.FeedCount(), 0);
  DragInput& added = late.AddComponent<DragInput>();
  Listen(added);
  Begin(1, {0, 0});
  Move(1, {0, 50});
  EXPECT_EQ(Take(), (Lines{"Began 1"}));
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::test
