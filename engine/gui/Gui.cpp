/*
 * Turns static GUI calls into Dear ImGui calls on the context of the current runtime. A drawing
 * call first asks Ready for the system, which also makes its context current, and gives up when
 * there is none. Window widgets then go through ImGui's own layout with their tags stripped, while
 * overlay shapes go at fixed coordinates into the background draw list. The overlay button
 * differs, as it needs a window to receive the mouse. BeginWindow and EndWindow report to
 * GuiSystem's count of open windows, so that the frame can end balanced.
 */
#include "engine/gui/Gui.h"

#include <algorithm>
#include <string>
#include <vector>

#include <imgui.h>

#include "engine/core/Runtime.h"
#include "engine/gui/GuiSystem.h"
#include "engine/ui/RichText.h"

namespace engine {

namespace {

// The GUI system of the current runtime, ready to draw; null outside a GUI frame. The
// first call of a runtime creates the system and opens its frame at once, so the very
// first OnGui already draws.
GuiSystem* Ready() {
  Runtime* rt = Runtime::CurrentOrNull();
  if (!rt) return nullptr;
  GuiSystem* system = rt->FindExtension<GuiSystem>();
  if (!system) {
    system = &rt->Extension<GuiSystem>();
    // BeginFrame returns early while a frame is active, so the begin hook running later in the
    // same frame does not start a second one.
    system->BeginFrame();
  }
  return system->Use() ? system : nullptr;
}

// ImGui clamps the channels to 0..1 and packs them into a byte apiece, so brighter values
// saturate.
ImU32 ToU32(const Color& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }
ImVec2 ToIm(const Vector2& v) { return ImVec2(v.x, v.y); }

// Appends one code point as one to four UTF-8 bytes: the lead byte holds the top bits, the
// following bytes six bits apiece. The bullet U+2022 takes three: 0xE0 | 2 = E2, 0x80 | 0 = 80,
// 0x80 | 0x22 = A2.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Parses into one static buffer, so the result holds until the next call and must not be kept
// across it.
std::vector<RichChar>& Parsed(std::string_view text, float size) {
  static std::vector<RichChar> chars;
  ParseRichText(text, true, false, size, chars);
  return chars;
}

// The text without its markup tags (windows and buttons draw one plain style); ImGui wants
// terminated strings for labels and titles anyway.
std::string Terminated(std::string_view s) {
  // Text without a '<' has no tag to strip and skips the parse.
  if (s.find('<') == std::string_view::npos) return std::string(s);
  std::string plain;
  for (const RichChar& c : Parsed(s, 1.0f)) {
    // Entries with a sprite index are dropped, as they are in DrawRich.
    if (c.sprite < 0) AppendUtf8(plain, c.code);
  }
  return plain;
}

// Draws marked-up text from `origin` down: <color> and <size> apply to their runs, <b> is
// drawn twice a pixel apart, other tags are left out. Lines of a larger size stand taller.
void DrawRich(ImDrawList& dl, ImVec2 origin, float size, ImU32 colour, std::string_view text) {
  ImFont* font = ImGui::GetFont();
  const std::vector<RichChar>& chars = Parsed(text, size);
  float y = origin.y;
  std::string run;
  // `line` is the index of a line's first character, not a line count. Empty text enters once and
  // leaves at the break below.
  for (std::size_t line = 0; line < chars.size() || line == 0;) {
    std::size_t end = line;
    // The tallest run sets the line's height. Starting at 1 keeps a line of small text from
    // standing lower than a plain one.
    float scale = 1.0f;
    while (end < chars.size() && chars[end].code != U'\n') scale = std::max(scale, chars[end++].sizeScale);
    float x = origin.x;
    for (std::size_t i = line; i < end;) {
      const RichChar& first = chars[i];
      run.clear();
      std::size_t j = i;
      // A run extends while colour, size and weight stay the same, so it can go out in one AddText
      // call.
      for (; j < end && chars[j].hasColor == first.hasColor && chars[j].color == first.color &&
             chars[j].sizeScale == first.sizeScale && chars[j].bold == first.bold;
           ++j) {
        if (chars[j].sprite < 0) AppendUtf8(run, chars[j].code);
      }
      const float px = size * first.sizeScale;
      const ImU32 c = first.hasColor ? ToU32(first.color) : colour;
      dl.AddText(font, px, ImVec2(x, y), c, run.data(), run.data() + run.size());
      if (first.bold) dl.AddText(font, px, ImVec2(x + 1.0f, y), c, run.data(), run.data() + run.size());
      // The pen moves by the run's width at its own size, unwrapped. The extra pixel of bold is
      // not counted, so bold text advances like plain text.
      x += font->CalcTextSizeA(px, 1e9f, 0.0f, run.data(), run.data() + run.size()).x;
      i = j;
    }
    // With size 16 and a largest scale of 2, the next line starts 32 pixels lower.
    y += size * scale;
    if (end >= chars.size()) break;
    // Steps over the newline itself, which is never drawn.
    line = end + 1;
  }
}

// For the window that hosts overlay buttons: it covers the whole display, so it must be invisible,
// stay put and not rise above the real windows when clicked.
constexpr ImGuiWindowFlags OverlayFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                          ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                                          ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav |
                                          ImGuiWindowFlags_NoMove;

}  // namespace

// Unlike Ready, this neither creates the system nor logs a warning, so it can be asked at any
// time.
bool Gui::Available() {
  const GuiSystem* s = GuiSystem::CurrentOrNull();
  return s && s->FrameActive();
}

// Zero until the system exists, even when a runtime is already there.
Vector2 Gui::DisplaySize() {
  const GuiSystem* s = GuiSystem::CurrentOrNull();
  return s ? s->DisplaySize() : Vector2::zero();
}

// Flips y about the display height: at 600 pixels, a screen y of 280 becomes 320. The same
// subtraction converts back.
Vector2 Gui::FromScreen(const Vector2& screen) {
  const GuiSystem* s = GuiSystem::CurrentOrNull();
  const float height = s ? s->DisplaySize().y : 0.0f;
  return {screen.x, height - screen.y};
}

// --- windows -----------------------------------------------------------------------------------

bool Gui::BeginWindow(std::string_view title, const Rect* placement, bool* open) {
  GuiSystem* s = Ready();
  if (!s) return false;
  if (placement) {
    ImGui::SetNextWindowPos(ImVec2(placement->x, placement->y), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(placement->width, placement->height), ImGuiCond_FirstUseEver);
  }
  // The tag-free title is also the window's identity, so titles differing only in their tags name
  // the same window.
  const bool visible = ImGui::Begin(Terminated(title).c_str(), open, ImGuiWindowFlags_NoSavedSettings);
  // Counted even when the content is hidden, because ImGui wants an End for every Begin, whatever
  // it returned.
  s->WindowBegun();
  return visible;
}

void Gui::EndWindow() {
  GuiSystem* s = Ready();
  // WindowEnded refuses when no window is counted, so a surplus EndWindow never reaches
  // ImGui::End.
  if (s && s->WindowEnded()) ImGui::End();
}

void Gui::Text(std::string_view text) {
  // Drawn unformatted, so a '%' in the text is an ordinary character.
  if (Ready()) ImGui::TextUnformatted(Terminated(text).c_str());
}

void Gui::TextColored(const Color& color, std::string_view text) {
  if (!Ready()) return;
  ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(color.r, color.g, color.b, color.a));
  ImGui::TextUnformatted(Terminated(text).c_str());
  ImGui::PopStyleColor();
}

