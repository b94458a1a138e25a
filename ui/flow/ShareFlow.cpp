/*
 * Keeps the win panel's share button in step with the replay and steers a share from the tap to
 * its end. Replay signals update two flags as well as an open panel, and a panel shown later reads
 * the flags, so either order gives the same button. A tap leads to the preview or straight to a
 * share request, which opens the waiting popup that the finish closes.
 */
#include "ui/flow/ShareFlow.h"

#include "core/GameServices.h"
#include "engine/core/Time.h"
#include "engine/devices/Application.h"
#include "meta/contracts/ReplayServices.h"
#include "sdk/BridgeOV.h"
#include "ui/flow/FlowContext.h"

namespace Quorvel::UI {

void ShareFlow::Reset() {
  _replayReady = false;
  _replaySaving = false;
  _shareFinishedEarlyFrame = -1;
}

void ShareFlow::OnWinShown(WinPanelView& win) {
  // Ready is tested first, and with neither flag set the button is left as the panel made it.
  if (_replayReady) {
    win.SetShareAvailable();
  } else if (_replaySaving) {
    win.SetSharePending();
  }
}

void ShareFlow::OnReplaySaving(Signals::ReplaySavingSignal) {
  _replaySaving = true;
  if (WinPanelView* win = _flow.panels.winPanel.Get(); win && win->IsShow()) win->SetSharePending();
}

void ShareFlow::OnReplaySaveFailed(Signals::ReplaySaveFailedSignal) {
  _replaySaving = false;
  if (WinPanelView* win = _flow.panels.winPanel.Get()) win->HideSharePending();
}

void ShareFlow::OnReplayReady(Signals::ReplayReadySignal) {
  _replayReady = true;
  _replaySaving = false;
  if (WinPanelView* win = _flow.panels.winPanel.Get(); win && win->IsShow()) win->SetShareAvailable();
}

std::string ShareFlow::ResolveGameUrl() const {
  if (_flow.panels.replayConfig && !_flow.panels.replayConfig->gameUrl.empty()) return _flow.panels.replayConfig->gameUrl;
  // Without a configured address the store page is used, so an identifier of `com.example.game`
  // ends it with `?id=com.example.game`.
  return std::string(Olvane::Sdk::BridgeOV::StoreDetailsPage) + "?id=" + engine::Application::Identifier();
}

void ShareFlow::OnShareButtonClicked(Signals::ReplayShareButtonClickedSignal) {
  ReplaySharePopup* preview = _flow.panels.sharePreviewPopup.Get();
  // Only a configuration that turns the preview off, or a missing popup, skips it; having no
  // configuration keeps it.
  if ((_flow.panels.replayConfig && !_flow.panels.replayConfig->showSharePreview) || !preview) {
    if (_flow.bus) _flow.bus->Publish(Signals::ReplayShareRequestedSignal{});
    return;
  }
  if (preview->IsShow()) return;
  Replay::IReplayThumbnailProvider* thumbnails = nullptr;
  // Stays null without a provider, and the preview is presented all the same.
  const engine::Texture2D* thumbnail =
      Core::GameServices::TryGet(thumbnails) && thumbnails ? thumbnails->Thumbnail() : nullptr;
  preview->Present(_flow.levelIndex, ResolveGameUrl(), thumbnail);
  _flow.ShowSurface(preview, CoinBarSurface::SharePreview);
  if (WinPanelView* win = _flow.panels.winPanel.Get()) win->NotifyShareFinished();
}

void ShareFlow::OnReplayShareRequested(Signals::ReplayShareRequestedSignal) {
  // A share can finish before its request is heard here. If the finish was noted in frame 120, a
  // request in frame 120 opens nothing, as no finish would follow to close the popup; one in frame
  // 121 opens it as usual.
  if (_shareFinishedEarlyFrame == static_cast<long long>(engine::Time::FrameCount())) {
    _shareFinishedEarlyFrame = -1;
    return;
  }
  ShareWaitingPopup* waiting = _flow.panels.shareWaitingPopup.Get();
  if (!waiting || waiting->IsShow()) return;
  waiting->Present(_flow.panels.replayConfig ? _flow.panels.replayConfig->minWaitPopupSeconds : 0.0f);
  _flow.ShowSurface(waiting, CoinBarSurface::ShareWaiting);
}

void ShareFlow::OnReplayShareFinished(Signals::ReplayShareFinishedSignal) {
  if (ShareWaitingPopup* waiting = _flow.panels.shareWaitingPopup.Get(); waiting && waiting->IsShow()) {
    waiting->RequestClose();
  } else {
    _shareFinishedEarlyFrame = static_cast<long long>(engine::Time::FrameCount());
  }
  if (WinPanelView* win = _flow.panels.winPanel.Get()) win->NotifyShareFinished();
  if (ReplaySharePopup* preview = _flow.panels.sharePreviewPopup.Get()) preview->NotifyShareFinished();
}

// Notifies the win panel even when the popup goes away without a finish signal.
void ShareFlow::OnShareWaitingHidden() {
  if (WinPanelView* win = _flow.panels.winPanel.Get()) win->NotifyShareFinished();
}

}  // namespace Quorvel::UI
