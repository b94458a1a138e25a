#pragma once
// The SDK's scene objects as the game places them (services manager, both ad adapters, the
// ad manager, the facade's bridge and the game's bridge), over the stand-ins of the outside
// SDKs switched to their automatic answers: ads load, play as the stand-in's full-screen
// overlay and close after their time, analytics are collected, remote values are fetched. The
// ad network answers by a seeded script, so a run is the same every time.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/devices/Application.h"
#include "sdk/standins/StandinAdScript.h"

class Bridge;
namespace Olvane::Sdk {
class AdsManagerOV;
class ServicesManagerOV;
}  // namespace Olvane::Sdk

namespace Quorvel::App {

struct GameSdkSettings {
  Olvane::Sdk::Standins::StandinAdScriptSettings ads;
  // Unscaled seconds the stand-ins take: initialising, loading an ad, an ad on screen.
  double initSeconds = 0.5;
  double loadSeconds = 1.0;
  double adSeconds = 3.0;
  // What the remote configuration's fetch brings, over the SDK's defaults (the ads' pacing
  // "adduration" and "adduration_start", the interstitials' start level, ...).
  std::vector<std::pair<std::string, std::string>> remoteValues;
  // Where the engine's reachability comes from (the SDK's poller hands each changed reading
  // on); unset, it stays as it is set. The program points it at the machine's own network.
  std::function<engine::InternetReachability()> reachability;
};

struct GameSdkParts {
  engine::Handle<Olvane::Sdk::ServicesManagerOV> services;
  engine::Handle<Olvane::Sdk::AdsManagerOV> ads;
  engine::Handle<Bridge> bridge;
  std::shared_ptr<Olvane::Sdk::Standins::StandinAdScript> script;
};

class GameSdk {
 public:
  // Into the loaded scene, before the UI layer (the screen flow finds the bridge when it starts).
  static GameSdkParts Build(const GameSdkSettings& settings = {});
  // A run's settings: the given script, else the default one seeded by the run's seed.
  static GameSdkSettings ForRun(const std::optional<Olvane::Sdk::Standins::StandinAdScriptSettings>& ads,
                                std::uint64_t seed);
  // The stand-ins and the bridge keep process-wide state; a new runtime starts without it.
  static void ForgetProcessState();
};

}  // namespace Quorvel::App
