// The multi-player lobby: default slots, joining by exact holds, the countdown, the time-out
// and the reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiButton.h"
#include "samples/input/gestures/MultiPlayerLobby.h"
#include "samples/input/gestures/SceneSupport.h"
#include "samples/input/gestures/tests/GesturesTestScene.h"

namespace {

using CoreModules::InputManagerSystem::Examples::Collaborative::MultiPlayerSetupManager;
using gesturestest::Scene;
using gesturestest::SampleScript;

TEST(LobbyTest, TwoThenThreeFingerHoldsJoinTwoPlayersAndForcedStartCountsDown) {
  Scene scene("MultiPlayerLobby");
  auto& lobby = scene.Find<MultiPlayerSetupManager>();
  std::vector<int> ready;
  // The handler notes the finger count of each player it receives, which shows both who takes part
  // and in what order.
  lobby.OnGameReady += [&ready](const std::vector<MultiPlayerSetupManager::PlayerConfig>& players) {
    for (const auto& p : players) ready.push_back(p.requiredFingers);
  };
  // Two fingers are down before the third lands, so the two-finger hold is already running when
  // the three-finger one begins. Both finish within the 1.8 s.
  scene.Play(SampleScript().Down(0, {300, 400}).Down(1, {400, 400}).Down(2, {500, 400}).Wait(1.8f));
  // The third finger does not cancel Player 1's running hold; it starts Player 2's.
  EXPECT_EQ(lobby.GetJoinedPlayerCount(), 2);
  EXPECT_TRUE(scene.Find<MultiPlayerSetupManager>()._startGameButton.Get()->interactable());
  EXPECT_EQ(scene.Text("Instructions"), "2 players ready!\nPress Start Game or wait for more players");
  lobby.ForceStartGame();
  scene.Step(1);
  EXPECT_EQ(scene.Text("Countdown"), "5");
  // The figures 5 to 1 last a second each and beep once each, which makes five beeps by the time
  // START! appears.
  scene.Seconds(5.0f);
  EXPECT_EQ(scene.Text("Countdown"), "START!");
  EXPECT_EQ(scene.Probes().SoundCount("beep"), 5);
  EXPECT_TRUE(ready.empty());
  // The ready event comes a short while after START! and not with it. The list is therefore still
  // empty above and filled after another 0.55 s.
  scene.Seconds(0.55f);
  EXPECT_EQ(ready, (std::vector<int>{2, 3}));
  EXPECT_FALSE(lobby.IsSetupActive());
  scene.ExpectClean();
}

TEST(LobbyTest, SlotsJoiningAndStartingRules) {
  Scene scene("MultiPlayerLobby");
  auto& lobby = scene.Find<MultiPlayerSetupManager>();
  const std::vector<std::pair<int, engine::Color>> slots = {
      {2, {1, 0, 0, 1}}, {3, {0, 0, 1, 1}}, {4, {0, 1, 0, 1}}, {5, {1, 0.92156863f, 0.015686275f, 1}}};
  // Slot i asks for i + 2 fingers and is named from 1: slot 0 is "Player 1" with two fingers.
  for (std::size_t i = 0; i < slots.size(); ++i) {
    EXPECT_EQ(lobby._playerConfigs[i]->playerName, "Player " + std::to_string(i + 1));
    EXPECT_EQ(lobby._playerConfigs[i]->requiredFingers, slots[i].first);
    EXPECT_EQ(lobby._playerConfigs[i]->playerColor, slots[i].second);
  }
  lobby.OnPlayerJoinRequested(0, 3, 1.5f);  // wrong count: ignored
  EXPECT_EQ(lobby.GetJoinedPlayerCount(), 0);
  lobby.OnPlayerJoinRequested(0, 2, 1.5f);
  lobby.ForceStartGame();  // one player, minimum 2: nothing
  EXPECT_FALSE(lobby.IsGameStarting());
  EXPECT_EQ(scene.Text("Instructions"), "Need 1 more player(s) to start\nHold your finger combination to join!");
  lobby.OnPlayerJoinRequested(0, 2, 1.5f);  // already joined
  EXPECT_EQ(lobby.GetJoinedPlayerCount(), 1);
  std::vector<std::string> order;
  // The handler is added after slot 0 has joined, so it sees three joins. It records whether the
  // game was already starting when each event arrived.
  lobby.OnPlayerJoined += [&](int slot) { order.push_back(lobby.IsGameStarting() ? "joined-after-start" : "joined"); (void)slot; };
  // Slots 1 to 3 ask for 3, 4 and 5 fingers. The last join fills the lobby, which starts the
  // countdown by itself before the joined event goes out.
  for (int i = 1; i < 4; ++i) lobby.OnPlayerJoinRequested(i, i + 2, 1.5f);
  EXPECT_EQ(order, (std::vector<std::string>{"joined", "joined", "joined-after-start"}));
  EXPECT_EQ(scene.Probes().SoundCount("setupComplete"), 1);
  scene.Seconds(2.2f);
  // Reset during the countdown: it stops at its figure and every card waits again.
  lobby.ResetSetup();
  const std::string figure = scene.Text("Countdown");
  // A countdown still running would show another figure after a full second.
  scene.Seconds(1.0f);
  EXPECT_EQ(scene.Text("Countdown"), figure);
  EXPECT_EQ(lobby.GetJoinedPlayerCount(), 0);
  EXPECT_TRUE(lobby.IsSetupActive());
  EXPECT_FALSE(lobby.IsGameStarting());
  scene.ExpectClean();
}

TEST(LobbyTest, TimeOutWithOnePlayerKeepsTheLobbyOpen) {
  Scene scene("MultiPlayerLobby");
  auto& lobby = scene.Find<MultiPlayerSetupManager>();
  int timeouts = 0;
  lobby.OnSetupTimeout += [&timeouts] { ++timeouts; };
  lobby.OnPlayerJoinRequested(0, 2, 1.5f);
  // This runs just past the 30 s limit with one player, below the minimum of two, so the time-out
  // cannot start a game.
  scene.Seconds(30.2f);
  EXPECT_EQ(timeouts, 1);
  EXPECT_EQ(scene.Text("Timer"), "TIME UP!");
  EXPECT_EQ(lobby._timerText.Get()->color, engine::Color(1, 0, 0, 1));
  EXPECT_FALSE(lobby._startGameButton.Get()->interactable());
  // Joining still works after the time-out, and the second player reaches the minimum, which
  // enables the start button.
  lobby.OnPlayerJoinRequested(1, 3, 1.5f);
  EXPECT_TRUE(lobby._startGameButton.Get()->interactable());
  scene.Seconds(1.0f);
  // The time-out is raised once and not again on later frames, although the lobby stays open.
  EXPECT_EQ(timeouts, 1);
  scene.ExpectClean();
}

}  // namespace