bool Gui::Button(std::string_view label) { return Ready() && ImGui::Button(Terminated(label).c_str()); }

bool Gui::Checkbox(std::string_view label, bool& value) {
  // True in the frame in which the user toggles the box; ImGui writes `value` itself.
  return Ready() && ImGui::Checkbox(Terminated(label).c_str(), &value);
}

bool Gui::SliderFloat(std::string_view label, float& value, float min, float max) {
  return Ready() && ImGui::SliderFloat(Terminated(label).c_str(), &value, min, max);
}

void Gui::Separator() {
  if (Ready()) ImGui::Separator();
}

void Gui::SameLine() {
  if (Ready()) ImGui::SameLine();
}

// --- overlay -----------------------------------------------------------------------------------

void Gui::Label(const Rect& rect, std::string_view text, const Color& color, float fontSize) {
  if (!Ready()) return;
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  const ImVec2 min(rect.x, rect.y);
  const ImVec2 max(rect.x + rect.width, rect.y + rect.height);
  // Text beyond the rectangle is cut, not wrapped. Passing true intersects it with the clip
  // already in force.
  dl->PushClipRect(min, max, true);
  DrawRich(*dl, min, fontSize > 0.0f ? fontSize : ImGui::GetFontSize(), ToU32(color), text);
  dl->PopClipRect();
}

