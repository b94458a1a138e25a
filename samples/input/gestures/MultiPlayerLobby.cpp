/*
 * Runs the lobby from set-up to game start, with one hold recogniser per player slot. Recogniser
 * signals arrive with their slot index, pass one shared gate and end in a join, which updates the
 * count, the cards and the start button. The start button, a full lobby and the set-up timer all
 * lead into the same start step, which closes joining and runs the countdown before the joined
 * players are handed out. Configurations, recognisers and status cards are matched by index, so
 * their order must stay the same. A reset clears the joins and begins the set-up again with the
 * same recognisers and cards.
 */
#include "samples/input/gestures/MultiPlayerLobby.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/format/Format.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSlider.h"
#include "samples/input/harness/SampleProbes.h"

namespace CoreModules::InputManagerSystem::Examples::Collaborative {

namespace {

constexpr float kMarkerFontSize = 2.0f;

// Yields null when the card, the named child or the component is absent, so a card prefab may
// leave out parts and callers just skip them.
template <class T>
T* Child(engine::Object* card, std::string_view name) {
  if (!card) return nullptr;
  engine::Transform* t = card->Transform().Find(name);
  return t ? t->Owner().GetComponent<T>() : nullptr;
}

engine::Object* ChildObject(engine::Object* card, std::string_view name) {
  if (!card) return nullptr;
  engine::Transform* t = card->Transform().Find(name);
  return t ? &t->Owner() : nullptr;
}

// Treats a colour as unset when all four channels are practically zero. Opaque black has a squared
// sum of 1 and so counts as a chosen colour.
bool IsClear(const engine::Color& c) { return c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a < 1e-10f; }

}  // namespace

// Slots from the fifth on share white.
engine::Color MultiPlayerSetupManager::GetDefaultPlayerColor(int index) {
  switch (index) {
    case 0: return {1, 0, 0, 1};
    case 1: return {0, 0, 1, 1};
    case 2: return {0, 1, 0, 1};
    case 3: return {1, 0.92156863f, 0.015686275f, 1};
    default: return {1, 1, 1, 1};
  }
}

// The order matters: the configurations must be filled before the recognisers take their finger
// counts and the cards their names, and the timer starts only once the UI is in place.
void MultiPlayerSetupManager::OnStart() {
  InitializePlayerSetup();
  SetupMultiHoldGestures();
  SetupUI();
  StartPlayerSetup();
}

void MultiPlayerSetupManager::OnDestroy() {
  // The callbacks capture this object, so they are dropped with it.
  _subscriptions.clear();
  _startClick.Reset();
  _resetClick.Reset();
}

// Leaves every slot holding a configuration, which the later code relies on when it dereferences
// slots without a check.
void MultiPlayerSetupManager::InitializePlayerSetup() {
  if (_playerConfigs.empty()) _playerConfigs.resize(4);
  for (std::size_t i = 0; i < _playerConfigs.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    auto& slot = _playerConfigs[i];
    if (!slot) {
      slot = PlayerConfig{};
      slot->playerName = engine::Format("Player {0}", n);
      // One finger more than the player number: slot 0 is player 1 with 2 fingers, slot 3 is
      // player 4 with 5.
      slot->requiredFingers = n + 1;
      slot->playerColor = GetDefaultPlayerColor(static_cast<int>(i));
    } else {
      // A supplied configuration keeps its values; only an empty name, a zero finger count or an
      // unset colour is filled in.
      if (slot->playerName.empty()) slot->playerName = engine::Format("Player {0}", n);
      if (slot->requiredFingers == 0) slot->requiredFingers = static_cast<int>(i) + 2;
      if (IsClear(slot->playerColor)) slot->playerColor = GetDefaultPlayerColor(static_cast<int>(i));
    }
    slot->hasJoined = false;
    slot->joinTime = 0.0f;
  }
  _joinedPlayerCount = 0;
}

void MultiPlayerSetupManager::SetupMultiHoldGestures() {
  if (_playerGestures.size() < _playerConfigs.size()) _playerGestures.resize(_playerConfigs.size());
  // Dropping the old subscriptions first keeps a repeated call from delivering each signal twice.
  _subscriptions.clear();
  for (std::size_t i = 0; i < _playerConfigs.size(); ++i) {
    const int index = static_cast<int>(i);
    // An assigned recogniser is reused; a missing one is created on a child object of this one.
    if (!_playerGestures[i]) {
      engine::Object& o = engine::Object::Create(engine::Format("Player{0}Gesture", index + 1), Owner().Transform());
      _playerGestures[i] = engine::HandleOf(o.AddComponent<MultiHoldInput>());
    }
    MultiHoldInput& g = *_playerGestures[i].Get();
    // All slots share one screen and are told apart by finger count, so each needs an exact match
    // and a count of its own.
    g.SetHoldMode(MultiHoldInput::HoldMode::Exact);
    g.SetRequiredFingerCount(_playerConfigs[i]->requiredFingers);
    g.SetHoldDuration(_joinHoldDuration);
    g.SetPositionTolerance(120.0f);
    g.SetRequireClusteredHold(false);
    g.SetIgnoreUI(false);
    // The signals carry no slot, so each callback captures its index by value.
    _subscriptions.push_back(g.OnMultiHoldStart().Listen([this, index](int n) { OnPlayerGestureStart(index, n); }));
    _subscriptions.push_back(
        g.OnMultiHolding().Listen([this, index](int n, float p) { OnPlayerGestureProgress(index, n, p); }));
    _subscriptions.push_back(
        g.OnMultiHoldComplete().Listen([this, index](int n, float d) { OnPlayerJoinRequested(index, n, d); }));
    _subscriptions.push_back(g.OnMultiHoldCanceled().Listen([this, index](int n) { OnPlayerGestureCanceled(index, n); }));
  }
}

void MultiPlayerSetupManager::SetupUI() {
  if (engine::UiButton* b = _startGameButton.Get()) {
    _startClick = b->OnClick().Listen([this] { StartGame(); });
    // Stays disabled until JoinPlayer reaches the minimum number of players.
    b->SetInteractable(false);
  }
  if (engine::UiButton* b = _resetButton.Get()) _resetClick = b->OnClick().Listen([this] { ResetSetup(); });
  engine::Object* container = _playerStatusContainer.Get();
  const engine::Object* prefab = _playerStatusPrefab.Get();
  // Without both a container and a prefab no cards are made; the lobby still works, since Card
  // then gives null.
  if (container && prefab) {
    for (const auto& h : _playerStatusDisplays)
      if (engine::Object* o = h.Get()) engine::Object::DestroyImmediate(*o);
    _playerStatusDisplays.clear();
    // Cards are added in configuration order, which is what lets Card look them up by player
    // index.
    for (const auto& config : _playerConfigs) {
      engine::Object& card = engine::Object::Instantiate(*prefab, &container->Transform());
      _playerStatusDisplays.push_back(card.GetHandle());
      if (auto* t = Child<engine::UiText>(&card, "PlayerName")) t->text = config->playerName;
      if (auto* t = Child<engine::UiText>(&card, "FingerCount")) t->text = engine::Format("{0} fingers", config->requiredFingers);
      if (auto* i = Child<engine::UiImage>(&card, "ColorIndicator")) i->color = config->playerColor;
      if (auto* i = Child<engine::UiImage>(&card, "StatusIcon"); i && config->playerIcon) i->sprite = config->playerIcon->name;
    }
  }
  UpdateInstructionsText();
  UpdatePlayerStatusDisplay();
}

// Zeroes the joined count but not the hasJoined marks, so callers must have cleared those first or
// the two would disagree.
void MultiPlayerSetupManager::StartPlayerSetup() {
  _setupActive = true;
  _gameStarting = false;
  _setupStartTime = engine::Time::Now();
  _joinedPlayerCount = 0;
  if (engine::Object* panel = _setupPanel.Get()) panel->SetActive(true);
  for (const auto& g : _playerGestures)
    if (MultiHoldInput* input = g.Get()) input->SetEnabled(true);
  // The flags above are set before the timer starts because its loop ends as soon as set-up is
  // inactive or a game is starting.
  StopRoutineSlot(_setupTimerCoroutine);
  _setupTimerCoroutine = StartRoutine(SetupTimer());
  UpdateInstructionsText();
  UpdatePlayerStatusDisplay();
}

void MultiPlayerSetupManager::StopRoutineSlot(std::optional<engine::RoutineHandle>& slot) {
  if (slot) StopRoutine(*slot);
  slot.reset();
}

engine::Object* MultiPlayerSetupManager::Card(int playerIndex) const {
  if (playerIndex < 0 || static_cast<std::size_t>(playerIndex) >= _playerStatusDisplays.size()) return nullptr;
  return _playerStatusDisplays[static_cast<std::size_t>(playerIndex)].Get();
}

// The gate for all recogniser signals. It refuses bad indices, anything after the start has begun,
// and a slot that has already joined, so no player is counted twice.
bool MultiPlayerSetupManager::Accepts(int playerIndex) const {
  if (!_setupActive || _gameStarting) return false;
  if (playerIndex < 0 || static_cast<std::size_t>(playerIndex) >= _playerConfigs.size()) return false;
  return !_playerConfigs[static_cast<std::size_t>(playerIndex)]->hasJoined;
}

void MultiPlayerSetupManager::OnPlayerGestureStart(int playerIndex, int) {
  if (!Accepts(playerIndex)) return;
  if (engine::Object* bar = ChildObject(Card(playerIndex), "ProgressBar")) {
    bar->SetActive(true);
    if (auto* s = bar->GetComponent<engine::UiSlider>()) s->SetValue(0.0f);
  }
}

void MultiPlayerSetupManager::OnPlayerGestureProgress(int playerIndex, int, float progress) {
  if (!Accepts(playerIndex)) return;
  if (engine::Object* bar = ChildObject(Card(playerIndex), "ProgressBar"))
    if (auto* s = bar->GetComponent<engine::UiSlider>()) s->SetValue(progress);
}

void MultiPlayerSetupManager::OnPlayerGestureCanceled(int playerIndex, int) {
  if (!Accepts(playerIndex)) return;
  if (engine::Object* bar = ChildObject(Card(playerIndex), "ProgressBar")) bar->SetActive(false);
}

void MultiPlayerSetupManager::OnPlayerJoinRequested(int playerIndex, int fingerCount, float) {
  if (!Accepts(playerIndex)) return;
  if (fingerCount != _playerConfigs[static_cast<std::size_t>(playerIndex)]->requiredFingers) return;
  JoinPlayer(playerIndex);
}

// Expects an index already passed by Accepts; it does no range check of its own.
void MultiPlayerSetupManager::JoinPlayer(int playerIndex) {
  PlayerConfig& p = *_playerConfigs[static_cast<std::size_t>(playerIndex)];
  p.hasJoined = true;
  p.joinTime = engine::Time::Now();
  // One pointer position, read as the hold completes, places both the effect and the marker.
  const engine::Vector3 pointer = engine::Input::MousePosition();
  p.joinPosition = {pointer.x, pointer.y};
  ++_joinedPlayerCount;
  const engine::Camera* camera = engine::Camera::Main();
  // With no main camera or no prefab the visuals are skipped, but the join still counts.
  if (const engine::Object* effect = _joinEffectPrefab.Get(); effect && camera) {
    engine::Object& e = engine::Object::Instantiate(*effect, camera->ScreenToWorldPoint({pointer.x, pointer.y, 10.0f}),
                                                    engine::Quaternion::identity());
    if (auto* particles = e.GetComponent<engine::ParticleSystem>()) {
      particles->main.startColor.color = p.playerColor;
      Samples::PlayParticles(engine::HandleOf(*particles));
    }
    // The effect removes itself after 3 seconds, whereas the marker below is remembered so that a
    // reset can remove it.
    engine::Object::Destroy(e, 3.0f);
  }
  if (const engine::Object* marker = _playerIndicatorPrefab.Get(); marker && camera) {
    engine::Object& m = engine::Object::Instantiate(*marker, camera->ScreenToWorldPoint({pointer.x, pointer.y, 5.0f}),
                                                    engine::Quaternion::identity());
    _activePlayerIndicators.push_back(m.GetHandle());
    if (auto* sprite = m.GetComponent<engine::SpriteRenderer>()) {
      sprite->color = p.playerColor;
      sprite->sprite = p.playerIcon;
    }
    engine::Object& label = engine::Object::Create("PlayerName", m.Transform());
    label.Transform().SetLocalPosition({0.0f, 1.5f, 0.0f});
    auto& text = label.AddComponent<engine::WorldText>();
    text.text = p.playerName;
    text.characterSize = 0.2f;
    // Font size 2: an em of 0.4 units at the marker's scale, so the name reads at the marker
    // (the engine's default size would make it 36 times larger).
    text.fontSize = kMarkerFontSize;
    text.color = p.playerColor;
  }
  Samples::PlaySound(_audioSource, _playerJoinSound);
  UpdatePlayerStatusDisplay();
  UpdateInstructionsText();
  // The count rises by one per join, so equality is met at the single join that reaches the limit.
  // With the defaults the second join enables the button and the fourth starts the game.
  if (_joinedPlayerCount == _minimumPlayers)
    if (engine::UiButton* b = _startGameButton.Get()) b->SetInteractable(true);
  if (_joinedPlayerCount == _maximumPlayers) {
    Samples::PlaySound(_audioSource, _setupCompleteSound);
    StartGame();
  }
  // Raised last, so listeners see the updated count and, for the join that fills the lobby, a
  // start already under way.
  OnPlayerJoined.Invoke(playerIndex);
}

void MultiPlayerSetupManager::UpdatePlayerStatusDisplay() {
  // Bounded by both lists, as there may be no cards at all.
  for (std::size_t i = 0; i < _playerConfigs.size() && i < _playerStatusDisplays.size(); ++i) {
    engine::Object* card = _playerStatusDisplays[i].Get();
    if (!card) continue;
    const bool joined = _playerConfigs[i]->hasJoined;
    if (auto* t = Child<engine::UiText>(card, "StatusText")) {
      t->text = joined ? "JOINED" : "WAITING";
      t->color = joined ? engine::Color(0, 1, 0, 1) : engine::Color(1, 0.92156863f, 0.015686275f, 1);
    }
    if (auto* group = card->GetComponent<engine::CanvasGroup>()) group->alpha = joined ? 1.0f : 0.6f;
  }
}

// Picks the text by count: nobody yet, too few, or enough. With one joined and a minimum of 2 it
// asks for 1 more.
void MultiPlayerSetupManager::UpdateInstructionsText() {
  engine::UiText* t = _instructionsText.Get();
  if (!t) return;
  if (_joinedPlayerCount == 0) {
    t->text = "Each player: Hold fingers on screen to join\nPlayer 1: 2 fingers | Player 2: 3 fingers\n"
              "Player 3: 4 fingers | Player 4: 5 fingers";
  } else if (_joinedPlayerCount < _minimumPlayers) {
    t->text = engine::Format("Need {0} more player(s) to start\nHold your finger combination to join!",
                             _minimumPlayers - _joinedPlayerCount);
  } else {
    t->text = engine::Format("{0} players ready!\nPress Start Game or wait for more players", _joinedPlayerCount);
  }
}

void MultiPlayerSetupManager::StartGame() {
  // Ignores repeated requests, so a button press during the countdown does not restart it.
  if (_gameStarting || _joinedPlayerCount < _minimumPlayers) return;
  // Also closes joining, because Accepts refuses from here on.
  _gameStarting = true;
  StopRoutineSlot(_setupTimerCoroutine);
  StopRoutineSlot(_startCountdownCoroutine);
  _startCountdownCoroutine = StartRoutine(StartGameCountdown());
}

void MultiPlayerSetupManager::ForceStartGame() {
  if (_joinedPlayerCount > 0) StartGame();
}

// Returns copies in slot order, not in order of joining, so a later reset does not alter a list
// already handed out.
std::vector<MultiPlayerSetupManager::PlayerConfig> MultiPlayerSetupManager::GetJoinedPlayers() const {
  std::vector<PlayerConfig> out;
  for (const auto& c : _playerConfigs)
    if (c && c->hasJoined) out.push_back(*c);
  return out;
}

engine::Routine MultiPlayerSetupManager::StartGameCountdown() {
  float remaining = _startCountdown;
  if (engine::UiText* t = _countdownDisplay.Get()) t->Owner().SetActive(true);
  while (remaining > 0.0f) {
    const float dt = engine::Time::DeltaTime();
    // Rounded up, so 4.2 s left shows 5 and the display does not reach 0 while time remains.
    if (engine::UiText* t = _countdownDisplay.Get()) t->text = std::to_string(static_cast<int>(std::ceil(remaining)));
    // Beeps when the shown number is about to change: 4.01 s with a frame of 0.02 s goes from 5 to
    // 4. The step from 1 to 0 beeps too.
    if (std::ceil(remaining) != std::ceil(remaining - dt)) Samples::PlaySound(_audioSource, _countdownBeepSound);
    remaining -= dt;
    co_await engine::NextFrame();
  }
  if (engine::UiText* t = _countdownDisplay.Get()) t->text = "START!";
  Samples::PlaySound(_audioSource, _gameStartSound);
  co_await engine::WaitSeconds(0.5f);
  // The slot is emptied before listeners run, since this routine is about to finish and its handle
  // should no longer be stopped.
  _startCountdownCoroutine.reset();
  OnGameReady.Invoke(GetJoinedPlayers());
  if (engine::Object* panel = _setupPanel.Get()) panel->SetActive(false);
  // The starting flag stays set, so joins and further starts are refused until a reset.
  _setupActive = false;
}

engine::Routine MultiPlayerSetupManager::SetupTimer() {
  float remaining = _setupTimeLimit;
  while (remaining > 0.0f && _setupActive && !_gameStarting) {
    if (engine::UiText* t = _timerText.Get()) t->text = engine::Format("Time: {0:F0}s", remaining);
    remaining -= engine::Time::DeltaTime();
    co_await engine::NextFrame();
  }
  // Must come before StartGame below, which stops whatever is in this slot and would otherwise
  // stop the routine it is being called from.
  _setupTimerCoroutine.reset();
  // The loop also ends when set-up closes or a game starts; only a real timeout goes further.
  if (!_setupActive || _gameStarting) co_return;
  if (_joinedPlayerCount >= _minimumPlayers) {
    StartGame();
  } else {
    // Set-up stays active after a timeout, so players can still join and start.
    OnSetupTimeout.Invoke();
    if (engine::UiText* t = _timerText.Get()) {
      t->text = "TIME UP!";
      t->color = engine::Color(1, 0, 0, 1);
    }
  }
}

void MultiPlayerSetupManager::ClearPlayerIndicators() {
  for (const auto& h : _activePlayerIndicators)
    if (engine::Object* o = h.Get()) engine::Object::DestroyImmediate(*o);
  _activePlayerIndicators.clear();
}

// Marks are cleared before StartPlayerSetup, which zeroes the count and redraws the cards from
// them. Stopping the countdown keeps an abandoned start from reaching OnGameReady.
void MultiPlayerSetupManager::ResetSetup() {
  for (auto& c : _playerConfigs) {
    c->hasJoined = false;
    c->joinTime = 0.0f;
  }
  ClearPlayerIndicators();
  StopRoutineSlot(_setupTimerCoroutine);
  StopRoutineSlot(_startCountdownCoroutine);
  StartPlayerSetup();
}

}  // namespace CoreModules::InputManagerSystem::Examples::Collaborative
