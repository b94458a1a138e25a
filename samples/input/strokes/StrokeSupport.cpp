/*
 * Helpers that let the samples write to UI, play sounds and log without testing each reference
 * themselves. The setters resolve the handle on every call and do nothing when it yields null, so
 * an optional text or image can stay unset.
 */
#include "samples/input/strokes/StrokeSupport.h"

#include "engine/core/Runtime.h"
#include "input/core/InputManagerSystemLog.h"
#include "samples/input/harness/SampleProbes.h"

namespace CoreModules::InputManagerSystem::Examples::Strokes {

void SetText(const engine::Handle<engine::UiText>& text, std::string value) {
  if (engine::UiText* t = text.Get()) t->text = std::move(value);
}

void SetText(const engine::Handle<engine::UiText>& text, std::string value, engine::Color colour) {
  if (engine::UiText* t = text.Get()) {
    t->text = std::move(value);
    t->color = colour;
  }
}

void SetColor(const engine::Handle<engine::UiImage>& image, engine::Color colour) {
  if (engine::UiImage* i = image.Get()) i->color = colour;
}

void PlayOnce(const engine::Handle<engine::AudioSource>& source, const std::shared_ptr<engine::AudioClip>& clip) {
  Samples::PlaySound(source, clip, 1.0f);
}

void LogError(std::string_view tag, std::string_view message) {
  std::string line = "[";
  // Tag "Pen" with message "no input" gives "[Pen] no input".
  line.append(tag).append("] ").append(message);
  InputManagerSystemLog::Error(line);
}

// Keeps a reference that still resolves and searches only otherwise. When nothing is found the
// field is left as it was, so a later call can try again.
void FindStylus(engine::Handle<StylusInput>& field) {
  if (field.Get()) return;
  if (auto* s = engine::Runtime::Current().FindFirst<StylusInput>()) field = engine::HandleOf(*s);
}

}  // namespace CoreModules::InputManagerSystem::Examples::Strokes
