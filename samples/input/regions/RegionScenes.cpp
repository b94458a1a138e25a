// The screen-region scenes. The region component takes fingers only when fed, so each scene
// holds a feed that hands it the device's touches every frame.
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiRect.h"
#include "samples/input/regions/RegionSamples.h"
#include "samples/input/regions/SceneSupport.h"

namespace CoreModules::InputManagerSystem::Examples::RegionScenes {

namespace {

using Navigation::ScreenRegion;

engine::Object& RegionObject(Samples::SampleContext& ctx, const std::string& name) {
  engine::Object& o = ctx.WorldObject(name);
  o.AddComponent<ScreenRegion>();
  o.AddComponent<RegionFeed>();
  return o;
}

}  // namespace

void RegisterRegionScenes(Samples::SampleCatalog& catalog) {
  Samples::SampleEntry zones = MakeEntry("RegionZoneCounter", "Fingers counted per screen zone with a panel",
                                         [](Samples::SampleContext& ctx) {
                                           RegionObject(ctx, "Regions").AddComponent<BasicRegionExample>();
                                         });
  zones.scripts.push_back({"smoke", Samples::SampleScript().Down(0, {448, 72}).WaitFrames(3),
                           [](Samples::SampleChecks& c) {
                             const auto* s = c.Context().Runtime().FindFirst<BasicRegionExample>();
                             c.That(s != nullptr, "sample");
                             if (!s) return;
                             c.Equal(s->GetFingerCountInRegion("LeftZone"), 1, "left");
                             c.Equal(s->GetFingerCountInRegion("BottomZone"), 1, "bottom");
                             c.Equal(s->PanelLines().back(), std::string("• Finger 0: [LeftZone, BottomZone]"), "panel");
                           }});
  catalog.Add(std::move(zones));

  Samples::SampleEntry layout = MakeEntry(
      "RegionControlLayout", "A floating joystick, action buttons and a minimap corner", [](Samples::SampleContext& ctx) {
        engine::Object& tpl = engine::Object::CreateTemplate("Joystick");
        tpl.AddComponent<engine::UiRect>();
        tpl.AddComponent<engine::CanvasGroup>();
        engine::Object& o = RegionObject(ctx, "Layout");
        o.SetActive(false);
        auto& layout = o.AddComponent<MobileControlLayout>();
        layout._joystickTemplate = tpl.GetHandle();
        layout._joystickCanvas = engine::HandleOf(ctx.Canvas());
        layout._debugText = engine::HandleOf(ctx.Label("LayoutStatus", 20, 600, 400, 100));
        o.SetActive(true);
      });
  layout.scripts.push_back({"smoke",
                            Samples::SampleScript().Down(0, {200, 300}).Down(1, {1088, 108}).WaitFrames(3),
                            [](Samples::SampleChecks& c) {
                              c.Equal(c.Probes().Text("LayoutStatus").value_or(""),
                                      std::string("MOBA Control Layout\nJoystick: Active\nButtons Pressed: 1\n"), "status");
                            }});
  catalog.Add(std::move(layout));
}

}  // namespace CoreModules::InputManagerSystem::Examples::RegionScenes
