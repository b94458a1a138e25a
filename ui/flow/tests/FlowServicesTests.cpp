// The flow keeps nothing per process: what one runtime made (its wallet and the listeners of
// it, its coin overlay, its route table, its tap iris mask, its transition sound wiring) is
// gone for the next runtime.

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
#include "engine/storage/StoredPreferences.h"
#include "meta/economy/PlayerWallet.h"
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
    engine::StoredPreferences::UseMemoryBackend();
    engine::StoredPreferences::DeleteAll();
    folder = std::filesystem::temp_directory_path() /
             ("qv-flow-services-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "assets/config");
    engine::Resources::SetAssetsRoot(folder / "assets");
  }
  ~FlowServicesTest() override {
    engine::Resources::SetAssetsRoot({});
    engine::StoredPreferences::DeleteAll();
    std::filesystem::remove_all(folder);
    engine::Log::SetEchoToStderr(true);
  }
  void WriteRoutes(const std::string& text) {
    std::ofstream(folder / "assets/config/TransitionRoutes.json") << text;
    engine::Resources::UnloadAll();
  }
  std::filesystem::path folder;
};

TEST_F(FlowServicesTest, TwoRuntimesInOneProcessShareNoWalletOverlayRouteTableMaskOrSoundWiring) {
  WriteRoutes(R"({"SpeedScale": 2.0})");
  std::shared_ptr<engine::Texture2D> firstMask;
  int firstWalletHeard = 0;
  const engine::Action<int> firstListener([&firstWalletHeard](int) { ++firstWalletHeard; });
  {
    engine::Runtime first;
    ASSERT_NE(FlowServices::Current(), nullptr) << "the flow's services join every runtime";
    ASSERT_NE(Meta::PlayerWallet::Current(), nullptr);
    Meta::PlayerWallet::Current()->CoinsChanged().Add(firstListener);
    Meta::PlayerWallet::Current()->Add(5);
    EXPECT_EQ(firstWalletHeard, 1);
    engine::Object::Create("Overlay").AddComponent<CoinOverlayController>();
    ASSERT_NE(CoinOverlayController::Instance(), nullptr);
    ASSERT_NE(TransitionRouteTable::Instance(), nullptr);
    EXPECT_FLOAT_EQ(TransitionRouteTable::Instance()->SpeedScale, 2.0f);
    TransitionRouteTable::SetInstance(TransitionRouteTable{});  // replaced by hand in this runtime only
    firstMask = TapIrisMask::Get({0.5f, 0.5f});
    EXPECT_EQ(TapIrisMask::Get({0.5f, 0.5f}), firstMask) << "kept within the runtime";
    FlowServices::Current()->transitionAudioWired = true;
  }

  WriteRoutes(R"({"SpeedScale": 1.5})");
  EXPECT_EQ(Meta::PlayerWallet::Current(), nullptr);
  engine::Runtime second;
  // The stored balance is the player's; the second runtime's wallet has listeners of its own.
  ASSERT_NE(Meta::PlayerWallet::Current(), nullptr);
  Meta::PlayerWallet::Current()->Add(5);
  EXPECT_EQ(firstWalletHeard, 1);
  EXPECT_EQ(Meta::PlayerWallet::Current()->Coins(), Meta::PlayerWallet::StoredCoins());
  FlowServices* services = FlowServices::Current();
  ASSERT_NE(services, nullptr);
  EXPECT_EQ(CoinOverlayController::Instance(), nullptr);
  EXPECT_FALSE(services->transitionAudioWired);
  // The second runtime reads its own table from the assets, not the first one's.
  ASSERT_NE(TransitionRouteTable::Instance(), nullptr);
  EXPECT_FLOAT_EQ(TransitionRouteTable::Instance()->SpeedScale, 1.5f);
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
