#include "samples/input/manipulation/SampleSupport.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "engine/tweens/Tweens.h"
#include "input/controls/ControlSupport.h"

namespace CoreModules::InputManagerSystem::Examples {

engine::Routine DelayedCall(float seconds, std::function<void()> call) {
  co_await engine::WaitSeconds(seconds);
  if (call) call();
}

float ShortestDelta(float from, float to) {
  float d = UI::WrapAngle360(to - from);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float Progress(float value, float start, float target) {
  if (target == start) return 0.0f;
  return std::clamp((value - start) / (target - start), 0.0f, 1.0f);
}

engine::Tween AnimateValue(engine::Component& owner, float from, float to, float duration, engine::Ease ease,
                           std::function<void(float)> step) {
  auto value = std::make_shared<float>(from);
  return engine::Tweens::To([value] { return *value; },
                            [value, step](float v) {
                              *value = v;
                              if (step) step(v);
                            },
                            to, duration)
      .WithEase(ease)
      .BindTo(owner);
}

engine::Tween AnimateAngleShortWay(engine::Component& owner, engine::Handle<UI::UIRotateHandler> rotate, float target,
                                   float duration, std::function<void()> each, std::function<void()> done) {
  UI::UIRotateHandler* r = rotate.Get();
  if (!r) return {};
  const float start = r->GetCurrentAngle();
  const float turn = ShortestDelta(start, target);
  return AnimateValue(owner, start, target, duration, engine::Ease::InOutQuad,
                      [rotate, start, target, turn, each](float v) {
                        if (UI::UIRotateHandler* h = rotate.Get()) h->SetAngle(start + Progress(v, start, target) * turn);
                        if (each) each();
                      })
      .WhenCompleted([done] {
        if (done) done();
      });
}

engine::CanvasGroup& GroupOn(engine::Object& object) {
  auto* group = object.GetComponent<engine::CanvasGroup>();
  return group ? *group : object.AddComponent<engine::CanvasGroup>();
}

void SetActive(const engine::Handle<engine::Object>& object, bool active) {
  if (engine::Object* o = object.Get()) o->SetActive(active);
}

bool IsActive(const engine::Handle<engine::Object>& object) {
  const engine::Object* o = object.Get();
  return o && o->ActiveSelf();
}

void SetAlpha(engine::Graphic* graphic, float alpha) {
  if (!graphic) return;
  engine::Color c = graphic->color;
  c.a = alpha;
  graphic->color = c;
}

void ReportMissing(const engine::Component& owner, std::string_view className, std::string_view field) {
  engine::Log::Error(engine::Format("[{0}] {1} is not assigned; the sample stays inert.", std::string(className),
                                    std::string(field)),
                     &owner);
}

}  // namespace CoreModules::InputManagerSystem::Examples
