/*
 * Builds a small scene in which a click raises a counter, records a probe and rewrites a label,
 * then registers it with a script that taps and reads both back. The counter and the reset
 * operation reach other components through handles, which are tested before use.
 */
#include "samples/input/harness/HarnessSamples.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace Samples {

namespace {

// Counts clicks on its element and shows them on a label.
class ClickCounter : public engine::Component, public engine::IUiPointerClick {
 public:
  engine::Handle<engine::UiText> _label;
  int clicks = 0;

  void OnPointerClick(const engine::PointerEvent&) override {
    ++clicks;
    Note("Clicked", clicks);
    if (engine::UiText* label = _label.Get()) label->text = "Clicks: " + std::to_string(clicks);
  }
};

void BuildExample(SampleContext& ctx) {
  engine::UiRect& button = ctx.Box("Button", 100, 100, 200, 100);
  engine::UiText& label = ctx.Label("Label", 100, 250, 300, 50, "Clicks: 0");
  ClickCounter& counter = button.Owner().AddComponent<ClickCounter>();
  counter._label = engine::HandleOf(label);
  // The operation outlives this function, so it holds a handle; once the counter is gone, the call
  // does nothing.
  ctx.AddOperation("Reset", [h = engine::HandleOf(counter)] {
    if (ClickCounter* c = h.Get()) c->clicks = 0;
  });
}

}  // namespace

void RegisterHarnessSamples(SampleCatalog& catalog) {
  SampleEntry e;
  e.name = "HarnessExample";
  e.family = "harness";
  e.description = "a button that counts its clicks";
  e.build = BuildExample;
  // The button covers x 100 to 300 and y 100 to 200, so the tap at (600, 600) misses and the count
  // must stay 2.
  e.scripts.push_back(BuiltinScript{"two-taps", SampleScript().Tap({200, 150}).Wait(0.1f).Tap({200, 150}).Tap({600, 600}),
                                    [](SampleChecks& c) {
                                      c.Equal(c.Probes().Count("Clicked"), 2, "clicks on the button");
                                      c.Equal(c.Probes().Text("Label").value_or(""), std::string("Clicks: 2"), "label");
                                    }});
  catalog.Add(std::move(e));
}

}  // namespace Samples
