// The flick scenes: a card to accept or reject and a ball launched by a flick.
#include <string>

#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSlider.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/selection/FlickSamples.h"
#include "samples/input/selection/SceneSupport.h"

namespace CoreModules::InputManagerSystem::Examples::Scenes {

namespace {

using engine::Object;
using engine::Vector2;
using engine::Vector3;

Object& MakeIndicator(Samples::SampleContext& ctx, const char* name, engine::Transform& card, float x) {
  engine::UiRect& r = Centred(ctx, name, {x, 350}, {120, 50}, &card, false);
  r.Owner().AddComponent<engine::CanvasGroup>();
  r.Owner().AddComponent<engine::UiText>().text = name;
  return r.Owner();
}

void BuildSwipeCards(Samples::SampleContext& ctx) {
  // Two cards stacked: the top one (drawn last) takes the first flick.
  for (const char* name : {"CardB", "CardA"}) {
    engine::UiRect& r = Centred(ctx, name, ctx.ScreenCentre(), {300, 400}, nullptr, false);
    Object& o = r.Owner();
    o.SetActive(false);
    o.AddComponent<engine::UiImage>();
    o.AddComponent<engine::CanvasGroup>();
    auto& flick = o.AddComponent<UI::UIFlickHandler>();
    flick._enableInertia = true;
    Object& accept = MakeIndicator(ctx, "Accept", r.Transform(), 80);
    Object& reject = MakeIndicator(ctx, "Reject", r.Transform(), 220);
    auto& card = o.AddComponent<FlickableSwipeCard>();
    card._acceptIndicator = accept.GetHandle();
    card._rejectIndicator = reject.GetHandle();
    card._acceptSound = Samples::SilentClip("accept");
    card._rejectSound = Samples::SilentClip("reject");
    card._returnSound = Samples::SilentClip("return");
    o.SetActive(true);
  }
}

void BuildShootBall(Samples::SampleContext& ctx) {
  Object& ball = Object::CreateTemplate("Ball");
  ball.AddComponent<engine::SphereCollider>().SetRadius(0.25f);
  ball.AddComponent<engine::RigidBody>();
  Object& shootPoint = ctx.WorldObject("ShootPoint", {0.0f, -2.0f, 0.0f});
  Object& lineObject = ctx.WorldObject("Trajectory");
  auto& line = lineObject.AddComponent<engine::LineRenderer>();
  engine::UiRect& meterRect = ctx.Box("PowerMeter", 1000, 40, 240, 30, nullptr, false);
  auto& meter = meterRect.Owner().AddComponent<engine::UiSlider>();
  engine::UiRect& fill = ctx.Box("Fill", 0, 0, 240, 30, &meterRect.Transform(), false);
  fill.Owner().AddComponent<engine::UiImage>();
  meter.fillRect = engine::HandleOf(fill);
  engine::UiRect& area = ctx.Box("FlickArea", 0, 0, 900, static_cast<float>(ctx.Height()));
  Object& o = area.Owner();
  o.SetActive(false);
  o.AddComponent<UI::UIFlickHandler>();
  auto& shooter = o.AddComponent<FlickShootBall>();
  shooter._ballPrefab = ball.GetHandle();
  shooter._shootPoint = shootPoint.GetHandle();
  shooter._trajectoryLine = engine::HandleOf(line);
  shooter._powerMeter = engine::HandleOf(meter);
  shooter._shootSound = Samples::SilentClip("shoot");
  shooter._weakShotSound = Samples::SilentClip("weakShot");
  o.SetActive(true);
}

}  // namespace

void RegisterFlickScenes(Samples::SampleCatalog& catalog) {
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("selection", "FlickSwipeCard", "Flick the card right to accept it or left to reject it; a weak flick springs back", BuildSwipeCards);
    Samples::SampleScript s;
    const Vector2 c(640, 360);
    s.Flick(c, c + Vector2(0, 120), 0.1f).Wait(0.5f);   // upward: springs back
    s.Flick(c, c + Vector2(150, 0), 0.1f).Wait(0.8f);   // right: accepted and gone
    s.Flick(c, c + Vector2(-150, 0), 0.1f).Wait(0.8f);  // left: the second card is rejected
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           c.Equal(c.Probes().SoundCount("return"), 1, "spring-backs");
                           c.Equal(c.Probes().SoundCount("accept"), 1, "accepts");
                           c.Equal(c.Probes().SoundCount("reject"), 1, "rejects");
                           c.That(c.Context().Runtime().FindByName("CardA") == nullptr &&
                                      c.Context().Runtime().FindByName("CardB") == nullptr,
                                  "both cards flew off");
                         }});
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("selection", "FlickShootBall", "Flick up to launch a ball; a weak flick only sounds", BuildShootBall);
    Samples::SampleScript s;
    s.Flick({400, 200}, {400, 300}, 0.1f).Wait(0.2f);  // 1000 px/s: 8 units a second
    s.Flick({400, 200}, {400, 255}, 0.1f).Wait(0.2f);  // 550 px/s: 4.4, too weak
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           c.Equal(c.Probes().SoundCount("shoot"), 1, "shots");
                           c.Equal(c.Probes().SoundCount("weakShot"), 1, "weak shots");
                         }});
    catalog.Add(std::move(e));
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples::Scenes
