/*
 * Draws a scrolling test panel afresh on each GUI pass and forwards its button presses to the OV
 * facade. OnGui first sets the scale, the area and the cursor; the row helpers then call Place,
 * which advances the cursor and returns the row's pixel rectangle, and append to rows_. Results go
 * through Log, which keeps the text for the "Last" row and writes it to the engine log. OnStart
 * hands the test level to the SDK and subscribes to network changes, and OnDestroy ends that
 * subscription.
 */
#include "sdk/tester/OVTester.h"

#include <algorithm>

#include "engine/devices/Screen.h"
#include "engine/format/Format.h"
#include "engine/gui/Gui.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "sdk/OV.h"

namespace Olvane::Sdk {

namespace {
constexpr float LabelHeight = 24.0f;
constexpr float ButtonHeight = 48.0f;
constexpr float FieldHeight = 35.0f;
constexpr float Gap = 4.0f;
}  // namespace

// Turns an exception of whatever type into "n/a", so one failing status does not stop the rest of
// the panel from being drawn.
std::string SafeText(const std::function<std::string()>& getter) {
  try {
    return getter();
  } catch (...) {
    return "n/a";
  }
}

void OVTester::OnStart() {
  // The SDK keeps these callbacks beyond this call, so they hold a handle rather than `this`: once
  // the tester is gone the level reads 0 and the ready callback does nothing.
  OV::SetLevelProvider([self = engine::HandleOf(*this)] { return self ? self->testLevel : 0; });
  OV::OnRemoteConfigReady([self = engine::HandleOf(*this)] {
    if (self) self->Log("RemoteConfig ready");
  });
  OV::AddNetworkChanged(engine::Action<bool>(this, &OVTester::HandleNetworkChanged));
  subscribed_ = true;
}

void OVTester::OnDestroy() {
  // The Action is built anew from the same object and method as in OnStart. The flag skips the
  // removal when OnStart never ran.
  if (subscribed_) OV::RemoveNetworkChanged(engine::Action<bool>(this, &OVTester::HandleNetworkChanged));
  subscribed_ = false;
}

void OVTester::HandleNetworkChanged(bool online) { Log(online ? "Network: ONLINE trở lại" : "Network: MẤT MẠNG"); }

void OVTester::Log(const std::string& text) {
  _lastResult = text;
  engine::Log::Info("[OVTester] " + text);
}

engine::Rect OVTester::Place(float height) {
  // Panel units to GUI pixels: inside the area, shifted by the scroll position.
  const engine::Rect r(area_.x, area_.y + y_ - _scroll.y, area_.width, height);
  // The cursor stays in unscaled, unscrolled panel units; scroll and scale enter only the returned
  // rectangle, so scrolling never changes the layout.
  y_ += height + Gap;
  // At scale 2 a 48-unit button is 96 pixels tall, and the area's left edge of 10 units lies at
  // pixel 20.
  return engine::Rect(r.x * scale_, r.y * scale_, r.width * scale_, r.height * scale_);
}

void OVTester::Label(const std::string& text) {
  const engine::Rect r = Place(LabelHeight);
  // Recorded before the visibility test, so Rows() also lists labels scrolled out of view.
  rows_.push_back({Row::Kind::Label, text, r});
  if (r.y + r.height >= area_.y * scale_ && r.y <= (area_.y + area_.height) * scale_)
    engine::Gui::Label(r, text, engine::Color::white(), 18.0f * scale_);
}

void OVTester::Header(const std::string& title) {
  Space(10.0f);
  const engine::Rect r = Place(LabelHeight);
  const std::string text = "──────  " + title + "  ──────";
  rows_.push_back({Row::Kind::Header, text, r});
  engine::Gui::Label(r, text, engine::Color(1.0f, 0.85f, 0.3f, 1.0f), 18.0f * scale_);
}

bool OVTester::Btn(const std::string& label) {
  const engine::Rect r = Place(ButtonHeight);
  rows_.push_back({Row::Kind::Button, label, r});
  const bool visible = r.y + r.height >= area_.y * scale_ && r.y <= (area_.y + area_.height) * scale_;
  // A row wholly outside the area never reaches Gui::Button, so it is neither drawn nor pressable,
  // though it still takes its place in the layout.
  return visible && engine::Gui::Button(r, label);
}

void OVTester::Field(const std::string& label, const std::string& value) {
  const engine::Rect r = Place(FieldHeight);
  // The row records the value alone, while the screen shows label and value together.
  rows_.push_back({Row::Kind::Field, value, r});
  engine::Gui::Box(r, {}, engine::Color(0.15f, 0.15f, 0.15f, 0.9f));
  engine::Gui::Label(r, label + value, engine::Color::white(), 18.0f * scale_);
}

void OVTester::OnGui() {
  const float width = static_cast<float>(engine::Screen::Width());
  const float height = static_cast<float>(engine::Screen::Height());
  // Screens up to 600 pixels wide keep scale 1; a width of 1200 gives scale 2 and an area of 1200
  // / 2 - 20 = 580 units.
  scale_ = std::max(1.0f, width / 600.0f);
  area_ = engine::Rect(10.0f, 10.0f, width / scale_ - 20.0f, height / scale_ - 20.0f);
  // Positive wheel movement scrolls back towards the top, 40 units a step, and stops at 0.
  _scroll.y = std::max(0.0f, _scroll.y - engine::Input::MouseWheel() * 40.0f);
  // Both resets must come before the first row: rows_ would otherwise grow with every pass, and
  // the layout would start below the previous one.
  rows_.clear();
  y_ = 0.0f;
  engine::Gui::Box(engine::Rect(area_.x * scale_, area_.y * scale_, area_.width * scale_, area_.height * scale_), {},
                   engine::Color(0.0f, 0.0f, 0.0f, 0.6f));

  Label("Firebase: " + Safe([] { return OV::IsFirebaseReady(); }) + "   RemoteCfg: " +
        Safe([] { return OV::IsRemoteConfigReady(); }));
  Label("Interstitial ready: " + Safe([] { return OV::IsInterstitialReady(); }) + "   Rewarded ready: " +
        Safe([] { return OV::IsRewardedReady(); }));
  Label("Network: " + Safe([] { return OV::HasNetwork(); }) + " (" + Safe([] { return OV::NetworkStatus(); }) + ")");
  Label("► Last: " + _lastResult);

  Header("ADS");
  // The result is logged when the reward arrives, not when the button is pressed.
  if (Btn("Show Rewarded")) OV::ShowRewardedAd([this] { Log("Rewarded: reward earned!"); });
  if (Btn("Show Interstitial")) {
    OV::ShowInterstitial(true, [this] { Log("Interstitial closed"); },
                         [this] { Log("Interstitial NOT shown (xem log OVDebug để biết lý do)"); });
  }
  if (Btn("Show MAX Banner")) {
    OV::ShowMaxBanner();
    Log("ShowMaxBanner");
  }
  if (Btn("Show Admob Banner")) {
    OV::ShowAdmobBanner();
    Log("ShowAdmobBanner");
  }
  if (Btn("Hide Banner")) {
    OV::HideBanner();
    Log("HideBanner");
  }
  if (Btn("Show MREC")) {
    OV::ShowMRec();
    Log("ShowMRec");
  }
  if (Btn("Hide MREC")) {
    OV::HideMRec();
    Log("HideMRec");
  }
  if (Btn("Show App Open")) {
    OV::ShowAppOpen();
    Log("ShowAppOpen");
  }
  // The state is part of the label, so the row's text changes with it and a search by exact text
  // has to include the current value.
  if (Btn("Suppress Next App Open (armed: " + Safe([] { return OV::IsNextAppOpenSuppressed(); }) + ")")) {
    OV::SuppressNextAppOpen();
    Log("Armed — thoát ra background rồi vào lại: KHÔNG hiện app open ad (1 lần).");
  }
  if (Btn("Auto App Open on foreground: " + Safe([] { return OV::IsAutoShowAppOpenEnabled(); }) + " (toggle)")) {
    const bool next = !OV::IsAutoShowAppOpenEnabled();
    OV::SetAutoShowAppOpen(next);
    Log(std::string("SetAutoShowAppOpen: ") + (next ? "True" : "False"));
  }
  if (Btn("Show MAX Mediation Debugger")) {
    OV::ShowMaxMediationDebugger();
    Log("ShowMaxMediationDebugger (device-only overlay)");
  }

  Header("REMOTE CONFIG");
  Label("Key:");
  Field("", remoteKey);
  if (Btn("GetInt")) Log(engine::Format("GetInt({0}) = {1}", remoteKey, OV::GetInt(remoteKey, -1)));
  if (Btn("GetString")) Log("GetString(" + remoteKey + ") = \"" + OV::GetString(remoteKey, "<none>") + "\"");
  if (Btn("GetBool")) Log(engine::Format("GetBool({0}) = {1}", remoteKey, OV::GetBool(remoteKey, false) ? "True" : "False"));
  if (Btn("GetFloat")) Log(engine::Format("GetFloat({0}) = {1}", remoteKey, OV::GetFloat(remoteKey, -1.0f)));

  Header("TRACKING");
  if (Btn("LogFirebase(\"test_event\")")) {
    OV::LogFirebase("test_event");
    Log("Firebase: test_event");
  }
  if (Btn("LogAdjust(token)")) {
    OV::LogAdjust(adjustToken);
    Log("Adjust: " + adjustToken);
  }
  if (Btn("LogLevelLoaded")) {
    OV::LogLevelLoaded(testLevel);
    Log("LevelLoaded_" + std::to_string(testLevel));
  }
  if (Btn("LogHint")) {
    OV::LogHint(testLevel);
    Log("Hint_" + std::to_string(testLevel));
  }
  if (Btn("LogLevelStart")) {
    OV::LogLevelStart("play_normal", testLevel);
    Log("level_start sent");
  }
  if (Btn("LogLevelEnd (success)")) {
    OV::LogLevelEnd("play_normal", testLevel, true, "complete", 0.0f);
    Log("level_end sent");
  }

  Header("MISC");
  if (Btn("Open Rate")) OV::OpenRate();
  if (Btn("Terms Of Service")) OV::TermsOfService();
  if (Btn("Privacy Policy")) OV::PrivacyPolicy();
  if (Btn("Send Feedback")) OV::SendFeedback();
  Space(20.0f);
}

}  // namespace Olvane::Sdk
