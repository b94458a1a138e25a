#include "engine/gui/GuiSystem.h"

#include <algorithm>
#include <cfloat>
#include <string>

#include <imgui.h>

#include "engine/devices/Screen.h"
#include "engine/font/Font.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// Around the components' OnGui calls of the Gui phase.
constexpr int BeginOrder = -1000;
constexpr int EndOrder = 1000;

// The built-in face knows ASCII only; debug texts also use bullets, dashes, arrows, box
// lines, check marks, stars and accented letters, so the system's face draws them all.
constexpr float FontPixels = 13.0f;
constexpr ImWchar FontRanges[] = {
    0x0020, 0x024F,  // Latin, Latin-1 and Extended-A/B
    0x1E00, 0x1EFF,  // Latin Extended Additional (Vietnamese)
    0x2000, 0x206F,  // General Punctuation (bullet, dashes, ellipsis)
    0x2190, 0x21FF,  // Arrows
    0x2200, 0x22FF,  // Mathematical Operators
    0x2500, 0x25FF,  // Box Drawing, Block Elements, Geometric Shapes
    0x2600, 0x27BF,  // Miscellaneous Symbols and Dingbats (stars, check marks)
    0,
};

void LoadFont(ImGuiIO& io) {
  static bool warned = false;
  ImFontConfig config;
  config.OversampleH = 2;
  config.OversampleV = 2;
  if (io.Fonts->AddFontFromFileTTF(Font::DefaultPath(), FontPixels, &config, FontRanges)) return;
  if (!warned) {
    warned = true;
    Log::Warning(std::string("[Gui] No face at ") + Font::DefaultPath() + "; the GUI draws ASCII only");
  }
  io.Fonts->AddFontDefault();
}

}  // namespace

GuiSystem::GuiSystem(Runtime& runtime) : runtime_(runtime) {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no settings file next to the game
  io.LogFilename = nullptr;
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  LoadFont(io);
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);  // builds the default font
  ImGui::SetCurrentContext(previous ? previous : context_);
  beginHook_ = runtime_.AddHook(FramePhase::Gui, BeginOrder, [this] { BeginFrame(); });
  endHook_ = runtime_.AddHook(FramePhase::Gui, EndOrder, [this] { EndFrame(); });
}

GuiSystem::~GuiSystem() {
  runtime_.RemoveHook(beginHook_);
  runtime_.RemoveHook(endHook_);
  ImGuiContext* current = ImGui::GetCurrentContext();
  if (frameActive_) {
    ImGui::SetCurrentContext(context_);
    for (; openWindows_ > 0; --openWindows_) ImGui::End();
    ImGui::EndFrame();
  }
  ImGui::DestroyContext(context_);
  if (current != context_) ImGui::SetCurrentContext(current);
}

GuiSystem* GuiSystem::CurrentOrNull() {
  Runtime* rt = Runtime::CurrentOrNull();
  return rt ? rt->FindExtension<GuiSystem>() : nullptr;
}

Vector2 GuiSystem::DisplaySize() const {
  return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

void GuiSystem::BeginFrame() {
  ImGui::SetCurrentContext(context_);
  if (frameActive_) return;  // begun early by the first call that created this system
  ImGuiIO& io = ImGui::GetIO();
  const Vector2 display = DisplaySize();
  io.DisplaySize = ImVec2(display.x, display.y);
  io.DeltaTime = std::max(static_cast<float>(runtime_.TimeData().unscaledDeltaTime), 1e-4f);
  io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
  for (bool& down : io.MouseDown) down = false;
  io.MouseWheel = 0.0f;
  if (const InputState* input = Input::StateOrNull()) {
    if (input->MousePresent() || !input->Touches().empty()) {
      const Vector2 p = input->MousePosition();
      io.MousePos = ImVec2(p.x, display.y - p.y);
    }
    for (int b = 0; b < InputState::MouseButtons; ++b) io.MouseDown[b] = input->MouseHeld(b);
    io.MouseWheel = input->MouseWheel() / Input::WheelPerNotch;
  }
  ImGui::NewFrame();
  frameActive_ = true;
  openWindows_ = 0;
}

void GuiSystem::EndFrame() {
  if (!frameActive_) return;
  ImGui::SetCurrentContext(context_);
  if (openWindows_ > 0 && !warnedOpen_) {
    warnedOpen_ = true;
    Log::Warning("[Gui] A window was left open by OnGui; it is closed at the end of the frame");
  }
  for (; openWindows_ > 0; --openWindows_) ImGui::End();
  ImGui::Render();
  frameActive_ = false;
  rendered_ = true;
}

const ImDrawData* GuiSystem::DrawData() const {
  if (!rendered_ || frameActive_) return nullptr;
  ImGuiContext* current = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  const ImDrawData* data = ImGui::GetDrawData();
  ImGui::SetCurrentContext(current);
  return data;
}

bool GuiSystem::Use() {
  if (!frameActive_) {
    if (!warnedOutside_) {
      warnedOutside_ = true;
      Log::Warning("[Gui] GUI calls draw only during the GUI pass (OnGui); this one is ignored");
    }
    return false;
  }
  ImGui::SetCurrentContext(context_);
  return true;
}

bool GuiSystem::WindowEnded() {
  if (openWindows_ <= 0) return false;
  --openWindows_;
  return true;
}

}  // namespace engine
