// The multi-player lobby scene: status cards, buttons, texts and sounds around the lobby.
#include <memory>
#include <string>

#include "engine/core/Transform.h"
#include "engine/format/Format.h"

#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSlider.h"
#include "samples/input/gestures/MultiPlayerLobby.h"
#include "samples/input/gestures/SceneSupport.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/harness/SampleProbes.h"

namespace CoreModules::InputManagerSystem::Examples::GestureScenes {

namespace {

using Collaborative::MultiPlayerSetupManager;
using engine::Object;

// Where each player holds to join: four zones side by side across the middle of the screen
// (canvas pixels of a 1280 x 720 screen), a zone per slot, index for index.
constexpr float kZoneDepth = 6.0f;    // behind the markers, which stand at depth 5
constexpr float kMarkerScale = 0.45f;  // the name sits 1.5 units over the marker: 0.675 units
constexpr float kZoneBottom = 270.0f, kZoneTop = 545.0f, kZoneLeft = 10.0f, kZoneWidth = 307.5f, kZoneGap = 10.0f;

engine::Rect ZoneRect(int slot) {
  return {kZoneLeft + static_cast<float>(slot) * (kZoneWidth + kZoneGap), kZoneBottom, kZoneWidth, kZoneTop - kZoneBottom};
}

// A child of the card template with its rect placed from the card's centre.
Object& CardPart(Object& card, const char* name, engine::Vector2 at, engine::Vector2 size) {
  Object& c = Object::Create(name, card.Transform());
  auto& r = c.AddComponent<engine::UiRect>();
  r.SetAnchoredPosition(at);
  r.SetSizeDelta(size);
  return c;
}

engine::UiText& CardText(Object& card, const char* name, engine::Vector2 at, float size) {
  auto& t = CardPart(card, name, at, {200, size + 8}).AddComponent<engine::UiText>();
  t.fontSize = size;
  t.wordWrapping = false;
  t.alignment = engine::TextAlignment::Left;
  t.color = engine::Color::white();
  t.raycastTarget = false;
  return t;
}

// A status card: a dark plate with the player's colour strip at its left, the name, the
// finger count, the state and the hold's progress bar.
engine::Handle<Object> CardTemplate() {
  Object& card = Object::CreateTemplate("PlayerCard");
  card.AddComponent<engine::UiRect>().SetSizeDelta({290, 150});
  Samples::Skin(card, Samples::Sprites::Panel).raycastTarget = false;
  card.AddComponent<engine::CanvasGroup>();
  CardText(card, "PlayerName", {10, 44}, 26);
  CardText(card, "FingerCount", {10, 10}, 20);
  CardText(card, "StatusText", {10, -22}, 20);
  auto& strip = CardPart(card, "ColorIndicator", {-128, 0}, {14, 126}).AddComponent<engine::UiImage>();
  strip.raycastTarget = false;
  auto& icon = CardPart(card, "StatusIcon", {112, 44}, {34, 34}).AddComponent<engine::UiImage>();
  icon.raycastTarget = false;
  Object& bar = CardPart(card, "ProgressBar", {10, -54}, {240, 14});
  Samples::Skin(bar, Samples::Sprites::PillDark).raycastTarget = false;
  Object& fill = Object::Create("Fill", bar.Transform());
  auto& fillRect = fill.AddComponent<engine::UiRect>();
  fillRect.SetSizeDelta({0, 0});
  Samples::Skin(fill, Samples::Sprites::Pill, Samples::RoleColor(Samples::Role::Highlight)).raycastTarget = false;
  auto& slider = bar.AddComponent<engine::UiSlider>();
  slider.fillRect = engine::HandleOf(fillRect);
  slider.SetInteractable(false);
  bar.SetActive(false);
  return card.GetHandle();
}

// Lays the cards the lobby makes under its object out in a row, left to right.
class CardRow final : public engine::Component {
 public:
  float spacing = 310.0f;

