// The configuration scene: the manager and the preset sample on one object.
#include "engine/core/Object.h"
#include "samples/input/regions/RuntimeConfigExample.h"
#include "samples/input/regions/SceneSupport.h"

namespace CoreModules::InputManagerSystem::Examples::RegionScenes {

// The smoke script can tell the preset from the start state: OnStart applies Mobile with a tap
// distance of 50, and key 3 must bring it to PC's 20, compared with no tolerance. The two frames
// before the key let the sample start and find its manager first; otherwise the Mobile preset
// could come after the key and overwrite it.
void RegisterRuntimeConfigScenes(Samples::SampleCatalog& catalog) {
  Samples::SampleEntry e = MakeEntry("RuntimeConfig", "Presets, difficulty, tutorial and game modes applied at run time",
                                     [](Samples::SampleContext& ctx) {
                                       ctx.InputManager();
                                       ctx.WorldObject("RuntimeConfig").AddComponent<RuntimeConfigExample>();
                                     });
  e.scripts.push_back({"smoke", Samples::SampleScript().WaitFrames(2).Key(engine::Key::Alpha3).WaitFrames(2),
                       [](Samples::SampleChecks& c) {
                         auto* m = c.Context().Runtime().FindFirst<InputManager>();
                         c.That(m != nullptr, "manager");
                         if (m) c.Near(m->GetConfiguration()->maxTapDistance, 20.0f, 0.0f, "PC preset by key 3");
                       }});
  catalog.Add(std::move(e));
}

}  // namespace CoreModules::InputManagerSystem::Examples::RegionScenes
