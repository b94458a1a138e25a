#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/LocalStorage.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/devices/AndroidBridge.h"
#include "engine/devices/Application.h"
#include "engine/log/Log.h"
#include "engine/storage/StoredPreferences.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "feel/performance/TimeAuthority.h"
#include "kits/audio/AudioHelper.h"
#include "kits/haptics/HapticHelper.h"
#include "kits/haptics/HapticManager.h"
#include "kits/haptics/LoggingHapticProvider.h"
#include "sdk/Bridge.h"
#include "sdk/BridgeOV.h"
#include "sdk/core/OVSettings.h"
#include "ui/framework/popups/NoAdsAvailablePopup.h"
#include "ui/framework/popups/NoInternetPopup.h"
#include "ui/framework/popups/PanelNotifGamePlay.h"
#include "ui/framework/popups/Rate.h"
#include "ui/framework/popups/RateController.h"
#include "ui/framework/popups/Setting.h"
#include "ui/framework/popups/SettingInGame.h"

namespace {

using engine::Object;
using Reach = engine::InternetReachability;
using Olvane::Sdk::BridgeOV;

constexpr double Frame = 1.0 / 60.0;

// Records every call into the Android bridge and answers with fresh references.
class RecordingBridge final : public engine::IAndroidBridge {
 public:
  std::vector<std::string> calls;
  // References handed back, in order. The Wi-Fi test compares their number with what its two tries
  // should have taken.
  std::vector<Ref> released;
  // Counts down with each throw, so a value of 1 makes the first try fail and the next succeed.
  int failStartActivity = 0;  // how many startActivity calls throw

  Ref FindClass(std::string_view name) override { return Note("FindClass " + std::string(name)); }
  Ref GetStaticObjectField(Ref, std::string_view field) override { return Note("Field " + std::string(field)); }
  std::string GetStaticStringField(Ref, std::string_view) override { return {}; }
  // Writes the method name followed by its text and 32-bit integer arguments, as in "addFlags
  // 268435456". Arguments of other kinds are left out of the line, so tests can match the whole
  // string.
  Ref CallObjectMethod(Ref, std::string_view method, const std::vector<Arg>& args) override {
    std::string line = std::string(method);
    for (const Arg& a : args) {
      if (auto* s = std::get_if<std::string>(&a)) line += " " + *s;
      if (auto* i = std::get_if<std::int32_t>(&a)) line += " " + std::to_string(*i);
    }
    return Note(line);
  }
  bool CallBoolMethod(Ref, std::string_view, const std::vector<Arg>&) override { return true; }
  void CallVoidMethod(Ref, std::string_view method, const std::vector<Arg>&) override {
    // The call is recorded before it may throw, so a failed start counts among the startActivity
    // calls too.
    calls.push_back(std::string(method));
    if (method == "startActivity" && failStartActivity > 0) {
      --failStartActivity;
      throw std::runtime_error("no activity");
    }
  }
  Ref CallStaticObjectMethod(Ref, std::string_view method, const std::vector<Arg>&) override {
    return Note("static " + std::string(method));
  }
  void Release(Ref ref) override { released.push_back(ref); }

 private:
  // Records the line and returns a new number, starting at 1. No two results share a reference,
  // and 0 is never given out.
  Ref Note(std::string line) {
    calls.push_back(std::move(line));
    return next++;
  }
  Ref next = 1;
};

// The runtime is a member, so it exists before SetUp runs and is still alive during TearDown.
class PopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The memory backend is chosen before anything is deleted, so the wipe does not touch
    // preferences stored on the machine.
    engine::StoredPreferences::UseMemoryBackend();
    engine::StoredPreferences::DeleteAll();
    engine::Application::Reset();
    Bridge::ResetStatics();
    haptics = std::make_shared<HapticKit::LoggingHapticProvider>(false);
    // The factory captures its own shared pointer to the provider. The haptic manager and the test
    // therefore look at the same list of plays.
    HapticKit::HapticManager::SetProviderFactory([p = haptics] { return p; });
  }
  void TearDown() override {
    engine::AndroidBridge::Install(nullptr);
    engine::Application::Reset();
    HapticKit::HapticManager::SetProviderFactory(nullptr);
    Bridge::ResetStatics();
  }
  // Runs enough whole frames to cover the given time: 0.1 s takes 6 and 0.25 s takes 15. The small
  // margin keeps rounding in the running sum from adding one frame more.
  void StepFor(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += Frame) rt.Step(Frame);
  }
  template <class T>
  T& MakePopup(const char* name) {
    Object& o = Object::Create(name);
    // Kept inactive so that a test can fill in buttons, labels and icons before the popup is
    // shown.
    o.SetActive(false);
    o.AddComponent<engine::UiRect>();
    T& p = o.AddComponent<T>();
    p.Type = ViewType::Fade;
    // The Fade type animates through a canvas group, so one is attached to the same object.
    p.CanvasGroup = engine::HandleOf(o.AddComponent<engine::CanvasGroup>());
    return p;
  }
  engine::Handle<engine::UiButton> Button(const char* name, Object& parent) {
    Object& b = Object::Create(name, parent.Transform());
    b.AddComponent<engine::UiRect>();
    return engine::HandleOf(b.AddComponent<engine::UiButton>());
  }

  std::shared_ptr<HapticKit::LoggingHapticProvider> haptics;
  engine::Runtime rt;
};

