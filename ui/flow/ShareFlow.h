#pragma once
// Replay sharing: the win panel's share button follows the replay's saving, the preview popup
// (when the configuration asks for it), the waiting popup while the share runs, and the
// share's end.

#include <string>

#include "core/Signals.h"

namespace Quorvel::UI {

class FlowContext;
class WinPanelView;

class ShareFlow {
 public:
  explicit ShareFlow(FlowContext& flow) : _flow(flow) {}

  // A new level: nothing saved, nothing shared.
  void Reset();
  // The win panel has just been shown: its share button follows the replay.
  void OnWinShown(WinPanelView& win);
  void OnReplaySaving(Signals::ReplaySavingSignal);
  void OnReplaySaveFailed(Signals::ReplaySaveFailedSignal);
  void OnReplayReady(Signals::ReplayReadySignal);
  void OnShareButtonClicked(Signals::ReplayShareButtonClickedSignal);
  void OnReplayShareRequested(Signals::ReplayShareRequestedSignal);
  void OnReplayShareFinished(Signals::ReplayShareFinishedSignal signal);
  void OnShareWaitingHidden();

 private:
  std::string ResolveGameUrl() const;

  FlowContext& _flow;
  bool _replayReady = false;
  bool _replaySaving = false;
  long long _shareFinishedEarlyFrame = -1;
};

}  // namespace Quorvel::UI
