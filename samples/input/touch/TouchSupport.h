#pragma once
// What the touch scenes share: centred UI nodes with an image or a text, silent clips that
// name what they would play, and a builder step that keeps an object inactive while its
// components take their scene values.

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "samples/input/harness/SampleContext.h"

namespace Samples::Touch {

// A node whose pivot, its centre, stands at `centre` (canvas pixels from the lower left).
engine::UiRect& CentredNode(SampleContext& ctx, const std::string& name, engine::Vector2 centre, engine::Vector2 size,
                            engine::Transform* parent = nullptr);
engine::UiImage& CentredImage(SampleContext& ctx, const std::string& name, engine::Vector2 centre, engine::Vector2 size,
                              engine::Transform* parent = nullptr);
engine::UiText& CentredText(SampleContext& ctx, const std::string& name, engine::Vector2 centre, engine::Vector2 size,
                            std::string text = {}, engine::Transform* parent = nullptr);
// Stops a running tween or sequence where it stands and forgets it.
template <class T>
void StopTween(engine::Fresh<T>& tween) {
  tween->Kill();
  tween->Reset();
}

// The direct child of `o` with that name that is not being destroyed; null when none.
engine::Object* ChildNamed(engine::Object& o, std::string_view name);

// Stacks the owner's active children that carry a text (directly or on their first child)
// from its top down, each as tall as its text wrapped to the owner's width: a panel whose
// texts have several lines or wrap never draws one line over the next. Runs each frame
// after the updates, so texts filled in later fit too. The panel keeps its own size (those
// who place it measure it), so it is made tall enough for what it holds.
class StackedLines final : public engine::Component {
 public:
  float padding = 10.0f;
  float gap = 4.0f;
  void OnLateUpdate() override;
};

// An active copy of a template under a canvas; null when either is missing.
engine::Object* InstantiateUnder(const engine::Handle<engine::Object>& prefab, const engine::Handle<engine::UiCanvas>& canvas);

// A one-shot from a temporary source standing at `position`, gone once the clip has played.
void PlayClipAt(const std::shared_ptr<engine::AudioClip>& clip, const engine::Vector3& position, float volume = 1.0f);

// A short silent clip under `name`: the probes record plays by clip name.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name);

}  // namespace Samples::Touch