// Follows the popup from offline to online. Offline it shows the Wi-Fi button and watches the
// connection; when the connection returns it swaps to Retry and stops watching.
TEST_F(PopupTest, OfflineTheNoAdsPopupOffersWifiAndSwapsToRetryWithinHalfASecondOfTheConnection) {
  auto& popup = MakePopup<NoAdsAvailablePopup>("NoAds");
  popup.btnRetry = Button("Retry", popup.Owner());
  popup.btnWifi = Button("Wifi", popup.Owner());
  int retries = 0;
  popup.RetryRequested.Add([&] { ++retries; });
  engine::Application::SetInternetReachability(Reach::NotReachable);
  popup.ShowView();
  EXPECT_TRUE(popup.IsShow());
  EXPECT_TRUE(popup.OfflineMode());
  EXPECT_TRUE(popup.btnWifi->Owner().ActiveSelf());
  EXPECT_FALSE(popup.btnRetry->Owner().ActiveSelf());
  EXPECT_TRUE(popup.Watching());
  StepFor(1.3);
  popup.OnClickRetry();  // still offline: stays open, raises nothing
  EXPECT_TRUE(popup.IsShow());
  EXPECT_EQ(retries, 0);
  engine::Application::SetInternetReachability(Reach::LocalNetwork);
  // The connection may return at any point between two checks, so the swap can take up to one full
  // interval of 30 frames. The limit of 31 leaves one to spare.
  int frames = 0;
  while (popup.OfflineMode() && frames < 120) {
    rt.Step(Frame);
    ++frames;
  }
  EXPECT_LE(frames, 31);  // one re-check interval of 0.5 s
  EXPECT_TRUE(popup.btnRetry->Owner().ActiveSelf());
  EXPECT_FALSE(popup.btnWifi->Owner().ActiveSelf());
  EXPECT_FALSE(popup.Watching());
  popup.OnClickRetry();
  EXPECT_FALSE(popup.IsShow());
  EXPECT_EQ(retries, 1);
}

// Covers two pieces of state that must not outlive one showing: the connection watch and the
// reward type.
TEST_F(PopupTest, HidingStopsTheWatchAndTheRewardTypeIsTakenOnce) {
  auto& popup = MakePopup<NoAdsAvailablePopup>("NoAds");
  engine::Application::SetInternetReachability(Reach::NotReachable);
  popup.ShowView(AdsRewardType::Booster_Magnet);
  ASSERT_TRUE(popup.Watching());
  int dismissed = 0;
  popup.Dismissed.Add([&] { ++dismissed; });
  popup.OnClickButtonClose();
  EXPECT_FALSE(popup.Watching());
  EXPECT_EQ(dismissed, 1);
  engine::Application::SetInternetReachability(Reach::LocalNetwork);
  // Shown again without a type, the popup must not remember Booster_Magnet from before. The reward
  // granted below is therefore None.
  popup.ShowView();
  EXPECT_FALSE(popup.Watching());
  std::vector<AdsRewardType> granted;
  popup.RewardGranted.Add([&](AdsRewardType t) { granted.push_back(t); });
  popup.NotifyRewarded();
  EXPECT_EQ(granted, std::vector<AdsRewardType>{AdsRewardType::None});
}

