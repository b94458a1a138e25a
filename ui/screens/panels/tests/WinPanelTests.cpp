/*
 * Tests WinPanel from the moment it is presented with a win and a coin quote until it hides. The
 * base award is published once the panel has appeared, or earlier if the player taps or presses a
 * button, and in each case once per showing; the shown number then counts up to it. Doubling adds
 * a second award after a rewarded ad. The fixture collects these signals in awards, so the tests
 * check amounts and order there and the visible count in coinText. The last test attaches confetti
 * and a slow exit to the same panel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Signals.h"
#include "engine/log/Log.h"
#include "meta/economy/RewardedAds.h"
#include "ui/screens/panels/WinPanel.h"
#include "ui/screens/panels/tests/FakeAds.h"
#include "ui/screens/panels/tests/PanelTestScene.h"

namespace {

using namespace Quorvel;
using engine::Object;
using Level::LevelDifficulty;
using Meta::WinReward::WinRewardQuote;
using UI::WinPanel;

class WinPanelTest : public paneltest::PanelScene {
 protected:
  void SetUp() override {
    PanelScene::SetUp();
    ads = paneltest::FakeAds::Install();
    sub = bus.Listen(engine::Action<Signals::CoinsAwardedSignal>(
        [this](Signals::CoinsAwardedSignal s) { awards.push_back(s); }));
  }
  // Stops listening before the ads and the registry are taken down, since the listener writes into
  // this fixture.
  void TearDown() override {
    sub = {};
    Meta::AdServices::Reset();
    PanelScene::TearDown();
  }
  // Wires the panel while it is inactive, then activates it and runs one frame. It has no motions
  // and no confetti; the test that needs them adds them afterwards.
  WinPanel& Build() {
    Object& o = Object::Create("Win", canvas->Transform());
    o.SetActive(false);
    o.AddComponent<engine::UiRect>();
    WinPanel& p = o.AddComponent<WinPanel>();
    p.levelText = Add<engine::UiText>("Level", o);
    p.headlineText = Add<engine::UiText>("Headline", o);
    Object& row = Node("Coins", o).Owner();
    p.coinGroup = engine::HandleOf(row);
    p.coinText = Add<engine::UiText>("CoinText", row);
    // Node has already given the icon its UiRect, so the rect is fetched from the image's owner
    // and not added again.
    p.coinIconRect = engine::HandleOf(*Add<engine::UiImage>("CoinIcon", row)->Owner().GetComponent<engine::UiRect>());
    p.unlockProgressFill = Add<engine::UiImage>("Unlock", o);
    p.unlockProgressText = Add<engine::UiText>("UnlockText", o);
    p.nextButton = Add<engine::UiButton>("Next", o);
    p.replayButton = Add<engine::UiButton>("Replay", o);
    p.doubleRewardButton = Add<engine::UiButton>("Double", o);
    p.shareButton = Add<engine::UiButton>("Share", o);
    o.SetActive(true);
    rt.Step(paneltest::Frame);
    return p;
  }
  std::shared_ptr<paneltest::FakeAds> ads;
  std::vector<Signals::CoinsAwardedSignal> awards;
  engine::Subscription sub;
};

TEST_F(WinPanelTest, PublishesAfterTheShowAndCountsUpWithEmphasis) {
  WinPanel& p = Build();
  p.Present(Signals::LevelWonSignal(12, 0), WinRewardQuote(10, true, 2, LevelDifficulty::SuperHard));
  EXPECT_EQ(p.levelText->text, "LEVEL 12");
  EXPECT_EQ(p.headlineText->text, "COMPLETE!");
  EXPECT_EQ(p.coinText->text, "+0");
  p.ShowView();
  StepFor(0.45);
  EXPECT_TRUE(awards.empty());  // not before the panel has appeared
  // Steps up to 10 more frames and stops on the one that brings the award, so the count-up times
  // below are measured from that frame.
  for (int i = 0; i < 10 && awards.empty(); ++i) rt.Step(paneltest::Frame);
  ASSERT_EQ(awards.size(), 1u);
  EXPECT_EQ(awards[0].Amount, 10);
  EXPECT_EQ(awards[0].Total, 10);
  EXPECT_EQ(awards[0].Source, "level_win");
  EXPECT_NEAR(p.Emphasis(), 1.7f, 1e-6f);
  // 60 frames are one second and the count is still running; 3 more make 1.05 s, just past its
  // end.
  StepFor(1.0);  // 1.02 s at SuperHard
  EXPECT_TRUE(p.IsCountingUp());
  StepFor(0.05);
  EXPECT_FALSE(p.IsCountingUp());
  EXPECT_EQ(p.coinText->text, "+10");
  EXPECT_EQ(awards.size(), 1u);

  // The same panel is presented again without coins: the coin row and the doubling offer must both
  // disappear, as there is nothing to count or double.
  p.Present(Signals::LevelWonSignal(13, 2), WinRewardQuote(0, false, 2, LevelDifficulty::Normal));
  EXPECT_EQ(p.headlineText->text, "PERFECT!");
  EXPECT_FALSE(p.coinGroup->ActiveSelf());
  EXPECT_FALSE(p.doubleRewardButton->Owner().ActiveSelf());
}

// Leaving early must not cost the player the reward. At 0.1 s nothing is paid yet, so the press
// itself has to publish the 15 coins, and the second that follows shows that the regular moment
// does not pay them again.
TEST_F(WinPanelTest, AButtonPressedDuringTheShowStillPaysTheCoinsOnce) {
  for (bool next : {true, false}) {
    // The list belongs to the fixture, so it is emptied for the second pass, which tries the
    // replay button.
    awards.clear();
    WinPanel& p = Build();
    p.Present(Signals::LevelWonSignal(3, 1), WinRewardQuote(15, true, 2, LevelDifficulty::Normal));
    p.ShowView();
    StepFor(0.1);  // still appearing
    ASSERT_TRUE(awards.empty());
    (next ? p.nextButton : p.replayButton)->Press();
    ASSERT_EQ(awards.size(), 1u) << (next ? "next" : "replay");
    EXPECT_EQ(awards[0].Amount, 15);
    EXPECT_EQ(awards[0].Source, "level_win");
    StepFor(1.0);
    EXPECT_EQ(awards.size(), 1u) << "paid once";
  }
}

TEST_F(WinPanelTest, DoublingCountsFromFifteenToThirty) {
  WinPanel& p = Build();
  p.Present(Signals::LevelWonSignal(3, 1), WinRewardQuote(15, true, 2, LevelDifficulty::Normal));
  p.ShowView();
  // Leaves time for the show and for the first count to reach +15, so the doubling starts from a
  // finished number.
  StepFor(0.55 + 0.7);
  ASSERT_EQ(p.coinText->text, "+15");
  p.doubleRewardButton->Press();
  ASSERT_EQ(ads->requests.size(), 1u);
  EXPECT_EQ(ads->requests[0].placement, "win_double");
  EXPECT_FALSE(p.doubleRewardButton->interactable());
  ads->Reward();
  ASSERT_EQ(awards.size(), 2u);
  // The second award carries just the added coins, 15, while its total is 30. A listener that
  // added up totals would count the first 15 twice.
  EXPECT_EQ(awards[1].Amount, 15);
  EXPECT_EQ(awards[1].Total, 30);
  EXPECT_EQ(awards[1].Source, "level_win_x2");
  std::vector<int> shown;
  for (int i = 0; i < 45; ++i) {
    rt.Step(paneltest::Frame);
    // substr(1) cuts off the plus sign so that the text can be read as a number.
    shown.push_back(std::stoi(p.coinText->text.substr(1)));
  }
  // The count has to go on from 15 and not start again at 0. Equal neighbours are fine for
  // is_sorted, as one number may stay for several frames.
  EXPECT_GE(shown.front(), 15);
  EXPECT_EQ(shown.back(), 30);
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_FALSE(p.doubleRewardButton->Owner().ActiveSelf());  // collapsed away
}

// A doubling reward that arrives once the panel hides (or is gone) grants nothing.
TEST_F(WinPanelTest, LateDoublingRewardIsLoggedAndGrantsNothing) {
  WinPanel& p = Build();
  p.Present(Signals::LevelWonSignal(3, 1), WinRewardQuote(15, true, 2, LevelDifficulty::Normal));
  p.ShowView();
  // By now the base award is out. It is the single award that both checks in this test expect.
  StepFor(0.6);
  p.doubleRewardButton->Press();
  p.nextButton->Press();  // hides the panel
  engine::LogCapture log;
  // The ad is answered after the panel has been hidden, which must produce one warning and no
  // second award.
  ads->Reward();
  EXPECT_EQ(awards.size(), 1u);
  const auto warnings = log.Messages(engine::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].rfind("[WinPanel] The doubling reward came after", 0), 0u);

  p.Present(Signals::LevelWonSignal(4, 1), WinRewardQuote(15, true, 2, LevelDifficulty::Normal));
  p.ShowView();
  p.doubleRewardButton->Press();
  ASSERT_EQ(ads->requests.size(), 2u);
  Object::Destroy(p.Owner());
  rt.Step(paneltest::Frame);
  // The panel is destroyed here, not just hidden, and gets both a reward and a failure for the
  // same request. Neither may do anything.
  ads->Reward(1);
  ads->Fail(1);
  EXPECT_EQ(awards.size(), 1u);
}

TEST_F(WinPanelTest, UnlockProgressAndTapToSkip) {
  WinPanel& p = Build();
  struct Case {
    int completed, required;
    std::string text;
    float fill;
  };
  // A requirement of 0 counts as complete and is shown as 1/1, which also avoids dividing by zero.
  // Progress below zero is held at 0, so -3 of 5 reads 0/5, and 2 of 4 fills half the bar.
  for (const Case& c : {Case{7, 0, "1/1", 1}, Case{-3, 5, "0/5", 0}, Case{2, 4, "2/4", 0.5f}}) {
    p.SetUnlockProgress(c.completed, c.required);
    EXPECT_EQ(p.unlockProgressText->text, c.text);
    EXPECT_FLOAT_EQ(p.unlockProgressFill->fillAmount, c.fill);
  }
  p.Present(Signals::LevelWonSignal(3, 1), WinRewardQuote(40, true, 2, LevelDifficulty::Hard));
  p.ShowView();
  rt.Step(paneltest::Frame);
  // A tap one frame into the show skips both the wait and the count: the award is published in the
  // call, and the full +40 stands there a frame later.
  p.OnPointerClick(engine::PointerEvent{});
  ASSERT_EQ(awards.size(), 1u);  // published at once
  rt.Step(paneltest::Frame);
  EXPECT_EQ(p.coinText->text, "+40");
  EXPECT_FALSE(p.IsCountingUp());
}

TEST_F(WinPanelTest, ShareButtonStates) {
  WinPanel& p = Build();
  p.Present(Signals::LevelWonSignal(3, 1), WinRewardQuote(10, true, 2, LevelDifficulty::Normal));
  p.ShowView();
  EXPECT_FALSE(p.shareButton->Owner().ActiveSelf());
  p.SetSharePending();
  EXPECT_TRUE(p.shareButton->Owner().ActiveSelf());
  EXPECT_FALSE(p.shareButton->interactable());
  // A pending share gives up by itself: it is still waiting at 7.9 s, and at 8.1 s the button is
  // hidden again.
  StepFor(7.9);
  EXPECT_TRUE(p.SharePending());
  StepFor(0.2);
  EXPECT_FALSE(p.SharePending());
  EXPECT_FALSE(p.shareButton->Owner().ActiveSelf());

  p.SetSharePending();
  p.SetShareAvailable();  // cancels the pulse and pops in
  EXPECT_FALSE(p.SharePending());
  // The pop starts from scale 0 in the same call, before any frame has run, and must end on
  // exactly 1.
  EXPECT_EQ(p.shareButton->Transform().localScale().x, 0.0f);
  StepFor(0.3);
  EXPECT_EQ(p.shareButton->Transform().localScale().x, 1.0f);
  // The press locks the button until NotifyShareFinished reports the end of the share.
  p.shareButton->Press();
  EXPECT_FALSE(p.shareButton->interactable());
  p.NotifyShareFinished();
  EXPECT_TRUE(p.shareButton->interactable());
}

}  // namespace

#include "engine/render/ParticleSystem.h"
#include "ui/framework/views/ViewMotion.h"

namespace {

// Moves nothing and just gives the panel an exit of 0.4 s, so that a test can look at it, or show
// it again, halfway through.
class SlowExit final : public ViewMotion {
 public:
  void PlayShow() override {}
  void PlayHide() override {}
  void CancelAndRest() override {}
  float HideDuration() const override { return 0.4f; }
};

TEST_F(WinPanelTest, ConfettiRestartsOnShowAndFinishesItsFlightOnHide) {
  WinPanel& p = Build();
  auto& ps = Node("Confetti", p.Owner()).Owner().AddComponent<engine::ParticleSystem>();
  // The confetti is attached after Build has activated the panel, so the test sets these flags
  // itself.
  ps.main.playOnAwake = false;
  ps.main.useUnscaledTime = true;
  ps.main.startLifetime = 3.0f;
  ps.emission.rateOverTime = 0.0f;
  // One burst of 30 at time 0 and no steady rate make the count exact: 30 while the 3 s lifetime
  // lasts, 0 after a clear.
  ps.emission.bursts = {engine::ParticleBurst{0.0f, engine::ParticleValue(30.0f)}};
  p.confetti = engine::HandleOf(ps);
  p.motions = {engine::HandleOf(static_cast<ViewMotion&>(p.Owner().AddComponent<SlowExit>()))};
  p.Present(Signals::LevelWonSignal(3, 1), WinRewardQuote(10, true, 2, LevelDifficulty::Normal));

  p.ShowView();
  rt.Step(paneltest::Frame);
  EXPECT_TRUE(ps.IsEmitting());
  EXPECT_EQ(ps.ParticleCount(), 30);

  p.HideView();
  EXPECT_FALSE(ps.IsEmitting());
  // 0.2 s is half of the exit, so the panel is still there and no particle has reached the end of
  // its life.
  StepFor(0.2);
  EXPECT_EQ(ps.ParticleCount(), 30);  // still falling while the panel fades

  p.ShowView();  // back during the exit: fresh confetti
  EXPECT_EQ(ps.ParticleCount(), 0);
  rt.Step(paneltest::Frame);
  // 30 and not 60: the particles of the first showing were cleared before the burst fired again.
  EXPECT_EQ(ps.ParticleCount(), 30);
  EXPECT_TRUE(ps.IsEmitting());

  p.HideViewInstant();
  EXPECT_EQ(ps.ParticleCount(), 0);
  EXPECT_FALSE(ps.IsPlaying());
}

}  // namespace
