// Touch zones: routing by priority, enter and exit order, and the overlay drawn over the
// rectangles the zones are hit-tested on.

#include <imgui.h>

#include "engine/gui/GuiSystem.h"
#include "input/core/TouchZoneManager.h"
#include "input/core/tests/InputTestSupport.h"

namespace CoreModules::InputManagerSystem::test {
namespace {

using Zones::TouchZone;
using Zones::TouchZoneManager;
using Lines = std::vector<std::string>;

class ZoneTest : public InputTest {
 protected:
  std::shared_ptr<TouchZone> Zone(const std::string& name, engine::Rect rect, int priority = 0) {
    auto zone = std::make_shared<TouchZone>();
    zone->name = name;
    zone->screenRect = rect;
    zone->priority = priority;
    const auto note = [this, name](const char* what) {
      return [this, name, what](engine::Vector2) { events.push_back(name + "." + what); };
    };
    zone->OnTouchBegan += note("Began");
    zone->OnTouchMoved += note("Moved");
    zone->OnTouchEnded += note("Ended");
    zone->OnTouchEnter += note("Enter");
    zone->OnTouchExit += note("Exit");
    return zone;
  }
  // A zone manager composed like a scene's; with `withManager` it listens to an input manager.
  TouchZoneManager& Zones(std::vector<std::shared_ptr<TouchZone>> zones, bool withManager = true) {
    if (withManager) AddManager();
    engine::Object& o = engine::Object::Create("Zones");
    o.SetActive(false);
    TouchZoneManager& z = o.AddComponent<TouchZoneManager>();
    z._zones = std::move(zones);
    z._showDebugOverlay = false;
    o.SetActive(true);
    Step();  // its start subscribes
    return z;
  }
  Lines Take() {
    Lines out;
    out.swap(events);
    return out;
  }
  Lines events;
};

TEST_F(ZoneTest, AZoneContainsItsLeftAndBottomEdgesOnly) {
  TouchZone zone;
  EXPECT_TRUE(zone.ContainsPosition({0, 0}));
  EXPECT_TRUE(zone.ContainsPosition({499.9f, 999}));
  EXPECT_FALSE(zone.ContainsPosition({500, 10}));
  EXPECT_FALSE(zone.ContainsPosition({10, 1000}));
  zone.isActive = false;
  EXPECT_FALSE(zone.ContainsPosition({10, 10}));
  EXPECT_EQ(zone.GetScreenRectPixels(), engine::Rect(0, 0, 500, 1000));
  EXPECT_EQ(zone.GetCenterPixels(), Vector2(250, 500));
}

TEST_F(ZoneTest, AnOverlapGoesToTheHigherPriorityOnly) {
  TouchZoneManager& z = Zones({Zone("Low", {0, 0, 1, 1}, 1), Zone("High", {0, 0, 0.5f, 0.5f}, 5)});
  Begin(0, {100, 100});
  EXPECT_EQ(Take(), (Lines{"High.Began", "High.Enter"}));
  EXPECT_TRUE(z.HasActiveTouchInZone("High"));
  EXPECT_FALSE(z.HasActiveTouchInZone("Low"));
  // Every zone under the point, in list order, in one reused list.
  const auto& all = z.GetAllZonesAtPosition({100, 100});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->name, "Low");
  z.GetAllZonesAtPosition({900, 900});
  EXPECT_EQ(all.size(), 1u);
}

TEST_F(ZoneTest, SlidingAcrossZonesExitsThenEntersAndOffAllZonesStopsTracking) {
  TouchZoneManager& z = Zones({Zone("A", {0, 0, 0.5f, 1}), Zone("B", {0.5f, 0, 0.5f, 1})});
  Begin(0, {100, 500});
  Move(0, {200, 500});
  Move(0, {700, 500});
  EXPECT_EQ(Take(), (Lines{"A.Began", "A.Enter", "A.Moved", "A.Exit", "B.Enter", "B.Moved"}));
  End(0);
  EXPECT_EQ(Take(), (Lines{"B.Ended", "B.Exit"}));

  z.RemoveZone(z.GetZone("B"));
  Begin(1, {100, 500});
  Move(1, {700, 500});
  Move(1, {100, 500});
  End(1);
  EXPECT_EQ(Take(), (Lines{"A.Began", "A.Enter", "A.Exit"}));
  EXPECT_EQ(z.ActiveTouchCount(), 0);
}

TEST_F(ZoneTest, AFingerThatWentDownOutsideIsNeverTracked) {
  Zones({Zone("A", {0, 0, 0.5f, 1})});
  Begin(0, {700, 500});
  Move(0, {100, 500});
  End(0);
  EXPECT_TRUE(Take().empty());
}

TEST_F(ZoneTest, WithAnInputManagerTheEngineTouchesAreReadOnce) {
  TouchZoneManager& z = Zones({Zone("A", {0, 0, 1, 1})});
  Begin(0, {100, 100});
  Step(2);
  EXPECT_EQ(Take(), (Lines{"A.Began", "A.Enter"}));
  EXPECT_EQ(z.GetTouchPositionsInZone("A"), (std::vector<Vector2>{{100, 100}}));
}

TEST_F(ZoneTest, WithoutAnInputManagerTouchesAndTheMouseAreReadDirectly) {
  TouchZoneManager& z = Zones({Zone("A", {0, 0, 1, 1})}, false);
  Begin(0, {100, 100});
  Step();  // resting counts as a move
  End(0);
  EXPECT_EQ(Take(), (Lines{"A.Began", "A.Enter", "A.Moved", "A.Ended", "A.Exit"}));
  engine::Input::SetSimulateMouseWithTouches(false);
  Script().MouseMove({50, 50});
  Script().MouseDown(0);
  Step();
  EXPECT_EQ(Take(), (Lines{"A.Began", "A.Enter"}));
  EXPECT_TRUE(z.HasActiveTouchInZone("A"));
  z._useHostraInputFallback = false;
  Script().MouseUp(0);
  Step();
  EXPECT_TRUE(Take().empty());
}

TEST_F(ZoneTest, NamesAreFoundAfterTheNextPositionQuery) {
  TouchZoneManager& z = Zones({});
  z.AddZone(Zone("Late", {0, 0, 1, 1}));
  z.AddZone(z.AllZones().front());
  EXPECT_EQ(z.AllZones().size(), 1u);
  EXPECT_EQ(z.GetZone("Late"), nullptr);
  z.SetZoneActive("Late", false);  // not in the name map yet: nothing
  EXPECT_TRUE(z.GetZoneAtPosition({10, 10}));
  ASSERT_TRUE(z.GetZone("Late"));
  z.SetZoneActive("Late", false);
  EXPECT_FALSE(z.GetZoneAtPosition({10, 10}));
}

TEST_F(ZoneTest, TheOverlayCoversTheHitTestedPixels) {
  // The zone at the bottom quarter of the screen: GUI y runs down, so it is drawn at the bottom.
  auto zone = Zone("Bottom", {0, 0, 0.5f, 0.25f});
  TouchZoneManager& z = Zones({zone});
  Begin(0, {100, 100});
  std::vector<OverlayShape> shapes;
  z.BuildOverlay(shapes);
  ASSERT_GE(shapes.size(), 7u);
  EXPECT_EQ(shapes[0].kind, OverlayShape::Kind::Fill);
  EXPECT_EQ(shapes[0].rect, engine::Rect(0, 750, 500, 250));
  EXPECT_EQ(shapes[1].kind, OverlayShape::Kind::Label);
  EXPECT_EQ(shapes[1].text, "Bottom");
  // Every bar of the outline lies inside the zone's rectangle.
  for (std::size_t i = 2; i < 6; ++i) {
    EXPECT_GE(shapes[i].rect.y, 750.0f);
    EXPECT_LE(shapes[i].rect.yMax(), 1000.0f);
    EXPECT_FLOAT_EQ(shapes[i].color.a, 1.0f);
  }
  // The finger's square sits centred on where the finger touches.
  EXPECT_EQ(shapes.back().rect, engine::Rect(80, 880, 40, 40));
  // A touch inside the drawn rectangle, read back as a screen point, is inside the zone.
  const Vector2 drawnCentre(shapes[0].rect.center().x, 1000.0f - shapes[0].rect.center().y);
  EXPECT_TRUE(zone->ContainsPosition(drawnCentre));
}

TEST_F(ZoneTest, TheGuiPassDrawsTheZoneWhereItIsHitTested) {
  auto zone = Zone("Top", {0.5f, 0.75f, 0.5f, 0.25f});
  zone->debugColor = engine::Color(0, 0, 1, 0.5f);
  zone->showLabel = false;
  TouchZoneManager& z = Zones({zone});
  z._showDebugOverlay = true;
  Step();
  const ImDrawData* data = engine::GuiSystem::Current().DrawData();
  ASSERT_NE(data, nullptr);
  ASSERT_GE(data->CmdListsCount, 1);
  const ImU32 fill = ImGui::ColorConvertFloat4ToU32(ImVec4(0, 0, 1, 0.5f));
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  int vertices = 0;
  for (const ImDrawVert& v : data->CmdLists[0]->VtxBuffer) {
    if (v.col != fill) continue;
    ++vertices;
    minX = std::min(minX, v.pos.x);
    minY = std::min(minY, v.pos.y);
    maxX = std::max(maxX, v.pos.x);
    maxY = std::max(maxY, v.pos.y);
  }
  ASSERT_EQ(vertices, 4);
  // Screen y 750..1000 (top quarter) is GUI y 0..250.
  EXPECT_EQ(minX, 500.0f);
  EXPECT_EQ(maxX, 1000.0f);
  EXPECT_EQ(minY, 0.0f);
  EXPECT_EQ(maxY, 250.0f);
}

TEST_F(ZoneTest, DestroyingTheZoneManagerEndsItsSubscriptionsAndAGoneManagerIsNoFault) {
  TouchZoneManager& z = Zones({Zone("A", {0, 0, 1, 1})});
  InputManager& m = *rt.FindFirst<InputManager>();
  const std::size_t began = m.OnInputBegan().Count();
  const std::size_t ended = m.OnInputEnded().Count();
  engine::Object::Destroy(z.Owner());
  Step();
  EXPECT_EQ(m.OnInputBegan().Count(), began - 1);
  EXPECT_EQ(m.OnInputEnded().Count(), ended - 1);

  // The input manager goes first: the zone manager's own end then touches nothing.
  engine::Object::Destroy(m.Owner());
  Step();
  TouchZoneManager& late = Zones({Zone("B", {0, 0, 1, 1})});
  InputManager* lateManager = rt.FindFirst<InputManager>();
  ASSERT_NE(lateManager, nullptr);
  EXPECT_EQ(lateManager->OnInputBegan().Count(), began) << "the log and the zones listen again";
  engine::Object::Destroy(lateManager->Owner());
  Step();
  engine::Object::Destroy(late.Owner());
  Step();
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::test
