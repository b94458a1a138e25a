// A sample whose required reference is missing says so once, as an error, and stays inert:
// nothing dereferences the missing reference, whatever the sample is then asked to do.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/ui/UiRect.h"
#include "input/controls/UIPinchHandler.h"
#include "input/controls/UISwipeHandler.h"
#include "samples/input/manipulation/Pinch3DModelViewer.h"
#include "samples/input/manipulation/PinchCardZoom.h"
#include "samples/input/manipulation/PinchImageViewer.h"
#include "samples/input/manipulation/PinchMapZoom.h"
#include "samples/input/manipulation/RotateDial.h"
#include "samples/input/manipulation/RotateMapControl.h"
#include "samples/input/manipulation/RotatePhotoViewer.h"
#include "samples/input/manipulation/RotateSafeLock.h"
#include "samples/input/manipulation/SwipeCard.h"
#include "samples/input/manipulation/SwipeDeleteItem.h"
#include "samples/input/manipulation/SwipeGallery.h"
#include "samples/input/manipulation/SwipeMenu.h"
#include "samples/input/manipulation/tests/SceneFixture.h"

namespace {

using namespace CoreModules::InputManagerSystem::Examples;
using CoreModules::InputManagerSystem::UI::UIPinchHandler;
using CoreModules::InputManagerSystem::UI::UISwipeHandler;

// One row of the table. Both functions get the same object: build runs before the sample has had a
// frame, use after it has started and reported. A row keeps no pointer to its sample, so use looks
// the component up again.
struct Case {
  const char* what;
  std::string error;                             // the one error line expected
  std::function<void(engine::Object&)> build;    // adds the sample without the reference
  std::function<void(engine::Object&)> use;      // then asks it to work
};

// Adds nothing to the scene fixture; it gives these tests a suite name of their own.
class MissingReference : public manipulationtest::SceneTest {};

TEST_F(MissingReference, OneErrorAndTheSampleStaysInert) {
  // Each row leaves out one reference and supplies the others its sample needs, so that the
  // expected message names the one under test and not an earlier one.
  const std::vector<Case> cases = {
      {"card without a pinch", "[PinchCardZoom] _pinchHandler is not assigned; the sample stays inert.",
       [](engine::Object& o) { o.AddComponent<PinchCardZoom>(); },
       [](engine::Object& o) { o.GetComponent<PinchCardZoom>()->ResetCardView(); }},
      {"viewer without a pinch", "[Pinch3DModelViewer] _pinchHandler is not assigned; the sample stays inert.",
       [](engine::Object& o) { o.AddComponent<Pinch3DModelViewer>(); },
       [](engine::Object& o) { o.GetComponent<Pinch3DModelViewer>()->ResetCamera(); }},
      {"image viewer without a pinch", "[PinchImageViewer] _pinchHandler is not assigned; the sample stays inert.",
       [](engine::Object& o) { o.AddComponent<PinchImageViewer>(); },
       [](engine::Object& o) { o.GetComponent<PinchImageViewer>()->ResetView(); }},
      {"map without a container", "[PinchMapZoom] _mapContainer is not assigned; the sample stays inert.",
       [](engine::Object& o) {
         // The rectangle and the pinch handler are in place before the sample is added, which
         // leaves the container as the missing part.
         o.AddComponent<engine::UiRect>();
         o.AddComponent<UIPinchHandler>();
         o.AddComponent<PinchMapZoom>();
       },
       [](engine::Object& o) {
         auto* map = o.GetComponent<PinchMapZoom>();
         // Tries both ways in: a direct call first, then the handler's events raised by hand. A
         // sample that had subscribed in spite of the missing container would act on them.
         map->ZoomToPosition({10, 10}, 2);
         o.GetComponent<UIPinchHandler>()->Events.OnScaleChangedEvent.Invoke(2.0f);
         // The end of a pinch is raised too, since that is where the map would otherwise snap to a
         // zoom level.
         o.GetComponent<UIPinchHandler>()->Events.OnPinchEndedEvent.Invoke();
       }},
      {"dial without a rotate component", "[RotateDial] _rotateHandler is not assigned; the sample stays inert.",
       [](engine::Object& o) { o.AddComponent<RotateDial>(); },
       [](engine::Object& o) { o.GetComponent<RotateDial>()->SetValue(70); }},
      {"map without a rotate component", "[RotateMapControl] _rotateHandler is not assigned; the sample stays inert.",
       [](engine::Object& o) { o.AddComponent<RotateMapControl>(); },
       [](engine::Object& o) {
         // Two calls, as turning to north and locking are separate entry points that both concern
         // the missing component.
         o.GetComponent<RotateMapControl>()->SnapToNorth();
         o.GetComponent<RotateMapControl>()->LockRotation();
       }},
      {"photo without a rotate component", "[RotatePhotoViewer] _rotateHandler is not assigned; the sample stays inert.",
       [](engine::Object& o) { o.AddComponent<RotatePhotoViewer>(); },
       [](engine::Object& o) { o.GetComponent<RotatePhotoViewer>()->RotateLeft90(); }},
      {"lock without a rotate component", "[RotateSafeLock] _rotateHandler is not assigned; the sample stays inert.",
       [](engine::Object& o) { o.AddComponent<RotateSafeLock>(); },
       [](engine::Object& o) { o.GetComponent<RotateSafeLock>()->ShowHint(); }},
      {"card stack without a card", "[SwipeCard] _cardTransform is not assigned; the sample stays inert.",
       [](engine::Object& o) {  // the swipe sits elsewhere; this object has no rectangle
         engine::Object& area = engine::Object::Create("SwipeArea");
         area.AddComponent<engine::UiRect>();
         auto& swipe = area.AddComponent<UISwipeHandler>();
         // Inactive until the handler is assigned; otherwise the sample could start without it and
         // report a different reference.
         o.SetActive(false);
         o.AddComponent<SwipeCard>()._swipeHandler = engine::HandleOf(swipe);
         o.SetActive(true);
       },
       [](engine::Object& o) {
         // Swiping a card away and rebuilding the stack are the calls that would need the card.
         o.GetComponent<SwipeCard>()->LikeCard();
         o.GetComponent<SwipeCard>()->ResetCardStack();
       }},
      {"row without content", "[SwipeDeleteItem] _contentTransform is not assigned; the sample stays inert.",
       [](engine::Object& o) {
         // With the rectangle and the swipe handler present, only the content is left to be
         // missing.
         o.AddComponent<engine::UiRect>();
         o.AddComponent<UISwipeHandler>();
         o.AddComponent<SwipeDeleteItem>();
       },
       [](engine::Object& o) { o.GetComponent<SwipeDeleteItem>()->DeleteItem(); }},
      {"gallery without a photo", "[SwipeGallery] _photoImage is not assigned; the sample stays inert.",
       [](engine::Object& o) {
         o.AddComponent<engine::UiRect>();
         o.AddComponent<UISwipeHandler>();
         auto& g = o.AddComponent<SwipeGallery>();
         // Two entries make index 1 valid and give a swipe somewhere to go, so neither request can
         // end early for want of photos.
         g._photos = {{"a", "A", ""}, {"b", "B", ""}};
       },
       [](engine::Object& o) {
         o.GetComponent<SwipeGallery>()->JumpToPhoto(1);
         // The listeners take shared data, so an empty but non-null object stands for a finished
         // swipe.
         o.GetComponent<UISwipeHandler>()->OnSwipeLeft().Invoke(std::make_shared<CoreModules::InputManagerSystem::SwipeData>());
       }},
      {"menu without a panel", "[SwipeMenu] _menuPanel is not assigned; the sample stays inert.",
       [](engine::Object& o) {
         o.AddComponent<engine::UiRect>();
         o.AddComponent<UISwipeHandler>();
         o.AddComponent<SwipeMenu>();
       },
       [](engine::Object& o) {
         // Opening and placing the menu both act on the panel; each has to return without it.
         o.GetComponent<SwipeMenu>()->OpenMenu();
         o.GetComponent<SwipeMenu>()->SetMenuPosition({1, 1}, false);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The scene is the same for every row and serves only as surroundings; the sample under test
    // sits on an object created beside it.
    Open("SwipeMenu");
    Step();
    // Starts after the scene has opened and run a frame, so messages from that do not count, but
    // before build, so a report made as the sample is added is caught. It lives for one row, which
    // keeps the rows' messages apart.
    engine::LogCapture log;
    engine::Object& o = engine::Object::Create("Incomplete");
    c.build(o);
    // Lets the sample start and report before it is used.
    Step(2);
    c.use(o);
    // Long enough for work that the calls may have put off to later frames, and for an error
    // repeated per frame to show up as extra entries.
    Step(30);
    // Comparing whole lists checks the wording and the number at once: a second error fails just
    // as a missing one does.
    EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{c.error});
    // Exceptions have a log level of their own, so the comparison above would not notice one.
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);
  }
}

}  // namespace
