#pragma once
// A headless scene holding the SDK's objects as the game places them, over the stand-ins,
// with its own data folder and assets root, and helpers that release the stand-ins' answers
// and step the frame loop.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Application.h"
#include "engine/devices/Screen.h"
#include "engine/files/PersistentData.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/StoredPreferences.h"
#include "sdk/Bridge.h"
#include "sdk/BridgeOV.h"
#include "sdk/OV.h"
#include "sdk/ads/AdmobOV.h"
#include "sdk/ads/AdsManagerOV.h"
#include "sdk/ads/MAXOV.h"
#include "sdk/core/NetworkOV.h"
#include "sdk/core/ServicesManagerOV.h"
#include "sdk/standins/AnalyticsService.h"
#include "sdk/standins/AttributionService.h"
#include "sdk/standins/BackupNetwork.h"
#include "sdk/standins/MediationNetwork.h"
#include "sdk/standins/MessagingService.h"
#include "sdk/standins/RemoteConfigService.h"
#include "sdk/standins/SocialSdk.h"
#include "sdk/standins/StandinSupport.h"

namespace sdktest {

using namespace Olvane::Sdk;
using Standins::BackupFormat;
using Standins::MediationFormat;
using RcStep = Standins::RemoteConfigService::Step;

// These two must equal the interstitial and rewarded ids that the constructor writes to
// MAXSettings.json, because MediationReady raises its loads under these names.
inline constexpr const char* InterUnit = "max-inter";
inline constexpr const char* RewardedUnit = "max-rewarded";

// All this state is process-wide and would carry over to the next test in the same process. The
// constructor calls it against leftovers of tests outside this fixture, the destructor so as to
// leave none itself.
inline void ResetStandins() {
  engine::MainThreadQueue::Clear();
  Standins::ResetAll();
  // A source or listener that captured a test's locals would dangle once the test ends, so both
  // are dropped.
  NetworkOV::SetReachabilitySource(nullptr);
  NetworkOV::NetworkChanged().Clear();
  Bridge::ResetStatics();
  engine::Application::Reset();
  engine::Screen::Reset();
}

class SdkScene : public ::testing::Test {
 protected:
  SdkScene() {
    ResetStandins();
    // The process id keeps parallel runs of the same test out of each other's folder.
    folder = std::filesystem::temp_directory_path() /
             ("qv-sdk-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
              std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "assets/config/AdsSettings");
    WriteFile("assets/config/AdsSettings/MAXSettings.json",
              R"({"androidBannerAdUnitID":"max-banner","androidInterstitialAdUnitID":"max-inter",
                  "androidRewardedAdUnitID":"max-rewarded","androidMrecAdUnitID":"max-mrec"})");
    WriteFile("assets/config/AdsSettings/AdmobSettings.json",
              R"({"androidAppOpenAdUnitID":"bk-open","androidBannerAdUnitID":"bk-banner",
                  "androidInterstitialAdUnitID":"bk-inter","androidRewardedAdUnitID":"bk-rewarded"})");
    engine::Resources::SetAssetsRoot(folder / "assets");
    engine::PersistentData::SetRoot(folder / "data");
    engine::StoredPreferences::UseMemoryBackend();
    // Comes after the switch of backend, so that it empties the in-memory store and not the one
    // used before.
    engine::StoredPreferences::DeleteAll();
    engine::Log::SetEchoToStderr(false);
  }
  ~SdkScene() override {
    runtime.reset();
    ResetStandins();
    engine::StoredPreferences::DeleteAll();
    engine::Resources::SetAssetsRoot({});
    engine::PersistentData::SetRoot({});
    std::filesystem::remove_all(folder);
  }

  void WriteFile(const std::string& relative, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed when the statement ends and can
    // be read at once. An existing file is replaced; a missing parent folder is not created.
    std::ofstream(folder / relative) << text;
  }

  // The SDK's scene objects; the frame after builds and starts them.
  void Build(bool withBridge = true) {
    runtime = std::make_unique<engine::Runtime>();
    engine::Object& sdk = engine::Object::Create("OlvaneSDK");
    // The object stays inactive until every component is added and ads has its two handles, so the
    // whole set goes live together.
    sdk.SetActive(false);
    services = &sdk.AddComponent<ServicesManagerOV>();
    max = &sdk.AddComponent<MAXOV>();
    admob = &sdk.AddComponent<AdmobOV>();
    ads = &sdk.AddComponent<AdsManagerOV>();
    ads->max = engine::HandleOf(*max);
    ads->admob = engine::HandleOf(*admob);
    bridgeOV = &sdk.AddComponent<BridgeOV>();
    sdk.SetActive(true);
    if (withBridge) bridge = &engine::Object::Create("Bridge").AddComponent<Bridge>();
    Step();
  }

  // Needs Build first, as runtime is null until then; the same holds for Seconds.
  void Step(int frames = 1) { runtime->StepFrames(frames); }
  void Seconds(double seconds) { runtime->StepSeconds(seconds); }

  Standins::MediationNetwork& Max() { return Standins::MediationNetwork::Instance(); }
  Standins::BackupNetwork& Backup() { return Standins::BackupNetwork::Instance(); }
  Standins::AnalyticsService& Analytics() { return Standins::AnalyticsService::Instance(); }
  Standins::RemoteConfigService& Remote() { return Standins::RemoteConfigService::Instance(); }

  // The mediation network initialises and fills its interstitial and rewarded ads.
  void MediationReady(bool fill = true) {
    Max().RaiseInitialized();
    // Initialisation gets a frame of its own, so the SDK can react to it before the fills arrive.
    Step();
    if (!fill) return;
    Max().RaiseLoaded(MediationFormat::Interstitial, InterUnit);
    Max().RaiseLoaded(MediationFormat::Rewarded, RewardedUnit);
    Step();
  }

  void AnalyticsReady() {
    Analytics().ReleaseDependencies();
    Step();
  }

  // Defaults, fetch (with its outcome) and activation, each answered and handled.
  void RemoteConfigAnswers(bool fetchOk) {
    // A failed ASSERT returns from this helper only; the calling test is marked failed but keeps
    // running. The frames between the releases let the SDK move on to the step that is released
    // next.
    ASSERT_TRUE(Remote().Release(RcStep::Defaults));
    Step();
    ASSERT_TRUE(Remote().Release(RcStep::Fetch, fetchOk));
    Step(2);
    if (!fetchOk) return;
    ASSERT_TRUE(Remote().Release(RcStep::Activate));
    Step();
  }

  std::size_t Count(const std::vector<std::string>& calls, const std::string& call) {
    std::size_t n = 0;
    // Counts whole-string matches: "a" in {"a", "ab", "a"} gives 2.
    for (const auto& c : calls) n += c == call ? 1 : 0;
    return n;
  }

  std::filesystem::path folder;
  // As a member it exists before the constructor's body and after the destructor's, so it spans
  // setup and teardown too.
  engine::LogCapture log;
  std::unique_ptr<engine::Runtime> runtime;
  // These pointers do not own their components, which live in the runtime's scene. They are null
  // before Build, and bridge stays null after Build(false).
  ServicesManagerOV* services = nullptr;
  MAXOV* max = nullptr;
  AdmobOV* admob = nullptr;
  AdsManagerOV* ads = nullptr;
  BridgeOV* bridgeOV = nullptr;
  Bridge* bridge = nullptr;
};

}  // namespace sdktest
