#pragma once
// Small pieces the stroke samples share: setting a UI text or colour only when the element
// is there, one-shot sounds and the library's error line.

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "input/gestures/StylusInput.h"

namespace CoreModules::InputManagerSystem::Examples::Strokes {

void SetText(const engine::Handle<engine::UiText>& text, std::string value);
void SetText(const engine::Handle<engine::UiText>& text, std::string value, engine::Color colour);
void SetColor(const engine::Handle<engine::UiImage>& image, engine::Color colour);
// Played once on the source; nothing when either is missing.
void PlayOnce(const engine::Handle<engine::AudioSource>& source, const std::shared_ptr<engine::AudioClip>& clip);
// "[<tag>] <message>" through the library's error log.
void LogError(std::string_view tag, std::string_view message);

// The first stylus component of the scene when the field is empty.
void FindStylus(engine::Handle<StylusInput>& field);

// Adds (on) or removes a sample's stylus down, update and up handlers; nothing without a stylus.
template <class T>
void BindStylus(const engine::Handle<StylusInput>& stylus, T* self, void (T::*down)(const StylusData&),
                void (T::*update)(const StylusData&), void (T::*up)(const StylusData&), bool on) {
  StylusInput* s = stylus.Get();
  if (!s) return;
  const engine::Action<const StylusData&> d(self, down), u(self, update), e(self, up);
  if (on) {
    s->OnStylusDown() += d;
    s->OnStylusUpdate() += u;
    s->OnStylusUp() += e;
  } else {
    s->OnStylusDown() -= d;
    s->OnStylusUpdate() -= u;
    s->OnStylusUp() -= e;
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples::Strokes