// Opening the Wi-Fi page is tried first. When that start throws, the failure is logged and the
// general settings page is tried, with no third attempt.
TEST_F(PopupTest, TheWifiButtonAsksTheAndroidBridgeAndFallsBackToTheGeneralSettingsOnce) {
  auto bridge = std::make_shared<RecordingBridge>();
  bridge->failStartActivity = 1;
  engine::AndroidBridge::Install(bridge);
  auto& popup = MakePopup<NoAdsAvailablePopup>("NoAds");
  engine::Application::SetInternetReachability(Reach::NotReachable);
  popup.ShowView();
  engine::LogCapture log;
  popup.OnClickWifi();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[NoAdsAvailable] Không mở được android.settings.WIFI_SETTINGS: no activity"));
  const std::vector<std::string>& c = bridge->calls;
  EXPECT_NE(std::find(c.begin(), c.end(), "setAction android.settings.WIFI_SETTINGS"), c.end());
  EXPECT_NE(std::find(c.begin(), c.end(), "setAction android.settings.SETTINGS"), c.end());
  EXPECT_EQ(std::count(c.begin(), c.end(), "addFlags 268435456"), 2);
  EXPECT_EQ(std::count(c.begin(), c.end(), "startActivity"), 2);
  // Every reference taken in both tries is handed back.
  EXPECT_EQ(bridge->released.size(), 12u);
  // Leaving for the settings does not end the watch, so the popup can still notice the connection
  // when the player comes back.
  EXPECT_TRUE(popup.Watching());
  // With the inert bridge (no Java runtime) both tries fail with a warning and nothing else.
  engine::AndroidBridge::Install(nullptr);
  EXPECT_FALSE(NoAdsAvailablePopup::TryOpenSettings("android.settings.SETTINGS", nullptr));
}

// A second Show replaces the message and starts the wait again, so the notice is not closed by the
// time left over from the first.
TEST_F(PopupTest, TheNoInternetNoticeRestartsItsWaitAndFallsBackToItsAuthoredText) {
  auto& popup = MakePopup<NoInternetPopup>("NoInternet");
  Object& label = Object::Create("Label", popup.Owner().Transform());
  label.AddComponent<engine::UiRect>();
  engine::UiText& text = label.AddComponent<engine::UiText>();
  text.text = "No connection";
  popup._messageLabel = engine::HandleOf(text);
  popup.Show();
  EXPECT_EQ(text.text, "No connection");
  StepFor(2.0);
  popup.Show("Try again later");
  EXPECT_EQ(text.text, "Try again later");
  // This is 4.9 s after the first Show but only 2.9 s after the second, and the notice is still
  // up. Another 0.2 s makes 3.1 s and closes it, which places the wait between those two values.
  StepFor(2.9);
  EXPECT_TRUE(popup.IsShow());
  StepFor(0.2);
  EXPECT_FALSE(popup.IsShow());
  popup.Show("");
  EXPECT_EQ(text.text, "No connection");
}

// The close button works only once the fade-in is over. A click during the hide must not disturb
// it, and the notice must also go away by itself when nobody touches it.
TEST_F(PopupTest, TheGameplayNoticeClosesOnlyAfterItsFadeAndOnlyOnce) {
  auto& panel = MakePopup<PanelNotifGamePlay>("Notice");
  Object& body = Object::Create("Body", panel.Owner().Transform());
  panel._popupContainer = engine::HandleOf(body.AddComponent<engine::UiRect>());
  panel._popupCanvasGroup = panel.CanvasGroup;
  Object& rocket = Object::Create("Rocket", body.Transform());
  Object& shelves = Object::Create("Shelves", body.Transform());
  panel.objNoRocketTarget = rocket.GetHandle();
  panel.objAllShelvesClean = shelves.GetHandle();
  panel.ShowView(TypePopupGamePlay::NoRocketTarget);
  EXPECT_TRUE(rocket.ActiveSelf());
  EXPECT_FALSE(shelves.ActiveSelf());
  StepFor(0.1);
  panel.OnClickBtnClose();  // during the fade-in: nothing
  EXPECT_TRUE(panel.IsShow());
  // Together with the 0.1 s before, this makes 0.35 s, past the fade-in of 0.3 s, so closing is
  // now allowed.
  StepFor(0.25);
  EXPECT_TRUE(panel.CanClose());
  panel.OnClickBtnClose();
  // IsShow turns false as soon as the hide starts, while the object stays active until the fade
  // has finished.
  EXPECT_TRUE(panel.IsHiding());
  EXPECT_FALSE(panel.IsShow());
  panel.OnClickBtnClose();
  StepFor(0.25);
  EXPECT_FALSE(panel.Owner().ActiveSelf());
  // Untouched, the notice hides itself two seconds after its fade-in.
  panel.ShowView(TypePopupGamePlay::AllShelvesClean);
  // The sum is the fade-in, the two seconds of waiting and time for the fade-out.
  StepFor(0.3 + 2.0 + 0.3);
  EXPECT_FALSE(panel.Owner().ActiveSelf());
}