 protected:
  void OnLateUpdate() override {
    auto& t = Transform();
    for (int i = 0; i < t.childCount(); ++i) {
      if (auto* r = t.GetChild(i)->Owner().GetComponent<engine::UiRect>()) {
        r->SetAnchors({0, 0.5f}, {0, 0.5f});
        r->SetAnchoredPosition({155.0f + spacing * static_cast<float>(i), 0.0f});
      }
    }
  }
};

engine::Handle<engine::UiButton> LabelledButton(Samples::SampleContext& ctx, const char* name, const char* label, float x,
                                                const char* sprite) {
  engine::UiRect& r = ctx.Box(name, x, 200, 200, 60, nullptr, false);
  Samples::Skin(r.Owner(), sprite);
  engine::UiText& t = ctx.Label(std::string(name) + "Label", 0, 0, 200, 60, label, &r.Transform());
  t.fontSize = 24.0f;
  t.alignment = engine::TextAlignment::Center;
  t.color = engine::Color::white();
  return engine::HandleOf(r.Owner().AddComponent<engine::UiButton>());
}

void BuildLobby(Samples::SampleContext& ctx) {
  Object& o = ctx.WorldObject("Lobby");
  o.SetActive(false);
  auto& lobby = o.AddComponent<MultiPlayerSetupManager>();
  lobby._setupPanel = ctx.Box("SetupPanel", 0, 0, 1280, 720, nullptr, false).Owner().GetHandle();
  engine::UiRect& cards = ctx.Box("Cards", 10, 20, 1260, 160, nullptr, false);
  cards.Owner().AddComponent<CardRow>();
  lobby._playerStatusContainer = cards.Owner().GetHandle();
  lobby._playerStatusPrefab = CardTemplate();
  engine::UiText& instructions = ctx.Label("Instructions", 20, 570, 860, 130);
  instructions.fontSize = 26.0f;
  instructions.alignment = engine::TextAlignment::TopLeft;
  lobby._instructionsText = engine::HandleOf(instructions);
  lobby._timerText = engine::HandleOf(ctx.Label("Timer", 1000, 660, 260, 40));
  engine::UiText& countdown = ctx.Label("Countdown", 1000, 570, 260, 80);
  countdown.alignment = engine::TextAlignment::Center;
  countdown.color = Samples::RoleColor(Samples::Role::Selected);
  lobby._countdownDisplay = engine::HandleOf(countdown);
  lobby._startGameButton = LabelledButton(ctx, "StartGame", "Start Game", 850, Samples::Sprites::ButtonAlt);
  lobby._resetButton = LabelledButton(ctx, "Reset", "Reset", 1070, Samples::Sprites::ButtonWarm);
  // Each slot's zone, drawn in the world behind the markers in the slot's colour; each
  // player gets the atlas's dot as icon.
  engine::Camera& camera = ctx.Camera();
  lobby._playerConfigs.clear();
  for (int i = 0; i < 4; ++i) {
    MultiPlayerSetupManager::PlayerConfig config;
    config.playerName.clear();  // the lobby names the slot and picks its finger count
    config.requiredFingers = 0;
    config.playerIcon = Samples::AtlasSprite(Samples::Sprites::Dot, 32.0f);
    if (config.playerIcon) config.playerIcon->name = std::string("UiAtlas/") + Samples::Sprites::Dot;
    config.playerColor = MultiPlayerSetupManager::GetDefaultPlayerColor(i);
    lobby._playerConfigs.push_back(config);
    // The zone is in canvas units; the camera reads screen pixels.
    const engine::Rect z = ZoneRect(i);
    const float f = ctx.UiScale();
    const engine::Vector3 lo = camera.ScreenToWorldPoint({z.x * f, z.y * f, kZoneDepth});
    const engine::Vector3 hi = camera.ScreenToWorldPoint({(z.x + z.width) * f, (z.y + z.height) * f, kZoneDepth});
    Object& zone = ctx.WorldObject(engine::Format("Zone{0}", i + 1), (lo + hi) * 0.5f);
    zone.Transform().SetLocalScale({hi.x - lo.x, hi.y - lo.y, 0.01f});
    // The slot's colour faded into a ground the marker's name (drawn in that colour) reads on,
    // flat (unlit): light for dark colours (red, blue), the background for light ones.
    const bool darkColour = Samples::TextOn(config.playerColor).r > 0.5f;
    const engine::Color ground = darkColour ? engine::Color(0.85f, 0.85f, 0.85f, 1.0f) : engine::GlRendererSettings{}.clearColor;
    auto material = engine::Material::Create("Default/Unlit");
    material->SetColor("_Color", engine::Lerp(ground, config.playerColor, 0.16f));
    Samples::Paint(zone, Samples::Role::Ground, "box").SetSharedMaterial(material);
  }
  Object& effect = Object::CreateTemplate("JoinBurst");
  effect.AddComponent<engine::ParticleSystem>();
  lobby._joinEffectPrefab = effect.GetHandle();
  // Small enough that the marker and the name above it stay inside a zone.
  Object& marker = Object::CreateTemplate("PlayerMarker");
  marker.Transform().SetLocalScale({kMarkerScale, kMarkerScale, kMarkerScale});
  marker.AddComponent<engine::SpriteRenderer>();
  lobby._playerIndicatorPrefab = marker.GetHandle();
  lobby._audioSource = QuietSource(o);
  lobby._playerJoinSound = Clip("playerJoin");
  lobby._setupCompleteSound = Clip("setupComplete");
  lobby._countdownBeepSound = Clip("beep");
  lobby._gameStartSound = Clip("gameStart");
  lobby.OnGameReady += [](const std::vector<MultiPlayerSetupManager::PlayerConfig>& players) {
    Samples::Note("GameReady", static_cast<double>(players.size()));
  };
  lobby.OnPlayerJoined += [](int slot) { Samples::Note("PlayerJoined", slot); };
  o.SetActive(true);
  ctx.AddOperation("ForceStart", [h = engine::HandleOf(lobby)] {
    if (h) h->ForceStartGame();
  });
}

}  // namespace

std::vector<engine::Vector2> LobbyFingers(int slot) {
  // Slot i needs i + 2 fingers, 60 px apart along the middle of its zone. The first finger
  // down is the pointer, where the marker goes: the one nearest the zone's centre.
  const engine::Rect z = ZoneRect(slot);
  const int n = slot + 2;
  std::vector<engine::Vector2> points;
  for (int f = 0; f < n; ++f) {
    const int k = (n / 2 + f) % n;  // the middle finger first
    points.emplace_back(z.x + z.width * 0.5f + 60.0f * (static_cast<float>(k) - static_cast<float>(n - 1) * 0.5f),
                        z.y + z.height * 0.5f);
  }
  return points;
}

engine::Rect LobbyZone(int slot) { return ZoneRect(slot); }

void RegisterLobbyScenes(Samples::SampleCatalog& catalog) {
  Samples::SampleEntry e = Entry("MultiPlayerLobby", "Player 1 holds two fingers, Player 2 three, for 1.5 s to join; then the game starts", BuildLobby);
  Samples::SampleScript s = ChordHold(LobbyFingers(0), 1.8f);
  s.Wait(0.2f).Then(ChordHold(LobbyFingers(1), 1.8f)).Wait(0.2f);
  s.Call("ForceStart").Wait(5.8f);
  e.seen = {"Zone1", "Zone2", "Zone3", "Zone4"};
  e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                         c.Equal(c.Probes().Count("PlayerJoined"), 2, "players joined");
                         c.That(c.Probes().Last("GameReady") && c.Probes().Last("GameReady")->value == 2.0, "game ready with 2");
                         c.Equal(c.Probes().SoundCount("beep"), 5, "countdown beeps");
                         c.Equal(c.Probes().SoundCount("gameStart"), 1, "start sound");
                       }});
  catalog.Add(std::move(e));
}

}  // namespace CoreModules::InputManagerSystem::Examples::GestureScenes
