// The developer menu scene (a five-finger hold opens it in development builds) and the
// assistive touch scene (a four-finger hold opens the large-button panel).
#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/devices/Application.h"
#include "engine/storage/StoredPreferences.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScrollRect.h"
#include "engine/ui/UiSlider.h"
#include "samples/input/gestures/AssistiveTouchManager.h"
#include "samples/input/gestures/DebugMenuController.h"
#include "samples/input/gestures/SceneSupport.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/harness/SampleProbes.h"

namespace CoreModules::InputManagerSystem::Examples::GestureScenes {

namespace {

using Accessibility::AssistiveTouchManager;
using Developer::DebugMenuController;
using engine::Object;

// A button with an image and a label child showing `label`.
engine::Handle<engine::UiButton> LabelledButton(Samples::SampleContext& ctx, const std::string& name,
                                                const std::string& label, float x, float y, engine::Transform* parent,
                                                float w = 180, float h = 60) {
  // The box is the button itself. Its label is a child at 0, 0 with the same size, so it follows
  // the button when a parent is moved or scaled.
  engine::UiRect& r = ctx.Box(name, x, y, w, h, parent, false);
  Samples::Skin(r.Owner(), Samples::Sprites::Button);
  engine::UiText& text = ctx.Label(name + "Label", 0, 0, w, h, label, &r.Owner().Transform());
  // The font follows the height up to a cap of 24: a 60 px button gets min(24, 24) = 24, a 56 px
  // one 22.4.
  text.fontSize = std::min(24.0f, h * 0.4f);
  text.alignment = engine::TextAlignment::Center;
  text.color = engine::Color::white();
  return engine::HandleOf(r.Owner().AddComponent<engine::UiButton>());
}

// Scripts call the buttons' click actions by name, the way a press reaches them.
void ClickOperations(Samples::SampleContext& ctx,
                     std::initializer_list<std::pair<const char*, engine::Handle<engine::UiButton>>> buttons) {
  for (const auto& [name, button] : buttons) {
    // The handle is copied into the action because the list it comes from ends with the call,
    // while the operation runs later. It is resolved again at that moment, so a button destroyed
    // in between makes the operation do nothing.
    ctx.AddOperation(name, [button = button] {
      if (engine::UiButton* b = button.Get()) b->OnClick().Invoke();
    });
  }
}

void BuildDeveloperMenu(Samples::SampleContext& ctx) {
  // Something for the clear action to remove.
  Samples::StorePreference("SampleVolume", 0.5f);
  Object& o = ctx.WorldObject("DebugMenu");
  // Everything up to the matching activation runs on an inactive object, so the controller finds
  // its root, texts, log area and buttons in place when it starts. A new field of the menu must be
  // set before that point.
  o.SetActive(false);
  o.AddComponent<MultiHoldInput>();
  auto& menu = o.AddComponent<DebugMenuController>();
  engine::UiRect& root = ctx.Box("DebugMenuRoot", 40, 40, 1200, 640, nullptr, false);
  Samples::Skin(root.Owner(), Samples::Sprites::Panel).raycastTarget = false;
  // Parent of the menu's parts: their positions count from the root's corner, not the screen's,
  // and they are shown and hidden together with it.
  engine::Transform* r = &root.Owner().Transform();
  menu._debugMenuRoot = root.Owner().GetHandle();
  engine::UiText& buildInfo = ctx.Label("BuildInfo", 20, 500, 500, 120, "", r);
  buildInfo.fontSize = 22.0f;  // its four lines inside the box
  menu._buildInfoText = engine::HandleOf(buildInfo);
  menu._fpsCounterText = engine::HandleOf(ctx.Label("FpsCounter", 560, 580, 300, 40, "", r));
  menu._memoryUsageText = engine::HandleOf(ctx.Label("MemoryUsage", 880, 580, 300, 40, "", r));
  engine::UiRect& view = ctx.Box("LogView", 20, 100, 760, 380, r, false);
  // Tall enough for the lines the menu shows, so none spills over the build info above.
  const float lineHeight = 18.0f;
  const float contentHeight = lineHeight * DebugMenuController::kShownLogLines;
  // The offset lines the content's top edge up with the top of the 380 px view, whatever the
  // number of lines. With 30 lines, for example, the content would be 540 px high and start at y =
  // -160, and -160 + 540 = 380; the older or newer lines beyond the view hang below it.
  engine::UiRect& content = ctx.Box("LogContent", 0, 380 - contentHeight, 760, contentHeight, &view.Owner().Transform(), false);
  auto& scroll = view.Owner().AddComponent<engine::UiScrollRect>();
  scroll.content = engine::HandleOf(content);
  menu._logScrollArea = engine::HandleOf(scroll);
  menu._logContentParent = content.Owner().GetHandle();
  Object& line = Object::CreateTemplate("LogLine");
  engine::UiRect& lineRect = line.AddComponent<engine::UiRect>();
  lineRect.SetAnchors({0, 1}, {0, 1});  // stacked down from the content's top edge
  // The pivot matches the anchor, so a line's position is that of its own top left corner and a
  // step of one line height stacks the next line directly below.
  lineRect.SetPivot({0, 1});
  lineRect.SetSizeDelta({760, lineHeight});
  line.AddComponent<engine::UiText>().fontSize = 13.0f;  // inside its 18 px line
  menu._logEntryPrefab = line.GetHandle();
  // Two columns at x = 820 and x = 1000, as wide as the default button width of 180, so they meet
  // without a gap. Rows are 80 px apart, which leaves 20 px between buttons 60 px high. A wider
  // button needs new column positions.
  menu._clearPlayerPrefsButton = LabelledButton(ctx, "ClearPrefsButton", "Clear PlayerPrefs", 820, 420, r);
  menu._reloadSceneButton = LabelledButton(ctx, "ReloadButton", "Reload Scene", 1000, 420, r);
  menu._timeScaleButton = LabelledButton(ctx, "TimeScaleButton", "Slow Time", 820, 340, r);
  menu._screenshotButton = LabelledButton(ctx, "ScreenshotButton", "Screenshot", 1000, 340, r);
  menu._systemInfoButton = LabelledButton(ctx, "SystemInfoButton", "System Info", 820, 260, r);
  menu._closeButton = LabelledButton(ctx, "CloseButton", "Close", 1000, 260, r);
  // The question spans both button columns (820 to 1180) and ends at y = 240, 20 px under the
  // lowest row at 260, so it covers none of the menu's buttons.
  engine::UiRect& confirm = ctx.Box("ClearConfirm", 820, 100, 360, 140, r, false);
  Samples::Skin(confirm.Owner(), Samples::Sprites::Frame).raycastTarget = false;
  engine::Transform* c = &confirm.Owner().Transform();
  ctx.Label("ClearConfirmText", 10, 80, 340, 50, "Delete every stored preference?", c);
  menu._clearConfirmPanel = confirm.Owner().GetHandle();
  // Narrower than the default so that both answers fit the 360 px box: 10 to 170 and 190 to 350,
  // with 10 px left at either side.
  menu._confirmClearButton = LabelledButton(ctx, "ConfirmClearButton", "Delete", 10, 10, c, 160);
  menu._cancelClearButton = LabelledButton(ctx, "CancelClearButton", "Keep", 190, 10, c, 160);
  o.SetActive(true);

  // This has to follow the assignments above, since the handles are copied here; registered
  // earlier, the operations would hold empty handles and do nothing. The names are the ones the
  // smoke script passes to Call.
  ClickOperations(ctx, {{"ClearPrefs", menu._clearPlayerPrefsButton},
                        {"ConfirmClear", menu._confirmClearButton},
                        {"CancelClear", menu._cancelClearButton},
                        {"SlowTime", menu._timeScaleButton},
                        {"Screenshot", menu._screenshotButton},
                        {"SystemInfo", menu._systemInfoButton},
                        {"Close", menu._closeButton}});
}

void BuildAssistiveTouch(Samples::SampleContext& ctx) {
  Object& o = ctx.WorldObject("AssistiveTouch");
  // Kept inactive until the overlay, buttons, panels and sounds are assigned, for the same reason
  // as the developer menu's object.
  o.SetActive(false);
  o.AddComponent<MultiHoldInput>();
  auto& panel = o.AddComponent<AssistiveTouchManager>();
  engine::UiRect& overlay = ctx.Box("AssistiveOverlay", 240, 120, 800, 480, nullptr, false);
  engine::Transform* ov = &overlay.Owner().Transform();
  panel._assistiveTouchOverlay = overlay.Owner().GetHandle();
  Samples::Skin(ctx.Box("OverlayBackground", 0, 0, 800, 480, ov, false).Owner(), Samples::Sprites::Panel).raycastTarget = false;
  // The panel shows its buttons at 1.5 times their size, grown from the container's lower-left
  // corner: laid out at 400 x 200, they fill 600 x 300 in the middle of the overlay.
  engine::UiRect& buttons = ctx.Box("LargeButtons", 100, 110, 400, 200, ov, false);
  engine::Transform* b = &buttons.Owner().Transform();
  panel._largeButtonContainer = buttons.Owner().GetHandle();
  // Three columns 140 px apart and two rows fill the container: 280 + 120 = 400 wide and 120 + 56
  // = 176 high, inside 400 x 200. At 1.5 times the size a button measures 180 x 84.
  panel._homeButton = LabelledButton(ctx, "HomeButton", "Home", 0, 120, b, 120, 56);
  panel._backButton = LabelledButton(ctx, "BackButton", "Back", 140, 120, b, 120, 56);
  panel._menuButton = LabelledButton(ctx, "MenuButton", "Menu", 280, 120, b, 120, 56);
  panel._gesturesButton = LabelledButton(ctx, "GesturesButton", "Gestures", 0, 24, b, 120, 56);
  panel._settingsButton = LabelledButton(ctx, "SettingsButton", "Settings", 140, 24, b, 120, 56);
  panel._closeAssistiveButton = LabelledButton(ctx, "CloseAssistiveButton", "Close", 280, 24, b, 120, 56);
  engine::UiRect& helper = ctx.Box("GestureHelper", 20, 20, 760, 100, ov, false);
  Samples::Skin(helper.Owner(), Samples::Sprites::Frame).raycastTarget = false;
  ctx.Label("GestureHelperText", 0, 0, 760, 100, "Tap: select | Hold four fingers: this panel", &helper.Owner().Transform());
  panel._gestureHelperPanel = helper.Owner().GetHandle();
  // The settings page takes exactly the helper's rectangle, so the two would cover each other if
  // shown together. Both end at y = 120, while the enlarged lower button row starts at 110 + 24 x
  // 1.5 = 146, so neither reaches a button.
  engine::UiRect& settings = ctx.Box("SettingsPage", 20, 20, 760, 100, ov, false);
  Samples::Skin(settings.Owner(), Samples::Sprites::Frame).raycastTarget = false;
  ctx.Label("SettingsText", 0, 0, 760, 100, "Voice-over, haptics, high contrast, button size", &settings.Owner().Transform());
  panel._settingsPanel = settings.Owner().GetHandle();
  // The hint, the finger count and the status are not children of the overlay, so they can be seen
  // during the hold, before the overlay opens, and after it closes.
  engine::UiRect& hint = ctx.Box("ActivationHint", 40, 640, 600, 60, nullptr, false);
  panel._activationHintPanel = hint.Owner().GetHandle();
  panel._activationProgressSlider = engine::HandleOf(ProgressBar(ctx, "ActivationProgress", 40, 40, 400, 30));
  panel._fingerCountDisplay = engine::HandleOf(ctx.Label("FingerCount", 700, 640, 300, 60));
  panel._statusMessageDisplay = engine::HandleOf(ctx.Label("AssistiveStatus", 40, 80, 1200, 40));
  panel._audioSource = QuietSource(o);
  // The smoke script counts sounds by these clip names, so renaming a clip here means renaming it
  // in the checks.
  panel._activationSound = Clip("activation");
  panel._buttonPressSound = Clip("buttonPress");
  panel._navigationSound = Clip("navigation");
  panel._errorSound = Clip("error");
  // Leaves a mark the smoke script can count; nothing else in the scene answers the request.
  panel.OnMenuRequested += [] { Samples::Note("MenuRequested"); };
  o.SetActive(true);

  ClickOperations(ctx, {{"Home", panel._homeButton},
                        {"Back", panel._backButton},
                        {"Menu", panel._menuButton},
                        {"Gestures", panel._gesturesButton},
                        {"Settings", panel._settingsButton},
                        {"Close", panel._closeAssistiveButton}});
}

// An index in these lists is also the touch's id where a script presses and lifts fingers one by
// one. The five points span 400 px with about 100 px between neighbours, which suits a gesture
// that asks for fingers close together.
const std::vector<engine::Vector2> kFiveFingers = {{440, 360}, {540, 380}, {640, 390}, {740, 380}, {840, 360}};
const std::vector<engine::Vector2> kFourFingers = {{400, 300}, {500, 300}, {600, 300}, {700, 300}};

}  // namespace

// Both functions return references to lists that live as long as the program. The lists are filled
// during static initialisation, so another source file's static initialiser must not read them.
const std::vector<engine::Vector2>& DeveloperMenuFingers() { return kFiveFingers; }
const std::vector<engine::Vector2>& AssistiveFingers() { return kFourFingers; }

void RegisterDeveloperScenes(Samples::SampleCatalog& catalog) {
  {
    Samples::SampleEntry e = Entry("DeveloperMenu",
                                   "Development builds: hold five fingers close together for 2 s to open the developer menu",
                                   BuildDeveloperMenu);
    // The menu shows only once opened (and never outside development builds): until then the
    // screen says what the scene is for.
    e.caption = true;
    // Held 0.3 s longer than the 2 s the entry's text asks for, so the hold completes before the
    // fingers lift.
    Samples::SampleScript s = ChordHold(kFiveFingers, 2.3f);
    // The two screenshots follow each other without a wait, so the check on their names covers
    // shots taken almost at once. Clearing takes two calls: the first asks, the second confirms.
    s.Wait(0.2f).Call("Screenshot").Call("Screenshot").Call("ClearPrefs").Wait(0.2f).Call("ConfirmClear");
    // The same button slows time and restores it, so the second call is needed for the last check,
    // that time is back to normal.
    s.Call("SlowTime").Wait(0.5f).Call("SlowTime").Call("SystemInfo").Wait(0.2f);
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           // By its object: outside development builds the menu is disabled.
                           engine::Object* o = c.Context().Runtime().FindByName("DebugMenu");
                           auto* menu = o ? o->GetComponent<DebugMenuController>() : nullptr;
                           // The later checks use the pointer, so the script stops here when the
                           // menu was not found.
                           if (!c.That(menu != nullptr, "the menu exists")) return;
                           // Outside development builds the same script still runs its hold and
                           // its calls, but the only thing expected is that the menu stayed closed
                           // and disabled.
                           if (!engine::Application::IsDevelopmentBuild()) {
                             c.That(!menu->IsDebugMenuActive() && !menu->Enabled(), "closed and disabled outside development builds");
                             return;
                           }
                           c.That(menu->IsDebugMenuActive(), "the hold opened the menu");
                           const auto& shots = menu->ScreenshotNames();
                           c.That(shots.size() == 2 && shots[0] != shots[1], "two screenshots, two names");
                           // The scene stores this key while it is built, so its absence shows
                           // that it was deleted, not that it was never there.
                           c.That(!engine::StoredPreferences::HasKey("SampleVolume"), "preferences cleared after the confirmation");
                           c.That(!menu->TimeSlowed(), "time back to normal");
                         }});
    catalog.Add(std::move(e));
  }
  {
    Samples::SampleEntry e = Entry("AssistiveTouch",
                                   "Hold four fingers for 1.5 s to open the large-button panel; a finger moving away cancels",
                                   BuildAssistiveTouch);
    // Again 0.3 s over the 1.5 s needed, so this first hold completes and opens the panel.
    Samples::SampleScript s = ChordHold(kFourFingers, 1.8f);
    // Four presses, matching the four button sounds checked below; Menu also gives the single menu
    // request. Close comes last so that the second hold starts with the panel shut.
    s.Wait(0.2f).Call("Gestures").Call("Back").Call("Menu").Call("Close").Wait(0.2f);
    // A hold spoilt by a finger moving more than 200 px away.
    for (std::size_t i = 0; i < kFourFingers.size(); ++i) s.Down(static_cast<int>(i), kFourFingers[i]);
    // The last finger goes from x = 700 to x = 950, 250 px and so past the 200 px limit, after 0.5
    // s of a 1.5 s hold. Moving it later than 1.5 s would let the hold complete instead.
    s.Wait(0.5f).Move(3, {kFourFingers[3].x + 250, kFourFingers[3].y}).Wait(0.3f);
    for (std::size_t i = 0; i < kFourFingers.size(); ++i) s.Up(static_cast<int>(i));
    s.Wait(0.2f);
    e.scripts.push_back({"smoke", s, [](Samples::SampleChecks& c) {
                           c.Equal(c.Probes().SoundCount("activation"), 3, "activation sounds (two starts, one completion)");
                           c.Equal(c.Probes().SoundCount("buttonPress"), 4, "button presses");
                           c.Equal(c.Probes().SoundCount("error"), 1, "cancelled holds");
                           c.Equal(c.Probes().Count("MenuRequested"), 1, "menu requests");
                           c.Equal(c.Probes().Vibrations(), 3, "vibrations");
                           // The cancelled hold comes last, so its message is the one still on the
                           // label when the checks run.
                           c.Equal(c.Probes().Text("AssistiveStatus").value_or(""), std::string("Assistive Touch activation canceled"), "status");
                         }});
    e.seen = {"FingerCount", "AssistiveStatus"};
    catalog.Add(std::move(e));
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples::GestureScenes
