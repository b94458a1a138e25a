/*
 * Plays the mediation SDK in memory: loads set or clear a ready flag per format and unit, shows
 * use that flag up, and results reach the game through per-format events. In automatic mode timers
 * and an optional script drive the Raise methods; otherwise a caller does so directly. State is
 * guarded by one mutex, which is released before events are raised, so handlers can call back in.
 * Load must have succeeded before Show does anything beyond logging.
 */
#include "sdk/standins/MediationNetwork.h"

#include "engine/devices/Application.h"
#include "sdk/standins/StandinAdOverlay.h"

namespace Olvane::Sdk::Standins {

namespace {
std::string Join(const char* call, const std::string& a) { return std::string(call) + " " + a; }
bool Offline() { return engine::Application::InternetReachability() == engine::InternetReachability::NotReachable; }
// Only these two formats follow the script; banners and MRecs are filled whenever the device is
// online.
bool Scripted(MediationFormat format) {
  return format == MediationFormat::Interstitial || format == MediationFormat::Rewarded;
}
}  // namespace

MediationNetwork& MediationNetwork::Instance() {
  static MediationNetwork network;
  return network;
}

const char* MediationNetwork::FormatText(MediationFormat format) {
  switch (format) {
    case MediationFormat::Banner: return "BANNER";
    case MediationFormat::Interstitial: return "INTER";
    case MediationFormat::Rewarded: return "REWARDED";
    case MediationFormat::MRec: return "MREC";
  }
  // Reached only by a value cast from outside the enum, as the cases above cover the named
  // formats.
  return "UNKNOWN";
}

void MediationNetwork::Reset() {
  {
    std::lock_guard lock(mutex_);
    auto_ = {};
    consent_ = doNotSell_ = ConsentState::Unknown;
    initialized_ = false;
    density_ = 2.0f;
    nextShowId_ = 0;
    extras_.clear();
    ready_.clear();
    // Views are marked hidden without HideAdView, so no call is logged for it.
    for (bool& shown : viewShown_) shown = false;
  }
  calls_.Clear();
  SdkInitialized.Clear();
  // Subscribers are dropped too, so whoever listens must subscribe again after a reset.
  for (auto& e : events_) {
    e.Loaded.Clear();
    e.LoadFailed.Clear();
    e.Displayed.Clear();
    e.DisplayFailed.Clear();
    e.Clicked.Clear();
    e.Hidden.Clear();
    e.Expanded.Clear();
    e.Collapsed.Clear();
    e.RevenuePaid.Clear();
    e.RewardReceived.Clear();
  }
}

void MediationNetwork::SetAutoAnswers(MediationAutoAnswers answers) {
  std::lock_guard lock(mutex_);
  auto_ = answers;
}

void MediationNetwork::SetUserConsent(ConsentState consent) {
  calls_.Record(Join("SetUserConsent", std::string(*engine::EnumName(consent))));
  std::lock_guard lock(mutex_);
  consent_ = consent;
}

void MediationNetwork::SetDoNotSell(ConsentState optOut) {
  calls_.Record(Join("SetDoNotSell", std::string(*engine::EnumName(optOut))));
  std::lock_guard lock(mutex_);
  doNotSell_ = optOut;
}

ConsentState MediationNetwork::UserConsent() const {
  std::lock_guard lock(mutex_);
  return consent_;
}

ConsentState MediationNetwork::DoNotSell() const {
  std::lock_guard lock(mutex_);
  return doNotSell_;
}

void MediationNetwork::InitializeSdk() {
  calls_.Record("InitializeSdk");
  std::lock_guard lock(mutex_);
  // Without automatic answers nothing follows until RaiseInitialized is called. The delay is read
  // now, so later settings do not move a timer already set.
  if (auto_.enabled) StandinScheduler::After(auto_.initSeconds, [this] { RaiseInitialized(); });
}

bool MediationNetwork::IsInitialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

void MediationNetwork::SetExtraParameter(const std::string& key, const std::string& value) {
  calls_.Record("SetExtraParameter " + key + " " + value);
  std::lock_guard lock(mutex_);
  extras_[key] = value;
}

std::optional<std::string> MediationNetwork::ExtraParameter(const std::string& key) const {
  std::lock_guard lock(mutex_);
  auto it = extras_.find(key);
  // Tells a key that was never set from one set to an empty string.
  if (it == extras_.end()) return std::nullopt;
  return it->second;
}

void MediationNetwork::ShowMediationDebugger() { calls_.Record("ShowMediationDebugger"); }

void MediationNetwork::TrackEvent(const std::string& name,
                                  const std::vector<std::pair<std::string, std::string>>* parameters) {
  std::string call = "TrackEvent " + name;
  // The pointer may be null, which logs the same as an empty list. Name "level" with the pair n
  // and 3 gives "TrackEvent level n=3".
  if (parameters) {
    for (const auto& [k, v] : *parameters) call += " " + k + "=" + v;
  }
  calls_.Record(std::move(call));
}

float MediationNetwork::ScreenDensity() const {
  std::lock_guard lock(mutex_);
  return density_;
}

void MediationNetwork::SetScreenDensity(float density) {
  std::lock_guard lock(mutex_);
  density_ = density;
}

void MediationNetwork::Load(MediationFormat format, const std::string& unit) {
  calls_.Record(std::string("Load ") + FormatText(format) + " " + unit);
  std::lock_guard lock(mutex_);
  if (!auto_.enabled) return;
  // The script is taken now and shared with the timer, so it stays alive and in use for this load
  // even if the automatic answers are replaced meanwhile.
  std::shared_ptr<StandinAdScript> script = Scripted(format) ? auto_.script : nullptr;
  StandinScheduler::After(auto_.loadSeconds, [this, format, unit, script] {
    // Asked before the connection is checked, so a load that fails because the device is offline
    // has still drawn an answer from the script. Without a script the answer is Fill, which is why
    // script can be used unchecked in the branch below.
    const StandinAdAnswer answer = script ? script->NextLoad() : StandinAdAnswer::Fill;
    if (answer == StandinAdAnswer::NoConnection) {
      // The connection drops for a while: the game's own checks see the device offline.
      script->BeginOffline();
      // The second timer ends the outage and holds its own reference to the script, as this
      // callback will be gone by then.
      StandinScheduler::After(script->Settings().offlineSeconds, [script] { script->EndOffline(); });
    }
    // The answer is tested besides Offline() so that a scripted drop fails this load whatever the
    // device reports.
    if (Offline() || answer == StandinAdAnswer::NoConnection) {
      RaiseLoadFailed(format, unit, -1009);
    } else if (answer == StandinAdAnswer::NoFill) {
      RaiseLoadFailed(format, unit, 204);
    } else {
      RaiseLoaded(format, unit);
    }
  });
}

bool MediationNetwork::IsReady(MediationFormat format, const std::string& unit) const {
  std::lock_guard lock(mutex_);
  auto it = ready_.find({static_cast<int>(format), unit});
  // A unit with no entry and one whose last load failed or whose ad was shown all read as not
  // ready.
  return it != ready_.end() && it->second;
}

int MediationNetwork::Show(MediationFormat format, const std::string& unit, const std::string& placement) {
  calls_.Record(std::string("Show ") + FormatText(format) + " " + unit + (placement.empty() ? "" : " " + placement));
  int showId = 0;
  bool overlay = false;
  std::shared_ptr<StandinAdScript> script;
  {
    std::lock_guard lock(mutex_);
    auto it = ready_.find({static_cast<int>(format), unit});
    // Zero means nothing was shown. Real ids start at 1 because the counter is raised before use.
    if (it == ready_.end() || !it->second) return 0;
    // Cleared in the same locked section as the test, so two threads cannot both show one ad. A
    // display that fails below has used the ad up as well, and a new load is needed.
    it->second = false;  // a shown ad is used up
    showId = ++nextShowId_;
    overlay = auto_.enabled;
    if (overlay && Scripted(format)) script = auto_.script;
  }
  // The script is asked only for shows that found a ready ad. On failure the event is raised
  // before Show returns, so a handler sees the id earlier than the caller does.
  if (script && script->NextShow() == StandinAdAnswer::Failure) {
    RaiseDisplayFailed(format, unit, showId);
    return showId;
  }
  if (overlay) Overlay(format, unit, showId);
  return showId;
}

// Takes unit by value and copies it into the closing callback, which runs after the caller's
// string may be gone. The displayed event is raised before the overlay opens, still inside the
// caller's Show.
void MediationNetwork::Overlay(MediationFormat format, std::string unit, int showId) {
  double seconds = 3.0;
  {
    std::lock_guard lock(mutex_);
    seconds = auto_.overlaySeconds;
  }
  RaiseDisplayed(format, unit, showId);
  StandinAdOverlay::Open(format == MediationFormat::Rewarded ? "Rewarded ad (stand-in)" : "Interstitial ad (stand-in)",
                         seconds, [this, format, unit, showId] {
                           double revenue = 0.0;
                           {
                             std::lock_guard lock(mutex_);
                             // Read when the overlay ends, so a change of the automatic answers
                             // during the ad affects the amount paid; the duration was fixed at
                             // the start.
                             revenue = auto_.revenue;
                           }
                           // Handlers see revenue first, then the reward for rewarded ads, and
                           // hidden last, so code that reacts to hidden already knows whether a
                           // reward came.
                           RaiseRevenuePaid(format, unit, revenue);
                           if (format == MediationFormat::Rewarded) RaiseReward(unit, showId);
                           RaiseHidden(format, unit, showId);
                         });
}

void MediationNetwork::CreateBanner(const std::string& unit, const std::string& position, float r, float g, float b,
                                    float a) {
  // Colours are logged with six decimals, for example "0.000000,0.000000,0.000000,1.000000" for
  // opaque black. A Load entry follows, since creating a banner also requests its ad.
  calls_.Record("CreateBanner " + unit + " " + position + " " + std::to_string(r) + "," + std::to_string(g) + "," +
                std::to_string(b) + "," + std::to_string(a));
  Load(MediationFormat::Banner, unit);
}

void MediationNetwork::CreateMRec(const std::string& unit, int x, int y) {
  calls_.Record("CreateMRec " + unit + " " + std::to_string(x) + " " + std::to_string(y));
  Load(MediationFormat::MRec, unit);
}

void MediationNetwork::ShowAdView(MediationFormat format, const std::string& unit) {
  calls_.Record(std::string("ShowAdView ") + FormatText(format) + " " + unit);
  std::lock_guard lock(mutex_);
  // One flag per format, not per unit: showing or hiding any banner unit changes what AdViewShown
  // says for banners. The unit only reaches the log.
  viewShown_[static_cast<int>(format)] = true;
}

void MediationNetwork::HideAdView(MediationFormat format, const std::string& unit) {
  calls_.Record(std::string("HideAdView ") + FormatText(format) + " " + unit);
  std::lock_guard lock(mutex_);
  viewShown_[static_cast<int>(format)] = false;
}

bool MediationNetwork::AdViewShown(MediationFormat format) const {
  std::lock_guard lock(mutex_);
  return viewShown_[static_cast<int>(format)];
}

// Builds the common part of the event data; ShowId is 0 for events raised without a show, such as
// loaded and clicked.
MediationAdInfo MediationNetwork::Info(MediationFormat format, const std::string& unit, int showId) const {
  MediationAdInfo info;
  info.AdUnitIdentifier = unit;
  info.AdFormat = FormatText(format);
  info.NetworkName = "StandinNetwork";
  info.ShowId = showId;
  return info;
}

void MediationNetwork::RaiseInitialized() {
  {
    std::lock_guard lock(mutex_);
    // Set before the event, so a handler that asks IsInitialized gets true.
    initialized_ = true;
  }
  SdkInitialized.Raise();
}

void MediationNetwork::RaiseLoaded(MediationFormat format, const std::string& unit) {
  {
    std::lock_guard lock(mutex_);
    // Marked ready before the event is raised, so a handler can call Show straight away; that call
    // takes the lock, which is released by then.
    ready_[{static_cast<int>(format), unit}] = true;
  }
  Events(format).Loaded.Raise(unit, Info(format, unit, 0));
}

void MediationNetwork::RaiseLoadFailed(MediationFormat format, const std::string& unit, int code) {
  {
    std::lock_guard lock(mutex_);
    // Also withdraws an ad loaded earlier for the same format and unit, so IsReady turns false.
    ready_[{static_cast<int>(format), unit}] = false;
  }
  Events(format).LoadFailed.Raise(unit, MediationError{code, "No fill"});
}

void MediationNetwork::RaiseDisplayed(MediationFormat format, const std::string& unit, int showId) {
  Events(format).Displayed.Raise(unit, Info(format, unit, showId));
}

void MediationNetwork::RaiseDisplayFailed(MediationFormat format, const std::string& unit, int showId) {
  Events(format).DisplayFailed.Raise(unit, MediationError{-23, "Display failed"}, Info(format, unit, showId));
}

void MediationNetwork::RaiseHidden(MediationFormat format, const std::string& unit, int showId) {
  Events(format).Hidden.Raise(unit, Info(format, unit, showId));
}

void MediationNetwork::RaiseClicked(MediationFormat format, const std::string& unit) {
  Events(format).Clicked.Raise(unit, Info(format, unit, 0));
}

void MediationNetwork::RaiseReward(const std::string& unit, int showId) {
  // Has no format argument because rewards go out on the rewarded events only.
  Events(MediationFormat::Rewarded).RewardReceived.Raise(unit, Info(MediationFormat::Rewarded, unit, showId));
}

void MediationNetwork::RaiseRevenuePaid(MediationFormat format, const std::string& unit, double revenue,
                                        const std::string& network, const std::string& placement) {
  // The show id stays 0 here, so a listener cannot match revenue to a show by id. The default
  // network name is replaced by the one passed in.
  MediationAdInfo info = Info(format, unit, 0);
  info.Revenue = revenue;
  info.NetworkName = network;
  info.Placement = placement;
  Events(format).RevenuePaid.Raise(unit, info);
}

int MediationNetwork::LastShowId() const {
  std::lock_guard lock(mutex_);
  // Zero until the first accepted show. Shows that then fail to display are counted; those refused
  // for lack of a ready ad are not.
  return nextShowId_;
}

}  // namespace Olvane::Sdk::Standins
