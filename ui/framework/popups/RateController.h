#pragma once
// The rating prompt's scene singleton: the shared "HasRateKey" flag (the game's rate gate
// reads it too), the stored rating level, and opening the popup 0.5 s (scaled) after asked.

#include "engine/core/Handle.h"
#include "ui/framework/views/Singleton.h"

class Rate;

class RateController : public Singleton<RateController> {
 public:
  static constexpr const char* SingletonTypeName = "RateController";
  static constexpr const char* HasRateKey = "HasRateKey";
  static constexpr const char* RateLevelKey = "RateLevelKey";

  engine::Handle<Rate> ratePopup;

  static bool HasRate();
  static void SetHasRate(bool value);
  static int RateLevel();
  static void SetRateLevel(int value);

  void ShowRatePopup();
  void CheckRateStatus() {}
};
