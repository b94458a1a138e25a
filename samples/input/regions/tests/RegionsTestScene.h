#pragma once
// A scene of this family on the shared fixture (see Samples::Testing::SampleScene), and a
// throwaway persistent data folder for the scenes that write files.

#include <filesystem>
#include <string>

#include "engine/files/PersistentData.h"
#include "engine/files/tests/TempFolder.h"
#include "samples/input/harness/testing/SampleScene.h"
#include "samples/input/regions/RegionsSamples.h"

namespace regionstest {

using engine::Vector2;
using engine::Vector3;
using Samples::SampleScript;

class Scene : public Samples::Testing::SampleScene {
 public:
  explicit Scene(const std::string& name) : SampleScene(&RegisterRegionsSamples, name) {}
};

// The persistent data folder moved to a fresh folder of this test while it lives.
class TempDataRoot {
 public:
  TempDataRoot() { engine::PersistentData::SetRoot(folder_.Path()); }
  ~TempDataRoot() { engine::PersistentData::SetRoot({}); }
  TempDataRoot(const TempDataRoot&) = delete;
  TempDataRoot& operator=(const TempDataRoot&) = delete;
  const std::filesystem::path& Path() const { return folder_.Path(); }

 private:
  engine::testing::TempFolder folder_;
};

}  // namespace regionstest
