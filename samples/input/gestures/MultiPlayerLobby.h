/*
 * Declares the lobby component, its per-slot configuration and the events that report its
 * progress. Settings and scene handles are public and are read when the component starts or as the
 * set-up runs, while the state of the set-up is private and seen through getters. Slots are
 * numbered from zero throughout, and the same number selects the configuration, the recogniser and
 * the status card.
 */
#pragma once
// A local multi-player lobby on one touch screen: each slot joins by holding its own exact
// number of fingers still for the join time; enough players start a countdown that hands
// the joined players to whoever listens.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/delegates/Event.h"
#include "engine/delegates/Subscription.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "input/gestures/MultiHoldInput.h"

namespace CoreModules::InputManagerSystem::Examples::Collaborative {

class MultiPlayerSetupManager : public engine::Component {
 public:
  // The first four fields are settings; the last three are written when the player joins.
  struct PlayerConfig {
    std::string playerName = "Player";
    int requiredFingers = 2;
    engine::Color playerColor{1, 1, 1, 1};
    std::shared_ptr<engine::Sprite> playerIcon;
    bool hasJoined = false;
    float joinTime = 0.0f;
    engine::Vector2 joinPosition;
  };

  // The length sets the number of slots. An empty entry gets full defaults at start, while a
  // filled one keeps what it holds.
  std::vector<std::optional<PlayerConfig>> _playerConfigs = std::vector<std::optional<PlayerConfig>>(4);
  // Matched to the configurations by index; unset handles get a recogniser created at start.
  std::vector<engine::Handle<MultiHoldInput>> _playerGestures = std::vector<engine::Handle<MultiHoldInput>>(4);
  int _minimumPlayers = 2;
  int _maximumPlayers = 4;
  float _joinHoldDuration = 1.5f;
  // In seconds, as is the countdown below.
  float _setupTimeLimit = 30.0f;
  float _startCountdown = 5.0f;
  // The scene handles may be left unset; each is checked before use and its part of the display is
  // skipped.
  engine::Handle<engine::Object> _setupPanel;
  engine::Handle<engine::Object> _playerStatusContainer;
  engine::Handle<engine::Object> _playerStatusPrefab;
  engine::Handle<engine::UiText> _instructionsText, _timerText, _countdownDisplay;
  engine::Handle<engine::UiButton> _startGameButton, _resetButton;
  engine::Handle<engine::Object> _joinEffectPrefab, _playerIndicatorPrefab;
  engine::Handle<engine::AudioSource> _audioSource;
  std::shared_ptr<engine::AudioClip> _playerJoinSound, _setupCompleteSound, _countdownBeepSound, _gameStartSound;

  // Carries the zero-based slot, so player 1 arrives as 0.
  engine::Event<int> OnPlayerJoined;
  engine::Event<int> OnPlayerLeft;  // never raised: players leave only through a reset
  // The list is a temporary that lives only for the call; a listener that needs it later must copy
  // it.
  engine::Event<const std::vector<PlayerConfig>&> OnGameReady;
  engine::Event<> OnSetupTimeout;

  static engine::Color GetDefaultPlayerColor(int index);
  void StartGame();
  void ResetSetup();
  void ForceStartGame();
  std::vector<PlayerConfig> GetJoinedPlayers() const;
  int GetJoinedPlayerCount() const { return _joinedPlayerCount; }
  bool IsSetupActive() const { return _setupActive; }
  bool IsGameStarting() const { return _gameStarting; }

  // The recogniser callbacks; an index out of range is ignored.
  void OnPlayerGestureStart(int playerIndex, int fingerCount);
  void OnPlayerGestureProgress(int playerIndex, int fingerCount, float progress);
  void OnPlayerJoinRequested(int playerIndex, int fingerCount, float duration);
  void OnPlayerGestureCanceled(int playerIndex, int fingerCount);

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void InitializePlayerSetup();
  void SetupMultiHoldGestures();
  void SetupUI();
  void StartPlayerSetup();
  bool Accepts(int playerIndex) const;
  void JoinPlayer(int playerIndex);
  void UpdatePlayerStatusDisplay();
  void UpdateInstructionsText();
  void ClearPlayerIndicators();
  void StopRoutineSlot(std::optional<engine::RoutineHandle>& slot);
  engine::Object* Card(int playerIndex) const;
  engine::Routine SetupTimer();
  engine::Routine StartGameCountdown();

  // Remains true during the countdown and turns false only once the players have been handed over.
  bool _setupActive = false;
  bool _gameStarting = false;
  float _setupStartTime = 0.0f;
  // Kept equal to the number of configurations marked hasJoined.
  int _joinedPlayerCount = 0;
  // Either empty or one card per configuration, in the same order.
  std::vector<engine::Handle<engine::Object>> _playerStatusDisplays;
  std::vector<engine::Handle<engine::Object>> _activePlayerIndicators;
  // Filled while the routine runs; each routine empties its own slot when it finishes.
  std::optional<engine::RoutineHandle> _setupTimerCoroutine, _startCountdownCoroutine;
  std::vector<engine::Subscription> _subscriptions;
  engine::Subscription _startClick, _resetClick;
};

}  // namespace CoreModules::InputManagerSystem::Examples::Collaborative