// Four stars bring up the rate button and keep the popup open, while two stars close it after a
// short delay. Each new Show starts with no stars lit and the button scaled to nothing.
TEST_F(PopupTest, StarsDecideBetweenClosingAndTheRateButtonWhichOpensTheStorePage) {
  Object& sdk = Object::Create("BridgeOV");
  sdk.AddComponent<BridgeOV>();
  auto& rate = MakePopup<Rate>("Rate");
  std::vector<engine::UiImage*> stars;
  for (int i = 0; i < 5; ++i) {
    Object& s = Object::Create("Star", rate.Owner().Transform());
    s.AddComponent<engine::UiRect>();
    stars.push_back(&s.AddComponent<engine::UiImage>());
    rate._starButtons[static_cast<std::size_t>(i)] = engine::HandleOf(*stars.back());
  }
  Object& button = Object::Create("RateButton", rate.Owner().Transform());
  rate._btnRate = button.GetHandle();
  // Counts the stars that carry the lit sprite. A click lights the chosen star and those before
  // it, so index 3 gives 4.
  auto lit = [&] {
    int n = 0;
    for (auto* s : stars) n += s->sprite == rate._starOn;
    return n;
  };
  rate.Show();
  EXPECT_EQ(button.Transform().localScale().x, 0.0f);
  rate.OnStarClicked(stars[3]);
  EXPECT_EQ(lit(), 4);
  // The button grows from scale 0 to 1 over time, so the full size is checked only after the
  // animation has had 0.3 s.
  StepFor(0.3);
  EXPECT_FLOAT_EQ(button.Transform().localScale().x, 1.0f);
  EXPECT_TRUE(rate.IsShow());
  rate.OnStarClicked(stars[1]);
  EXPECT_EQ(lit(), 2);
  StepFor(0.35);
  EXPECT_FALSE(rate.IsShow());
  rate.Show();
  EXPECT_EQ(lit(), 0);
  EXPECT_EQ(button.Transform().localScale().x, 0.0f);
  // One click has three results: the rated flag is stored as 1, the popup closes and the store
  // page is opened.
  rate.OnRateButtonClick();
  EXPECT_TRUE(RateController::HasRate());
  EXPECT_EQ(engine::StoredPreferences::GetInt("HasRateKey", 0), 1);
  EXPECT_FALSE(rate.IsShow());
  // The store page is recorded by the URL opener, never handed to a shell.
  ASSERT_EQ(engine::Application::OpenedUrls().size(), 1u);
  // Only the start of the address is compared, because the part after the details page depends on
  // the application.
  EXPECT_EQ(engine::Application::OpenedUrls()[0].rfind(BridgeOV::StoreDetailsPage, 0), 0u) << engine::Application::OpenedUrls()[0];
}

// The first Instance call creates the controller's object and later calls return the same one. The
// popup is opened after a delay measured in scaled time.
TEST_F(PopupTest, TheRateControllerIsFoundOrMadeOnceAndOpensThePopupOnGameTime) {
  RateController* made = RateController::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Owner().Name(), "RateController (Singleton)");
  EXPECT_EQ(RateController::Instance(), made);
  auto& rate = MakePopup<Rate>("Rate");
  made->ratePopup = engine::HandleOf(rate);
  // With the time scale at zero the delay must not advance, so a full second of steps leaves the
  // popup closed. At normal speed it opens within 0.55 s.
  engine::Time::SetTimeScale(0.0f);
  made->ShowRatePopup();
  StepFor(1.0);
  EXPECT_FALSE(rate.IsShow());
  engine::Time::SetTimeScale(1.0f);
  StepFor(0.55);
  EXPECT_TRUE(rate.IsShow());
}

// Gives the panel a shared time authority that the test can also query, so both see the same set
// of pauses.
class SettingInGameTest : public PopupTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, since it resets the statics that the panel may use.
    PopupTest::SetUp();
    authority = std::make_shared<Quorvel::Performance::TimeAuthority>(0.02f, 3);
    panel = &MakePopup<SettingInGame>("SettingInGame");
    panel->timeAuthority = authority;
  }
  std::shared_ptr<Quorvel::Performance::TimeAuthority> authority;
  SettingInGame* panel = nullptr;
};

// The panel pauses when shown and releases when hidden, and it must give back the scale that was
// in force before.
TEST_F(SettingInGameTest, ThePauseGoesThroughTheTimeAuthorityAndASecondShowKeepsTheFirstScale) {
  struct Case {
    float before;
    bool showTwice;
  } cases[] = {{0.5f, false}, {0.5f, true}, {1.0f, true}};
  for (const Case& c : cases) {
    engine::Time::SetTimeScale(c.before);
    panel->ShowView();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(authority->IsPaused());
    // The time scale is already 0 at this second show. Saving it again would make the hide restore
    // 0, and a second pause request would survive the single hide.
    if (c.showTwice) panel->ShowView();
    panel->HideView();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), c.before);
    EXPECT_FALSE(authority->IsPaused());
  }
  // Another pause held elsewhere keeps play frozen after the panel closes.
  const int other = authority->RequestPause();
  panel->ShowView();
  panel->HideView();
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  authority->ReleasePause(other);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

