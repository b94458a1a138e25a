// The proximity scenes. Each holds a scripted stand-in sensor, installed while the scene lives;
// script operations move an object near the device and away again.
#include <memory>

#include "engine/core/Object.h"
#include "engine/devices/AndroidBridge.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "samples/input/regions/ProximitySamples.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/regions/SceneSupport.h"

namespace CoreModules::InputManagerSystem::Examples::RegionScenes {

namespace {

class SensorStandIn : public engine::Component {
 public:
  std::shared_ptr<engine::ProximitySensorBridge> bridge = std::make_shared<engine::ProximitySensorBridge>();
  int ExecutionOrder() const override { return -20; }

 protected:
  void OnCreate() override {
    bridge->SetPresent(true);
    engine::AndroidBridge::Install(bridge);
  }
  void OnDestroy() override { engine::AndroidBridge::Install(nullptr); }
};

ProximityInput& SensorObject(Samples::SampleContext& ctx) {
  engine::Object& o = ctx.WorldObject("Proximity");
  auto& standIn = o.AddComponent<SensorStandIn>();
  auto& sensor = o.AddComponent<ProximityInput>();
  sensor._pollInterval = 0.1f;
  ctx.AddOperation("near", [b = standIn.bridge] { b->SetNear(true); });
  ctx.AddOperation("far", [b = standIn.bridge] { b->SetNear(false); });
  return sensor;
}

// A text of several lines at (20, y), `height` tall, in a font small enough for its lines.
engine::Handle<engine::UiText> Text(Samples::SampleContext& ctx, const char* name, float y, float height = 120.0f,
                                    float fontSize = 20.0f) {
  engine::UiText& t = ctx.Label(name, 20, y, 600, height);
  t.fontSize = fontSize;
  return engine::HandleOf(t);
}

void BuildStatus(Samples::SampleContext& ctx) {
  SensorObject(ctx);
  auto& demo = ctx.WorldObject("ProximityDemo").AddComponent<BasicProximityDemo>();
  demo._statusText = Text(ctx, "ProximityStatus", 580);  // its top 20 px below the screen's
  demo._sensorInfoText = Text(ctx, "SensorInfo", 450);
  engine::UiRect& indicator = ctx.Box("Indicator", 700, 600, 60, 60, nullptr, false);
  demo._stateIndicator = engine::HandleOf(Samples::Skin(indicator.Owner(), Samples::DiscSprite));
}

void BuildDebugger(Samples::SampleContext& ctx) {
  SensorObject(ctx);
  auto& dbg = ctx.WorldObject("ProximityDebugger").AddComponent<ProximityDebugger>();
  // Three blocks down the left, each tall enough for its lines.
  dbg._statusText = Text(ctx, "DebugStatus", 520, 190, 18.0f);
  dbg._statisticsText = Text(ctx, "DebugStatistics", 300, 200, 18.0f);
  dbg._historyText = Text(ctx, "DebugHistory", 10, 280, 16.0f);
  ctx.AddOperation("export", [h = engine::HandleOf(dbg)] {
    if (auto* d = h.Get()) d->ExportLog();
  });
}

void BuildPrivacy(Samples::SampleContext& ctx) {
  SensorObject(ctx);
  engine::UiRect& content = ctx.Box("SensitiveContent", 100, 100, 400, 300);
  Samples::Skin(content.Owner(), Samples::Sprites::Panel);
  ctx.Label("SensitiveText", 20, 120, 360, 60, "Private notes", &content.Transform());
  engine::UiRect& cover = ctx.Box("PrivacyCover", 0, 0, ctx.CanvasSize().x, ctx.CanvasSize().y, nullptr, false);
  cover.Owner().AddComponent<engine::UiImage>();
  auto& privacy = ctx.WorldObject("Privacy").AddComponent<PrivacyModeController>();
  privacy._sensitiveContentPanel = content.Owner().GetHandle();
  privacy._privacyOverlay = cover.Owner().GetHandle();
  // The message on a dark box of the cover: white reads on neither the warning's yellow nor
  // the privacy red alone. It comes and goes with the cover.
  engine::UiRect& box = ctx.Box("PrivacyMessageBox", 280, 240, 640, 240, &cover.Transform(), false);
  Samples::Skin(box.Owner(), Samples::Sprites::Panel).raycastTarget = false;
  privacy._privacyMessageText = engine::HandleOf(ctx.Label("PrivacyMessage", 300, 250, 600, 220, {}, &cover.Transform()));
}

void BuildCall(Samples::SampleContext& ctx) {
  SensorObject(ctx);
  engine::UiRect& ui = ctx.Box("CallUI", 340, 100, 600, 500, nullptr, false);
  Samples::Skin(ui.Owner(), Samples::Sprites::Panel).raycastTarget = false;
  auto& call = ctx.WorldObject("Call").AddComponent<CallSimulator>();
  call._callUICanvasGroup = engine::HandleOf(ui.Owner().AddComponent<engine::CanvasGroup>());
  call._callStatusText = Text(ctx, "CallStatus", 470, 100);
  engine::Object& speaker = ctx.Box("SpeakerIcon", 560, 180, 60, 60).Owner();
  Samples::Skin(speaker, Samples::Sprites::Ring, Samples::RoleColor(Samples::Role::Highlight));
  call._speakerIcon = speaker.GetHandle();
  engine::Object& ear = ctx.Box("EarIcon", 660, 180, 60, 60).Owner();
  Samples::Skin(ear, Samples::Sprites::Dot, Samples::RoleColor(Samples::Role::Selected));
  call._earIcon = ear.GetHandle();
  ctx.AddOperation("startCall", [h = engine::HandleOf(call)] {
    if (auto* c = h.Get()) c->StartCall();
  });
}

}  // namespace

void RegisterProximityScenes(Samples::SampleCatalog& catalog) {
  Samples::SampleEntry status = MakeEntry("ProximityStatus", "The sensor state, settings and a coloured indicator", BuildStatus);
  status.scripts.push_back({"smoke", Samples::SampleScript().Wait(0.3f).Call("near").Wait(0.5f),
                            [](Samples::SampleChecks& c) {
                              c.Equal(c.Probes().Text("ProximityStatus").value_or(""), std::string("Status: NEAR - Object detected!"),
                                      "near shown");
                            }});
  status.seen = {"ProximityStatus", "SensorInfo", "Indicator"};
  catalog.Add(std::move(status));

  Samples::SampleEntry dbg = MakeEntry("ProximityDebugger", "Statistics, history and log export", BuildDebugger);
  dbg.scripts.push_back({"smoke", Samples::SampleScript().Wait(0.3f).Call("near").Wait(1.0f).Call("far").Wait(1.0f),
                         [](Samples::SampleChecks& c) {
                           const auto* d = c.Context().Runtime().FindFirst<ProximityDebugger>();
                           c.That(d && d->NearCount() == 1 && d->FarCount() == 1, "one near and one far");
                         }});
  dbg.seen = {"DebugStatus", "DebugStatistics", "DebugHistory"};
  catalog.Add(std::move(dbg));

  Samples::SampleEntry privacy = MakeEntry("ProximityPrivacy", "Content hidden while something is near", BuildPrivacy);
  privacy.scripts.push_back({"smoke", Samples::SampleScript().Wait(0.3f).Call("near").Wait(1.0f),
                             [](Samples::SampleChecks& c) {
                               c.That(!c.Probes().Position("SensitiveContent").has_value(), "content hidden");
                               c.Equal(c.Probes().Vibrations(), 1, "one vibration");
                             }});
  privacy.seen = {"PrivacyCover", "PrivacyMessage"};
  catalog.Add(std::move(privacy));

  Samples::SampleEntry call = MakeEntry("ProximityCall", "A call switching between speaker and ear mode", BuildCall);
  call.scripts.push_back({"smoke", Samples::SampleScript().Call("startCall").Wait(0.3f).Call("near").Wait(1.0f),
                          [](Samples::SampleChecks& c) {
                            c.Equal(c.Probes().Text("CallStatus").value_or(""), std::string("EAR MODE\n(Phone near ear)"), "ear mode");
                          }});
  call.seen = {"CallStatus", "EarIcon"};
  catalog.Add(std::move(call));
}

}  // namespace CoreModules::InputManagerSystem::Examples::RegionScenes
