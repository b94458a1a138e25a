/*
 * Counts save-kit activity through plain functions that Enable subscribes to SaveEvents and
 * Disable removes again. The handlers, the getters, Reset and Summary all share one process-wide
 * Counters object. Events raised while disabled are not counted.
 */
#include "kits/save/SaveMetrics.h"

#include "kits/save/SaveEvents.h"

namespace CoreModules::SaveLoadSystem {

namespace {

struct Counters {
  int saves = 0, loads = 0, errors = 0, tamper = 0, deletes = 0;
  bool enabled = false;
};

// A function-local static is built on first use, so it is ready even when another static
// initializer asks for it.
Counters& C() {
  static Counters c;
  return c;
}

// Failed saves also arrive here, as AfterSave is raised for every outcome of an asynchronous save;
// only successes count.
void OnSave(const SaveResult& r) {
  if (r.Ok()) ++C().saves;
}
void OnLoad(const SaveResult& r) {
  if (r.Ok()) ++C().loads;
}
void OnError(const SaveResult&) { ++C().errors; }
void OnTamper(const std::string&) { ++C().tamper; }
void OnDelete(const std::string&) { ++C().deletes; }

}  // namespace

int SaveMetrics::SaveCount() { return C().saves; }
int SaveMetrics::LoadCount() { return C().loads; }
int SaveMetrics::ErrorCount() { return C().errors; }
int SaveMetrics::TamperCount() { return C().tamper; }
int SaveMetrics::DeleteCount() { return C().deletes; }

void SaveMetrics::Enable() {
  // Without this guard a second call would add the handlers again.
  if (C().enabled) return;
  C().enabled = true;
  SaveEvents::AfterSave().Add(&OnSave);
  SaveEvents::AfterLoad().Add(&OnLoad);
  SaveEvents::Error().Add(&OnError);
  SaveEvents::Tampered().Add(&OnTamper);
  SaveEvents::Deleted().Add(&OnDelete);
}

// The totals stay readable afterwards, and a later Enable counts on from them.
void SaveMetrics::Disable() {
  if (!C().enabled) return;
  C().enabled = false;
  SaveEvents::AfterSave().Remove(&OnSave);
  SaveEvents::AfterLoad().Remove(&OnLoad);
  SaveEvents::Error().Remove(&OnError);
  SaveEvents::Tampered().Remove(&OnTamper);
  SaveEvents::Deleted().Remove(&OnDelete);
}

void SaveMetrics::Reset() {
  Counters& c = C();
  c.saves = c.loads = c.errors = c.tamper = c.deletes = 0;
}

std::string SaveMetrics::Summary() {
  const Counters& c = C();
  return "saves=" + std::to_string(c.saves) + " loads=" + std::to_string(c.loads) +
         " errors=" + std::to_string(c.errors) + " tamper=" + std::to_string(c.tamper) +
         " deletes=" + std::to_string(c.deletes);
}

}  // namespace CoreModules::SaveLoadSystem
