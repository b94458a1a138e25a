#pragma once
// Older panels of the base kit kept for the scenes that hold them; they have no behaviour of
// their own beyond the base view, except Energy's free-video button, which asks the game
// bridge for a rewarded ad ("energy") and does nothing with the reward.

#include "engine/core/Component.h"
#include "ui/framework/views/BaseView.h"

class DailyChallenge : public BaseView {};
class DailyQuest : public BaseView {};

class Revive : public BaseView {
 public:
  void OnClickReviveVideo() {}
  void OnClickReviveCoin() {}
};

class DailyCup : public engine::Component {};
class cameraf : public engine::Component {};

class Energy : public BaseView {
 public:
  void OnClickCoin() {}
  void OnClickFreeVideo();
};
