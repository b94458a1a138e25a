#pragma once
// The coordinator's parts and the context they share, for its own files only.

#include "ui/flow/BootPresentation.h"
#include "ui/flow/CoinGiftFlow.h"
#include "ui/flow/FlowContext.h"
#include "ui/flow/GameplayPopupCoordinator.h"
#include "ui/flow/LevelAnalytics.h"
#include "ui/flow/LevelEndFlow.h"
#include "ui/flow/ShareFlow.h"
#include "ui/framework/popups/ModalArbiter.h"

namespace Quorvel::UI {

struct GameplayPopupCoordinator::Parts {
  explicit Parts(GameplayPopupCoordinator& flow);

  ModalArbiter modals;
  FlowContext context;
  BootPresentation boot;
  LevelEndFlow levelEnd;
  ShareFlow share;
  CoinGiftFlow gifts;
  LevelAnalytics analytics;
};

}  // namespace Quorvel::UI
