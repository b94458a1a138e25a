/*
 * Builds the logo for story tests and offers helpers that choose a story, run it and step time in
 * frames of 1/60 s. SetUp clears the preferences and fixes the seed before the logo exists, then
 * records each beat the motion raises in the order it arrives.
 */
#pragma once
// A headless logo on a stepped runtime with in-memory preferences and a fixed barrage seed.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/storage/StoredPreferences.h"
#include "engine/ui/UiRect.h"
#include "ui/screens/stories/FireworksParadeStory.h"
#include "ui/screens/stories/LoadingLogoStoryMotion.h"
#include "ui/screens/stories/LoadingStoryLogo.h"

class StoryFixture : public ::testing::Test {
 protected:
  static constexpr double Frame = 1.0 / 60.0;

  void SetUp() override {
    engine::StoredPreferences::UseMemoryBackend();
    engine::StoredPreferences::DeleteAll();
    FireworksParadeStory::SetSeedOverride(1234);
    config = std::make_shared<LoadingStoryConfig>();
    engine::Object& root = engine::Object::Create("Overlay");
    engine::UiRect& r = root.AddComponent<engine::UiRect>();
    r.SetSizeDelta({1080, 1920});
    parts = LoadingStoryLogo::Build(root.Transform(), config, {0, 0});
    motion = parts.motion.Get();
    motion->Beat().Add(engine::Action<LoadingStoryBeat>([this](LoadingStoryBeat b) { beats.push_back(b); }));
    rt.Step(Frame);
  }
  // The override is static and would otherwise carry over into later tests.
  void TearDown() override { FireworksParadeStory::SetSeedOverride(std::nullopt); }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) rt.Step(Frame);
  }
  // Rounds down and adds a frame, so the span is fully covered and even 0 s steps once: 0.1f gives
  // 6 + 1 = 7 frames.
  void StepSeconds(float s) { Steps(static_cast<int>(s / Frame) + 1); }
  // Null when the current story is not the parade.
  FireworksParadeStory* Parade() const { return dynamic_cast<FireworksParadeStory*>(motion->Story()); }
  void Use(LoadingStoryKind kind, LoadingStoryPick pick = LoadingStoryPick::Fixed) {
    config->story = kind;
    config->pick = pick;
  }
  // One whole show: intro, a little idle, climax to its end.
  void PlayThrough() {
    motion->PlayShow();
    StepSeconds(motion->MinShowDuration() + 0.2f);
    motion->PlayHide();
    StepSeconds(motion->HideDuration() + 0.1f);
  }

  // Declared before rt and so destroyed after it, since the beat callback writes here through
  // this.
  std::vector<LoadingStoryBeat> beats;
  engine::Runtime rt;
  std::shared_ptr<LoadingStoryConfig> config;
  LoadingStoryLogoParts parts;
  LoadingLogoStoryMotion* motion = nullptr;
};
