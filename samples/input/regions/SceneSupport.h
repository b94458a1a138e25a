#pragma once
// What this family's scene builders share: entries of the family and the per-sample
// scene registrations.

#include <functional>
#include <string>

#include "samples/input/harness/SampleCatalog.h"
#include "engine/core/Component.h"
#include "samples/input/harness/SampleContext.h"

namespace CoreModules::InputManagerSystem::Examples::RegionScenes {

// Hands the device's touches (without any, the mouse's left button) to the screen-region
// component on its object every frame, ahead of the samples (the region component takes
// fingers only when fed).
class RegionFeed : public engine::Component {
 public:
  int ExecutionOrder() const override { return -10; }

 protected:
  void OnUpdate() override;
};

Samples::SampleEntry MakeEntry(std::string name, std::string description,
                               std::function<void(Samples::SampleContext&)> build);

void RegisterRuntimeConfigScenes(Samples::SampleCatalog& catalog);
void RegisterGyroScenes(Samples::SampleCatalog& catalog);
void RegisterFilterScenes(Samples::SampleCatalog& catalog);
void RegisterRegionScenes(Samples::SampleCatalog& catalog);
void RegisterTutorialScenes(Samples::SampleCatalog& catalog);
void RegisterProximityScenes(Samples::SampleCatalog& catalog);
void RegisterMultiTapScenes(Samples::SampleCatalog& catalog);

}  // namespace CoreModules::InputManagerSystem::Examples::RegionScenes
