#include "samples/input/regions/RegionsSamples.h"

#include "engine/input/Input.h"
#include "input/manipulation/navigation/ScreenRegion.h"
#include "samples/input/regions/SceneSupport.h"

namespace CoreModules::InputManagerSystem::Examples::RegionScenes {

Samples::SampleEntry MakeEntry(std::string name, std::string description,
                               std::function<void(Samples::SampleContext&)> build) {
  return Samples::SampleEntry::Of("regions", std::move(name), std::move(description), std::move(build));
}

void RegionFeed::OnUpdate() {
  auto* region = GetComponent<Navigation::ScreenRegion>();
  if (!region) return;
  if (engine::Input::TouchCount() == 0) {
    // Without touches the mouse's left button is the first finger, so the regions answer a
    // desktop pointer too. Not the input manager's -1: the region samples keep -1 for "no
    // finger" (a stick or a button held by -1 would read as free).
    constexpr int MouseFinger = 0;
    const engine::Vector3 m = engine::Input::MousePosition();
    const engine::Vector2 at(m.x, m.y);
    if (engine::Input::MouseDown(0)) {
      region->FeedTouchBegan(MouseFinger, at);
    } else if (engine::Input::MouseHeld(0)) {
      region->FeedTouchMoved(MouseFinger, at);
    } else if (engine::Input::MouseUp(0)) {
      region->FeedTouchEnded(MouseFinger, at);
    }
    return;
  }
  for (int i = 0; i < engine::Input::TouchCount(); ++i) {
    const engine::Touch t = engine::Input::GetTouch(i);
    switch (t.phase) {
      case engine::TouchPhase::Began: region->FeedTouchBegan(t.fingerId, t.position); break;
      case engine::TouchPhase::Moved:
      case engine::TouchPhase::Stationary: region->FeedTouchMoved(t.fingerId, t.position); break;
      case engine::TouchPhase::Ended: region->FeedTouchEnded(t.fingerId, t.position); break;
      case engine::TouchPhase::Canceled: region->FeedTouchCanceled(t.fingerId, t.position); break;
    }
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples::RegionScenes

void RegisterRegionsSamples(Samples::SampleCatalog& catalog) {
  using namespace CoreModules::InputManagerSystem::Examples;
  RegionScenes::RegisterRuntimeConfigScenes(catalog);
  RegionScenes::RegisterGyroScenes(catalog);
  RegionScenes::RegisterFilterScenes(catalog);
  RegionScenes::RegisterRegionScenes(catalog);
  RegionScenes::RegisterTutorialScenes(catalog);
  RegionScenes::RegisterProximityScenes(catalog);
  RegionScenes::RegisterMultiTapScenes(catalog);
}
