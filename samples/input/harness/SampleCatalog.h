#pragma once
// The table of sample scenes: each entry has a name, its family, a scene builder, its
// built-in scripts (each with the checks that must hold after it) and the error lines the
// scene is allowed to log (the smoke run fails on any other). Families register their
// scenes with `void Register<Family>Samples(SampleCatalog&)`.

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "samples/input/harness/SampleContext.h"
#include "samples/input/harness/SampleScript.h"

namespace Samples {

// Assertions of a built-in script, read after the run.
class SampleChecks {
 public:
  SampleChecks(SampleContext& context, std::vector<std::string>& failures) : context_(context), failures_(failures) {}
  SampleContext& Context() { return context_; }
  SampleProbes& Probes() { return context_.Probes(); }

  bool That(bool condition, std::string_view what);
  bool Near(double actual, double expected, double tolerance, std::string_view what);
  template <class A, class B>
  bool Equal(const A& actual, const B& expected, std::string_view what) {
    if (actual == expected) return true;
    std::ostringstream s;
    s << what << ": got " << actual << ", expected " << expected;
    failures_.push_back(s.str());
    return false;
  }

 private:
  SampleContext& context_;
  std::vector<std::string>& failures_;
};

struct BuiltinScript {
  std::string name;
  SampleScript script;
  std::function<void(SampleChecks&)> check;  // may be empty
};

struct SampleEntry {
  std::string name;
  std::string family;
  std::string description;
  std::function<void(SampleContext&)> build;
  std::vector<BuiltinScript> scripts;  // the first is the smoke script
  // Error lines this scene may log (each matches a line that contains it).
  std::vector<std::string> allowedErrors;
  // Objects a person must see half way through the first script, at its end and at the
  // smoke run's 600th frame: each has a renderer (or UI
  // graphic) and lies in the view. The windowed look check fails a scene that hides one.
  std::vector<std::string> seen;
  // The scene has nothing to show at rest (an effect with no look, a flash, a menu that is
  // off in this build): the runner draws its description as a caption along the bottom.
  bool caption = false;

  // An entry of the family with its name, description and builder.
  static SampleEntry Of(std::string family, std::string name, std::string description,
                        std::function<void(SampleContext&)> build);

  const BuiltinScript* FindScript(std::string_view script) const;
  bool Allows(std::string_view errorLine) const;
};

class SampleCatalog {
 public:
  // A second entry under a name replaces the first (logged as a warning).
  void Add(SampleEntry entry);
  const SampleEntry* Find(std::string_view name) const;
  const std::vector<SampleEntry>& Entries() const { return entries_; }
  std::vector<std::string> Names() const;

 private:
  std::vector<SampleEntry> entries_;  // in registration order
};

}  // namespace Samples
