/*
 * Turns a screen route into a transition request and plays it. Run builds the request from the
 * route table's preset, the caller's preset or the built-in look, in that order, scales its
 * durations, and hands it to the default transition player with a callback for the covered moment.
 * The table is read from its asset on first use and kept, with the preset library and the audio
 * flag, in the current runtime's FlowServices. Without a runtime there is no table, and routes
 * play the caller's preset or the built-in look.
 */
#include "ui/flow/GameTransitions.h"

#include "ui/flow/FlowServices.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "engine/resources/ConfigFields.h"
#include "engine/resources/Resources.h"
#include "kits/presentation/transitions/Transitions.h"
#include "ui/flow/TapIrisMask.h"
#include "ui/framework/flow/AudioKitTransitionAudio.h"

namespace Quorvel::UI {
namespace RouteFile {

// What the asset file holds: an entry names its preset by its key in the preset library.
struct RouteEntryFile {
  // The number read from the asset may lie outside the enum; TransitionRouteTable::Instance checks
  // the range before the entry is used.
  TransitionRoute Route = TransitionRoute::Play;
  bool Enabled = true;
  std::string Preset;
};
QV_CONFIG_FIELDS(RouteEntryFile, Route, Enabled, Preset);

struct RouteTableFile {
  bool AllEnabled = true;
  float SpeedScale = 1.0f;
  // Order matters when a route is listed twice: Find returns the first match, so later entries for
  // that route have no effect.
  std::vector<RouteEntryFile> _entries;
};
QV_CONFIG_FIELDS(RouteTableFile, AllEnabled, SpeedScale, _entries);

// The speed is clamped where it is used as well; here the asset hears of it.
void SanitizeConfig(RouteTableFile& file) { engine::ClampConfigField("SpeedScale", file.SpeedScale, 0.25f, 2.0f); }

}  // namespace RouteFile

namespace {


engine::Vector4 V(float x, float y, float z, float w) { return {x, y, z, w}; }

bool ApproximatelyOne(float scale) {
  const float tolerance =
      std::max(0.000001f * std::max(std::fabs(scale), 1.0f), 8.0f * std::numeric_limits<float>::min());
  return std::fabs(scale - 1.0f) < tolerance;
}

}  // namespace

// An empty name is a normal entry without a preset and returns null silently. An unknown name also
// returns null, but is warned about once per table load: `unknown` remembers it, so two entries
// naming the same missing preset log one line.
std::shared_ptr<const Tx::TransitionPreset> TransitionRouteTable::ResolvePreset(const std::string& name,
                                                                               std::vector<std::string>& unknown) {
  if (name.empty()) return nullptr;
  const Tx::TransitionPreset* found = nullptr;
  const std::shared_ptr<const Tx::TransitionLibrary> library = Library();
  if (library && library->TryGet(name, found) && found) {
    // The library owns its presets; the entry shares them so the library may be replaced.
    return std::shared_ptr<const Tx::TransitionPreset>(library, found);
  }
  if (std::find(unknown.begin(), unknown.end(), name) == unknown.end()) {
    unknown.push_back(name);
    engine::Log::Warning(engine::Format("[GameTransitions] TransitionRoutes names the unknown preset '{0}'; the route keeps "
                                        "no preset",
                                        name));
  }
  return nullptr;
}

void TransitionRouteTable::SetLibrary(std::shared_ptr<const Tx::TransitionLibrary> library) {
  // A table already loaded keeps the presets it resolved; the new library counts from the next
  // read, after ResetCache. Passing null still sets the optional, so Library then returns null
  // instead of building the game's own, and every named preset is unknown.
  if (FlowServices* services = FlowServices::Current()) services->presetLibrary = std::move(library);
}

std::shared_ptr<const Tx::TransitionLibrary> TransitionRouteTable::Library() {
  FlowServices* services = FlowServices::Current();
  if (!services) return nullptr;
  if (!services->presetLibrary) services->presetLibrary = GameTransitions::PresetLibrary();
  return *services->presetLibrary;
}

const TransitionRouteTable* TransitionRouteTable::Instance() {
  FlowServices* services = FlowServices::Current();
  if (!services) return nullptr;
  if (!services->routesSearched) {
    // Set before the load, so a missing or unreadable asset is tried once and not again on every
    // transition.
    services->routesSearched = true;
    RouteFile::RouteTableFile file;
    if (engine::Resources::TryLoadConfig(ResourceName, file)) {
      TransitionRouteTable table;
      table.AllEnabled = file.AllEnabled;
      table.SpeedScale = file.SpeedScale;
      std::vector<std::string> unknown;
      for (const RouteFile::RouteEntryFile& e : file._entries) {
        const int route = static_cast<int>(e.Route);
        // The bounds rest on Play and Home being the lowest and highest routes; a route numbered
        // past Home is dropped here until the bound moves.
        if (route < static_cast<int>(TransitionRoute::Play) || route > static_cast<int>(TransitionRoute::Home)) {
          engine::Log::Warning(engine::Format(
              "[GameTransitions] TransitionRoutes has an entry for route {0}, which is none of Play..Home; it is left out",
              route));
          continue;
        }
        std::shared_ptr<const Tx::TransitionPreset> preset = ResolvePreset(e.Preset, unknown);
        // Only Play has a tapped point to centre a maskless gradient on; elsewhere it would
        // play as a bare gradient.
        if (preset && e.Route != TransitionRoute::Play && preset->Type == Tx::TransitionType::CustomGradient &&
            !preset->CustomMask) {
          engine::Log::Warning(engine::Format("[GameTransitions] TransitionRoutes gives {0} the preset '{1}', which needs "
                                              "the tapped point only Play has; the route plays its own transition",
                                              std::string(*engine::EnumName(e.Route)), e.Preset));
          // Only the preset is dropped. The entry stays in the table, so its Enabled flag still
          // counts, and BuildRequest falls back to the caller's preset or the built-in one.
          preset = nullptr;
        }
        table._entries.push_back(Entry{e.Route, e.Enabled, std::move(preset)});
      }
      services->routes = std::move(table);
    }
  }
  // Points into FlowServices, so do not keep it across SetInstance or ResetCache, which replace or
  // destroy the table.
  return services->routes ? &*services->routes : nullptr;
}

void TransitionRouteTable::SetInstance(std::optional<TransitionRouteTable> table) {
  FlowServices* services = FlowServices::Current();
  if (!services) return;
  services->routes = std::move(table);
  // Marks the search as done, so passing nullopt means "no table" and does not make Instance load
  // the asset.
  services->routesSearched = true;
}

void TransitionRouteTable::ResetCache() {
  FlowServices* services = FlowServices::Current();
  if (!services) return;
  services->routes.reset();
  // The next Instance call reads the asset again; the preset library is kept.
  services->routesSearched = false;
}

const TransitionRouteTable::Entry* TransitionRouteTable::Find(TransitionRoute route) const {
  for (const Entry& e : _entries) {
    if (e.Route == route) return &e;
  }
  return nullptr;
}

bool TransitionRouteTable::IsEnabled(TransitionRoute route) const {
  // The master switch beats every entry. Otherwise a route without an entry is enabled: with only
  // Home listed and disabled, Home returns false and Play returns true.
  if (!AllEnabled) return false;
  const Entry* e = Find(route);
  return !e || e->Enabled;
}

std::shared_ptr<const Tx::TransitionPreset> TransitionRouteTable::PresetOverride(TransitionRoute route) const {
  const Entry* e = Find(route);
  // Null covers both a missing entry and an entry without a preset; for BuildRequest either means
  // "keep the caller's preset".
  return e ? e->Preset : nullptr;
}

// HasDefault is asked first, so this query does not call Default() while there is none.
bool GameTransitions::IsPlaying() { return Tx::Transitions::HasDefault() && Tx::Transitions::Default().IsPlaying(); }

// Stands in for a disabled route. It is still a real request: with no out half it covers inside
// Play, so Run still performs the covered step and the screen change behind it happens without a
// visible effect.
Tx::TransitionRequest GameTransitions::Invisible() {
  return Tx::TransitionRequest::Of(Tx::TransitionType::Fade)
      .WithDurations(0.0f, 0.0f)
      .WithColor(engine::Color{0, 0, 0, 0})
      .WithHold(0.0f, 6.0f)
      .WithQueue(Tx::QueuePolicy::Drop);
}

std::shared_ptr<const Tx::TransitionLibrary> GameTransitions::PresetLibrary() {
  // The presets differ only in type and durations; the remaining settings are shared here.
  auto preset = [](Tx::TransitionType type, float out, float in) {
    auto p = std::make_shared<Tx::TransitionPreset>();
    p->Type = type;
    p->DurationOut = out;
    p->DurationIn = in;
    p->EasingOut = Tx::EasingType::InQuad;
    p->EasingIn = Tx::EasingType::OutCubic;
    p->Softness = 0.05f;
    p->MinCoveredHold = 0.02f;
    p->MaxCoveredHold = 6.0f;
    p->Queue = Tx::QueuePolicy::Drop;
    return p;
  };
  auto library = std::make_shared<Tx::TransitionLibrary>();
  // The keys are the names route entries use in the asset, so renaming one makes those entries
  // unknown. TapIris carries no mask: BuildRequest supplies one for Play, and the table refuses it
  // on the other routes.
  library->Entries() = {{"Fade", preset(Tx::TransitionType::Fade, 0.3f, 0.35f)},
                        {"Iris", preset(Tx::TransitionType::Iris, 0.32f, 0.45f)},
                        {"TapIris", preset(Tx::TransitionType::CustomGradient, 0.32f, 0.45f)}};
  return library;
}

Tx::TransitionRequest GameTransitions::BuiltIn(TransitionRoute route) {
  using Tx::EasingType;
  using Tx::TransitionRequest;
  using Tx::TransitionType;
  switch (route) {
    case TransitionRoute::Play:
      // The tap point is missing from these parameters because BuildRequest adds it afterwards as
      // EffectParamsD.
      return TransitionRequest::Of(TransitionType::CannonZoom)
          .WithDurations(0.28f, 0.4f)
          .WithEasing(EasingType::Linear, EasingType::Linear)
          .WithColor(engine::Color{0.02f, 0.02f, 0.03f, 1})
          .WithSoftness(0.06f)
          .WithEffectParams(V(0.68f, 0.2f, 90, 3))
          .WithEffectParamsB(V(0.65f, 0.8f, 0.5f, 0.4f))
          .WithEffectParamsC(V(1, 0.85f, 0.55f, 0.85f))
          .WithEffectParamsE(V(0.7f, 0, 0.6f, 0))
          .WithCannonStack(4, 0.2f, 0.95f, 0.16f)
          .WithCannonFocus(0.9f, 2.2f, 0.5f)
          .WithCannonSchedule(V(0, 0.3f, 0.6f, 0.9f), V(1.4f, 1.9f, 2.4f, 2.9f))
          .WithHold(0.02f, 6)
          .WithQueue(Tx::QueuePolicy::Drop);
    case TransitionRoute::WinToMenu:
      return TransitionRequest::Of(TransitionType::CannonZoom)
          .WithDurations(0.3f, 0.44f)
          .WithEasing(EasingType::Linear, EasingType::Linear)
          .WithColor(engine::Color{0.05f, 0.04f, 0.02f, 1})
          .WithSoftness(0.08f)
          .WithEffectParams(V(0.7f, 0.22f, 45, 3))
          .WithEffectParamsB(V(0.8f, 0.45f, 0.35f, 0.34f))
          .WithEffectParamsC(V(1, 0.82f, 0.3f, 1))
          .WithEffectParamsE(V(0.55f, 0, 0.65f, 0))
          .WithCannonStack(4, 0.26f, 0.85f, 0.1f)
          .WithCannonFocus(0.8f, 2.6f, 0.35f)
          .WithCannonSchedule(V(0, 0.35f, 0.7f, 1.05f), V(1.6f, 2.1f, 2.6f, 3.1f))
          .WithHold(0.03f, 6)
          .WithStartCue(std::string("BanThuong"))
          .WithQueue(Tx::QueuePolicy::Drop);
    case TransitionRoute::NextLevel:
      // Sets no effect parameters or cannon stack, focus or schedule, so the request's own
      // defaults apply to them.
      return TransitionRequest::Of(TransitionType::CannonZoom)
          .WithDurations(0.28f, 0.4f)
          .WithEasing(EasingType::Linear, EasingType::Linear)
          .WithColor(engine::Color{0.02f, 0.02f, 0.03f, 1})
          .WithSoftness(0.06f)
          .WithHold(0.02f, 6)
          .WithStartCue(std::string("BanThuong"))
          .WithQueue(Tx::QueuePolicy::Drop);
    case TransitionRoute::Replay:
      return TransitionRequest::Of(TransitionType::Wipe)
          .WithDirection(Tx::Direction::Down, false)
          .WithDurations(0.28f, 0.36f)
          .WithEasing(EasingType::InQuad, EasingType::OutQuad)
          .WithColor(engine::Color{0, 0, 0, 1})
          .WithSoftness(0.06f)
          .WithHold(0.08f, 6)
          .WithQueue(Tx::QueuePolicy::Drop);
    case TransitionRoute::Home:
      // Home leaves the switch for the iris below, which also serves any value that matches no
      // case.
      break;
  }
  return TransitionRequest::Of(TransitionType::Iris)
      .WithDurations(0.32f, 0.45f)
      .WithEasing(EasingType::InQuad, EasingType::OutCubic)
      .WithColor(engine::Color{0, 0, 0, 1})
      .WithSoftness(0.05f)
      .WithHold(0.02f, 6)
      .WithQueue(Tx::QueuePolicy::Drop);
}

Tx::TransitionRequest GameTransitions::BuildRequest(TransitionRoute route, const Tx::TransitionPreset* preset,
                                                    engine::Vector2 tapViewport) {
  bool enabled = true;
  // Keeps the table's preset alive while the raw `preset` pointer refers to it, so it must stay in
  // scope until ToRequest has run.
  std::shared_ptr<const Tx::TransitionPreset> override;
  if (const TransitionRouteTable* table = TransitionRouteTable::Instance()) {
    override = table->PresetOverride(route);
    // The table wins over the caller: if both give a preset for NextLevel, the table's plays; an
    // entry without one leaves the caller's in place.
    if (override) preset = override.get();
    enabled = table->IsEnabled(route);
  }
  // Being disabled beats any preset, whoever supplied it.
  if (!enabled) return Invisible();
  Tx::TransitionRequest request = preset ? preset->ToRequest() : BuiltIn(route);
  if (route == TransitionRoute::Play) {
    // The cover closes and opens around the tapped play button.
    if (request.Type == Tx::TransitionType::CannonZoom) {
      // A tap at (0.5, 0.2) gives (0.5, 0.2, 0, 1). The test is on the request's type because a
      // preset may have replaced the built-in cannon zoom.
      request = request.WithEffectParamsD(V(tapViewport.x, tapViewport.y, 0, 1));
    }
    // A mask the preset brings is kept; only a missing one is built for the tap.
    if (request.Type == Tx::TransitionType::CustomGradient && !request.CustomMask) {
      request = request.WithCustomMask(TapIrisMask::Get(tapViewport));
    }
  }
  return request;
}

Tx::TransitionRequest GameTransitions::ApplySpeed(Tx::TransitionRequest request) {
  const TransitionRouteTable* table = TransitionRouteTable::Instance();
  if (!table) return request;
  // Clamped again because a table given through SetInstance has not passed the asset's check; a
  // scale of 5 becomes 2.
  const float scale = std::clamp(table->SpeedScale, 0.25f, 2.0f);
  if (ApproximatelyOne(scale)) return request;
  // The scale multiplies the durations, so larger is slower: 2 turns Play's 0.28 and 0.4 into 0.56
  // and 0.8, and 0.5 turns them into 0.14 and 0.2. Hold times are unchanged, and zero durations
  // stay zero, so Invisible still covers inside Play.
  return request.WithDurations(request.DurationOut * scale, request.DurationIn * scale);
}

void GameTransitions::ResetAudioWiring() {
  // The next Run then installs a new audio adapter.
  if (FlowServices* services = FlowServices::Current()) services->transitionAudioWired = false;
}

std::shared_ptr<Tx::TransitionHandle> GameTransitions::Run(TransitionRoute route, const Tx::TransitionPreset* preset,
                                                           engine::Vector2 tapViewport, CoveredCallback onCovered) {
  // Wires the audio once per runtime, before the first Play so that this transition already has
  // it. Without a runtime there is no flag to keep, and nothing is wired.
  if (FlowServices* services = FlowServices::Current(); services && !services->transitionAudioWired) {
    services->transitionAudioWired = true;
    Tx::Transitions::SetAudio(std::make_shared<Feel::AudioKitTransitionAudio>());
  }
  Tx::TransitionRequest request = ApplySpeed(BuildRequest(route, preset, tapViewport));
  // The handle is known only once Play returns. A request without an out half covers inside
  // Play; its covered step then runs right after Play with the (already finished) handle.
  struct Covered {
    // Weak, so the state captured by the request's callback does not itself keep the handle alive.
    std::weak_ptr<Tx::TransitionHandle> handle;
    bool insidePlay = false;
  };
  // Shared because the callback can run long after Run has returned, and both must see the same
  // handle and flag.
  auto state = std::make_shared<Covered>();
  // Also shared: onCovered is moved in once, then called either from the callback or from the end
  // of Run.
  auto call = std::make_shared<CoveredCallback>(std::move(onCovered));
  request = request.WithCallbacks(
      [state, call] {
        auto handle = state->handle.lock();
        // During Play the handle is not stored yet, so the lock fails; the flag passes the call on
        // to the end of Run.
        if (!handle) {
          state->insidePlay = true;
          return;
        }
        if (*call) (*call)(handle);
      },
      nullptr);
  auto handle = Tx::Transitions::Default().Play(request);
  // Stored before the flag is tested. A cover that comes later finds the handle and calls
  // onCovered itself; one that came inside Play left the flag set, and the next line makes the
  // call. The two paths do not both fire for one cover.
  state->handle = handle;
  if (state->insidePlay && *call) (*call)(handle);
  return handle;
}

std::shared_ptr<Tx::TransitionHandle> GameTransitions::PlayToGameplay(engine::Vector2 tapViewport,
                                                                      const Tx::TransitionPreset* preset,
                                                                      CoveredCallback onCovered) {
  return Run(TransitionRoute::Play, preset, tapViewport, std::move(onCovered));
}
std::shared_ptr<Tx::TransitionHandle> GameTransitions::WinToMenu(const Tx::TransitionPreset* preset, CoveredCallback onCovered) {
  // The centre point is a filler here and in the routes below: BuildRequest reads the tap only for
  // Play.
  return Run(TransitionRoute::WinToMenu, preset, {0.5f, 0.5f}, std::move(onCovered));
}
std::shared_ptr<Tx::TransitionHandle> GameTransitions::NextLevel(const Tx::TransitionPreset* preset, CoveredCallback onCovered) {
  return Run(TransitionRoute::NextLevel, preset, {0.5f, 0.5f}, std::move(onCovered));
}
std::shared_ptr<Tx::TransitionHandle> GameTransitions::Replay(const Tx::TransitionPreset* preset, CoveredCallback onCovered) {
  return Run(TransitionRoute::Replay, preset, {0.5f, 0.5f}, std::move(onCovered));
}
std::shared_ptr<Tx::TransitionHandle> GameTransitions::HomeToMenu(const Tx::TransitionPreset* preset, CoveredCallback onCovered) {
  return Run(TransitionRoute::Home, preset, {0.5f, 0.5f}, std::move(onCovered));
}

}  // namespace Quorvel::UI
