#pragma once
// What the manipulation samples share: one-shot delays on a component's routines, the
// short-way angle step, alpha and activation helpers that skip missing references, and the
// one error line a sample writes when a reference it cannot work without is missing.

#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "input/controls/UIRotateHandler.h"

namespace CoreModules::InputManagerSystem::Examples {

// A handle to `component`, or an empty one for null.
template <class T>
engine::Handle<T> HandleOrNone(T* component) {
  return component ? engine::HandleOf(*component) : engine::Handle<T>();
}

// Resumes after `seconds` of scaled time and runs `call`; ends with the component's routines.
engine::Routine DelayedCall(float seconds, std::function<void()> call);

// The signed shortest turn from `from` to `to` in degrees: within -180..180.
float ShortestDelta(float from, float to);

// The progress of `value` from `start` to `target`, within 0..1 (0 when they are equal).
float Progress(float value, float start, float target);

// Animates a plain value from `from` to `to`, calling `step` with each value; bound to `owner`.
engine::Tween AnimateValue(engine::Component& owner, float from, float to, float duration, engine::Ease ease,
                           std::function<void(float)> step);

// Turns the rotate component from its current angle towards `target` the short way over
// `duration` (InOutQuad): each step sets start + progress × shortest turn, then runs `each`;
// `done` runs at the end (it sets the final angle). Bound to `owner`.
engine::Tween AnimateAngleShortWay(engine::Component& owner, engine::Handle<UI::UIRotateHandler> rotate, float target,
                                   float duration, std::function<void()> each, std::function<void()> done);

// The object's canvas group, added when it has none.
engine::CanvasGroup& GroupOn(engine::Object& object);

void SetActive(const engine::Handle<engine::Object>& object, bool active);
bool IsActive(const engine::Handle<engine::Object>& object);
// The graphic keeps its red, green and blue and takes `alpha`.
void SetAlpha(engine::Graphic* graphic, float alpha);

// "[<owner>] <field> is not assigned; the sample stays inert." as an error, once per call.
void ReportMissing(const engine::Component& owner, std::string_view className, std::string_view field);

}  // namespace CoreModules::InputManagerSystem::Examples
