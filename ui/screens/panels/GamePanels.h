#pragma once
// The in-level display and the level-end panels composed in code: one overlay canvas scaled
// from the portrait reference (1080 x 1920, matched on width) with a safe-area node, and one
// builder per panel under it. Every panel is built inactive-then-activated, hidden.

#include "engine/core/Handle.h"

namespace engine {
class Object;
class UiCanvas;
}  // namespace engine

namespace Quorvel::UI {

class GameplayHud;
class WinPanel;
class RevivePopupView;
class UnlockPanel;
class ReplaySharePopupView;
class ShareWaitingPopupView;
class BoosterButtonView;

struct GamePanelsParts {
  engine::Handle<engine::UiCanvas> canvas;
  engine::Handle<engine::Object> safeArea;
  engine::Handle<GameplayHud> hud;
  engine::Handle<WinPanel> win;
  engine::Handle<RevivePopupView> revive;
  engine::Handle<UnlockPanel> unlock;
  engine::Handle<ReplaySharePopupView> sharePreview;
  engine::Handle<ShareWaitingPopupView> shareWaiting;
};

class GamePanels {
 public:
  static constexpr float ReferenceWidth = 1080.0f;
  static constexpr float ReferenceHeight = 1920.0f;
  static constexpr int SortingOrder = 100;

  // Everything below, into the loaded scene.
  static GamePanelsParts Build();

  static GameplayHud& BuildHud(engine::Object& parent);
  static WinPanel& BuildWinPanel(engine::Object& parent);
  static RevivePopupView& BuildRevivePopup(engine::Object& parent);
  static UnlockPanel& BuildUnlockPanel(engine::Object& parent);
  static ReplaySharePopupView& BuildSharePreview(engine::Object& parent);
  static ShareWaitingPopupView& BuildShareWaiting(engine::Object& parent);
};

}  // namespace Quorvel::UI
