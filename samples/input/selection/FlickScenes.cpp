// The flick scenes: a card to accept or reject and a ball launched by a flick.
#include <string>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSlider.h"
#include "engine/render/Material.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/selection/FlickSamples.h"
#include "samples/input/selection/SceneSupport.h"

namespace CoreModules::InputManagerSystem::Examples::Scenes {

namespace {

using engine::Object;
using engine::Vector2;
using engine::Vector3;

// Builds one pill-shaped marker as a child of a card. The name does triple duty: "Accept" is the
// object's name and its caption, and "AcceptText" names the label. The label has the pill's own
// 120 by 50 size, so centring the text centres it on the pill.
Object& MakeIndicator(Samples::SampleContext& ctx, const char* name, engine::Transform& card, float x, Samples::Role role) {
  engine::UiRect& r = Centred(ctx, name, {x, 350}, {120, 50}, &card, false);
  r.Owner().AddComponent<engine::CanvasGroup>();
  Samples::Skin(r.Owner(), Samples::Sprites::Pill, Samples::RoleColor(role));
  engine::UiText& t = ctx.Label(std::string(name) + "Text", 0, 0, 120, 50, name, &r.Transform());
  t.alignment = engine::TextAlignment::Center;
  // The text colour is derived from the pill's colour, so a caption follows its role when the
  // palette changes.
  t.color = Samples::TextOn(Samples::RoleColor(role));
  return r.Owner();
}

// Builds three cards at the same spot under one parent, so creation order alone decides which one
// a flick meets first.
void BuildSwipeCards(Samples::SampleContext& ctx) {
  // Cards stacked: the top one (drawn last) takes the first flick; the bottom one waits its turn.
  // The stack is what a person sees: whichever card is on top of it.
  engine::UiRect& stack = ctx.Box("CardStack", 0, 0, ctx.CanvasSize().x, ctx.CanvasSize().y,
                                  nullptr, false);
  // CardA comes last and is therefore on top, with CardB next. The smoke script counts on this
  // order: it accepts CardA, rejects CardB and leaves CardC. The literals decay to const char*, so
  // the three pairs share one type and the braced list can be looped over.
  for (const auto& [name, title] : {std::pair{"CardC", "Harbour walk"}, std::pair{"CardB", "Night market"},
                                    std::pair{"CardA", "Mountain hut"}}) {
    engine::UiRect& r = Centred(ctx, name, ctx.CanvasSize() * 0.5f, {300, 400}, &stack.Transform(), false);
    Object& o = r.Owner();
    // The card stays inactive until its handler, indicators and sounds are in place, so it first
    // becomes active with its references already set.
    o.SetActive(false);
    Samples::Skin(o, Samples::Sprites::Frame);
    // The caption is centred in the 300 by 400 card: 20 + 260 + 20 = 300 across and 170 + 60 + 170
    // = 400 down.
    engine::UiText& caption = ctx.Label(std::string(name) + "Title", 20, 170, 260, 60, title, &r.Transform());
    caption.alignment = engine::TextAlignment::Center;
    caption.color = Samples::TextOn(engine::Color(0.95f, 0.92f, 0.85f, 1.0f));
    o.AddComponent<engine::CanvasGroup>();
    auto& flick = o.AddComponent<UI::UIFlickHandler>();
    flick._enableInertia = true;
    // The two markers sit evenly about the card's middle at 150: 80 is 70 to one side and 220 is
    // 70 to the other.
    Object& accept = MakeIndicator(ctx, "Accept", r.Transform(), 80, Samples::Role::Highlight);
    Object& reject = MakeIndicator(ctx, "Reject", r.Transform(), 220, Samples::Role::Target);
    auto& card = o.AddComponent<FlickableSwipeCard>();
    card._acceptIndicator = accept.GetHandle();
    card._rejectIndicator = reject.GetHandle();
    // The smoke checks count sounds by these names, so a clip renamed here must be renamed there
    // too.
    card._acceptSound = Samples::SilentClip("accept");
    card._rejectSound = Samples::SilentClip("reject");
    card._returnSound = Samples::SilentClip("return");
    o.SetActive(true);
  }
}

// Sets up the ball template, the launch point, the trajectory line and the power meter first, then
// the flick area, whose shooter component needs handles to them.
void BuildShootBall(Samples::SampleContext& ctx) {
  Object& ball = Object::CreateTemplate("Ball");
  ball.AddComponent<engine::SphereCollider>().SetRadius(0.25f);
  ball.AddComponent<engine::RigidBody>();
  ball.Transform().SetLocalScale({0.5f, 0.5f, 0.5f});
  Samples::Paint(ball, Samples::Role::Projectile, "sphere");
  // Balls start at y = -2.0, half a unit above the launcher block's position at -2.5, rather than
  // at its centre.
  Object& shootPoint = ctx.WorldObject("ShootPoint", {0.0f, -2.0f, 0.0f});
  // The launcher the balls leave from.
  Samples::Block("Launcher", {0.0f, -2.5f, 0.0f}, {0.8f, 0.5f, 0.8f}, Samples::Role::Player);
  Object& lineObject = ctx.WorldObject("Trajectory");
  auto& line = lineObject.AddComponent<engine::LineRenderer>();
  line.SetSharedMaterial(engine::Material::Create("Default/Sprite"));
  // Equal start and end widths keep the line from tapering.
  line.style.startWidth = line.style.endWidth = 0.06f;
  engine::UiRect& meterRect = ctx.Box("PowerMeter", 1000, 40, 240, 30, nullptr, false);
  Samples::Skin(meterRect.Owner(), Samples::Sprites::PillDark);
  auto& meter = meterRect.Owner().AddComponent<engine::UiSlider>();
  engine::UiRect& fill = ctx.Box("Fill", 0, 0, 240, 30, &meterRect.Transform(), false);
  Samples::Skin(fill.Owner(), Samples::Sprites::Pill, Samples::RoleColor(Samples::Role::Projectile));
  // The fill is created at the meter's full 240 by 30 size and handed to the slider as its fill
  // rectangle.
  meter.fillRect = engine::HandleOf(fill);
  // The area spans x from 0 to 900 and the meter begins at 1000, so the two do not overlap. The
  // scripted flicks at x = 400 fall inside it.
  engine::UiRect& area = ctx.Box("FlickArea", 0, 0, 900, ctx.CanvasSize().y);
  // Takes the flicks; the launcher shows through.
  area.Owner().GetComponent<engine::Graphic>()->color = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
  Object& o = area.Owner();
  // As with the cards, the area is switched on only after the shooter has its references.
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

// Adds both scenes to the catalog. The build functions are passed along and not called here.
// Separate blocks let the two entries reuse the same local names.
void RegisterFlickScenes(Samples::SampleCatalog& catalog) {
  {
    Samples::SampleEntry e = Samples::SampleEntry::Of("selection", "FlickSwipeCard", "Flick the card right to accept it or left to reject it; a weak flick springs back", BuildSwipeCards);
    e.seen = {"CardStack"};
    Samples::SampleScript s;
    // The three flicks start from this one point, so the left flick can reach CardB only once
    // CardA is out of the way. That is why a wait follows the accepting flick.
    const Vector2 c(640, 360);
    s.Flick(c, c + Vector2(0, 120), 0.1f).Wait(0.5f);   // upward: springs back
    s.Flick(c, c + Vector2(150, 0), 0.1f).Wait(0.8f);   // right: accepted and gone
    s.Flick(c, c + Vector2(-150, 0), 0.1f).Wait(0.8f);  // left: the second card is rejected
    // Exact counts catch a flick that is answered twice as well as one that is missed. Inside the
    // lambda, c is the checks object and not the point above.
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
    // The entry must be complete before the next line moves it into the catalog.
    e.seen = {"Launcher"};
    catalog.Add(std::move(e));
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples::Scenes
