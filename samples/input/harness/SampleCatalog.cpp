/*
 * Stores scene entries by unique name and collects the failures of their checks. A failed check
 * appends a line to the caller's list and returns false without stopping, so one run can report
 * several failures. Lookups are linear and give null when nothing matches.
 */
#include "samples/input/harness/SampleCatalog.h"

#include <cmath>

#include "engine/log/Log.h"

namespace Samples {

SampleEntry SampleEntry::Of(std::string family, std::string name, std::string description,
                            std::function<void(SampleContext&)> build) {
  SampleEntry e;
  e.name = std::move(name);
  e.family = std::move(family);
  e.description = std::move(description);
  e.build = std::move(build);
  return e;
}

bool SampleChecks::That(bool condition, std::string_view what) {
  if (!condition) failures_.emplace_back(what);
  return condition;
}

// The bound is inclusive, and a NaN on either side counts as a failure because its comparison is
// false.
bool SampleChecks::Near(double actual, double expected, double tolerance, std::string_view what) {
  if (std::fabs(actual - expected) <= tolerance) return true;
  std::ostringstream s;
  s << what << ": got " << actual << ", expected " << expected << " within " << tolerance;
  failures_.push_back(s.str());
  return false;
}

const BuiltinScript* SampleEntry::FindScript(std::string_view script) const {
  for (const BuiltinScript& s : scripts) {
    if (s.name == script) return &s;
  }
  return nullptr;
}

// A plain, case-sensitive substring match; an empty allowed string would match every line.
bool SampleEntry::Allows(std::string_view errorLine) const {
  for (const std::string& a : allowedErrors) {
    if (errorLine.find(a) != std::string_view::npos) return true;
  }
  return false;
}

// A replacement takes the old entry's place, so the registration order holds.
void SampleCatalog::Add(SampleEntry entry) {
  for (SampleEntry& e : entries_) {
    if (e.name == entry.name) {
      engine::Log::Warning("[Samples] The scene " + entry.name + " was registered twice; the later one is kept");
      e = std::move(entry);
      return;
    }
  }
  entries_.push_back(std::move(entry));
}

// The pointer leads into the vector, so a later Add can invalidate it.
const SampleEntry* SampleCatalog::Find(std::string_view name) const {
  for (const SampleEntry& e : entries_) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

std::vector<std::string> SampleCatalog::Names() const {
  std::vector<std::string> out;
  for (const SampleEntry& e : entries_) out.push_back(e.name);
  return out;
}

}  // namespace Samples