// A locked home button answers a click with sound, a shake and a vibration but raises no event. An
// open one hides the panel and reports the click.
TEST_F(SettingInGameTest, ALockedHomeShakesAndRefusesWhileAnOpenOneHidesAndReports) {
  Object& home = Object::Create("Home", panel->Owner().Transform());
  home.AddComponent<engine::UiRect>();
  panel->homeButton = engine::HandleOf(home.AddComponent<engine::UiButton>());
  bool enabled = false;
  // The lambda reads the local flag by reference, so changing the flag later changes what the
  // panel is told.
  panel->HomeEnabledResolver = [&] { return enabled; };
  int homes = 0;
  panel->HomeClicked.Add([&] { ++homes; });
  panel->ShowView();
  EXPECT_TRUE(panel->HomeLocked());
  StepFor(0.1);  // past the haptic kit's global gap after start
  const int stamp = AudioKit::AudioHelper::RequestStamp();
  panel->OnHomeButtonClick();
  EXPECT_EQ(AudioKit::AudioHelper::RequestStamp(), stamp + 1);  // the tap sound
  EXPECT_EQ(homes, 0);
  ASSERT_EQ(haptics->Plays().size(), 1u);
  EXPECT_EQ(haptics->Plays()[0].type, HapticKit::HapticType::Nope);
  StepFor(0.4);
  EXPECT_EQ(home.Transform().localPosition(), engine::Vector3(0, 0, 0));  // the shake ends where it began
  // Both values are out of range: the strength is raised to 0 and the duration to the minimum of
  // 0.05 s. A strength of 0 switches off the vibration along with the shake, so the count of plays
  // stays at 1.
  panel->ConfigureHomeLockedPunch(-1, 0);
  EXPECT_EQ(panel->homeLockedPunch, 0.0f);
  EXPECT_FLOAT_EQ(panel->homeLockedPunchDuration, 0.05f);
  panel->OnHomeButtonClick();
  EXPECT_EQ(haptics->Plays().size(), 1u);  // no shake, no vibration
  panel->HideView();
  // The lock is lifted while the panel is closed, and the next show picks it up.
  enabled = true;
  panel->ShowView();
  panel->OnHomeButtonClick();
  EXPECT_EQ(homes, 1);
  EXPECT_FALSE(panel->IsShow());
  // Leaving through the home button must release the pause as well, or the game would stay frozen
  // on the next screen.
  EXPECT_FALSE(authority->IsPaused());
}

// One click on the vibration switch must change the stored flag, the haptic kit and the icon
// together. The checks compare with values read beforehand, so they do not depend on the defaults.
TEST_F(PopupTest, MenuSwitchesFlipTheirStoresAndIconsAndLinksGoThroughTheBridge) {
  Object& sdk = Object::Create("BridgeOV");
  sdk.AddComponent<BridgeOV>();
  auto& setting = MakePopup<Setting>("Setting");
  Object& icon = Object::Create("Vibration", setting.Owner().Transform());
  icon.AddComponent<engine::UiRect>();
  setting._vibrationImage = engine::HandleOf(icon.AddComponent<engine::UiImage>());
  setting._vibrationEnableSprite = "on";
  setting._vibrationDisableSprite = "off";
  setting.ShowView();
  const bool hapticsBefore = HapticKit::HapticHelper::IsEnabled();
  EXPECT_EQ(setting._vibrationImage->sprite, hapticsBefore ? "on" : "off");
  const bool stored = LocalStorage::VibrationEnable();
  setting.OnVibrationButtonClick();
  EXPECT_EQ(LocalStorage::VibrationEnable(), !stored);
  EXPECT_EQ(HapticKit::HapticHelper::IsEnabled(), !hapticsBefore);
  EXPECT_EQ(setting._vibrationImage->sprite, hapticsBefore ? "off" : "on");
  setting.OnTermsOfServicesButtonClick();  // the shipped general settings keep the default terms page
  ASSERT_EQ(engine::Application::OpenedUrls().size(), 1u);
  EXPECT_EQ(engine::Application::OpenedUrls()[0], Olvane::Sdk::OVGeneralSettings{}.termsOfServiceUrl);
}

}  // namespace