void Gui::Box(const Rect& rect, std::string_view text, const Color& fill) {
  if (!Ready()) return;
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  const ImVec2 min(rect.x, rect.y);
  const ImVec2 max(rect.x + rect.width, rect.y + rect.height);
  dl->AddRectFilled(min, max, ToU32(fill));
  // The fill is already drawn, so a box without a title is still a box.
  if (text.empty()) return;
  // The title sits centred at the top, as debug boxes show it.
  const std::string title = Terminated(text);
  const ImVec2 size = ImGui::CalcTextSize(title.c_str());
  dl->PushClipRect(min, max, true);
  // A title 60 wide in a box 200 wide starts 70 in. One wider than the box gets a negative offset
  // and is clipped at both ends.
  dl->AddText(ImVec2(min.x + (rect.width - size.x) * 0.5f, min.y + 2.0f), ToU32(Color::white()), title.c_str());
  dl->PopClipRect();
}

// The background list takes no input, so the button sits in a window over the whole display. Calls
// in one frame append to that same window, so their labels must differ. Begin and End pair up here
// and stay out of the system's window count.
bool Gui::Button(const Rect& rect, std::string_view label) {
  if (!Ready()) return false;
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  // Set on every call, so the host window follows a change of display size.
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(display);
  ImGui::Begin("##overlay", nullptr, OverlayFlags);
  // Places the button in display coordinates, free of the window's padding and of the previous
  // button's position.
  ImGui::SetCursorScreenPos(ImVec2(rect.x, rect.y));
  const bool pressed = ImGui::Button(Terminated(label).c_str(), ImVec2(rect.width, rect.height));
  ImGui::End();
  return pressed;
}

void Gui::Line(const Vector2& from, const Vector2& to, const Color& color, float thickness) {
  if (Ready()) ImGui::GetBackgroundDrawList()->AddLine(ToIm(from), ToIm(to), ToU32(color), thickness);
}

void Gui::RectOutline(const Rect& rect, const Color& color, float thickness) {
  if (!Ready()) return;
  ImGui::GetBackgroundDrawList()->AddRect(ImVec2(rect.x, rect.y), ImVec2(rect.x + rect.width, rect.y + rect.height),
                                          ToU32(color), 0.0f, 0, thickness);
}

void Gui::RectFilled(const Rect& rect, const Color& color) {
  if (!Ready()) return;
  ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(rect.x, rect.y),
                                                ImVec2(rect.x + rect.width, rect.y + rect.height), ToU32(color));
}

void Gui::Circle(const Vector2& center, float radius, const Color& color, float thickness) {
  // Zero segments lets ImGui choose the count from the radius.
  if (Ready()) ImGui::GetBackgroundDrawList()->AddCircle(ToIm(center), radius, ToU32(color), 0, thickness);
}

void Gui::CircleFilled(const Vector2& center, float radius, const Color& color) {
  if (Ready()) ImGui::GetBackgroundDrawList()->AddCircleFilled(ToIm(center), radius, ToU32(color));
}

}  // namespace engine
