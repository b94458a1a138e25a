#pragma once
// The pointing hands: a skeletal 2D "tap" animation on a UI or a world skeleton. Skeletal
// animation has no runtime here, so the skeleton is SkeletonAnimationStandIn, which records
// what it is asked to play. No presenter of the game uses the hands.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiCanvas.h"

namespace BaseUI::Tutorial {

// A deterministic stand-in for a skeleton renderer: valid once initialised with skeleton
// data; records the animations set on its tracks.
class SkeletonAnimationStandIn : public engine::Component {
 public:
  struct Played {
    int track = 0;
    std::string name;
    bool loop = false;
  };

  std::string skeletonData;  // the skeleton asset's name; empty: none

  bool IsValid() const { return _valid; }
  void Initialize(bool overwrite = false);
  void SetAnimation(int track, const std::string& name, bool loop);
  const std::vector<Played>& History() const { return _history; }
  const Played* Current() const { return _history.empty() ? nullptr : &_history.back(); }

 private:
  bool _valid = false;
  std::vector<Played> _history;
};

class TutorialHandBase : public engine::Component {
 public:
  std::string _idleAnimation = "tap";
  bool _loopIdle = true;

  void Show();
  void Play(const std::string& name, bool loop);
  void Hide();

 protected:
  virtual SkeletonAnimationStandIn* GetAnimationState() = 0;
  virtual bool EnsureInitialized() = 0;
  // Finds the skeleton among the children when none is set; initialises it when needed.
  bool EnsureSkeleton(engine::Handle<SkeletonAnimationStandIn>& skeleton);
};

class TutorialHandUI : public TutorialHandBase {
 public:
  engine::Handle<SkeletonAnimationStandIn> skeletonGraphic;
  engine::UiCanvas* Canvas() const;

 protected:
  SkeletonAnimationStandIn* GetAnimationState() override { return skeletonGraphic.Get(); }
  bool EnsureInitialized() override { return EnsureSkeleton(skeletonGraphic); }
};

class TutorialHandWorld : public TutorialHandBase {
 public:
  engine::Handle<SkeletonAnimationStandIn> skeletonRenderer;
  engine::Renderer* Renderer() const;

 protected:
  SkeletonAnimationStandIn* GetAnimationState() override { return skeletonRenderer.Get(); }
  bool EnsureInitialized() override { return EnsureSkeleton(skeletonRenderer); }
};

}  // namespace BaseUI::Tutorial
