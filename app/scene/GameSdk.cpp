#include "app/scene/GameSdk.h"

#include "engine/core/Object.h"
#include "sdk/Bridge.h"
#include "sdk/BridgeOV.h"
#include "sdk/ads/AdmobOV.h"
#include "sdk/ads/AdsManagerOV.h"
#include "sdk/ads/MAXOV.h"
#include "sdk/core/NetworkOV.h"
#include "sdk/core/ServicesManagerOV.h"
#include "sdk/standins/AnalyticsService.h"
#include "sdk/standins/BackupNetwork.h"
#include "sdk/standins/MediationNetwork.h"
#include "sdk/standins/RemoteConfigService.h"
#include "sdk/standins/SocialSdk.h"
#include "sdk/standins/StandinSupport.h"

namespace Quorvel::App {

namespace Sdk = Olvane::Sdk;
namespace Standins = Olvane::Sdk::Standins;

// The reachability source and the NetworkChanged listeners are callbacks that could outlive what
// they captured, so both are dropped here too.
void GameSdk::ForgetProcessState() {
  Standins::ResetAll();
  Sdk::NetworkOV::SetReachabilitySource(nullptr);
  Sdk::NetworkOV::NetworkChanged().Clear();
  Bridge::ResetStatics();
}

// A given script is taken whole, its own seed included: with ads seeded 7 and a run seed of 42,
// the run uses 7. The timings keep their defaults either way.
GameSdkSettings GameSdk::ForRun(const std::optional<Standins::StandinAdScriptSettings>& ads, std::uint64_t seed) {
  GameSdkSettings settings;
  if (ads) {
    settings.ads = *ads;
  } else {
    settings.ads.seed = seed;
  }
  return settings;
}

GameSdkParts GameSdk::Build(const GameSdkSettings& settings) {
  GameSdkParts parts;
  parts.script = std::make_shared<Standins::StandinAdScript>(settings.ads);
  Standins::MediationAutoAnswers answers;
  answers.enabled = true;
  answers.initSeconds = settings.initSeconds;
  answers.loadSeconds = settings.loadSeconds;
  answers.overlaySeconds = settings.adSeconds;
  // Shared, not copied: the caller's parts.script is the same object the network answers from.
  answers.script = parts.script;
  Standins::MediationNetwork::Instance().SetAutoAnswers(answers);
  // The backup network stays silent: every ad the game sees comes from the scripted network,
  // so the script alone decides what a run meets.
  Standins::AnalyticsService::Instance().SetAutoAnswers({.enabled = true, .dependencySeconds = settings.initSeconds});
  Standins::RemoteConfigService::Instance().SetAutoAnswers({.enabled = true, .stepSeconds = settings.initSeconds, .fetchSucceeds = true});
  for (const auto& [key, value] : settings.remoteValues) Standins::RemoteConfigService::Instance().SetRemoteValue(key, value);
  Standins::SocialSdk::Instance().SetAutoAnswers(true, settings.initSeconds);
  // An empty function leaves the current source in place; it does not clear it.
  if (settings.reachability) Sdk::NetworkOV::SetReachabilitySource(settings.reachability);

  engine::Object& sdk = engine::Object::Create("OlvaneSDK");
  sdk.SetActive(false);  // the ad manager's adapters are set before it starts
  auto& services = sdk.AddComponent<Sdk::ServicesManagerOV>();
  auto& max = sdk.AddComponent<Sdk::MAXOV>();
  auto& admob = sdk.AddComponent<Sdk::AdmobOV>();
  auto& ads = sdk.AddComponent<Sdk::AdsManagerOV>();
  ads.max = engine::HandleOf(max);
  ads.admob = engine::HandleOf(admob);
  sdk.AddComponent<Sdk::BridgeOV>();
  sdk.SetActive(true);
  parts.services = engine::HandleOf(services);
  parts.ads = engine::HandleOf(ads);
  parts.bridge = engine::HandleOf(engine::Object::Create("Bridge").AddComponent<Bridge>());
  return parts;
}

}  // namespace Quorvel::App
