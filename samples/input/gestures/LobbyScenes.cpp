// The multi-player lobby scene: status cards, buttons, texts and sounds around the lobby.
#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSlider.h"
#include "samples/input/gestures/MultiPlayerLobby.h"
#include "samples/input/gestures/SceneSupport.h"
#include "samples/input/harness/SampleProbes.h"

namespace CoreModules::InputManagerSystem::Examples::GestureScenes {

namespace {

using Collaborative::MultiPlayerSetupManager;
using engine::Object;

engine::Handle<Object> CardTemplate() {
  Object& card = Object::CreateTemplate("PlayerCard");
  card.AddComponent<engine::UiRect>().SetSizeDelta({250, 150});
  card.AddComponent<engine::CanvasGroup>();
  for (const char* name : {"PlayerName", "FingerCount", "StatusText"}) {
    Object& c = Object::Create(name, card.Transform());
    c.AddComponent<engine::UiRect>();
    c.AddComponent<engine::UiText>();
  }
  for (const char* name : {"ColorIndicator", "StatusIcon"}) {
    Object& c = Object::Create(name, card.Transform());
    c.AddComponent<engine::UiRect>();
    c.AddComponent<engine::UiImage>();
  }
  Object& bar = Object::Create("ProgressBar", card.Transform());
  bar.AddComponent<engine::UiRect>();
  bar.AddComponent<engine::UiSlider>();
  bar.SetActive(false);
  return card.GetHandle();
}

void BuildLobby(Samples::SampleContext& ctx) {
  Object& o = ctx.WorldObject("Lobby");
  o.SetActive(false);
  auto& lobby = o.AddComponent<MultiPlayerSetupManager>();
  lobby._setupPanel = ctx.Box("SetupPanel", 0, 0, 1280, 720, nullptr, false).Owner().GetHandle();
  lobby._playerStatusContainer = ctx.Box("Cards", 20, 20, 1240, 160, nullptr, false).Owner().GetHandle();
  lobby._playerStatusPrefab = CardTemplate();
  lobby._instructionsText = engine::HandleOf(ctx.Label("Instructions", 20, 560, 800, 140));
  lobby._timerText = engine::HandleOf(ctx.Label("Timer", 1000, 660, 260, 40));
  lobby._countdownDisplay = engine::HandleOf(ctx.Label("Countdown", 560, 300, 160, 120));
  auto button = [&ctx](const char* name, float x) {
    engine::UiRect& r = ctx.Box(name, x, 200, 200, 60, nullptr, false);
    r.Owner().AddComponent<engine::UiImage>();
    return engine::HandleOf(r.Owner().AddComponent<engine::UiButton>());
  };
  lobby._startGameButton = button("StartGame", 900);
  lobby._resetButton = button("Reset", 1120);
  Object& effect = Object::CreateTemplate("JoinBurst");
  effect.AddComponent<engine::ParticleSystem>();
  lobby._joinEffectPrefab = effect.GetHandle();
  Object& marker = Object::CreateTemplate("PlayerMarker");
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

void RegisterLobbyScenes(Samples::SampleCatalog& catalog) {
  Samples::SampleEntry e = Entry("MultiPlayerLobby", "Player 1 holds two fingers, Player 2 three, for 1.5 s to join; then the game starts", BuildLobby);
  Samples::SampleScript s = ChordHold({{300, 400}, {400, 400}}, 1.8f);
  s.Wait(0.2f).Then(ChordHold({{700, 400}, {800, 400}, {900, 400}}, 1.8f)).Wait(0.2f);
  s.Call("ForceStart").Wait(5.8f);
  e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                         c.Equal(c.Probes().Count("PlayerJoined"), 2, "players joined");
                         c.That(c.Probes().Last("GameReady") && c.Probes().Last("GameReady")->value == 2.0, "game ready with 2");
                         c.Equal(c.Probes().SoundCount("beep"), 5, "countdown beeps");
                         c.Equal(c.Probes().SoundCount("gameStart"), 1, "start sound");
                       }});
  catalog.Add(std::move(e));
}

}  // namespace CoreModules::InputManagerSystem::Examples::GestureScenes
