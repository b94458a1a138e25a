// The flow keeps nothing per process: what one runtime made (its coin overlay, its route
// table, its tap iris mask, its transition sound wiring) is gone for the next runtime.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "ui/flow/CoinOverlay.h"
#include "ui/flow/FlowServices.h"
#include "ui/flow/GameTransitions.h"
#include "ui/flow/TapIrisMask.h"

namespace Quorvel::UI {
namespace {

class FlowServicesTest : public ::testing::Test {
 protected:
  FlowServicesTest() {
    engine::Log::SetEchoToStderr(false);
    folder = std::filesystem::temp_directory_path() /
             ("qv-flow-services-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "assets/config");
    engine::Resources::SetAssetsRoot(folder / "assets");
  }
  ~FlowServicesTest() override {
    engine::Resources::SetAssetsRoot({});
    std::filesystem::remove_all(folder);
    engine::Log::SetEchoToStderr(true);
  }
  void WriteRoutes(const std::string& text) {
    std::ofstream(folder / "assets/config/TransitionRoutes.json") << text;
    engine::Resources::UnloadAll();
  }
  std::filesystem::path folder;
};

TEST_F(FlowServicesTest, TwoRuntimesInOneProcessShareNoOverlayRouteTableMaskOrSoundWiring) {
  WriteRoutes(R"({"SpeedScale": 2.0})");
  std::shared_ptr<engine::Texture2D> firstMask;
  {
    engine::Runtime first;
    ASSERT_NE(FlowServices::Current(), nullptr) << "the flow's services join every runtime";
    engine::Object::Create("Overlay").AddComponent<CoinOverlayController>();
    ASSERT_NE(CoinOverlayController::Instance(), nullptr);
    ASSERT_NE(TransitionRouteTable::Instance(), nullptr);
    EXPECT_FLOAT_EQ(TransitionRouteTable::Instance()->SpeedScale, 2.0f);
    TransitionRouteTable::SetInstance(TransitionRouteTable{});  // replaced by hand in this runtime only
    firstMask = TapIrisMask::Get({0.5f, 0.5f});
    EXPECT_EQ(TapIrisMask::Get({0.5f, 0.5f}), firstMask) << "kept within the runtime";
    FlowServices::Current()->transitionAudioWired = true;
  }

  WriteRoutes(R"({"SpeedScale": 3.0})");
  engine::Runtime second;
  FlowServices* services = FlowServices::Current();
  ASSERT_NE(services, nullptr);
  EXPECT_EQ(CoinOverlayController::Instance(), nullptr);
  EXPECT_FALSE(services->transitionAudioWired);
  // The second runtime reads its own table from the assets, not the first one's.
  ASSERT_NE(TransitionRouteTable::Instance(), nullptr);
  EXPECT_FLOAT_EQ(TransitionRouteTable::Instance()->SpeedScale, 3.0f);
  const std::shared_ptr<engine::Texture2D> secondMask = TapIrisMask::Get({0.5f, 0.5f});
  EXPECT_NE(secondMask, firstMask) << "the first runtime's mask is not reused";

  // The second runtime's own overlay is found, and only while it lives.
  engine::Object& host = engine::Object::Create("Overlay");
  CoinOverlayController& overlay = host.AddComponent<CoinOverlayController>();
  EXPECT_EQ(CoinOverlayController::Instance(), &overlay);
  engine::Object::DestroyImmediate(host);
  EXPECT_EQ(CoinOverlayController::Instance(), nullptr);
}

}  // namespace
}  // namespace Quorvel::UI
