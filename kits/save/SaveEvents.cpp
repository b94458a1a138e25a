/*
 * Owns the kit's events as function-local statics, each created on first use, so handlers can be
 * added during static initialisation. The two functions at the end pass one result on to the
 * general event and then, if it is an error, to Error().
 */
#include "kits/save/SaveEvents.h"

namespace CoreModules::SaveLoadSystem {

SaveEvent<const std::string&>& SaveEvents::BeforeSave() {
  static SaveEvent<const std::string&> e;
  return e;
}
SaveEvent<const SaveResult&>& SaveEvents::AfterSave() {
  static SaveEvent<const SaveResult&> e;
  return e;
}
SaveEvent<const std::string&>& SaveEvents::BeforeLoad() {
  static SaveEvent<const std::string&> e;
  return e;
}
SaveEvent<const SaveResult&>& SaveEvents::AfterLoad() {
  static SaveEvent<const SaveResult&> e;
  return e;
}
SaveEvent<const std::string&>& SaveEvents::Tampered() {
  static SaveEvent<const std::string&> e;
  return e;
}
SaveEvent<const std::string&>& SaveEvents::Deleted() {
  static SaveEvent<const std::string&> e;
  return e;
}
SaveEvent<const SaveResult&>& SaveEvents::Error() {
  static SaveEvent<const SaveResult&> e;
  return e;
}

// The events are emptied one by one, and a Raise already running still finishes its own list.
void SaveEvents::ClearAll() {
  BeforeSave().Clear();
  AfterSave().Clear();
  BeforeLoad().Clear();
  AfterLoad().Clear();
  Tampered().Clear();
  Deleted().Clear();
  Error().Clear();
}

void SaveEvents::RaiseAfterSave(const SaveResult& result) {
  // Handlers get a reference to this local copy, so one that needs the result later must copy it.
  const SaveResult copy = result;
  AfterSave().Raise(copy);
  // Not reached if an AfterSave handler throws.
  if (result.IsError()) Error().Raise(SaveResult(result));
}

void SaveEvents::RaiseAfterLoad(const SaveResult& result) {
  const SaveResult copy = result;
  AfterLoad().Raise(copy);
  if (result.IsError()) Error().Raise(SaveResult(result));
}

}  // namespace CoreModules::SaveLoadSystem
