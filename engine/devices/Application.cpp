/*
 * Keeps the application's identity, reachability, opened addresses and test overrides in one
 * process-wide state object. Quitting goes to the current runtime instead, and the playing and
 * development queries consult their override first. Getters for stored text and addresses return
 * references into that shared state, so later setters and resets show through them.
 */
#include "engine/devices/Application.h"

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

struct AppState {
  std::string identifier = "com.quorvel.game";
  std::string version = "1.0.0";
  std::string productName = "Quorvel";
  std::vector<std::string> opened;
  // Negative means no override; 0 and 1 force the answer.
  int playingOverride = -1;
  int developmentOverride = -1;
  engine::InternetReachability reachability = engine::InternetReachability::LocalNetwork;
};

AppState& State() {
  // Built on first use, so it is ready even for callers that run during static initialisation.
  static AppState state;
  return state;
}

}  // namespace

void Application::Quit() {
  if (Runtime* rt = Runtime::CurrentOrNull()) rt->Quit();
}

bool Application::QuitRequested() {
  const Runtime* rt = Runtime::CurrentOrNull();
  return rt && rt->QuitRequested();
}

void Application::OpenUrl(std::string_view url) {
  if (url.empty()) {
    Log::Warning("[Application] OpenUrl was given an empty address; nothing opened.");
    return;
  }
  State().opened.emplace_back(url);
}

const std::vector<std::string>& Application::OpenedUrls() { return State().opened; }
void Application::ClearOpenedUrls() { State().opened.clear(); }

const std::string& Application::Identifier() { return State().identifier; }
void Application::SetIdentifier(std::string id) { State().identifier = std::move(id); }
const std::string& Application::Version() { return State().version; }
void Application::SetVersion(std::string version) { State().version = std::move(version); }
const std::string& Application::ProductName() { return State().productName; }
void Application::SetProductName(std::string name) { State().productName = std::move(name); }

const std::string& Application::EngineVersion() {
  static const std::string version = "1.0.0";
  return version;
}

bool Application::IsPlaying() {
  const int o = State().playingOverride;
  if (o >= 0) return o == 1;
  return Runtime::CurrentOrNull() != nullptr;
}

// Folds the input to -1, 0 or 1, because IsPlaying tests for exactly 1: without this, 7 would read
// as false.
void Application::SetIsPlayingOverride(int playing) { State().playingOverride = playing < 0 ? -1 : (playing ? 1 : 0); }

bool Application::IsDevelopmentBuild() {
  const int o = State().developmentOverride;
  // A set override wins over the build kind chosen below.
  if (o >= 0) return o == 1;
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

void Application::SetDevelopmentBuildOverride(int development) {
  State().developmentOverride = development < 0 ? -1 : (development ? 1 : 0);
}

InternetReachability Application::InternetReachability() { return State().reachability; }
// The enum needs its namespace here, since inside the class the plain name finds the method.
void Application::SetInternetReachability(engine::InternetReachability reachability) {
  State().reachability = reachability;
}

// Also returns both overrides to -1, so a test that needs one must set it after the reset.
void Application::Reset() { State() = AppState{}; }

}  // namespace engine
