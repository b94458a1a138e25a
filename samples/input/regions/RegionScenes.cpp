// The screen-region scenes. The region component takes fingers only when fed, so each scene
// holds a feed that hands it the device's touches every frame.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiRect.h"
#include "engine/gui/Gui.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/regions/RegionSamples.h"
#include "samples/input/regions/SceneSupport.h"

namespace CoreModules::InputManagerSystem::Examples::RegionScenes {

namespace {

using Navigation::ScreenRegion;

// Draws the outline of each named region of the region component on its object. Made
// before the samples, so their panels draw over it.
class RegionOutlines : public engine::Component {
 public:
  std::vector<std::string> names;

 protected:
  void OnGui() override {
    const auto* region = GetComponent<ScreenRegion>();
    if (!region) return;
    const engine::Vector2 size = engine::Gui::DisplaySize();
    const Samples::Role roles[] = {Samples::Role::Player, Samples::Role::Target, Samples::Role::Selected,
                                   Samples::Role::Highlight, Samples::Role::Accent, Samples::Role::Projectile};
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (!region->HasRegion(names[i])) continue;
      const engine::Rect r = region->GetRegionBounds(names[i]);
      // Normalised with y up; the GUI has y down. Inset a little, so touching edges both show.
      const engine::Rect px(r.x * size.x + 3.0f, (1.0f - r.y - r.height) * size.y + 3.0f, r.width * size.x - 6.0f,
                            r.height * size.y - 6.0f);
      engine::Gui::RectOutline(px, Samples::RoleColor(roles[i % 6]), 3.0f);
    }
  }
};

engine::Object& RegionObject(Samples::SampleContext& ctx, const std::string& name, std::vector<std::string> shown) {
  engine::Object& o = ctx.WorldObject(name);
  o.AddComponent<ScreenRegion>();
  o.AddComponent<RegionFeed>();
  o.AddComponent<RegionOutlines>().names = std::move(shown);
  return o;
}

}  // namespace

void RegisterRegionScenes(Samples::SampleCatalog& catalog) {
  Samples::SampleEntry zones = MakeEntry("RegionZoneCounter", "Fingers counted per screen zone with a panel",
                                         [](Samples::SampleContext& ctx) {
                                           RegionObject(ctx, "Regions", {"LeftZone", "RightZone", "TopZone", "BottomZone", "CenterZone"})
                                               .AddComponent<BasicRegionExample>();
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
        tpl.AddComponent<engine::UiRect>().SetSizeDelta({160, 160});
        tpl.AddComponent<engine::CanvasGroup>();
        // The joystick's base: a ring, with its knob in the middle.
        Samples::Skin(tpl, Samples::Sprites::Ring, Samples::RoleColor(Samples::Role::Player)).raycastTarget = false;
        engine::Object& knob = engine::Object::Create("Knob", tpl.Transform());
        knob.AddComponent<engine::UiRect>().SetSizeDelta({70, 70});
        Samples::Skin(knob, Samples::Sprites::Dot, Samples::RoleColor(Samples::Role::Player)).raycastTarget = false;
        engine::Object& o = RegionObject(ctx, "Layout", {"JoystickZone", "ActionZone", "MinimapZone", "Button0", "Button1", "Button2", "Button3"});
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
  layout.seen = {"Joystick", "LayoutStatus"};
  catalog.Add(std::move(layout));
}

}  // namespace CoreModules::InputManagerSystem::Examples::RegionScenes
