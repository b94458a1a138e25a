#pragma once
// The runtime's UI layout pass. Once a frame, after the late calls (the frame's passes run
// input and UI events, then component updates and tweens, then late updates, then this),
// it resizes root canvases whose screen, scaler or camera changed, refits safe-area nodes,
// and lays out the nodes whose values changed since the last pass, top down; a node whose
// rectangle changed lays out its children too. With nothing changed it does no layout work
// and allocates nothing.
//
// Size notices (UiRect::DimensionsChanged) are raised after the pass. Values a notice
// handler changes are laid out in the next pass, so a pass always ends; a node whose own
// notice resized it again is logged once and gets no notice for that next change, which
// ends a size that depends on itself after one pass.

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"

namespace engine {

class UiRect;
class UiCanvas;
class SafeAreaFitter;

class UiLayout final : public RuntimeExtension {
 public:
  explicit UiLayout(Runtime& runtime);
  ~UiLayout() override;
  UiLayout(const UiLayout&) = delete;
  UiLayout& operator=(const UiLayout&) = delete;

  static UiLayout* CurrentOrNull();
  // The current runtime's (created on first use).
  static UiLayout& Current();

  // The whole pass, now (the frame hook and ForceUpdate call it).
  void Run();

  // Passes that laid out at least one node, and nodes laid out, since the runtime began.
  std::uint64_t PassCount() const { return passes_; }
  std::uint64_t NodesLaidOut() const { return nodesLaidOut_; }

  // Used by the UI components.
  void Queue(UiRect& rect);
  void AddCanvas(UiCanvas& canvas);
  void RemoveCanvas(UiCanvas& canvas);
  void AddFitter(SafeAreaFitter& fitter);
  void RemoveFitter(SafeAreaFitter& fitter);
  bool Running() const { return running_; }
  const UiRect* NoticeOwner() const { return noticeOwner_; }

 private:
  void LayOut(UiRect& node);
  static UiRect* TopDirty(UiRect& node);

  Runtime& runtime_;
  int hook_ = 0;
  std::vector<Handle<UiRect>> dirty_;
  std::vector<Handle<UiRect>> working_;
  std::vector<Handle<UiRect>> notices_;
  std::vector<UiCanvas*> canvases_;
  std::vector<SafeAreaFitter*> fitters_;
  bool running_ = false;
  const UiRect* noticeOwner_ = nullptr;
  std::uint64_t passes_ = 0;
  std::uint64_t nodesLaidOut_ = 0;
};

}  // namespace engine
