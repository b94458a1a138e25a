// The run's logs: the signals file's lines and the program's log on standard error.
#include "app/HeadlessLog.h"

#include <ostream>

#include "app/Headless.h"
#include "core/Signals.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "meta/boosters/BoosterScript.h"
#include "sdk/standins/MediationNetwork.h"

namespace Quorvel::App {

namespace {

// Numbers go through F3 with no space after the commas, so a vector stays one field in a line
// whose fields are split by spaces: (1, 0.5, -2) gives (1.000,0.500,-2.000).
std::string V3(const engine::Vector3& v) { return "(" + F3(v.x) + "," + F3(v.y) + "," + F3(v.z) + ")"; }
std::string V2(const engine::Vector2& v) { return "(" + F3(v.x) + "," + F3(v.y) + ")"; }
std::string Q4(const engine::Quaternion& q) {
  return "(" + F3(q.x) + "," + F3(q.y) + "," + F3(q.z) + "," + F3(q.w) + ")";
}
std::string B(bool value) { return value ? "true" : "false"; }
template <class E>
std::string N(E value) {
  // The text of an enum value is whatever engine::Format makes of it, so a change there also
  // changes the lines of the signals file.
  return engine::Format("{0}", value);
}

}  // namespace

// At 60 frames a second the first three frames print as 0.017, 0.033 and 0.050, so three decimals
// still tell neighbouring frames apart.
std::string F3(double value) { return engine::Format("{0:F3}", value); }

// The template's body is in this source file, so only code here can instantiate it. The describer
// turns a signal into the text after the time, without a line end.
template <class T, class Fn>
void SignalLog::On(Core::IEventBus& bus, Fn describe) {
  // With no signals file nothing is subscribed, so the handler below can use the stream without a
  // check.
  if (!_out) return;
  // The handler holds copies of the two pointers and not the log itself. The destructor does not
  // undo these subscriptions, so the stream and the clock must stay valid for as long as the bus
  // can deliver.
  std::ostream* out = _out;
  const double* clock = _clock;
  // The clock is read through its pointer at delivery, so a line bears the time of the frame that
  // raised the signal, and signals of one frame share a time.
  bus.Subscribe<T>(engine::Action<T>([out, clock, describe](T signal) {
    *out << F3(*clock) << ' ' << describe(signal) << '\n';
  }));
}

// Each describer spells out its signal's name and fields by hand, so a renamed or added field
// reaches the file only when its text here is changed too. A level 3 started at 1.5 seconds reads
// "1.500 LevelStartedSignal LevelIndex=3".
void SignalLog::Attach(Core::IEventBus& bus) {
  using namespace Signals;
  On<LevelLoadedSignal>(bus, [](const LevelLoadedSignal& s) {
    return "LevelLoadedSignal LevelIndex=" + std::to_string(s.LevelIndex) + " ObjectCount=" + std::to_string(s.ObjectCount) +
           " BallCount=" + std::to_string(s.BallCount) + " Difficulty=" + N(s.Difficulty);
  });
  On<LevelStartedSignal>(bus, [](const LevelStartedSignal& s) {
    return "LevelStartedSignal LevelIndex=" + std::to_string(s.LevelIndex);
  });
  On<ShotFiredSignal>(bus, [](const ShotFiredSignal& s) {
    return "ShotFiredSignal Origin=" + V3(s.Origin) + " Direction=" + V3(s.Direction) +
           " BallsRemaining=" + std::to_string(s.BallsRemaining) + " Kind=" + N(s.Kind);
  });
  On<ShotRefusedSignal>(bus, [](const ShotRefusedSignal& s) {
    return "ShotRefusedSignal ScreenPosition=" + V2(s.ScreenPosition) + " WorldPoint=" + V3(s.WorldPoint);
  });
  On<BallCountChangedSignal>(bus, [](const BallCountChangedSignal& s) {
    return "BallCountChangedSignal Remaining=" + std::to_string(s.Remaining);
  });
  On<FreeShotFiredSignal>(bus, [](const FreeShotFiredSignal& s) {
    return "FreeShotFiredSignal Remaining=" + std::to_string(s.Remaining);
  });
  On<SurfaceHitSignal>(bus, [](const SurfaceHitSignal& s) {
    return "SurfaceHitSignal Point=" + V3(s.Point) + " Impulse=" + F3(s.Impulse) + " Kind=" + N(s.Kind);
  });
  On<BallLandedSignal>(bus, [](const BallLandedSignal& s) {
    return "BallLandedSignal Point=" + V3(s.Point) + " HitAnythingFirst=" + B(s.HitAnythingFirst);
  });
  On<ObjectHitSignal>(bus, [](const ObjectHitSignal& s) {
    return "ObjectHitSignal Point=" + V3(s.Point) + " Impulse=" + F3(s.Impulse) + " Type=" + N(s.Type) +
           " IsFirstHit=" + B(s.IsFirstHit) + " FeelWeight=" + F3(s.FeelWeight);
  });
  On<ObjectBrokenSignal>(bus, [](const ObjectBrokenSignal& s) {
    // Size is turned into a plain vector first, because V3 takes only that type.
    return "ObjectBrokenSignal Position=" + V3(s.Position) + " Rotation=" + Q4(s.Rotation) + " Type=" + N(s.Type) +
           " Velocity=" + V3(s.Velocity) + " SizeSteps=" + std::to_string(s.SizeSteps) +
           " Size=" + V3(s.Size.ToVector3()) + " Cause=" + N(s.Cause) + " ComboIndex=" + std::to_string(s.ComboIndex) +
           " RemainingObjects=" + std::to_string(s.RemainingObjects) + " FeelWeight=" + F3(s.FeelWeight) +
           " IsPayoff=" + B(s.IsPayoff) + " Finish=" + N(s.Finish);
  });
  On<ObjectClearedSignal>(bus, [](const ObjectClearedSignal& s) {
    return "ObjectClearedSignal Position=" + V3(s.Position) + " Type=" + N(s.Type) +
           " RemainingObjects=" + std::to_string(s.RemainingObjects);
  });
  On<CoinsAwardedSignal>(bus, [](const CoinsAwardedSignal& s) {
    // Source and ItemId are written as they come, without quotes. An empty one leaves its key with
    // nothing after the equals sign.
    return "CoinsAwardedSignal Amount=" + std::to_string(s.Amount) + " Total=" + std::to_string(s.Total) +
           " Source=" + s.Source + " ItemId=" + s.ItemId + " Purchased=" + B(s.Purchased);
  });
  On<StageSettledSignal>(bus, [](const StageSettledSignal& s) {
    return "StageSettledSignal RemainingObjects=" + std::to_string(s.RemainingObjects) +
           " BrokenThisShot=" + std::to_string(s.BrokenThisShot);
  });
  On<LevelWonSignal>(bus, [](const LevelWonSignal& s) {
    return "LevelWonSignal LevelIndex=" + std::to_string(s.LevelIndex) + " BallsLeft=" + std::to_string(s.BallsLeft);
  });
  On<LevelLostSignal>(bus, [](const LevelLostSignal& s) {
    return "LevelLostSignal LevelIndex=" + std::to_string(s.LevelIndex) +
           " RemainingObjects=" + std::to_string(s.RemainingObjects);
  });
  On<BoosterActivatedSignal>(bus, [](const BoosterActivatedSignal& s) {
    // The id is cast to the booster enum so that N formats it as that enum, as in the other
    // booster lines below.
    return "BoosterActivatedSignal BoosterId=" + N(static_cast<Boosters::BoosterId>(s.BoosterId));
  });
  On<BoosterStateChangedSignal>(bus, [](const BoosterStateChangedSignal& s) {
    return "BoosterStateChangedSignal BoosterId=" + N(static_cast<Boosters::BoosterId>(s.BoosterId)) +
           " ChargesLeft=" + std::to_string(s.ChargesLeft) + " IsActive=" + B(s.IsActive);
  });
  On<BoosterProjectileLaunchedSignal>(bus, [](const BoosterProjectileLaunchedSignal& s) {
    return "BoosterProjectileLaunchedSignal BoosterId=" + N(static_cast<Boosters::BoosterId>(s.BoosterId)) +
           " Position=" + V3(s.Position) + " SalvoIndex=" + std::to_string(s.SalvoIndex);
  });
  On<BoosterDetonatedSignal>(bus, [](const BoosterDetonatedSignal& s) {
    return "BoosterDetonatedSignal BoosterId=" + N(static_cast<Boosters::BoosterId>(s.BoosterId)) +
           " Position=" + V3(s.Position);
  });
  // The screen flow's.
  On<LevelPresentedSignal>(bus, [](const LevelPresentedSignal& s) {
    return "LevelPresentedSignal LevelIndex=" + std::to_string(s.LevelIndex) + " Cause=" + N(s.Cause);
  });
  On<ReviveDeclinedSignal>(bus, [](const ReviveDeclinedSignal&) { return std::string("ReviveDeclinedSignal"); });
  On<AdFailedSignal>(bus, [](const AdFailedSignal& s) {
    return "AdFailedSignal Reason=" + N(s.Reason) + " Placement=" + s.Placement;
  });
  On<ReviveGrantedSignal>(bus, [](const ReviveGrantedSignal& s) {
    return "ReviveGrantedSignal ExtraBalls=" + std::to_string(s.ExtraBalls) + " Payment=" + N(s.Payment) +
           " ReviveNumber=" + std::to_string(s.ReviveNumber);
  });
  // The feel director's own signal.
  On<SlowMotionSignal>(bus, [](const SlowMotionSignal& s) {
    return "SlowMotionSignal Active=" + B(s.Active) + " Scale=" + F3(s.Scale);
  });
}

// Unlike the bus handlers, these call Line through this, so they must be removed before the log
// goes. Each registration therefore leaves its removal in _detach.
void SignalLog::AttachAds() {
  // Line does not check the stream, so no ad handler may be registered without one.
  if (!_out) return;
  namespace Standins = Olvane::Sdk::Standins;
  auto& network = Standins::MediationNetwork::Instance();
  for (Standins::MediationFormat format : {Standins::MediationFormat::Interstitial, Standins::MediationFormat::Rewarded}) {
    auto& events = network.Events(format);
    // The capture's initialiser runs as the removal closure is built, so the handler is added here
    // and now. Only the closure's body, which removes it by the kept id, waits for the destructor.
    _detach.push_back([&events, id = events.Displayed.Add([this](const std::string& unit, const Standins::MediationAdInfo& info) {
                         Line("AdShown Format=" + info.AdFormat + " Unit=" + unit);
                       })] { events.Displayed.Remove(id); });
    // The error itself is not written, only the format and unit of the ad.
    _detach.push_back([&events, id = events.DisplayFailed.Add([this](const std::string& unit, const Standins::MediationError&,
                                                                     const Standins::MediationAdInfo& info) {
                         Line("AdDisplayFailed Format=" + info.AdFormat + " Unit=" + unit);
                       })] { events.DisplayFailed.Remove(id); });
  }
  // The reward handler is added for the rewarded format alone, outside the loop, and its line has
  // no Format field.
  auto& rewarded = network.Events(Standins::MediationFormat::Rewarded);
  _detach.push_back([&rewarded, id = rewarded.RewardReceived.Add([this](const std::string& unit, const Standins::MediationAdInfo&) {
                       Line("AdRewarded Unit=" + unit);
                     })] { rewarded.RewardReceived.Remove(id); });
}

SignalLog::~SignalLog() {
  // After a null stream, or without AttachAds, the list is empty and nothing happens.
  for (auto& detach : _detach) detach();
}

void SignalLog::Line(const std::string& text) { *_out << F3(*_clock) << ' ' << text << '\n'; }

// Replaces the engine's echo with a filtered sink. If verbose is set or the echo is already off,
// it changes nothing.
ProgramLog::ProgramLog(bool verbose, std::ostream& err) {
  if (verbose || !engine::Log::EchoToStderr()) return;
  // The echo goes off before the sink is added, so no message is written by both.
  engine::Log::SetEchoToStderr(false);
  // The sink keeps this address, so the stream must outlive the ProgramLog.
  std::ostream* to = &err;
  _sink = engine::Log::AddSink([to](const engine::LogEntry& e) {
    // Only the Information level is dropped; an entry of another level is written with its level
    // in brackets.
    if (e.level == engine::LogLevel::Information) return;
    *to << '[' << engine::ToString(e.level) << "] " << e.message;
    if (!e.contextName.empty()) *to << " (context: " << e.contextName << ')';
    *to << '\n';
  });
}

ProgramLog::~ProgramLog() {
  // Zero means the constructor added no sink, so the echo setting is left alone.
  if (_sink == 0) return;
  engine::Log::RemoveSink(_sink);
  // The sink is added only when the echo was on, so turning it on restores the earlier state.
  engine::Log::SetEchoToStderr(true);
}

}  // namespace Quorvel::App
