/*
 * Tests the two sharing popups: the preview with its photo and share button, and the waiting popup
 * with its animated caption. Both are filled by Present and opened by ShowView, and the tests then
 * step time to check the drop, the dots and the closing rules. The fixture only creates the popup;
 * each test wires the fields it needs and then activates the object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Signals.h"
#include "engine/render/Texture.h"
#include "ui/screens/panels/SharePopups.h"
#include "ui/screens/panels/tests/PanelTestScene.h"

namespace {

using namespace Quorvel;
using engine::Object;
using engine::Vector2;
using UI::ReplaySharePopupView;
using UI::ShareWaitingPopupView;

class ShareTest : public paneltest::PanelScene {
 protected:
  // Returns the popup still inactive, so the caller can assign its fields first. The caller must
  // then call SetActive(true) and, in the tests that show it, step a frame.
  template <class T>
  T& Popup(const char* name) {
    Object& o = Object::Create(name, canvas->Transform());
    o.SetActive(false);
    o.AddComponent<engine::UiRect>();
    T& p = o.AddComponent<T>();
    p.Type = ViewType::Active;
    return p;
  }
};

TEST_F(ShareTest, PhotoFitsInsideItsFrameAndDrops) {
  auto& p = Popup<ReplaySharePopupView>("Preview");
  Object& o = p.Owner();
  p.thumbnailFrame = engine::HandleOf(Node("Frame", o, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 300}));
  p.thumbnailImage = Add<engine::UiRawImage>("Photo", p.thumbnailFrame->Owner());
  p.thumbnailPlaceholder = engine::HandleOf(Node("Placeholder", o).Owner());
  p.headlineText = Add<engine::UiText>("Headline", o);
  p.urlText = Add<engine::UiText>("Url", o);
  p.shareButton = Add<engine::UiButton>("Share", o);
  o.SetActive(true);
  rt.Step(paneltest::Frame);
  struct Case {
    int w, h;
    Vector2 size;
  };
  // The photo keeps its proportions and takes the smaller of the two scales that fit the 400 by
  // 300 frame. For 200 by 100 these are 2 and 3, giving 400 by 200; for 100 by 200 they are 4 and
  // 1.5, giving 150 by 300.
  for (const Case& c : {Case{200, 100, {400, 200}}, Case{100, 200, {150, 300}}, Case{400, 300, {400, 300}}}) {
    SCOPED_TRACE(c.w);
    engine::Texture2D thumb(c.w, c.h);
    p.Present(7, "https://example.test/q", &thumb);
    EXPECT_EQ(p.thumbnailImage->Owner().GetComponent<engine::UiRect>()->sizeDelta(), c.size);
    EXPECT_TRUE(p.thumbnailImage->Owner().ActiveSelf());
    EXPECT_FALSE(p.thumbnailPlaceholder->ActiveSelf());
  }
  EXPECT_EQ(p.headlineText->text, "Level 7 smashed!");
  EXPECT_EQ(p.urlText->text, "https://example.test/q");
  p.ShowView();
  rt.Step(paneltest::Frame);
  // The drop grows the photo from a smaller scale and must end on exactly 1, which the plain
  // equality below relies on.
  EXPECT_LT(p.thumbnailImage->Transform().localScale().x, 1.0f);
  StepFor(0.4);
  EXPECT_FALSE(p.IsDropping());
  EXPECT_EQ(p.thumbnailImage->Transform().localScale().x, 1.0f);

  int requests = 0;
  auto sub = bus.Listen(engine::Action<Signals::ReplayShareRequestedSignal>(
      [&](Signals::ReplayShareRequestedSignal) { ++requests; }));
  p.Present(8, "", nullptr);  // the bus is resolved at Present
  EXPECT_FALSE(p.thumbnailImage->Owner().ActiveSelf());
  EXPECT_TRUE(p.thumbnailPlaceholder->ActiveSelf());
  p.shareButton->Press();
  // The first press locks the button until NotifyShareFinished, so the second one sends no
  // request.
  p.shareButton->Press();
  EXPECT_EQ(requests, 1);
  p.NotifyShareFinished();
  EXPECT_TRUE(p.shareButton->interactable());
}

TEST_F(ShareTest, WaitingCaptionDotsAndClosing) {
  auto& p = Popup<ShareWaitingPopupView>("Waiting");
  p.captionText = Add<engine::UiText>("Caption", p.Owner());
  p.orbitDot = engine::HandleOf(Node("Dot", p.Owner()));
  p.Owner().SetActive(true);
  rt.Step(paneltest::Frame);

  p.Present(1.5f);
  EXPECT_EQ(p.captionText->text, "Preparing video");
  p.ShowView();
  struct Beat {
    double at;
    const char* caption;
  };
  // The dots change every 0.4 s and go from three back to one. The times sit on either side of the
  // first change, at 0.38 and 0.42, and then just after the next two.
  const Beat beats[] = {{0.02, "Preparing video."},  {0.38, "Preparing video."},   {0.42, "Preparing video.."},
                        {0.82, "Preparing video..."}, {1.22, "Preparing video."}};
  int frames = 0;  // stepped to absolute times, so rounding never drifts
  auto stepTo = [&](double at) {
    const int target = static_cast<int>(at * 60.0 + 0.5);
    StepFrames(target - frames);
    frames = target;
  };
  for (const Beat& b : beats) {
    stepTo(b.at);
    EXPECT_EQ(p.captionText->text, b.caption) << b.at;
  }
  p.RequestClose();  // before the minimum: stays until 1.5 s
  EXPECT_TRUE(p.IsShow());
  stepTo(1.45);
  EXPECT_TRUE(p.IsShow());
  stepTo(1.55);
  EXPECT_FALSE(p.IsShow());

  // With a minimum of 0 the same request closes the popup on the spot.
  p.Present(0);
  p.ShowView();
  rt.Step(paneltest::Frame);
  p.RequestClose();
  EXPECT_FALSE(p.IsShow());

  p.Present(3);
  p.ShowView();
  StepFor(14.9);
  EXPECT_TRUE(p.IsShow());
  StepFor(0.2);
  EXPECT_FALSE(p.IsShow());  // by itself after 15 s
}

TEST_F(ShareTest, SuccessiveShowingsNeverRepeatASpinner) {
  auto& p = Popup<ShareWaitingPopupView>("Waiting");
  p.Owner().SetActive(true);
  const UI::IShareWaitSpin* last = nullptr;
  // The first round compares with null and so proves that a spinner is chosen at all. After that
  // each one is compared with the one before it; an older spinner may return once another has been
  // in between.
  for (int i = 0; i < 30; ++i) {
    p.Present(0);
    EXPECT_NE(p.Spinner(), last);
    last = p.Spinner();
  }
}

}  // namespace
